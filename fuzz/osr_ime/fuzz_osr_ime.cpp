// Bytes become what a web extension's IME hands over: the flags of a
// composition message, then for the text (0x8), its attributes (0x10), its
// clause offsets (0x20) and the result (0x800) each a head byte (bit 0: a
// reported length follows as 32 bits), a 16-bit byte count and that many
// bytes, then the cursor (32 bits) and the composition state. Whatever they
// are, a composition read has a text no longer than its bytes, a cursor and
// clauses within that text and no more clauses than its offsets or
// attributes can make; a failed read hands out nothing.
// The bytes left give the extension's "font" state, which the font-name box
// shows: a byte for its "fontNameSwitch" (bit 0), a byte for the state's type
// (0 none, 1 the rest as a string, 2 the rest's JSON as a variant, 3 the
// rest's JSON value, 4 a double of 8 bytes), then the rest. The box is filled
// only while enabled, and only from a state that is an object: its name when
// that is a string.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <cstring>

#include "hostsim/command_item.h"
#include "hostsim/hostsim.h"
#include "module/exports.h"
#include "webext/osr_ime_handler.h"

namespace {

struct Reader {
    const uint8_t* data;
    size_t size, at = 0;
    uint8_t byte() { return at < size ? data[at++] : 0; }
    // Low byte first; the reads are sequenced, as operands of | are not.
    uint16_t u16() {
        const uint16_t low = byte();
        return uint16_t(low | byte() << 8);
    }
    int32_t i32() {
        const uint32_t low = u16();
        return int32_t(low | uint32_t(u16()) << 16);
    }
};

const uint32_t kIndexes[] = {0x8, 0x10, 0x20, 0x800};

void _check(bool holds) {
    if (!holds) std::abort();
}

// The "font" state the rest of the bytes make; invalid for none.
QVariant _fontState(Reader& r) {
    const uint8_t type = r.byte();
    const QByteArray rest(reinterpret_cast<const char*>(r.data + r.at), int(r.size - r.at));
    switch (type % 5) {
    case 1: return QString::fromUtf8(rest);
    case 2: return QJsonDocument::fromJson(rest).toVariant();
    case 3: {
        const QJsonDocument doc = QJsonDocument::fromJson(rest);
        return QVariant::fromValue(doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object()));
    }
    case 4: {
        double d = 0;
        if (rest.size() >= int(sizeof d)) std::memcpy(&d, rest.constData(), sizeof d);
        return d;
    }
    default: return QVariant();
    }
}

// The font object a state stands for, read independently of the command: a
// string only when it is the JSON text of an object.
bool _isObject(const QVariant& v, QJsonObject* out) {
    switch (v.userType()) {
    case QMetaType::QVariantMap: *out = QJsonObject::fromVariantMap(v.toMap()); return true;
    case QMetaType::QJsonValue: *out = v.toJsonValue().toObject(); return v.toJsonValue().isObject();
    case QMetaType::QString: {
        const QJsonDocument doc = QJsonDocument::fromJson(v.toString().toUtf8());
        *out = doc.object();
        return doc.isObject();
    }
    default: return false;
    }
}

void _checkFontBox(hostsim::Host& host, hostsim::WebExtensionSubLayer& layer, Reader& r) {
    const bool enabled = r.byte() & 1;
    layer.object.capabilities.insert(QStringLiteral("fontNameSwitch"), enabled);
    const QVariant font = _fontState(r);
    if (font.isValid()) layer.object.states.insert(QStringLiteral("text.font"), font);
    if (_dguil_AddUilControlCreators(&host.controlFactory) != 0) std::abort();
    LayerUilControl* made = nullptr;
    if (host.controlFactory.create(13, &layer, &made) != 0 || !made) std::abort();
    zv_comptr<LayerUilControl> control = zv_comptr<LayerUilControl>::adopt(made);
    hostsim::CommandItem item;
    _check(control->getCmdDispatch()->Get(cmdkind::packed(cmdkind::kState, 42023), nullptr, &host, &item) == 0);
    _check(item.enabledSet && item.enabled == enabled);
    if (!enabled) {
        _check(!item.stringSet && !item.hasValue);
        return;
    }
    QJsonObject object;
    if (!_isObject(font, &object)) {
        _check(item.string.isEmpty() && item.value == 0);
        return;
    }
    const QJsonValue name = object.value(QStringLiteral("name"));
    _check(item.string == (name.isString() ? name.toString() : QString()));
    // Values other than numbers count as missing.
    if (!object.value(QStringLiteral("nameType")).isDouble()) _check((uint32_t(item.value) >> 16) == 0);
    if (!object.value(QStringLiteral("langType")).isDouble()) _check((item.value & 0xFFFF) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1u << 16) return 0;
    static int argc = 1;
    static char name[] = "fuzz_osr_ime";
    static char* argv[] = {name, nullptr};
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication* app = QGuiApplication::instance() ? nullptr : new QGuiApplication(argc, argv);
    (void)app;
    hostsim::Host host;
    hostsim::WebExtensionSubLayer layer(&host);
    hostsim::ImeContext& ime = layer.ime;

    Reader r{data, size};
    const int64_t flags = r.u16();
    for (uint32_t index : kIndexes) {
        const uint8_t head = r.byte();
        std::vector<uint8_t>& bytes = ime.rawBytes[index];
        for (uint16_t n = r.u16(); n > 0 && r.at < r.size; --n) bytes.push_back(r.byte());
        if (head & 1) ime.reportedBytes[index] = r.i32();
    }
    ime.cursor = r.i32();
    ime.state = r.byte();
    IIme* reader = layer.getIme();

    QString text;
    int32_t cursor = -1;
    std::vector<OsrImeClause> clauses;
    if (drawing::ZOsrImeHandler::GetComposition(reader, flags, &text, &cursor, &clauses)) {
        const int32_t n = text.size();
        _check(n > 0 && size_t(n) <= ime.rawBytes[0x8].size() / 2);
        _check(cursor >= 0 && cursor <= n);
        const size_t made = std::max<size_t>(3, ime.rawBytes[0x20].size() / 4);
        _check(!clauses.empty() && clauses.size() <= made);
        for (const OsrImeClause& c : clauses)
            _check(c.range.start >= 0 && c.range.length >= 0 && c.range.start <= n - c.range.length);
    } else {
        _check(text.isEmpty() && cursor == 0 && clauses.empty());
    }
    QString result;
    if (drawing::ZOsrImeHandler::GetResult(reader, flags, &result))
        _check(!result.isEmpty() && size_t(result.size()) <= ime.rawBytes[0x800].size() / 2);
    else
        _check(result.isEmpty());
    (void)drawing::ZOsrImeHandler::IsCompositionState(reader);
    _checkFontBox(host, layer, r);
    return 0;
}
