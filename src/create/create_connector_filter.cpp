/*
 * Creates a connector shape by mouse while a share-info record arms the tool. OnMouse routes
 * events through m_session, and the gesture methods answer them: the press opens a step and makes
 * the connector inside it, moves note the target under the pointer, and the drop applies the
 * route. gesturePaint does more than draw: during a drag it is what moves the connector's end, so
 * the release uses the state that the last paint left in m_info. m_info lives from the press until
 * ExitFilter or Reset, and m_moved separates a drag from a click. The targets are loaded once and
 * kept while the tool stays armed.
 */
#include "create/create_connector_filter.h"

#include "frame/dg_trans_caption.h"
#include "frame/shape_helpers.h"
#include "host/command.h"
#include "host/command_ids.h"
#include "host/cursor_codes.h"
#include "host/layer.h"
#include "host/layer_uil_control.h"
#include "host/painter.h"
#include "host/popup_shape.h"
#include "host/selection.h"
#include "host/shape.h"
#include "host/shape_factory.h"
#include "host/workspace.h"

namespace {

constexpr char kContext[] = "vux_dguil";
constexpr VUX_ShiftState kResetCursorShift = 0x8;
// Preset before the data pump is asked, so finding it unchanged afterwards means that no gallery
// item was supplied.
constexpr uint32_t kNoGalleryItem = 0xFFFFFFFF;
constexpr uint32_t kRubberColor = 0xFF000000;

// Both ends are inclusive.
struct TypeRange {
    int32_t first, last, type;
};

// Shape types outside these ranges count as straight: 98 and 4130 give kElbow, 4133 gives kCurved,
// 104 falls through to kStraight.
constexpr TypeRange kConnectorTypes[] = {
    {96, 99, ConnectorInfo::kElbow},
    {4129, 4132, ConnectorInfo::kElbow},
    {100, 103, ConnectorInfo::kCurved},
    {4133, 4136, ConnectorInfo::kCurved},
};

bool isGalleryCommand(uint32_t id) { return id == cmdid::kDynamicShape || id == cmdid::kGalleryItem; }

}  // namespace

ZCreateConnectorFilter::ZCreateConnectorFilter() = default;

// m_info was handed the address of m_targets, so it is released before the list is emptied.
ZCreateConnectorFilter::~ZCreateConnectorFilter() {
    m_session.cancel();
    m_info.reset();
    m_targets.clear();
}

// The session gets the first chance to answer, for the nested drawer; other interfaces go on to
// the base handler.
HRESULT ZCreateConnectorFilter::_InternalQueryInterface(const GUID& iid, void** out) {
    if (m_session.answersDrawer(iid, out)) return status::S_OK_;
    return ZMsgHandler<IZSharedMsgHandler>::_InternalQueryInterface(iid, out);
}

int32_t ZCreateConnectorFilter::connectorType(int32_t shapeType) {
    for (const TypeRange& r : kConnectorTypes)
        if (shapeType >= r.first && shapeType <= r.last) return r.type;
    return ConnectorInfo::kStraight;
}

// ---- targets -------------------------------------------------------------------------

// Once per arming: the targets do not change while the tool draws.
void ZCreateConnectorFilter::_loadTargets() {
    // The flag is set before the work is tried, so a failed collection is not repeated on each
    // mouse event. It stays set until ExitFilter disarms the tool or Reset runs.
    if (m_targetsLoaded) return;
    m_targetsLoaded = true;
    m_hoverTarget = m_previousHover = nullptr;
    if (FAILED(m_targets.collectLayer(getShapeTreeControl()))) return;
    m_targets.loadSites();
}

// True when the end should stay free of connection sites: Alt is held, or the pointer hits no
// target. It tests the session's current point, so that must be up to date before the call.
bool ZCreateConnectorFilter::_detach(VUX_ShiftState ss) const {
    return (ss & shift::kAlt) || !m_targets.hit(m_session.cur());
}

// ---- mouse -----------------------------------------------------------------------------

HRESULT ZCreateConnectorFilter::OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) {
    if (!_checkShareInfoValid()) return status::kNotHandled;
    // A pure hit test is answered before anything changes: no targets are loaded, no cursor is set
    // and no gesture is routed.
    if (ss & shift::kHitTestOnly) return status::S_OK_;
    _loadTargets();
    // Set before routing, because _onMouseMove may replace the cross with the target cursor during
    // the same event.
    SetCursor(cursorcode::kCross);
    m_session.beginPaint();
    return m_session.route(ev, ss, x, y);
}

// Writes the connector but leaves the clean-up to gestureDropped, which runs once the step has
// been ended. m_dropped carries the outcome between the two. Only S_OK_ counts as made: the
// S_FALSE_ that _onButtonUp can return is recorded as NotMade.
GestureDrop ZCreateConnectorFilter::gestureDrop(VUX_MouseEvent, VUX_ShiftState, const QPoint& pt, bool) {
    m_dropped = Dropped::Nothing;
    if (!m_info) return GestureDrop::unchanged();
    const HRESULT hr = _onButtonUp(pt.x(), pt.y());
    m_dropped = hr == status::S_OK_ ? Dropped::Made : Dropped::NotMade;
    return GestureDrop::ofWrite(hr);
}

HRESULT ZCreateConnectorFilter::gestureDropped(VUX_MouseEvent, VUX_ShiftState, const QPoint&, HRESULT settled) {
    // The outcome and the old selection are taken into locals and the members emptied first, so
    // every return below leaves nothing over for the next drop.
    const Dropped dropped = m_dropped;
    m_dropped = Dropped::Nothing;
    zv_comptr<oldapi::VuxShapeRange> previous = std::move(m_previousRange);
    if (dropped == Dropped::Nothing) return status::S_OK_;
    // The captures go as soon as the connector's step is ended.
    if (dropped == Dropped::Made) m_session.conclude();
    // Nothing placed, nothing kept: without a route the connector is not made.
    if (dropped == Dropped::NotMade || FAILED(settled)) {
        ExitFilter(0);
        return status::S_OK_;
    }
    InvalidateRangeHandle(previous.get());
    Invalidate(nullptr);
    ExitFilter(1);
    recordInsertEvent();
    return status::S_OK_;
}

// Does not move the connector itself. It records the target under the pointer and asks for the
// rubber band; gesturePaint then moves the end, using m_hoverTarget and the session's point.
HRESULT ZCreateConnectorFilter::_onMouseMove() {
    m_hoverTarget = m_targets.targetAt(m_session.cur());
    if (m_hoverTarget) SetCursor(cursorcode::kOverConnectorTarget);
    // The first move after the press starts the drag, and its paint already draws the connector.
    if (m_session.isOpen()) m_moved = true;
    doRubber();
    m_previousHover = m_hoverTarget;
    return status::S_OK_;
}

// Sets up everything the drag needs, in dependent order: session, workspace, layer shape, m_info,
// open step, connector, captures. A failure at any stage leaves the tool through ExitFilter or
// _cancelTool, so no half-built gesture continues.
HRESULT ZCreateConnectorFilter::gesturePress(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) {
    // A press while a connector is drawn changes nothing.
    if (m_session.isOpen()) return status::S_OK_;
    const int x = pt.x(), y = pt.y();
    m_session.begin(ev, ss, pt);
    if (create_document::refusesCreation(boundLayer())) {
        ExitFilter(0);
        return status::S_OK_;
    }
    autoTest_UilTool_Record(kPressRecordAction);

    ConnectorCreateShareInfo* record = _shareInfo();
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    // Without a record no workspace is looked up, so both cases share the exit below.
    IZOpWorkSpace* workspace = record ? m_session.workspaceAt(pt) : nullptr;
    if (!workspace) {
        ExitFilter(0);
        return status::S_OK_;
    }
    m_session.holdWorkspace(workspace);

    zv_comptr<IUnknown> layerShape;
    if (FAILED(ctl->getLayerShape(layerShape.put())) || !layerShape) {
        ExitFilter(0);
        return status::S_OK_;
    }
    const int32_t type = connectorType(record->getShapeType());
    m_info = std::make_unique<ConnectorCreateInfo>(type, m_session.cur(), layerShape.get());
    // The step must be open before _makeConnector, so that the new shape belongs to it and goes
    // away when the session is cancelled.
    if (FAILED(m_session.openStep(ZDgTransCaption::tr(kContext, "Insert Connector", "DgUil_InsertConnector"),
                                  VuxCommitTrans_Normal))) {
        ExitFilter(0);
        return status::S_OK_;
    }
    // Alt overrides the snap setting for the start point. gesturePaint sets this again from the
    // current modifiers, so the end can differ from the start.
    m_snapTool.SetOverridingSetting((ss & shift::kAlt) != 0);
    const bool freeStart = _detach(ss);
    zv_comptr<IUnknown> connector;
    // No connector, or one that is not a connector: the filter ends as Esc does.
    if (FAILED(_makeConnector(layerShape.get(), type, connector.put())) || !connector ||
        FAILED(m_info->begin(&m_targets, &m_snapTool, freeStart, (ss & shift::kShift) != 0, connector.get()))) {
        _cancelTool();
        return status::S_OK_;
    }
    // Stays false until a move arrives. A release that still finds it false is treated as a click
    // by _onButtonUp.
    m_moved = false;
    m_session.capture(ZGestureSession::kViewportCapture, x, y);
    ResetSnapTool(x, y, VuxShapeIdSet());
    m_session.enterCaptureState(GetUilControl());
    return status::S_OK_;
}

// The record decides the factory call: with a popup shape the connector comes from the gallery
// indexes and the type, otherwise from the command id alone. A query that succeeds but yields no
// factory is reported as kNoInterface.
HRESULT ZCreateConnectorFilter::_makeConnector(IUnknown* layerShape, int32_t type, IUnknown** out) {
    ConnectorCreateShareInfo* record = _shareInfo();
    zv_comptr<IZShapeFactory> factory;
    HRESULT hr = layerShape->QueryInterface(iids::IZShapeFactory, factory.putVoid());
    if (FAILED(hr)) return hr;
    if (!factory) return status::kNoInterface;
    zv_comptr<IZPopupShape> item(record->getPopupShape());  // held for the call
    if (!item) return factory->AddConnector(record->getCmdId(), 0, out);
    return factory->AddGalleryConnector(record->getGrpIdx(), record->getItemIdx(), item.get(), type, out);
}

// Returns the result of apply, or S_FALSE_ when no connector is in progress. Failing to read the
// selection or to reach the factory does not stop the placement.
HRESULT ZCreateConnectorFilter::_onButtonUp(int x, int y) {
    if (!m_info) return status::S_FALSE_;
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    // Its handles are repainted once the connector stands.
    m_previousRange.reset();
    if (ctl) {
        zv_comptr<IZSelection> selection;
        if (SUCCEEDED(ctl->getSelection(selection.put())) && selection)
            selection->get_ShapeRange(m_previousRange.put());
        zv_comptr<IUnknown> layerShape;
        zv_comptr<IZShapeFactory> factory;
        if (SUCCEEDED(ctl->getLayerShape(layerShape.put())) && layerShape &&
            SUCCEEDED(layerShape->QueryInterface(iids::IZShapeFactory, factory.putVoid())) && factory)
            factory->PrepareConnectorInsert();
    }
    // No paint has moved the end yet, so a click gets a default size. A release at (1000, 2000)
    // puts the end at (2440, 3440) before clamping and snapping. After a drag this is skipped and
    // the last painted end stands.
    if (!m_moved) {
        const VUX_ShiftState ss = m_session.modifiers();
        const QPoint end = layerunit::clamp(QPoint(x + kClickOffset, y + kClickOffset));
        m_info->moveEnd(end, &m_snapTool, _detach(ss), (ss & shift::kShift) != 0);
        m_info->routePath(true);
    }
    return m_info->apply(m_session.workspace());
}

// Ends the current connector and, unless the record is locked, the tool as well. A locked tool
// stays armed and keeps its loaded targets, so the next press can start another connector at once.
void ZCreateConnectorFilter::ExitFilter(int) {
    m_moved = false;
    m_previousHover = nullptr;
    m_info.reset();
    // Uncommitted unless the release finished the gesture; the captures go with it.
    m_session.cancel();
    m_session.endPaint();
    ConnectorCreateShareInfo* record = _shareInfo();
    if (record && !record->isLock()) {
        record->clear();
        // Disarmed: the page may change before the next arming.
        m_targets.clear();
        m_targetsLoaded = false;
        m_hoverTarget = nullptr;
    }
}

// ---- drawing -----------------------------------------------------------------------------

HRESULT ZCreateConnectorFilter::gesturePaint(zpt::PainterExt* painter) {
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    if (!painter || !ctl) return status::kNotHandled;
    ctl->paintOverlay(painter, 0);
    // Kept because the workspace clip below narrows the painter's own; it is put back with
    // ReplaceClip at the end.
    const QPainterPath savedClip = painter->clipPath();
    QRect area;
    IZOpWorkSpace* workspace = m_session.workspace();
    if (workspace && SUCCEEDED(workspace->GetWorkSpaceRect(area)))
        painter->setClipRect(QRectF(area), Qt::IntersectClip);

    // The end is moved here, at paint time. The hover target goes in first, then the end, then the
    // route, and only then is the path drawn.
    if (m_moved && m_info) {
        const VUX_ShiftState ss = m_session.modifiers();
        QPen pen{QColor::fromRgba(kRubberColor)};
        // Width 0 is a cosmetic pen in Qt: one pixel wide at any zoom.
        pen.setWidth(0);
        pen.setStyle(Qt::SolidLine);
        pen.setCapStyle(Qt::SquareCap);
        pen.setJoinStyle(Qt::RoundJoin);
        m_snapTool.SetOverridingSetting((ss & shift::kAlt) != 0);
        m_info->setEndTarget(m_hoverTarget);
        m_info->moveEnd(m_session.cur(), &m_snapTool, _detach(ss), (ss & shift::kShift) != 0);
        m_info->routePath(false);
        m_info->drawPath(painter, pen);
    }
    // Outside the drag condition, so the sites also show while the armed tool merely hovers.
    if (m_hoverTarget) m_hoverTarget->drawSites(painter);
    painter->setClipPath(savedClip, Qt::ReplaceClip);
    return status::kNotHandled;
}

void ZCreateConnectorFilter::OnLeaveUIL() { m_session.endPaint(); }

// ---- keyboard, characters, commands, touch -------------------------------------------------

HRESULT ZCreateConnectorFilter::OnKeyboard(VUX_KeyEvent, uint32_t key, VUX_ShiftState ss) {
    if (!_checkShareInfoValid()) return status::kNotHandled;
    _loadTargets();
    switch (key) {
    case vk::kShift:
    case vk::kMenu:
        // Pressing or releasing Shift or Alt changes the snapping without a mouse move, so the
        // move is replayed at the same point. The modifiers are stored first because the paint
        // reads them from the session.
        if (m_moved) {
            m_session.trackModifiers(ss);
            _onMouseMove();
        }
        break;
    case vk::kEscape:
        _cancelTool();
        break;
    default:
        break;
    }
    return status::S_OK_;
}

HRESULT ZCreateConnectorFilter::_disarm(HRESULT answer) {
    _cancelTool();
    return answer;
}

// Typing during a drawing is swallowed. Otherwise it turns the tool off, and kNotHandled reports
// the character as not consumed.
HRESULT ZCreateConnectorFilter::OnWideChar(uint32_t) {
    if (!_checkShareInfoValid()) return status::kNotHandled;
    if (m_session.isOpen()) return status::S_OK_;
    return _disarm(status::kNotHandled);
}

// Swallows commands while a connector is being drawn. When idle, a command without a gallery item
// turns the tool off, and one with a different item is declined with the tool still armed.
HRESULT ZCreateConnectorFilter::OnCommand(const GUID& group, uint32_t, OLECMDEXECOPT opt, IDataPump* pump) {
    if (!_checkShareInfoValid()) return status::kNotHandled;
    if (m_session.isOpen()) return status::S_OK_;
    if (!pump) return status::kNotHandled;
    // The gallery item whatever the command: only choosing the armed one again is the tool's.
    QVariant value(kNoGalleryItem);
    pump->GetData(&group, pumpkey::value(cmdid::kDynamicShape), 0, &value);
    const uint32_t item = value.toUInt();
    if (item == kNoGalleryItem) return _disarm(status::kNotHandled);
    ConnectorCreateShareInfo* record = _shareInfo();
    // The group index sits in the high 16 bits and the item index in the low 16: 0x00020005 is
    // group 2, item 5.
    if (int32_t(item >> 16) != record->getGrpIdx() || int32_t(item & 0xFFFF) != record->getItemIdx())
        return status::kNotHandled;
    // Locking keeps the tool armed after each connector; choosing the same item without this
    // option switches it off.
    if (opt == cmdopt::kKeepArmed) {
        record->lock();
        return status::S_OK_;
    }
    return _disarm(status::S_OK_);
}

// Packs the armed item the way OnCommand unpacks it: group 2 and item 5 give 0x00020005. The
// caller's buffer must hold an int32_t, and the value is written even though the answer is
// kNotHandled.
HRESULT ZCreateConnectorFilter::Get(const GUID&, uint32_t id, void*, void* out) {
    if (!out || !_checkShareInfoValid() || !isGalleryCommand(id & 0xFFFF)) return status::kNotHandled;
    ConnectorCreateShareInfo* record = _shareInfo();
    *static_cast<int32_t*>(out) =
        int32_t((uint32_t(record->getGrpIdx()) << 16) | (uint32_t(record->getItemIdx()) & 0xFFFF));
    return status::kNotHandled;
}

HRESULT ZCreateConnectorFilter::OnTouchGesture(const tagVUX_TouchGesture& gesture) {
    if (!_checkShareInfoValid()) return status::kNotHandled;
    return m_session.routeTouch(this, TouchReplay::Creation, gesture);
}

bool ZCreateConnectorFilter::HitControlHandleTypeUil(VUX_MouseEvent, VUX_ShiftState, const QPointF& pt) {
    return _checkShareInfoValid() && IsInWorkSpaceRect(pt);
}

// ---- reset -----------------------------------------------------------------------------------

HRESULT ZCreateConnectorFilter::Reset() {
    // Disarmed while drawing: no transaction, capture or band is left behind.
    if (m_session.isOpen()) {
        m_session.endPaint();
        m_session.cancel();
    }
    // Unlike ExitFilter, this ignores the record's lock and drops the targets in any case, so the
    // next arming collects them afresh.
    m_moved = false;
    m_previousHover = m_hoverTarget = nullptr;
    m_info.reset();
    m_dropped = Dropped::Nothing;
    m_previousRange.reset();
    m_targets.clear();
    m_targetsLoaded = false;
    if (_unregisterFilter()) ResetMouseCursor(kResetCursorShift, m_session.cur().x(), m_session.cur().y());
    return status::S_OK_;
}
