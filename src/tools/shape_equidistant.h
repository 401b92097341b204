// The equal-spacing move: the local tool of the spacing markers between the
// shapes of a row or a column.
#pragma once
#include "frame/dg_local_uil_base.h"

class ZShapeEquidistant : public ZDgLocalUilBase {
public:
    ZShapeEquidistant() = default;
    ~ZShapeEquidistant() override = default;

    // The spacing drag is not built yet: the tool declines to enter, so it never keeps the mouse.
    HRESULT OnEnterUil(const VUX_HitTest&, VUX_MouseEvent, VUX_ShiftState, int, int) override {
        return status::kFail;
    }
    // Never called: the tool does not enter.
    void addHitShape(oldapi::VuxShape*) override {}
};
