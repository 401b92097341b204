// The local tools of the chart element tree: the move tool of element bodies
// and the resize tool of the handles of a selected legend, plot area or label.
#pragma once
#include "frame/uil_bases.h"
#include "host/status.h"

namespace chart {

// Neither tool drags yet: each declines the press it is entered with, so the
// registry leaves it at once; the press has selected the element by then.
class ZCTLocalUilBase : public ZMouseLocalUil {
public:
    ZCTLocalUilBase() = default;
    ~ZCTLocalUilBase() override = default;
    HRESULT OnEnterUil(const VUX_HitTest&, VUX_MouseEvent, VUX_ShiftState, int, int) override { return status::kFail; }
};

class ZCTMoveHandler : public ZCTLocalUilBase {
public:
    ZCTMoveHandler() = default;
    ~ZCTMoveHandler() override = default;
};

class ZCTResizeHandler : public ZCTLocalUilBase {
public:
    ZCTResizeHandler() = default;
    ~ZCTResizeHandler() override = default;
};

}  // namespace chart
