#pragma once
#include <QPointF>
#include <functional>
#include <vector>

#include "../src/host/events.h"
#include "../src/host/layer_uil_control.h"

namespace hostsim {

// The layers of the active object (a SmartArt graphic's, say), innermost
// first, and the move from page coordinates into theirs. While there are any,
// each event goes to them before the page: to the layer whose local tool owns
// the drag, then to the innermost active layer, then to its parents. The
// first answer other than 0x20001 stops it. Not referenced: the object keeps
// its layers and controls.
class ActiveLayers {
public:
    void set(const std::vector<LayerUilControl*>& innermostFirst, QPointF origin) {
        m_chain = innermostFirst;
        m_origin = origin;
    }
    void clear() {
        m_chain.clear();
        m_spots = nullptr;
    }
    // The control of a layer over part of the innermost one (a node's picture
    // placeholder) at a point of the active layers; it gets the mouse and
    // touch there first while no active layer's local tool owns the drag.
    void setSpots(std::function<LayerUilControl*(const QPointF&)> spotAt) { m_spots = std::move(spotAt); }
    bool empty() const { return m_chain.empty(); }
    const std::vector<LayerUilControl*>& chain() const { return m_chain; }

    // True when a layer answered; its answer in out.
    bool routeMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y, HRESULT* out);
    bool routeKeyboard(VUX_KeyEvent ev, uint32_t key, VUX_ShiftState ss, HRESULT* out);
    bool routeTouch(const tagVUX_TouchGesture& g, HRESULT* out);
    bool routeCommand(const GUID& group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, HRESULT* out);
    // Every active layer paints, outermost first.
    void paint(zpt::PainterExt* painter, tagVUX_PaintStruct* ps);

private:
    template <class F>
    bool _route(F&& call, HRESULT* out, const QPointF* at = nullptr);
    std::vector<LayerUilControl*> m_chain;
    std::function<LayerUilControl*(const QPointF&)> m_spots;
    QPointF m_origin;
};

}  // namespace hostsim
