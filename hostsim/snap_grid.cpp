// The layer's snap grid (over Host::snapPoint / snapRect) and its guide lines.
#include "snap_grid.h"

#include <cmath>

#include "../src/host/layer_units.h"
#include "../src/host/visual.h"
#include "host.h"

namespace hostsim {

HRESULT SnapGrid::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid != iids::IUnknown && iid != iids::IVuxSnapGrid) return status::kNoInterface;
    *out = static_cast<IVuxSnapGrid*>(this);
    AddRef();
    return 0;
}

int32_t SnapGrid::GetSnapToGrid() { return m_host->snapToGrid ? 1 : 0; }

int32_t SnapGrid::GetSnapToShapes() { return m_host->snapToShapes ? 1 : 0; }

// The grid snaps whenever it is asked: whether to ask (the setting, or Alt
// inverting it) is the caller's decision.
static QPoint _toPitch(QPoint pt, double pitch) {
    if (pitch <= 0) return pt;
    return QPoint(int(std::lround(pt.x() / pitch) * pitch), int(std::lround(pt.y() / pitch) * pitch));
}

HRESULT SnapGrid::SnapPoint(QPoint& pt) {
    pt = _toPitch(pt, m_host->gridPitch);
    return 0;
}

HRESULT SnapGrid::SnapRect(QRect& rect) {
    rect.moveTopLeft(_toPitch(rect.topLeft(), m_host->gridPitch));
    return 0;
}

QRect SnapGrid::GetGridArea() { return drawing::QRectF2Rect(m_host->gridArea()); }

HRESULT SnapGrid::GetGuideLine(int32_t request, IVuxGuideLine** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (request != 0) return status::kInvalidArg;
    m_host->guideLine.AddRef();
    *out = &m_host->guideLine;
    return 0;
}

}  // namespace hostsim
