// The rotation state shared by the rotate tool (a local tool) and the free
// rotation (a modal filter): T is the host base, ZMouseLocalUil or ZFilterUil.
#pragma once
#include <QPointF>
#include <QRect>
#include <vector>

#include "frame/gesture_session.h"
#include "frame/uil_base.h"
#include "frame/uil_bases.h"
#include "host/shape.h"
#include "host/workspace.h"

// One selected shape of a rotation.
struct RotateShapeRecord {
    QPointF centre;      // the shape's frame centre
    double angle = 0.0;  // degrees: the shape's rotation after the drag as last drawn
    QRect bounds;
};

template <class T>
class ZRotateBase : public T, public ZLegacyUilBase {
public:
    enum State : int32_t { kCreated = 0, kArmed = 1, kHovering = 2, kRotating = 3, kFinished = 4 };
    // The shift state before any move: no real event carries it.
    static constexpr VUX_ShiftState kNoShiftState = 0x7FFFFFFF;

    ZRotateBase() = default;
    ZRotateBase(const ZRotateBase&) = delete;
    ZRotateBase& operator=(const ZRotateBase&) = delete;
    ~ZRotateBase() override {
        if (m_rotatedShape) m_rotatedShape->Release();
    }

    int32_t rotateState() const { return m_state; }
    // Low 8 bits of the translated hit code of the press; -1 outside a rotation.
    int32_t rotateHitHandle() const { return m_session.hitHandle(); }
    int32_t cursorFlag() const { return m_cursorFlag; }
    VUX_ShiftState rotateShiftState() const { return m_shiftState; }

protected:
    // The press, its workspace and captures, the hit handle.
    ZGestureSession m_session{*this};
    oldapi::VuxShape* m_rotatedShape = nullptr;  // held
    QPointF m_pivot;                             // in the rotated shape's frame coordinates
    int32_t m_cursorFlag = -1;
    int32_t m_startAngle = 0;  // whole degrees clockwise from straight up
    int32_t m_currentAngle = 0;
    VUX_ShiftState m_shiftState = kNoShiftState;
    int32_t m_previousAngle = 0;
    int32_t m_rubberPending = 1;
    VUX_ShiftState m_ctrlState = 1;  // the last shift state seen with Ctrl
    std::vector<RotateShapeRecord> m_records;
    int32_t m_state = kCreated;
};
