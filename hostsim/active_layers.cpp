/*
 * Offers an event to a list of controls one at a time until one answers something other than
 * kNotHandled. The mouse, keyboard, touch and command entries wrap their handler in a lambda and
 * share _route, which settles the order. Mouse and touch first subtract the origin and also pass
 * the local point, so a spot can be looked up. Painting bypasses _route and walks the chain
 * backwards, so inner layers draw over outer ones.
 */
#include "active_layers.h"

#include <algorithm>
#include <cmath>

namespace hostsim {

template <class F>
bool ActiveLayers::_route(F&& call, HRESULT* out, const QPointF* at) {
    // Reordering works on a copy, so m_chain stays innermost first for the next event and for
    // paint.
    std::vector<LayerUilControl*> order = m_chain;
    auto owner = std::find_if(order.begin(), order.end(), [](LayerUilControl* c) { return c->IsInLocalUil(); });
    // With a chain A, B, C where C owns the drag, the rotation gives C, A, B.
    if (owner != order.end())
        std::rotate(order.begin(), owner, owner + 1);
    else if (LayerUilControl* spot = at && m_spots ? m_spots(*at) : nullptr)
        order.insert(order.begin(), spot);
    for (LayerUilControl* control : order) {
        const HRESULT hr = call(control);
        if (hr == status::kNotHandled) continue;
        if (out) *out = hr;
        return true;
    }
    // Here out is untouched, so callers must look at the return value first.
    return false;
}

bool ActiveLayers::routeMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y, HRESULT* out) {
    // Halves round away from zero: x 10 with an origin of 2.5 gives 8.
    const int lx = int(std::lround(x - m_origin.x())), ly = int(std::lround(y - m_origin.y()));
    const QPointF at(lx, ly);
    return _route([&](LayerUilControl* c) { return c->OnMouse(ev, ss, lx, ly); }, out, &at);
}

bool ActiveLayers::routeKeyboard(VUX_KeyEvent ev, uint32_t key, VUX_ShiftState ss, HRESULT* out) {
    return _route([&](LayerUilControl* c) { return c->OnKeyboard(ev, key, ss); }, out);
}

bool ActiveLayers::routeTouch(const tagVUX_TouchGesture& g, HRESULT* out) {
    tagVUX_TouchGesture local = g;
    local.x = int(std::lround(g.x - m_origin.x()));
    local.y = int(std::lround(g.y - m_origin.y()));
    const QPointF at(local.x, local.y);
    return _route([&](LayerUilControl* c) { return c->OnTouchGesture(local); }, out, &at);
}

bool ActiveLayers::routeCommand(const GUID& group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, HRESULT* out) {
    return _route([&](LayerUilControl* c) { return c->OnCommand(group, id, opt, pump); }, out);
}

void ActiveLayers::paint(zpt::PainterExt* painter, tagVUX_PaintStruct* ps) {
    for (auto it = m_chain.rbegin(); it != m_chain.rend(); ++it) (*it)->OnPaint(painter, ps);
}

}  // namespace hostsim
