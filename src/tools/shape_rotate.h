// The rotate tool: the drag of the rotation handle of a selected shape.
#pragma once
#include "tools/rotate_base.h"

class ZShapeRotate : public ZRotateBase<ZMouseLocalUil> {
public:
    ZShapeRotate();
    ~ZShapeRotate() override;

    HRESULT OnEnterUil(const VUX_HitTest& hit, VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) override;

protected:
    VUX_ShiftState m_previousShiftState = 0;  // before the last event
};
