/*
 * Builds the geometry of a new connector from the press point and inserts the connector into the
 * layer. begin comes first: it takes the connector's format and router, which apply needs, and
 * tries to attach the start to a site under the press. The base class then moves the free end and
 * computes the route. apply writes that route, inserts the connector, connects or disconnects both
 * ends and finally selects it.
 */
#include "tools/connector_create_info.h"

#include <cstdlib>

#include "frame/shape_helpers.h"
#include "frame/snap_tool.h"
#include "host/layer_units.h"
#include "host/shape_factory.h"
#include "tools/connector_target.h"
#include "tools/connector_target_list.h"

ConnectorCreateInfo::ConnectorCreateInfo(int32_t type, const QPoint& press, IUnknown* collection)
    : m_collection(collection) {
    m_type = type;
    m_end[0] = m_end[1] = press;
    // End 0 is the start and end 1 the one that follows the pointer, so constrainEnd measures from
    // end 0.
    m_active = 1;
}

ConnectorCreateInfo::~ConnectorCreateInfo() { m_collection.reset(); }

HRESULT ConnectorCreateInfo::begin(ConnectorTargetList* targets, ZSnapTool* snap, bool skipStart, bool constrain,
                                   IUnknown* newConnector) {
    m_targets = targets;
    m_handle = newConnector;
    if (!newConnector) return status::kFail;
    zv_comptr<oldapi::VuxShape> shape;
    HRESULT hr = newConnector->QueryInterface(iids::VuxShape, shape.putVoid());
    if (FAILED(hr)) return hr;
    if (FAILED(hr = _takeConnector(shape.get()))) return hr;

    if (!skipStart) {
        ConnectorTarget* target = targets ? targets->targetAt(m_end[0]) : nullptr;
        m_target[0] = target;
        // A site can be chosen only when the shape has one; a shape with none counts as no target,
        // and the press point is snapped instead. In both cases the two ends begin at the same
        // point.
        if (target && target->siteCount() > 0) {
            m_site[0] = target->nearestSite(m_end[0]);
            m_end[0] = m_end[1] = layerunit::round(target->sitePoint(m_site[0]));
        } else {
            m_target[0] = nullptr;
            if (snap) snap->AdjustPoint(m_end[0], nullptr, nullptr, 0);
            m_end[1] = m_end[0];
        }
    }
    if (constrain) m_end[1] = constrainEnd(m_end[1], snap);
    return status::S_OK_;
}

HRESULT ConnectorCreateInfo::apply(IZOpWorkSpace*) {
    // Attached ends take their site's current point first, and a target whose site is no longer
    // valid is dropped, so the connections written below match the ends.
    syncEndPoints(*this);
    if (m_path.isEmpty()) return status::S_FALSE_;
    if (!m_router || !m_format || !m_connector || !m_collection) return status::kFail;
    HRESULT hr = m_router->SetPath(m_path.constData(), int32_t(m_path.size()));
    if (FAILED(hr)) return hr;
    zv_comptr<IZShapeFactory> factory;
    hr = m_collection->QueryInterface(iids::IZShapeFactory, factory.putVoid());
    if (FAILED(hr)) return hr;
    if (!factory) return status::kNoInterface;
    if (FAILED(hr = factory->InsertConnector(m_handle.get(), connectorFrameRect(*this)))) return hr;
    // Sites count from 0 here and from 1 in the connector format: site 0 is written as 1.
    hr = m_target[0] ? m_format->BeginConnect(m_target[0]->shape(), m_site[0] + 1) : m_format->BeginDisconnect();
    if (FAILED(hr)) return hr;
    hr = m_target[1] ? m_format->EndConnect(m_target[1]->shape(), m_site[1] + 1) : m_format->EndDisconnect();
    if (FAILED(hr)) return hr;
    return m_connector->Select(oldapi::kVuxTrue);
}

QPoint ConnectorCreateInfo::constrainEnd(const QPoint& pointer, ZSnapTool*) {
    const QPoint fixed = m_end[1 - m_active];
    if (pointer == fixed) return pointer;
    if (m_type == kStraight) return constrainLineAngle(fixed, pointer);
    const int64_t dx = int64_t(pointer.x()) - fixed.x(), dy = int64_t(pointer.y()) - fixed.y();
    // The longer distance is used on both axes. From (100, 100) a pointer at (130, 90) gives m =
    // 30 and the end (130, 70). A zero difference counts as positive, so a pointer at (100, 90)
    // gives (110, 90).
    const int64_t m = std::max(std::abs(dx), std::abs(dy));
    return layerunit::clampPoint(fixed.x() + (dx < 0 ? -m : m), fixed.y() + (dy < 0 ? -m : m));
}
