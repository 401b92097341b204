// The sandbox's web-extension line: making a shape a web extension and
// setting what its extension answers.
#include <QJsonArray>
#include <QJsonDocument>

#include "executor.h"
#include "hostsim/hostsim.h"
#include "script.h"
#include "script_args.h"
#include "webext/webext_exports.h"

namespace dgsandbox {

namespace {

// Stricter than the on/off words of `set`: only 1 and 0 pass. No return follows failLine because
// it never comes back.
bool _flagArg(const QString& key, const QString& value) {
    if (value == QLatin1String("1")) return true;
    if (value == QLatin1String("0")) return false;
    failLine(QStringLiteral("bad %1 \"%2\" (0 or 1)").arg(key, value));
}

// A JSON value, with ' standing for the double quote the script's words keep for themselves.
QVariant _jsonArg(const QString& key, const QString& value) {
    QString text = value;
    // Each ' is replaced, including one inside a string, so a value cannot hold a plain
    // apostrophe.
    text.replace(QLatin1Char('\''), QLatin1Char('"'));
    QJsonParseError error{};
    // The brackets let a bare value such as 5 or 'abc' parse as a document. The size test then
    // refuses empty text (no element) and `1,2` (two).
    const QJsonDocument doc = QJsonDocument::fromJson((QStringLiteral("[") + text + QStringLiteral("]")).toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || doc.array().size() != 1)
        failLine(QStringLiteral("bad %1 \"%2\" (a JSON value, ' for a double quote)").arg(key, value));
    return doc.array().first().toVariant();
}

// The extension's switches by their words.
struct FlagWord {
    const char* word;
    // A pointer to member, so the table names the switch and _flagField picks the object.
    bool hostsim::WebExtensionObject::*field;
};
constexpr FlagWord kFlagWords[] = {
    {"active", &hostsim::WebExtensionObject::active},     {"focus", &hostsim::WebExtensionObject::focused},
    {"keyboard", &hostsim::WebExtensionObject::keyboard}, {"wheel", &hostsim::WebExtensionObject::wheel},
    {"lock", &hostsim::WebExtensionObject::locked},       {"editlock", &hostsim::WebExtensionObject::editLock},
    {"caption", &hostsim::WebExtensionObject::captionMode},
};

// Returns the address of the switch inside ext, or null for a key that is no switch, which lets
// _webext go on to the prefixed keys.
bool* _flagField(hostsim::WebExtensionObject& ext, const QString& key) {
    for (const FlagWord& f : kFlagWords)
        if (key == QLatin1String(f.word)) return &(ext.*f.field);
    return nullptr;
}

}  // namespace

void Executor::_webext(const ScriptLine& line) {
    if (line.words.size() < 2) failLine(QStringLiteral("usage: %1").arg(QLatin1String(m_current->usage)));
    const int id = _shapeId(line.words[1].text);
    hostsim::Shape* s = m_host.model.find(id);
    // Done before any KEY=VALUE is read, so a line with just the shape still makes it a web
    // extension.
    s->props.insert(QStringLiteral("kind"), QStringLiteral("webext"));
    hostsim::WebExtensionSubLayer* layer = m_host.webExtensions.layer(id);
    hostsim::WebExtensionObject& ext = layer->object;
    for (int i = 2; i < line.words.size(); ++i) {
        const QString& w = line.words[i].text;
        // Splits at the first =, so a value may contain more of them. eq < 1 catches both a
        // missing = and an empty key.
        const int eq = w.indexOf(QLatin1Char('='));
        if (eq < 1) failLine(QStringLiteral("expected KEY=VALUE, not \"%1\"").arg(w));
        const QString key = w.left(eq), value = w.mid(eq + 1);
        if (key == QLatin1String("size")) {
            const QStringList parts = value.split(QLatin1Char(','));
            if (parts.size() != 2) failLine(QStringLiteral("bad size \"%1\" (size=W,H)").arg(value));
            // The rectangle starts at 0,0, so its right and bottom equal the width and height.
            // Each may be 0 to 1048576; braces evaluate in order, so a bad width is reported
            // before a bad height.
            ext.pixels = RECT{0, 0, countArg(parts[0], "width", 0, 1 << 20), countArg(parts[1], "height", 0, 1 << 20)};
        } else if (bool* flag = _flagField(ext, key)) {
            *flag = _flagArg(key, value);
        } else if (key.startsWith(QLatin1String("cap.")) && key.size() > 4) {
            // The name after "cap." becomes the key: cap.x=1 stores x as true. The size test sends
            // a bare `cap.` on to the unknown-setting error; "state." works alike.
            ext.capabilities.insert(key.mid(4), _flagArg(key, value));
        } else if (key.startsWith(QLatin1String("state.")) && key.size() > 6) {
            ext.states.insert(key.mid(6), _jsonArg(key, value));
        } else {
            failLine(QStringLiteral("unknown webext setting \"%1\"; usage: %2").arg(key, QLatin1String(m_current->usage)));
        }
    }
    // The drawing layer follows the pointer across the extensions from the first one on.
    if (!m_osrGlobal) {
        // Made once and kept in m_osrGlobal, so later webext lines push no second hook.
        if (FAILED(_Dg_CreateOsrGlobalUil(&m_host.layer, &m_osrGlobal)) || !m_osrGlobal)
            failLine(QStringLiteral("no handler to follow the pointer across web extensions"));
        m_host.uil.PushHookFilterUil(m_osrGlobal);
    }
}

}  // namespace dgsandbox
