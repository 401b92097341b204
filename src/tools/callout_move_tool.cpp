/*
 * Moves a callout by asking its own format object for the geometry that results when its last
 * point lands at the offset. The constructor fetches that object and the point in layer units, or
 * drops the object so that later calls fall back to the base shape move. rubberFor and apply run
 * the same calculation on the same stored point, so preview and drop start from equal input.
 * Neither changes that point: offsets count from where the callout stood at construction.
 */
#include "tools/callout_move_tool.h"

#include "host/callout.h"
#include "host/shape.h"
#include "host/workspace.h"

namespace {

constexpr int32_t kAdjustValueCount = 8;
constexpr int32_t kSetRectKeepPoints = 7;

}  // namespace

CalloutMoveTool::CalloutMoveTool(bool moves, oldapi::VuxShape* shape, drawing::ShapeTreeControl* shapeTreeControl,
                                 int offsetX, int offsetY)
    : ShapeMoveTool(moves, shape, shapeTreeControl, offsetX, offsetY) {
    IUnknown* object = nullptr;
    if (!shape || FAILED(shape->get_Callout(&object)) || !object) return;
    object->QueryInterface(iids::IVuxCalloutFormat, reinterpret_cast<void**>(&m_callout));
    object->Release();
    if (!m_callout) return;

    int32_t count = 0;
    QPointF point;
    IVuxShapeEx* ex = nullptr;
    QTransform toLayer;
    bool placed = SUCCEEDED(m_callout->get_PointCount(count)) && count > 0;
    if (placed) {
        // Point indexes count from 0: a callout of 4 points gets index 3, which _usesCallout
        // accepts, and one of 5 gets index 4, which it refuses.
        m_pointerIndex = uint32_t(count - 1);
        placed = SUCCEEDED(m_callout->GetPoint(int32_t(m_pointerIndex), point)) &&
                 SUCCEEDED(shape->QueryInterface(iids::IVuxShapeEx, reinterpret_cast<void**>(&ex))) && ex &&
                 SUCCEEDED(ex->GetTransform(toLayer));
    }
    // The chain above may stop before or after ex was obtained, so it is released here for both
    // outcomes, ahead of the return.
    if (ex) ex->Release();
    if (placed) {
        m_pointer = toLayer.map(point).toPoint();
        return;
    }
    // Without its last point the callout cannot place itself: it moves as a shape.
    m_callout->Release();
    m_callout = nullptr;
}

CalloutMoveTool::~CalloutMoveTool() {
    if (m_callout) m_callout->Release();
}

bool CalloutMoveTool::_usesCallout(VUX_ShiftState shift) const {
    return !(shift & shift::kCtrl) && m_callout && m_pointerIndex < kMaxCalloutPoints;
}

const VuxRubberStruct* CalloutMoveTool::rubberFor(int dx, int dy, VUX_ShiftState shift) {
    if (!_usesCallout(shift)) return ShapeMoveTool::rubberFor(dx, dy, shift);
    m_rubber = VuxRubberStruct();
    m_callout->CalcRubber(int32_t(m_pointerIndex), m_pointer + QPoint(dx, dy), m_rubber);
    return &m_rubber;
}

HRESULT CalloutMoveTool::apply(IZOpWorkSpace* workspace, int dx, int dy, VUX_ShiftState shift) {
    if (!_usesCallout(shift)) return ShapeMoveTool::apply(workspace, dx, dy, shift);
    if (!workspace) return status::kFail;
    m_rubber = VuxRubberStruct();
    HRESULT hr = m_callout->CalcRubber(int32_t(m_pointerIndex), m_pointer + QPoint(dx, dy), m_rubber);
    if (FAILED(hr)) return hr;
    if (m_rubber.flags & rubberflag::kAdjust) {
        // Flattened into pairs of present and value: entry 0 fills values[0] and values[1], entry
        // 3 fills values[6] and values[7].
        int32_t values[kAdjustValueCount];
        for (int i = 0; i < kAdjustValueCount / 2; ++i) {
            values[2 * i] = m_rubber.adjust[i].present;
            values[2 * i + 1] = m_rubber.adjust[i].value;
        }
        hr = m_callout->SetAdjustValues(values, kAdjustValueCount);
        if (FAILED(hr)) return hr;
    }
    // With no new frame, the adjust values are the whole change and the call succeeds.
    if (!(m_rubber.flags & rubberflag::kFrame)) return 0;
    hr = workspace->MoveShapeTo(m_shape, m_rubber.frame.left(), m_rubber.frame.top());
    if (FAILED(hr)) return hr;
    IVuxShapeEx* ex = nullptr;
    hr = m_shape->QueryInterface(iids::IVuxShapeEx, reinterpret_cast<void**>(&ex));
    // A query can succeed and still yield no object; returning hr alone would then report success
    // with the rectangle unset.
    if (FAILED(hr) || !ex) return FAILED(hr) ? hr : status::kFail;
    hr = ex->SetRect(m_rubber.frame, kSetRectKeepPoints);
    ex->Release();
    return hr;
}
