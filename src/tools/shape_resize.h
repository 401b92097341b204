// The resize tool: the drag of the eight resize handles of the selected shapes.
#pragma once
#include "frame/dg_local_uil_base.h"

class ZShapeResize : public ZDgLocalUilBase {
public:
    ZShapeResize();
    ~ZShapeResize() override;

    HRESULT OnEnterUil(const VUX_HitTest& hit, VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) override;
    void addHitShape(oldapi::VuxShape* shape) override;
};
