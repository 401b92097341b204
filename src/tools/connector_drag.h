// The drag of either end of a selected connector.
#pragma once
#include "frame/dg_local_uil_base.h"

class ZConnectorDrag : public ZDgLocalUilBase {
public:
    ZConnectorDrag();
    ~ZConnectorDrag() override;

    HRESULT OnEnterUil(const VUX_HitTest& hit, VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) override;
    void addHitShape(oldapi::VuxShape* shape) override;
};
