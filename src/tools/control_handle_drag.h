// The drag of the adjustment handles of a selected shape.
#pragma once
#include "frame/dg_local_uil_base.h"

class ZControlHandleDrag : public ZDgLocalUilBase {
public:
    ZControlHandleDrag();
    ~ZControlHandleDrag() override;

    HRESULT OnEnterUil(const VUX_HitTest& hit, VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) override;
    void addHitShape(oldapi::VuxShape* shape) override;
};
