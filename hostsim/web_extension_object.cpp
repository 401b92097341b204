// The extension logs what it is sent in the order it gets it; its queries
// answer from the fields a test or script sets.
#include "web_extension_object.h"

#include "host.h"

namespace hostsim {

namespace {

// Lower-case digits without padding: 513 becomes 0x201.
QString _hex(uint32_t v) { return QStringLiteral("0x") + QString::number(v, 16); }

QString _point(int32_t x, int32_t y) { return QStringLiteral("%1,%2").arg(x).arg(y); }

}  // namespace

WebExtensionObject::WebExtensionObject(Host* host, const QString& name_) : name(name_), m_host(host) {}

// Each line goes to calls even without a host, so the object can be used and checked on its own;
// the shared host log gets it only when there is a host.
void WebExtensionObject::_log(const QString& what) {
    const QString line = QStringLiteral("webext ") + name + QLatin1Char(' ') + what;
    calls.append(line);
    if (m_host) m_host->log.add(line);
}

void WebExtensionObject::attachOsrLayer(drawing::DefaultLayer* layer) { attached.push_back(layer); }

// Clearing hasExtension leaves the layer object in place but without an extension, and
// WebExtensionModel passes that null on to its caller.
IZWebExtension* WebExtensionObject::GetWebExtension() { return hasExtension ? this : nullptr; }

bool WebExtensionObject::isLocked() { return locked; }

HRESULT WebExtensionObject::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    // Only IUnknown is answered here; the extension interface is reached through GetWebExtension.
    if (iid != iids::IUnknown) return status::kNoInterface;
    *out = static_cast<IZWebExtension*>(this);
    AddRef();
    return status::S_OK_;
}

uint32_t WebExtensionObject::AddRef() { return uint32_t(++refs); }

// Reaching zero deletes nothing: the object is a member of its sub layer and lives as long as that
// does.
uint32_t WebExtensionObject::Release() { return uint32_t(--refs); }

int32_t WebExtensionObject::isActive() { return active ? 1 : 0; }

RECT WebExtensionObject::pixelSize() { return pixels; }

// Event and shift state are logged in hex, the point in decimal: event 0x201 at 10,20 with leave
// set gives "mouse 0x201 0x0 10,20 leave". The result comes from mouseResult, so a caller can be
// made to see a refusal although the event was logged.
HRESULT WebExtensionObject::sendMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int32_t x, int32_t y, bool leave) {
    _log(QStringLiteral("mouse %1 %2 %3%4").arg(_hex(ev), _hex(ss), _point(x, y),
                                                 leave ? QStringLiteral(" leave") : QString()));
    return mouseResult;
}

HRESULT WebExtensionObject::sendKey(VUX_KeyEvent ev, uint32_t key, VUX_ShiftState ss) {
    // The key is logged in decimal between two hex values, so key 65 reads 65, not 0x41.
    _log(QStringLiteral("key %1 %2 %3").arg(_hex(ev)).arg(key).arg(_hex(ss)));
    return keyResult;
}

HRESULT WebExtensionObject::sendChar(uint32_t code) {
    _log(QStringLiteral("char %1").arg(code));
    return status::S_OK_;
}

HRESULT WebExtensionObject::sendImeResult(const QString& text) {
    _log(QStringLiteral("ime-result \"%1\"").arg(text));
    return status::S_OK_;
}

HRESULT WebExtensionObject::sendImeComposition(const QString& text, int32_t caretFrom, int32_t caretTo,
                                               const std::vector<OsrImeClause>& clauses) {
    // Both values go in through one arg call, so a "%2" typed in the composition text is not taken
    // for a place marker.
    QString line = QStringLiteral("ime-comp \"%1\" %2").arg(text, _point(caretFrom, caretTo));
    // Clauses follow in the order given, each as start:length:thick. A thick clause from 2 with
    // length 3 adds " 2:3:t"; with no clauses the line ends after the caret pair.
    for (const OsrImeClause& c : clauses)
        line += QStringLiteral(" %1:%2:%3").arg(c.range.start).arg(c.range.length).arg(c.thick ? 't' : 'f');
    _log(line);
    return status::S_OK_;
}

HRESULT WebExtensionObject::sendImeEndComposition() {
    _log(QStringLiteral("ime-end"));
    return status::S_OK_;
}

bool WebExtensionObject::isEditLocked() { return editLock; }

bool WebExtensionObject::wantsWheel() { return wheel; }

bool WebExtensionObject::isClickFocused() { return focused; }

bool WebExtensionObject::acceptsKeyboardInput() { return keyboard; }

HRESULT WebExtensionObject::sendWheel(VUX_MouseEvent ev, VUX_ShiftState ss, int32_t x, int32_t y) {
    _log(QStringLiteral("wheel %1 %2 %3").arg(_hex(ev), _hex(ss), _point(x, y)));
    return wheelResult;
}

QVariant WebExtensionObject::capability(const QString& key) { return capabilities.value(key); }

HRESULT WebExtensionObject::sendCaption(const QString& caption) {
    // A null caption is logged as "-", which keeps it apart from an empty one, where nothing
    // follows the word.
    _log(QStringLiteral("caption ") + (caption.isNull() ? QStringLiteral("-") : caption));
    return status::S_OK_;
}

HRESULT WebExtensionObject::sendCommand(const QString& json) {
    _log(QStringLiteral("command ") + json);
    return status::S_OK_;
}

QVariant WebExtensionObject::state(const QString& path) { return states.value(path); }

bool WebExtensionObject::isCaptionMode() { return captionMode; }

}  // namespace hostsim
