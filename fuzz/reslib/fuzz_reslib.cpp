// Bytes describing a resource library, written as a compound file by the
// tests' fixture writer, opened, and every category and item listed, drawn
// and loaded. Whatever the bytes, every operation answers, and releasing the
// library closes all it opened and frees every bag.
//
// The description is a run of entries, each one kind byte and its fields:
//   0 NAME   a category         1 NAME   an item of the current category
//   2 S LEN  a stream of the current item (or category), S picking its name
//            from kStreams, then LEN (16 bits, little-endian) bytes
// NAME is a length byte and that many Latin-1 characters.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>

#include "gallery/reslib/dg_res_lib.h"
#include "hostsim/property_blocks.h"
#include "hostsim/storage_services.h"
#include "support/reslib_writer.h"

namespace {

void check(bool holds) {
    if (!holds) std::abort();
}

const char* const kStreams[] = {"Id", "CF_ENHMETAFILE", "CF_ENHMETAFILE32", "Office Drawing Shape Format",
                                "Category Icon", "Other"};
constexpr int kMaxNameLength = 31;  // what a compound file's element name holds

class Cursor {
public:
    Cursor(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    bool more() const { return m_at < m_size; }
    uint8_t byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    QString name() {
        const int n = qMin<int>(byte(), kMaxNameLength);
        QString s;
        for (int i = 0; i < n && more(); ++i) {
            const char c = char(byte());
            // The writer takes "/" for a path; a compound file names no element empty.
            s += (c == '/' || c == '\0') ? QLatin1Char('_') : QLatin1Char(c);
        }
        return s.isEmpty() ? QStringLiteral("_") : s;
    }
    QByteArray bytes() {
        size_t n = byte();
        n |= size_t(byte()) << 8;
        n = qMin(n, m_size - m_at);
        QByteArray out(reinterpret_cast<const char*>(m_data + m_at), int(n));
        m_at += n;
        return out;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

void walk(IZPopupShape* lib) {
    zv_comptr<IZPopupShapeImpEx> ext;
    check(SUCCEEDED(lib->QueryInterface(iids::IZPopupShapeImpEx, ext.putVoid())) && ext);
    QImage canvas(32, 32, QImage::Format_ARGB32);
    QPainter painter(&canvas);
    const int32_t small[4] = {0, 0, 16, 16}, large[4] = {0, 0, 32, 32};
    uint32_t groups = 0;
    check(lib->GetGroupCount(&groups) == 0);
    for (int32_t g = 0; g <= int32_t(groups); ++g) {
        PopupShapeGroupInfo info;
        lib->GetGroupInfo(g, &info);
        lib->DrawItem(&painter, large, g, -1, 0);
        uint32_t items = 0;
        if (lib->GetItemCount(g, &items) != 0) continue;
        for (int32_t i = 0; i <= int32_t(items); ++i) {
            PopupShapeItemInfo item;
            if (lib->GetItemInfo(g, i, &item) == 0) {
                // The index may place an id beyond the compacted list.
                uint16_t gp = 0, ip = 0;
                if (lib->FindItemById(item.id, &gp, &ip) == 0) {
                    PopupShapeItemInfo found;
                    lib->GetItemInfo(gp, ip, &found);
                    ext->GetShapeCount(gp, ip);
                }
            }
            lib->DrawItem(&painter, small, g, i, 0);
            lib->DrawItem(&painter, large, g, i, 0);
            ext->GetItemKind(g, i);
            const int32_t shapes = ext->GetShapeCount(g, i);
            check(shapes >= 0);
            for (int32_t s = -1; s <= shapes; ++s) {
                uint32_t w = 0, h = 0;
                ext->GetShapeType(g, i, s);
                ext->GetShapeSize(g, i, s, &w, &h);
            }
            float ratio = 0;
            ext->GetAspectRatio(g, i, &ratio);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1 << 20) return 0;
    static int argc = 1;
    static char arg0[] = "fuzz_reslib";
    static char* argv[] = {arg0, nullptr};
    static QCoreApplication* app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    (void)app;

    support::ResLibWriter writer;
    Cursor in(data, size);
    while (in.more()) {
        switch (in.byte() % 3) {
        case 0: writer.category(in.name()); break;
        case 1: writer.item(in.name()); break;
        default: {
            const char* name = kStreams[in.byte() % std::size(kStreams)];
            writer.stream(QLatin1String(name), in.bytes());
        }
        }
    }
    static const QString path = QDir::temp().filePath(QStringLiteral("fuzz_reslib-%1.rpk").arg(QCoreApplication::applicationPid()));
    if (!writer.write(path)) return 0;

    hostsim::StorageServices& storage = hostsim::StorageServices::instance();
    const int64_t bodies = hostsim::PropertyBlocks::liveBodies();
    const int64_t blocks = hostsim::PropertyBlocks::liveBlocks();
    {
        zv_comptr<IZPopupShape> lib;
        check(_Dg_CreateResLib(reinterpret_cast<const char16_t*>(path.utf16()), lib.put()) == 0 && lib);
        walk(lib.get());
    }
    check(storage.openStorages == 0 && storage.openStreams == 0);
    check(hostsim::PropertyBlocks::liveBodies() == bodies && hostsim::PropertyBlocks::liveBlocks() == blocks);
    QFile::remove(path);
    return 0;
}
