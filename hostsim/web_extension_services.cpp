/*
 * Routes the page's input to the controls of web-extension shapes. A route picks a target shape
 * from the pointer capture, a hit test, the edit state or the focus; _offer then finds or makes
 * its control, fits the visual to the frame and makes the call. Layers and controls are kept by
 * shape id, and id 0 stands for no shape throughout. A route returns false when nobody took the
 * event, so the caller can go on with it.
 */
#include "web_extension_services.h"

#include <cmath>

#include "../src/host/uil_capture.h"
#include "host.h"
#include "shape.h"
#include "shape_geometry.h"
#include "shape_props.h"
#include "web_extension_sub_layer.h"

namespace hostsim {

namespace {

// The kRightFamily bits are dropped before comparing, so an event that differs from a left press
// or double click only in those bits counts as a press too.
bool isPress(VUX_MouseEvent ev) {
    const VUX_MouseEvent left = ev & ~mouse::kRightFamily;
    return left == mouse::kLButtonDown || left == mouse::kLDoubleClick;
}

bool isWebExtension(const Shape& s) { return kindOf(s) == QLatin1String("webext"); }

}  // namespace

WebExtensionServices::WebExtensionServices(Host* host) : m_host(host) {}

WebExtensionServices::~WebExtensionServices() { releaseControls(); }

// Controls were created on top of the layers and have to go first. The layers stay in m_layers, so
// a later control() call makes a new control on the same layer.
void WebExtensionServices::releaseControls() {
    m_controls.clear();
    m_focus = 0;
}

WebExtensionSubLayer* WebExtensionServices::layer(int shapeId) {
    const Shape* s = m_host->model.find(shapeId);
    if (!s || !isWebExtension(*s)) return nullptr;
    // Nothing here erases an entry, so the layer pointer a control was created with stays good
    // after its shape is deleted, even though this lookup then returns null.
    std::unique_ptr<WebExtensionSubLayer>& made = m_layers[shapeId];
    if (!made) made = std::make_unique<WebExtensionSubLayer>(m_host, s->name, shapeId);
    return made.get();
}

LayerUilControl* WebExtensionServices::control(int shapeId) {
    auto it = m_controls.find(shapeId);
    if (it != m_controls.end()) return it->second.get();
    WebExtensionSubLayer* l = layer(shapeId);
    if (!l) return nullptr;
    LayerUilControl* made = nullptr;
    // A failed creation is not remembered, so the next call asks the factory again.
    if (FAILED(m_host->controlFactory.create(13, l, &made)) || !made) return nullptr;
    m_controls[shapeId] = zv_comptr<LayerUilControl>::adopt(made);
    return made;
}

int WebExtensionServices::shapeAt(double x, double y) const {
    const auto& shapes = m_host->model.shapes;
    // Runs from the end of the list because later shapes lie on top. With extension 5 below
    // rectangle 7 and both holding the point, 7 is met first and the result is 0.
    for (int i = int(shapes.size()) - 1; i >= 0; --i) {
        const Shape& s = shapes[i];
        if (s.parent != 0 || !shapeContains(s, QPointF(x, y))) continue;
        return isWebExtension(s) ? s.id : 0;  // a shape above an extension covers it
    }
    return 0;
}

int WebExtensionServices::editingShape() {
    // Only shapes that already have a control are asked, lowest id first, so looking for the
    // edited one creates no control.
    for (const auto& kv : m_controls) {
        WebExtensionSubLayer* l = layer(kv.first);
        if (l && l->visual.editing) return kv.first;
    }
    return 0;
}

int WebExtensionServices::_capturing() {
    for (const auto& kv : m_controls) {
        zv_comptr<IZUilCapture> capture;
        // The layer check comes last and drops a control that still claims the capture although
        // its shape is gone.
        if (SUCCEEDED(kv.second->GetInterface(iids::IZUilCapture, capture.putVoid())) && capture &&
            capture->IsCaptureUil() && layer(kv.first))
            return kv.first;
    }
    return 0;
}

void WebExtensionServices::_fit(int shapeId) {
    const Shape* s = m_host->model.find(shapeId);
    WebExtensionSubLayer* l = layer(shapeId);
    if (!s || !l) return;
    const QRectF f = s->frame.normalized();
    // The visual starts at 0,0 because events are sent relative to the frame. A frame of 2000.4 by
    // 999.6 gives a rect of 2000 by 1000.
    l->visual.rect = QRect(0, 0, int(std::lround(f.width())), int(std::lround(f.height())));
}

QPoint WebExtensionServices::_toFrame(int shapeId, int x, int y) {
    const Shape* s = m_host->model.find(shapeId);
    const QPointF origin = s ? s->frame.normalized().topLeft() : QPointF();
    // Floor keeps points left of or above the frame negative, which matters when a capturing layer
    // gets events from outside it. With the frame at 100.5 and x at 100, the result is -1;
    // truncation would give 0, a point inside.
    return QPoint(int(std::floor(x - origin.x())), int(std::floor(y - origin.y())));
}

// A failure code other than kNotHandled still counts as an answer and is passed on. When the
// result is false, out is left as it was.
template <class F>
bool WebExtensionServices::_offer(int shapeId, F&& call, HRESULT* out) {
    LayerUilControl* c = shapeId ? control(shapeId) : nullptr;
    if (!c || !out) return false;
    // Done before each call, as the shape may have been moved or resized since the last one.
    _fit(shapeId);
    const HRESULT hr = call(c);
    if (hr == status::kNotHandled) return false;
    *out = hr;
    return true;
}

bool WebExtensionServices::routeMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y, HRESULT* out) {
    // Without a registered kind no control can be made, so the focus is left alone and no layer is
    // created.
    if (m_host->controlFactory.kinds().empty()) return false;
    // Capture goes before the hit test, so a drag stays with its layer when the pointer leaves the
    // frame or crosses another shape.
    int target = _capturing();
    if (!target) target = shapeAt(x, y);
    // Focus moves before the press is delivered. With focus on 5 and a press on 8, 5 hears
    // OnFocusLeave, m_focus becomes 8, then 8 gets OnMouse. A press on no extension clears the
    // focus and returns false.
    if (isPress(ev)) {
        if (m_focus && m_focus != target)
            if (LayerUilControl* left = control(m_focus)) left->OnFocusLeave();
        m_focus = target;
    }
    if (!target) return false;
    const QPoint at = _toFrame(target, x, y);
    return _offer(target, [&](LayerUilControl* c) { return c->OnMouse(ev, ss, at.x(), at.y()); }, out);
}

bool WebExtensionServices::routeTouch(const tagVUX_TouchGesture& g, HRESULT* out) {
    if (m_host->controlFactory.kinds().empty()) return false;
    // Touch goes by the hit test alone: it neither follows the capture nor moves the focus.
    const int target = shapeAt(g.x, g.y);
    if (!target) return false;
    tagVUX_TouchGesture local = g;
    const QPoint at = _toFrame(target, g.x, g.y);
    local.x = at.x();
    local.y = at.y();
    return _offer(target, [&](LayerUilControl* c) { return c->OnTouchGesture(local); }, out);
}

bool WebExtensionServices::routeKeyboard(VUX_KeyEvent ev, uint32_t key, VUX_ShiftState ss, HRESULT* out) {
    // An extension in edit state wins over the focused one: with 3 in edit state and 8 focused,
    // keys go to 3.
    const int target = editingShape() ? editingShape() : m_focus;
    return _offer(target, [&](LayerUilControl* c) { return c->OnKeyboard(ev, key, ss); }, out);
}

// Unlike keys, characters do not fall back to the focus; with no shape in edit state the target is
// 0 and _offer declines.
bool WebExtensionServices::routeChar(uint32_t ch, HRESULT* out) {
    return _offer(editingShape(), [&](LayerUilControl* c) { return c->OnWideChar(ch); }, out);
}

bool WebExtensionServices::routeNotify(int code, uint64_t w, int64_t l, HRESULT* out) {
    return _offer(editingShape(), [&](LayerUilControl* c) { return c->OnNotify(code, w, l); }, out);
}

bool WebExtensionServices::routeCommand(const GUID& group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump,
                                        HRESULT* out) {
    return _offer(editingShape(), [&](LayerUilControl* c) { return c->OnCommand(group, id, opt, pump); }, out);
}

ICommandDispatcherEx* WebExtensionServices::editedDispatcher() {
    const int id = editingShape();
    LayerUilControl* c = id ? control(id) : nullptr;
    return c ? c->getCmdDispatch() : nullptr;
}

}  // namespace hostsim
