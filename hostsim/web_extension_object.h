#pragma once
#include <QMap>
#include <QString>
#include <QVariant>
#include <vector>

#include "../src/host/web_extension.h"

namespace hostsim {

class Host;

// The host object of a web-extension layer and the extension behind it: the
// off-screen layers attached to it, in order, the layer's lock, and the
// extension's pixel size, flags, capabilities and text state. Each call the
// extension gets is logged as `webext NAME ...`. The layer owns it: the
// references the library takes are counted, never deleting.
class WebExtensionObject final : public drawing::WebExtensionLayer, public IZWebExtension {
public:
    WebExtensionObject(Host* host = nullptr, const QString& name = QStringLiteral("webext"));

    // WebExtensionLayer
    void attachOsrLayer(drawing::DefaultLayer* layer) override;
    IZWebExtension* GetWebExtension() override;
    bool isLocked() override;

    // IUnknown
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override;
    uint32_t Release() override;

    // IZWebExtension
    int32_t isActive() override;
    RECT pixelSize() override;
    HRESULT sendMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int32_t x, int32_t y, bool leave) override;
    HRESULT sendKey(VUX_KeyEvent ev, uint32_t key, VUX_ShiftState ss) override;
    HRESULT sendChar(uint32_t code) override;
    HRESULT sendImeResult(const QString& text) override;
    HRESULT sendImeComposition(const QString& text, int32_t caretFrom, int32_t caretTo,
                               const std::vector<OsrImeClause>& clauses) override;
    HRESULT sendImeEndComposition() override;
    bool isEditLocked() override;
    bool wantsWheel() override;
    bool isClickFocused() override;
    bool acceptsKeyboardInput() override;
    HRESULT sendWheel(VUX_MouseEvent ev, VUX_ShiftState ss, int32_t x, int32_t y) override;
    QVariant capability(const QString& key) override;
    HRESULT sendCaption(const QString& caption) override;
    HRESULT sendCommand(const QString& json) override;
    QVariant state(const QString& path) override;
    bool isCaptionMode() override;

    std::vector<drawing::DefaultLayer*> attached;  // not owned
    QString name;
    bool hasExtension = true;  // false: the object has no extension
    bool locked = false;       // the layer takes no input
    RECT pixels{0, 0, 200, 100};
    bool active = true;
    bool focused = false;   // the click-focus query
    bool keyboard = true;   // the keyboard-input query
    bool wheel = false;     // the wheel query
    bool editLock = false;  // the edit-lock query
    bool captionMode = false;
    HRESULT wheelResult = status::S_OK_;
    HRESULT mouseResult = status::S_OK_;
    HRESULT keyResult = status::S_OK_;
    QMap<QString, QVariant> capabilities;  // by key; a missing key answers an invalid variant
    QMap<QString, QVariant> states;        // by dotted path, likewise
    int32_t refs = 0;                      // references the library holds
    // The calls' log lines, in order, since a test last cleared them (also in
    // the host's log, when the object has a host).
    QStringList calls;

private:
    void _log(const QString& what);
    Host* m_host;
};

}  // namespace hostsim
