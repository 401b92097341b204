/*
 * Holds the geometry of an existing connector while one of its ends is dragged. begin reads the
 * type, derives both end points from the shape's box and transform, and looks up the connected
 * shapes in the target list. It also keeps the initial ends, because constrainEnd takes its
 * direction from them and not from the end as it moves. apply writes the active end's connection,
 * then the path, and for elbow and curved connectors the frame. Calling apply before a successful
 * begin fails, as there is no format or router yet.
 */
#include "tools/connector_drag_info.h"

#include <cmath>
#include <cstdlib>

#include "frame/snap_tool.h"
#include "host/layer_units.h"
#include "host/workspace.h"
#include "tools/connector_target.h"
#include "tools/connector_target_list.h"

namespace {

constexpr int32_t kStartHandle = 3;
constexpr int32_t kKeepFrameMode = 7;

float signOf(float magnitude, float like) { return like < 0 ? -magnitude : magnitude; }

}  // namespace

ConnectorDragInfo::ConnectorDragInfo(oldapi::VuxShape* connector, int32_t hitHandle) : m_dragged(connector) {
    m_type = kStraight;
    m_active = hitHandle == kStartHandle ? 0 : 1;
}

ConnectorDragInfo::~ConnectorDragInfo() = default;

HRESULT ConnectorDragInfo::begin(ConnectorTargetList* targets, ZSnapTool* snap, bool detachActive, bool, IUnknown*) {
    m_targets = targets;
    if (!m_dragged) return status::kFail;
    zv_comptr<IVuxShapeEx> ex;
    HRESULT hr = m_dragged->QueryInterface(iids::IVuxShapeEx, ex.putVoid());
    if (FAILED(hr)) return hr;
    if (!ex) return status::kNoInterface;
    m_handle = zv_comptr<IUnknown>(ex.get());
    if (FAILED(hr = _takeConnector(m_dragged.get()))) return hr;
    int32_t type = kStraight;
    // A type that cannot be read or lies outside the known range leaves the connector straight, as
    // the constructor set it.
    if (SUCCEEDED(m_format->get_Type(type)) && type >= kStraight && type <= kCurved) m_type = type;

    QRect rect;
    QTransform t;
    if (FAILED(hr = ex->GetShapeRect(rect)) || FAILED(hr = ex->GetTransform(t))) return hr;
    // The start is the origin of the shape's own box and the end its opposite corner. Mapping them
    // through the transform brings rotation and flips into the layer points, which the plain
    // rectangle would lose.
    m_end[0] = m_initial[0] = layerunit::round(t.map(QPointF(0, 0)));
    m_end[1] = m_initial[1] = layerunit::round(t.map(QPointF(rect.width(), rect.height())));

    for (int end = 0; end < 2; ++end)
        if (!(detachActive && m_active == end)) _readConnection(end);
    // An attached end takes its point from its site, so only a free one is snapped.
    if (!m_target[m_active] && snap) snap->AdjustPoint(m_end[m_active], nullptr, nullptr, 0);
    return status::S_OK_;
}

void ConnectorDragInfo::_readConnection(int end) {
    oldapi::VuxTriState connected = oldapi::kVuxFalse;
    if (FAILED(end == 0 ? m_format->get_BeginConnected(connected) : m_format->get_EndConnected(connected)) ||
        connected != oldapi::kVuxTrue)
        return;
    zv_comptr<oldapi::VuxShape> shape;
    if (FAILED(end == 0 ? m_format->get_BeginConnectedShape(shape.put()) : m_format->get_EndConnectedShape(shape.put())) ||
        !shape)
        return;
    int32_t id = 0, site = 0;
    if (FAILED(shape->get_ID(id))) return;
    ConnectorTarget* target = m_targets ? m_targets->byId(id) : nullptr;
    if (!target || FAILED(end == 0 ? m_format->get_BeginConnectionSite(site) : m_format->get_EndConnectionSite(site)))
        return;
    // The document's site numbers count from 1; one the shape lacks leaves the end free.
    if (site < 1 || site > target->siteCount()) return;
    m_target[end] = target;
    m_site[end] = site - 1;
}

HRESULT ConnectorDragInfo::apply(IZOpWorkSpace* workspace) {
    syncEndPoints(*this);
    if (!m_format || !m_router) return status::kFail;
    // Read after the sync, which clears the target when its site is no longer valid; the end is
    // then disconnected.
    ConnectorTarget* target = m_target[m_active];
    HRESULT hr;
    if (m_active == 0)
        hr = target ? m_format->BeginConnect(target->shape(), m_site[0] + 1) : m_format->BeginDisconnect();
    else
        hr = target ? m_format->EndConnect(target->shape(), m_site[1] + 1) : m_format->EndDisconnect();
    if (FAILED(hr)) return hr;
    if (FAILED(hr = _setPath())) return hr;
    // A straight connector is finished with its path; the other types also get a frame, computed
    // from the turned ends.
    if (m_type == kStraight) return status::S_OK_;
    const QRect frame = connectorFrameRect(*this);
    if (workspace && !workspace->CanMoveShapeTo(m_dragged.get(), frame.x(), frame.y())) return status::S_FALSE_;
    zv_comptr<IVuxShapeEx> ex;
    hr = m_dragged->QueryInterface(iids::IVuxShapeEx, ex.putVoid());
    if (FAILED(hr)) return hr;
    if (!ex) return status::kNoInterface;
    return ex->SetRect(frame, kKeepFrameMode);
}

QPoint ConnectorDragInfo::constrainEnd(const QPoint& pointer, ZSnapTool* snap) {
    // Ends within the layer's range lie at most 2 * kMax apart: v fits.
    QPoint v = m_initial[m_active] - m_initial[1 - m_active];
    if (v.isNull()) v = QPoint(1, 1);
    if (v.x() == 0) return QPoint(m_initial[0].x(), pointer.y());
    if (v.y() == 0) return QPoint(pointer.x(), m_initial[0].y());
    const QPoint f = m_end[1 - m_active];
    const float tx = float(pointer.x() - f.x()) / float(v.x());
    const float ty = float(pointer.y() - f.y()) / float(v.y());
    // The smaller ratio is used on both axes, each with its own sign. With the fixed end at (0, 0)
    // and v = (100, 50), a pointer at (60, 80) gives ratios 0.6 and 1.6 and the end (60, 30). A
    // pointer at (-60, 80) mirrors it to (-60, 30).
    const float t = std::min(std::fabs(tx), std::fabs(ty));
    const float sx = signOf(t, tx), sy = signOf(t, ty);
    QPoint out = layerunit::clampPoint(int64_t(layerunit::clampOffset(double(float(v.x()) * sx))) + f.x(),
                                       int64_t(layerunit::clampOffset(double(float(v.y()) * sy))) + f.y());
    if (!snap) return out;
    snap->AdjustPoint(out, nullptr, nullptr, 0);
    // Elbow and curved connectors keep the snapped point even where it is off the slope.
    if (m_type != kStraight) return out;
    // Back onto the slope along the dominant axis.
    if (std::abs(v.x()) >= std::abs(v.y())) {
        // The snapped coordinate on the longer axis stays and the other is recomputed. In the
        // example, snapping (60, 30) to (64, 30) gives s = 0.64 and y = 32. The sign comes from
        // the other axis, so a mirrored end stays mirrored.
        const float s = signOf(std::fabs(float(out.x() - f.x()) / float(v.x())), sy);
        out.setY(layerunit::clamp(double(float(f.y()) + float(v.y()) * s)));
    } else {
        const float s = signOf(std::fabs(float(out.y() - f.y()) / float(v.y())), sx);
        out.setX(layerunit::clamp(double(float(f.x()) + float(v.x()) * s)));
    }
    return out;
}
