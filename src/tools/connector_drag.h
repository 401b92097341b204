// The drag of either end of a selected connector (hit code 0x50003 the start,
// 0x50004 the end): the end follows the pointer and attaches to the nearest
// connection site of the shape under it within reach; at the drop that end is
// connected or set free and the connector re-routed, as one "Resize Object"
// step. The other end and every shape stay where they are.
#pragma once
#include <memory>

#include "frame/dg_local_uil_base.h"
#include "tools/connector_drag_info.h"
#include "tools/connector_target_list.h"

class ZConnectorDrag : public ZDgLocalUilBase {
public:
    ZConnectorDrag();
    ~ZConnectorDrag() override;


    HRESULT OnKeyboard(VUX_KeyEvent ev, uint32_t key, VUX_ShiftState ss) override;
    HRESULT OnEnterUil(const VUX_HitTest& hit, VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) override;
    void addHitShape(oldapi::VuxShape* shape) override;

    HRESULT beginConnectorDrag();
    // Back to idle: the targets and the drag info go, the local tool is left.
    HRESULT endConnectorDrag(uint32_t leave);
    // Unites the update areas of the shapes the connector's ends are attached to.
    void addConnectedBounds(QRect& rect);

    // The shapes an end may attach to; empty outside a drag.
    const ConnectorTargetList& targets() const { return m_targets; }

    // The nested rubber drawer's drawing: the sites under the pointer and the connector.
    HRESULT gesturePaint(zpt::PainterExt* painter) override;

    // ---- the driver's answers ----------------------------------------------------
    HRESULT gesturePress(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) override;
    HRESULT gestureBegin(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) override;
    HRESULT gestureDrag(VUX_ShiftState ss, const QPoint& pt) override;
    GestureDrop gestureDrop(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt, bool dragged) override;
    HRESULT gestureRelease(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) override;

private:
    // The ends written in their step.
    GestureDrop _commit();
    QRect _updateRect();
    bool _detach() const;

    ConnectorTargetList m_targets;
    std::unique_ptr<ConnectorDragInfo> m_info;
    int m_savedCursor = 1;
};
