// The local tool the host registers for the field buttons of a pivot chart:
// a left press on a button opens the field's drop-down list.
#pragma once
#include <QPoint>

#include "frame/uil_bases.h"
#include "host/export_macro.h"

namespace chart {

class DGUIL_EXPORT ZCTPivotFieldBtnHandler : public ZMouseLocalUil {
public:
    ZCTPivotFieldBtnHandler();
    ZCTPivotFieldBtnHandler(const ZCTPivotFieldBtnHandler& other);
    ~ZCTPivotFieldBtnHandler() override;

    HRESULT OnEnterUil(const VUX_HitTest& hit, VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) override;
    // Opens the list of the selected button at a point of the layer; nothing
    // for data buttons, or without the chart's source data or a selected button.
    void showPivotFieldBtnList(const QPoint& pt);
};

}  // namespace chart
