// The equal-spacing move: the local tool of the spacing markers between the
// shapes of a row or a column.
#pragma once
#include "frame/uil_base.h"
#include "frame/uil_bases.h"

class ZShapeEquidistant : public ZMouseLocalUil, public ZLegacyUilBase {
public:
    ZShapeEquidistant() = default;
    ~ZShapeEquidistant() override = default;

    HRESULT OnEnterUil(const VUX_HitTest&, VUX_MouseEvent, VUX_ShiftState, int, int) override {
        return status::kNotHandled;
    }
};
