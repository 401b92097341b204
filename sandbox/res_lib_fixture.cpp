/*
 * Builds a two-item shape library in memory and writes it as a compound file into a temporary
 * folder. The helpers nest: integers become little-endian bytes, records put a header before a
 * body, and a drawing wraps shape records in containers. The file is written once per process, and
 * later calls return only the folder's path.
 */
#include "res_lib_fixture.h"

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>
#include <QtEndian>

#include "hostsim/compound_writer.h"

namespace dgsandbox {

namespace {

QByteArray le16(uint16_t v) {
    QByteArray b(2, '\0');
    qToLittleEndian(v, b.data());
    return b;
}
QByteArray le32(uint32_t v) {
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}
// The first word keeps the version in its low 4 bits and the instance above them: version 2 with
// instance 20 gives 0x142. The size counts the body alone, without the 8 header bytes.
QByteArray record(uint16_t version, uint16_t instance, uint16_t type, const QByteArray& body) {
    return le16(uint16_t((instance << 4) | version)) + le16(type) + le32(uint32_t(body.size())) + body;
}
QByteArray container(uint16_t type, const QByteArray& body) { return record(0xF, 0, type, body); }
QByteArray fsp(uint16_t shapeType, uint32_t id, uint32_t flags) {
    return record(2, shapeType, 0xF00A, le32(id) + le32(flags));
}
// An 8-byte anchor: top, left, right, bottom.
QByteArray anchor(uint16_t top, uint16_t left, uint16_t right, uint16_t bottom) {
    return record(0, 0, 0xF00E, le16(top) + le16(left) + le16(right) + le16(bottom));
}

// An item's drawing stream: an empty drawing group, then one shape under the top group.
QByteArray drawing(const QByteArray& shapeRecords) {
    // The group's own shape record goes first inside the top group; the item's shape follows it as
    // a sibling.
    const QByteArray patriarch = container(0xF004, fsp(0, 1024, 0x5));
    const QByteArray top = container(0xF003, patriarch + container(0xF004, shapeRecords));
    return container(0xF000, QByteArray()) + container(0xF002, top);
}

}  // namespace

QString resLibFixtureFolder() {
    static QTemporaryDir folder;
    static bool written = false;
    if (!folder.isValid()) return QString();
    if (!written) {
        // A line, and a box turned by 45 degrees holding "Hello" in 12 points.
        const QByteArray line = drawing(fsp(20, 2, 0xA00) + anchor(0, 0, 100, 50));
        // The angle is 16.16 fixed point: 45 * 65536 = 0x002D0000. The instance of 1 counts the
        // single property in the body.
        const QByteArray rotation = record(3, 1, 0xF00B, le16(0x0004) + le32(0x002D0000));
        // RTF gives font sizes in half points, so fs24 is 12 points.
        const QByteArray text = record(0, 0, 0xF00C, QByteArray("{\\rtf1\\fs24 Hello\\par}"));
        const QByteArray box = drawing(fsp(1, 2, 0xA00) + anchor(0, 0, 100, 100) + rotation + text);
        const QVector<QPair<QString, QByteArray>> entries = {
            {QStringLiteral("1.Lines/1.Line/Office Drawing Shape Format"), line},
            {QStringLiteral("2.Basic/1.Box/Id"), QByteArray("42")},
            {QStringLiteral("2.Basic/1.Box/Office Drawing Shape Format"), box},
        };
        if (!QDir(folder.path()).mkpath(QStringLiteral("data"))) return QString();
        if (!hostsim::CompoundWriter::write(folder.filePath(QStringLiteral("data/dgres.rpk")), entries))
            return QString();
        // Set only after the write has worked, so a failed call is tried again by the next one.
        written = true;
    }
    return folder.path();
}

}  // namespace dgsandbox
