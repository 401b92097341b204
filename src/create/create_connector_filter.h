// The connector creation filter. A hook filter armed by its share-info record:
// while armed the pointer shows the connection sites of the shape under it; a
// press makes the connector inside an open transaction, its start on the
// nearest site when one is near; the drag moves its end with the same pull
// to sites; the release places it as one undo step. Esc, and every way that
// makes no connector, ends the transaction uncommitted.
#pragma once
#include <memory>

#include "create/connector_create_share_info.h"
#include "create/create_filter_base.h"
#include "host/com.h"
#include "host/shape.h"
#include "tools/connector_create_info.h"
#include "tools/connector_target_list.h"

class ZCreateConnectorFilter : public ZCreateFilterBase<ConnectorCreateShareInfo> {
public:
    // Where a click without a move puts the end: this far right of and below the release point.
    static constexpr int kClickOffset = 1440;

    ZCreateConnectorFilter();
    ~ZCreateConnectorFilter() override;

    // Also answers the rubber drawer.
    HRESULT _InternalQueryInterface(const GUID& iid, void** out);

    bool HitControlHandleTypeUil(VUX_MouseEvent ev, VUX_ShiftState ss, const QPointF& pt) override;
    void OnLeaveUIL() override;
    HRESULT OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) override;
    HRESULT OnKeyboard(VUX_KeyEvent ev, uint32_t key, VUX_ShiftState ss) override;
    HRESULT OnWideChar(uint32_t ch) override;
    HRESULT OnCommand(const GUID& group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump) override;
    // Always 0x20001; for the gallery commands writes the armed item.
    HRESULT Get(const GUID& group, uint32_t id, void* reserved, void* out) override;
    HRESULT OnTouchGesture(const tagVUX_TouchGesture& gesture) override;
    HRESULT Reset() override;

    // The connector type of a gallery shape type: 2 elbow, 3 curved, else 1 straight.
    static int32_t connectorType(int32_t shapeType);

    // The nested rubber drawer's drawing: the sites under the pointer and the connector.
    HRESULT gesturePaint(zpt::PainterExt* painter) override;

    // Ends a connector or the tool: what was not committed goes.
    void ExitFilter(int created);

    // The driver's answers: the press makes the connector, moves show the
    // sites and drag its end, the release places it.
    HRESULT gesturePress(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) override;
    HRESULT gestureHover(VUX_ShiftState, const QPoint&) override { return _onMouseMove(); }
    HRESULT gestureDrag(VUX_ShiftState, const QPoint&) override { return _onMouseMove(); }
    GestureDrop gestureDrop(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt, bool dragged) override;
    // Once the driver has ended the connector's step: the repaint and the exit.
    HRESULT gestureDropped(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt, HRESULT settled) override;

protected:
    void _exitTool(int created) override { ExitFilter(created); }

private:
    void _loadTargets();
    HRESULT _onMouseMove();
    // The release's writes: 0 when the connector was placed.
    HRESULT _onButtonUp(int x, int y);
    // The new connector, made by the layer's factory for the armed command or item.
    HRESULT _makeConnector(IUnknown* layerShape, int32_t type, IUnknown** out);
    bool _detach(VUX_ShiftState ss) const;
    HRESULT _disarm(HRESULT answer);

    bool m_moved = false;  // a move since the press: the end follows the pointer
    ConnectorTargetList m_targets;
    bool m_targetsLoaded = false;
    ConnectorTarget* m_previousHover = nullptr;
    ConnectorTarget* m_hoverTarget = nullptr;
    std::unique_ptr<ConnectorCreateInfo> m_info;
    // What the drop did, for its after-drop part; the selection before is
    // repainted once the connector stands.
    enum class Dropped : uint8_t { Nothing, NotMade, Made };
    Dropped m_dropped = Dropped::Nothing;
    zv_comptr<oldapi::VuxShapeRange> m_previousRange;
};
