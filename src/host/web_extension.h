// Web-extension objects: the extension itself (a web view the host renders
// off screen), the layer of such an object (kind 13) with its host object and
// visual, and the off-screen-rendered layer and control the library builds
// for it.
#pragma once
#include <QRect>
#include <QString>
#include <QVariant>
#include <vector>

#include "com.h"
#include "events.h"
#include "layer.h"
#include "omath.h"
#include "win_rect.h"

struct IIme;    // the layer's input method
struct ICaret;  // the layer's caret object

// One clause of an input-method composition: a stretch of the composition
// text, thick when it is the clause being converted.
struct OsrImeClause {
    GCPRange range;
    bool thick = false;
};

// The extension behind a web-extension object. Coordinates are the
// extension's own pixels; events and shift states are the layer's.
struct IZWebExtension : IUnknown {
    // Non-zero while the extension is active.
    virtual int32_t isActive() = 0;
    virtual RECT pixelSize() = 0;
    // leave: the pointer left the extension with this event.
    virtual HRESULT sendMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int32_t x, int32_t y, bool leave) = 0;
    virtual HRESULT sendKey(VUX_KeyEvent ev, uint32_t key, VUX_ShiftState ss) = 0;
    virtual HRESULT sendChar(uint32_t code) = 0;
    virtual HRESULT sendImeResult(const QString& text) = 0;
    // The caret runs from caretFrom to caretTo in the text; clauses in text order.
    virtual HRESULT sendImeComposition(const QString& text, int32_t caretFrom, int32_t caretTo,
                                       const std::vector<OsrImeClause>& clauses) = 0;
    virtual HRESULT sendImeEndComposition() = 0;
    // True while the extension refuses edit state on a click.
    virtual bool isEditLocked() = 0;
    // True when the extension takes wheel events itself.
    virtual bool wantsWheel() = 0;
    // True when the extension already holds the focus a click would give it.
    virtual bool isClickFocused() = 0;
    // True when the extension takes keyboard input.
    virtual bool acceptsKeyboardInput() = 0;
    // A failure leaves the wheel event to the ordinary mouse path.
    virtual HRESULT sendWheel(VUX_MouseEvent ev, VUX_ShiftState ss, int32_t x, int32_t y) = 0;
    // What the extension can do, by key ("boldSwitch", ...); invalid when unknown.
    virtual QVariant capability(const QString& key) = 0;
    // The caption of a command, in caption mode; null for commands without one.
    virtual HRESULT sendCaption(const QString& caption) = 0;
    // A command as compact JSON text.
    virtual HRESULT sendCommand(const QString& json) = 0;
    // The extension's state at a dotted path ("text.fontSize"); invalid when
    // unknown. Untrusted: any type may come back.
    virtual QVariant state(const QString& path) = 0;
    // True while the extension takes commands as captions only.
    virtual bool isCaptionMode() = 0;
};

namespace iids {
// The model interface of a hit web-extension object.
constexpr GUID IZWebExtensionModel = GUID::parse("{73A363FB-84D7-48B7-B41B-7CC68B164BF8}");
}  // namespace iids

// A web-extension object as the hit test reports it.
struct IZWebExtensionModel : IUnknown {
    // Not referenced; null when the object has no extension.
    virtual IZWebExtension* GetWebExtension() = 0;
};

namespace drawing {

// A layer of the host's model, shown through a layer control.
class DefaultLayer {
public:
    virtual ~DefaultLayer() = default;
};

// The layer a web extension is rendered into off screen.
class WebExtensionOsrLayer : public DefaultLayer {
public:
    WebExtensionOsrLayer();
    ~WebExtensionOsrLayer() override;
};

// The host object of a web-extension layer; off-screen layers are attached to it.
class WebExtensionLayer {
public:
    virtual ~WebExtensionLayer() = default;
    // Not owned; the caller keeps the layer alive while it is attached.
    virtual void attachOsrLayer(DefaultLayer* layer) = 0;
    // Not referenced; null when the object has no extension.
    virtual IZWebExtension* GetWebExtension() = 0;
    // True while the layer takes no input at all.
    virtual bool isLocked() = 0;
};

// How a web extension is shown in the view.
class WebExtensionOsrVisual {
public:
    virtual ~WebExtensionOsrVisual() = default;
    // In edit state the extension takes keys, characters and commands.
    virtual bool isEditState() = 0;
    virtual void enterEditState() = 0;
    virtual void leaveEditState() = 0;
    // Where the extension is drawn, in the layer's units from the visual's
    // top-left corner (the layer's events come in the same coordinates).
    virtual QRect viewRect() = 0;
    // Readies the visual for a left press (option 0).
    virtual void preparePress(int32_t option) = 0;
};

class WebExtensionLayerControl : public AbstractLayerControl {
public:
    // The layer's host object; null when none.
    virtual WebExtensionLayer* getWebExtensionLayer() = 0;
    // The layer's visual; null when none.
    virtual WebExtensionOsrVisual* getOsrVisual() = 0;
    // The layer's input method and caret; not referenced, null when none.
    virtual IIme* getIme() { return nullptr; }
    virtual ICaret* getCaret() { return nullptr; }
};

// The control of an off-screen layer, in the context of the view it renders for.
class WebExtensionOsrControl : public AbstractLayerControl {
public:
    WebExtensionOsrControl(DefaultLayer* layer, AbstractContext* context);
    ~WebExtensionOsrControl() override;

    // Rendering starts when switched on.
    void setOsrEnabled(bool on);
    bool osrEnabled() const;
    DefaultLayer* osrLayer() const;

    LayerUilControl* getUilControl() override;
    IZView* getView() override;
    AbstractContext* getContext() override;
    GlobalFilterMgr* getGlobalFilterMgr() override;
    IZTransactionTool* getTransactionTool() override;
    int layerType() const override;
    HRESULT hitTest(double x, double y, int depth, VuxHitTest* out) override;
    void* layerCookie() override;

private:
    DefaultLayer* m_layer;  // not owned: shared with the control's owner
    AbstractContext* m_context;
    bool m_enabled = false;
};

}  // namespace drawing
