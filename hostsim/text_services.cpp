/*
 * Makes a text layer and a control for a framed shape on first use and sends mouse, touch and IME
 * input to them. A hit test finds the frame, the point is converted to its coordinates, and its
 * control gets the event. While a frame is edited, the active painters may take a mouse event
 * before the control, or after it when the control passes the event on. A press fixes the frame
 * that gets the mouse until the release. When a control is dropped, its layer is still there,
 * because the layer's edit filter has to be destroyed against it first.
 */
#include "text_services.h"

#include <cmath>

#include "../src/host/default_layer_uil_control.h"
#include "../src/host/filter_mgr.h"
#include "../src/host/layer_uil_control.h"
#include "host.h"
#include "shape.h"
#include "shape_geometry.h"
#include "shape_props.h"
#include "smart_art_graphics.h"
#include "smart_art_node_text_frame.h"
#include "smart_art_text_frame_layer.h"
#include "text_frame_layer.h"
#include "text_window.h"

namespace hostsim {

namespace {

bool isPress(VUX_MouseEvent ev) {
    // Clearing the right-family bits lets events that differ from the left-button ones in those
    // bits alone count as presses too.
    const VUX_MouseEvent left = ev & ~mouse::kRightFamily;
    return left == mouse::kLButtonDown || left == mouse::kLDoubleClick;
}

bool isRelease(VUX_MouseEvent ev) { return (ev & ~mouse::kRightFamily) == mouse::kLButtonUp; }

constexpr uint32_t kTextPainterRecord = 0x20001;

}  // namespace

TextServices::~TextServices() { releaseControls(); }

// Sends Destroy to the filters while controls and layers both exist, then drops the controls. The
// layers stay in m_layers, so frameControl can later build a new control on the same layer; a
// second call finds no controls left to end.
void TextServices::releaseControls() {
    for (auto& kv : m_controls) {
        if (TextFrameLayer* layer = kv.second ? textFrameLayer(kv.first) : nullptr)
            if (IZTextEditFilter* filter = layer->textEditFilter()) filter->Destroy(layer);
    }
    m_controls.clear();
    // The layers let go of their filters too, so the filters (and the
    // painters their engines keep) go while the share-info records are there.
    for (auto& kv : m_layers)
        if (kv.second) kv.second->setTextEditFilter(nullptr);
}

// Tests the shape at every call, so a layer made earlier is not handed out once the shape is gone
// or has lost its text frame. The kind of layer is settled when it is first made.
TextFrameLayer* TextServices::textFrameLayer(int shapeId) {
    const Shape* s = m_host->model.find(shapeId);
    const bool node = isSmartArtNodeShape(m_host, shapeId);
    if (!s || (intProp(*s, "textframe") == 0 && !node)) return nullptr;
    std::unique_ptr<TextFrameLayer>& layer = m_layers[shapeId];
    if (!layer && node) layer = std::make_unique<SmartArtTextFrameLayer>(m_host, shapeId);
    if (!layer) layer = std::make_unique<TextFrameLayer>(m_host, shapeId);
    return layer.get();
}

LayerUilControl* TextServices::frameControl(int shapeId) {
    auto it = m_controls.find(shapeId);
    if (it != m_controls.end()) return it->second.get();
    TextFrameLayer* layer = textFrameLayer(shapeId);
    if (!layer) return nullptr;
    LayerUilControl* control = nullptr;
    // A failed creation is not stored, so the next call tries again.
    if (FAILED(m_host->controlFactory.create(layer->layerType(), layer, &control)) || !control) return nullptr;
    // Takes over the reference the factory returned without adding one; callers get a borrowed
    // pointer that lasts as long as the entry.
    m_controls[shapeId] = zv_comptr<LayerUilControl>::adopt(control);
    return control;
}

// Looks only among shapes that have a control, so an editing mark on another shape is not seen. 0
// stands for no shape, and callers test the id as a truth value.
int TextServices::editingShape() const {
    for (const auto& kv : m_controls) {
        const Shape* s = m_host->model.find(kv.first);
        if (s && intProp(*s, "editing") != 0) return kv.first;
    }
    return 0;
}

LayerUilControl* TextServices::editingControl() {
    const int id = editingShape();
    return id ? frameControl(id) : nullptr;
}

IZDropTarget* TextServices::editedDropTarget() {
    const int id = editingShape();
    TextFrameLayer* layer = id && m_controls.count(id) ? textFrameLayer(id) : nullptr;
    return layer ? layer->dropTargets().target() : nullptr;
}

// The control is asked first, and the edit filter's IME handler only if the control declines. True
// means that an edited frame was found, not that the message was used: result may still be
// kNotHandled.
bool TextServices::imeMessage(int code, uint64_t w, int64_t l, HRESULT* result) {
    const int id = editingShape();
    LayerUilControl* control = id ? frameControl(id) : nullptr;
    if (!control || !result) return false;
    *result = control->OnNotify(code, w, l);
    if (*result != status::kNotHandled) return true;
    TextFrameLayer* layer = textFrameLayer(id);
    IZTextEditFilter* filter = layer ? layer->textEditFilter() : nullptr;
    IZTextIMEHandler* handler = filter ? filter->getIMEHandler() : nullptr;
    if (!handler) return true;
    // A code not listed leaves the control's kNotHandled in place.
    switch (code) {
    case 809: *result = handler->OnIMEInputChange(); break;
    case 810: *result = handler->OnIMEStartComposition(w, l); break;
    case 812: *result = handler->OnIMEComposition(w, l); break;
    case 813: *result = handler->OnIMEEndComposition(w, l); break;
    case 814: *result = handler->OnIMENotify(w, l); break;
    case 816: *result = handler->OnIMERequest(w, l); break;
    default: break;
    }
    return true;
}

// The topmost framed shape with text whose frame holds the point.
int TextServices::_frameAt(double x, double y) const {
    const auto& shapes = m_host->model.shapes;
    // Runs from the last shape to the first, so where frames overlap the one later in the list
    // wins.
    for (int i = int(shapes.size()) - 1; i >= 0; --i) {
        const Shape& s = shapes[i];
        // A node's text takes the mouse only while it is edited; otherwise the graphic's layers do.
        const bool node = intProp(s, "editing") != 0 && isSmartArtNodeShape(m_host, s.id);
        if (intProp(s, "textframe") == 0 && !node) continue;
        // A node's frame is kept in its graphic's units.
        const QPointF at = node ? nodeLayerToPage(*m_host, s).inverted().map(QPointF(x, y)) : QPointF(x, y);
        if (shapeContains(s, at)) return s.id;
    }
    return 0;
}

// Rounds down instead of towards zero: -0.5 becomes -1 and stays outside the frame, where a plain
// cast would give 0. The shape must have a text layer, as the pointer is used untested.
QPoint TextServices::_toFrame(int shapeId, int x, int y) {
    const QPointF p = textFrameLayer(shapeId)->frameView().layerToFrame().map(QPointF(x, y));
    return QPoint(int(std::floor(p.x())), int(std::floor(p.y())));
}

// Gives an empty list unless a shape is being edited and the painters' record exists and is
// active.
std::vector<IZSharedMsgHandler*> TextServices::_activePainters() {
    IFilterShareInfo* record = editingShape() ? m_host->filterMgr.records().value(kTextPainterRecord) : nullptr;
    auto* base = dynamic_cast<DefaultFilterShareInfo*>(record);
    if (!base || !base->isActive()) return {};
    return base->registeredFilters();
}

bool TextServices::_offerMouse(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& at, HRESULT* result) {
    return offerPainters(
        [&](IZSharedMsgHandler* h) {
            // A painter gets the event only after its own hit test accepts the point; otherwise it
            // counts as not having handled it.
            return h->HitControlHandleTypeUil(ev, ss, QPointF(at)) ? h->OnMouse(ev, ss, at.x(), at.y())
                                                                 : status::kNotHandled;
        },
        result);
}

bool TextServices::routeMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y, HRESULT* result) {
    if (m_host->controlFactory.kinds().empty()) return false;
    const int editing = editingShape();
    int target = m_pressFrame;
    // A press is always hit-tested afresh. Other events go to the pressed frame even when the
    // pointer has left it, and are hit-tested only when no press is held.
    if (isPress(ev) || !target) target = _frameAt(x, y);
    // A press elsewhere, on another frame or on none, ends the editing in the old frame before the
    // new one gets the event.
    if (isPress(ev) && editing && editing != target)
        if (LayerUilControl* control = frameControl(editing)) control->OnLeaveUIL();
    if (isPress(ev)) m_pressFrame = target;
    // The release itself still reaches the pressed frame, because target was read before this
    // reset.
    if (isRelease(ev)) m_pressFrame = 0;
    LayerUilControl* control = target ? frameControl(target) : nullptr;
    if (!control) return false;
    const QPoint local = _toFrame(target, x, y);
    // The edited frame's painters come first, but not inside a gesture the
    // frame holds (its text window's capture or a tool of its control): the
    // frame hands the release on when its tool leaves with flag 0.
    const bool painted = target == editing;
    auto* window = static_cast<TextWindow*>(textFrameLayer(target)->window());
    const bool held = control->IsInLocalUil() || (window && window->captured);
    if (painted && !held && _offerMouse(ev, ss, local, result)) return true;
    auto* own = dynamic_cast<DefaultLayerUilControl*>(control);
    // The result is dropped on purpose: this uses up a pass-on left by an earlier event, so that
    // the test after OnMouse speaks for this event.
    if (own) own->takePassOn();
    HRESULT hr = control->OnMouse(ev, ss, local.x(), local.y());
    if (painted && own && own->takePassOn()) {
        HRESULT painter = status::kNotHandled;
        // The painters' answer replaces the control's only if one of them took the event.
        if (_offerMouse(ev, ss, local, &painter)) hr = painter;
    }
    // False lets the caller go on with the event; result is then not set from the control's
    // answer.
    if (hr == status::kNotHandled) return false;
    *result = hr;
    return true;
}

// Hit-tests each gesture by itself, without the pressed frame that mouse events follow, and does
// not offer it to the painters.
bool TextServices::routeTouch(const tagVUX_TouchGesture& g, HRESULT* result) {
    if (m_host->controlFactory.kinds().empty()) return false;
    const int target = _frameAt(g.x, g.y);
    LayerUilControl* control = target ? frameControl(target) : nullptr;
    if (!control) return false;
    // Only the copy gets frame coordinates; the other gesture fields pass through unchanged.
    tagVUX_TouchGesture local = g;
    const QPoint p = _toFrame(target, g.x, g.y);
    local.x = p.x();
    local.y = p.y();
    const HRESULT hr = control->OnTouchGesture(local);
    if (hr == status::kNotHandled) return false;
    *result = hr;
    return true;
}

// The order matters: the filter's Destroy needs the layer, and the control was created on that
// layer, so the control goes before it.
void TextServices::shapeRemoved(int shapeId) {
    auto it = m_controls.find(shapeId);
    if (it == m_controls.end()) return;
    auto layerIt = m_layers.find(shapeId);
    if (layerIt != m_layers.end())
        if (IZTextEditFilter* filter = layerIt->second->textEditFilter()) filter->Destroy(layerIt->second.get());
    // Otherwise the next move or release would still be sent to the removed shape's id.
    if (m_pressFrame == shapeId) m_pressFrame = 0;
    m_controls.erase(it);
    if (layerIt != m_layers.end()) m_layers.erase(layerIt);
}

}  // namespace hostsim
