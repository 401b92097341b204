#pragma once
#include <QPoint>
#include <map>
#include <memory>

#include "../src/host/com.h"
#include "../src/host/command.h"
#include "../src/host/events.h"
#include "../src/host/layer_uil_control.h"

namespace hostsim {

class Host;
class WebExtensionSubLayer;

// The web-extension objects of the page: every shape of kind webext gets a
// layer of kind 13 over its frame, made on first use, whose control comes
// from the host's control factory (the library's creator). Its events are in
// the frame's coordinates (layer units from the frame's top-left corner).
// A press inside an extension's frame gives it the focus, a press elsewhere
// takes the focus away (the layer's control hears OnFocusLeave); keys go to
// the focused extension, characters, notifications and commands to the one
// whose visual is in edit state; a layer holding the pointer gets every mouse
// event until it lets go.
class WebExtensionServices {
public:
    explicit WebExtensionServices(Host* host);
    ~WebExtensionServices();
    WebExtensionServices(const WebExtensionServices&) = delete;
    WebExtensionServices& operator=(const WebExtensionServices&) = delete;

    // Null for a shape that is gone or not of kind webext.
    WebExtensionSubLayer* layer(int shapeId);
    // The layer's control (not referenced); null when the factory has no creator for kind 13.
    LayerUilControl* control(int shapeId);
    // The topmost top-level web-extension shape holding a layer point; 0 for none.
    int shapeAt(double x, double y) const;
    int focusShape() const { return m_focus; }
    // The extension whose visual is in edit state; 0 for none.
    int editingShape();

    // True when an extension's layer answered (other than 0x20001); its answer in out.
    bool routeMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y, HRESULT* out);
    bool routeTouch(const tagVUX_TouchGesture& g, HRESULT* out);
    bool routeKeyboard(VUX_KeyEvent ev, uint32_t key, VUX_ShiftState ss, HRESULT* out);
    bool routeChar(uint32_t ch, HRESULT* out);
    bool routeNotify(int code, uint64_t w, int64_t l, HRESULT* out);
    bool routeCommand(const GUID& group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, HRESULT* out);
    // The dispatcher of the extension in edit state; null when none is.
    ICommandDispatcherEx* editedDispatcher();

    // The controls go, then the layers (host teardown).
    void releaseControls();

private:
    // The shape whose layer holds the pointer; 0 for none.
    int _capturing();
    QPoint _toFrame(int shapeId, int x, int y);
    // Keeps the layer's visual over the shape's frame.
    void _fit(int shapeId);
    template <class F>
    bool _offer(int shapeId, F&& call, HRESULT* out);
    Host* m_host;
    std::map<int, std::unique_ptr<WebExtensionSubLayer>> m_layers;
    std::map<int, zv_comptr<LayerUilControl>> m_controls;  // released before the layers
    int m_focus = 0;
};

}  // namespace hostsim
