#include "chart/chart_pivot_field_btn_handler.h"

#include "host/chart_layers.h"
#include "host/events.h"
#include "host/layer_uil_control.h"

namespace chart {

namespace {
constexpr int32_t kDataButtons = 2;
// The list opens just below and left of the pointer.
constexpr QPoint kListOffset(-2, 2);
}  // namespace

ZCTPivotFieldBtnHandler::ZCTPivotFieldBtnHandler() = default;
ZCTPivotFieldBtnHandler::ZCTPivotFieldBtnHandler(const ZCTPivotFieldBtnHandler& other) = default;
ZCTPivotFieldBtnHandler::~ZCTPivotFieldBtnHandler() = default;

HRESULT ZCTPivotFieldBtnHandler::OnEnterUil(const VUX_HitTest&, VUX_MouseEvent ev, VUX_ShiftState, int x, int y) {
    if (ev != mouse::kLButtonDown) return status::kNotHandled;
    // The list opens on the press itself: the tool owns no drag to enter,
    // and once the host has entered it for the press it leaves at once.
    showPivotFieldBtnList(QPoint(x, y));
    LayerUilControl* control = GetUilControl();
    if (control && control->GetCurrentLocalUil() == static_cast<IZMouseLocalUil*>(this)) control->LeaveLocalUil(1);
    return status::S_OK_;
}

void ZCTPivotFieldBtnHandler::showPivotFieldBtnList(const QPoint& pt) {
    auto* tree = dynamic_cast<ZCTShapeTreeControl*>(layer());
    IZCTSourceData* source = tree ? tree->sourceData() : nullptr;
    if (!source) return;
    ZCTShapeTreeSelection* selection = tree->chartSelection();
    ZCTModel* buttons = selection && selection->count() > 0 ? selection->shapeAt(0) : nullptr;
    if (!buttons || buttons->type() != kind::kPivotButtons || buttons->fieldType() == kDataButtons) return;
    QPointF screen;
    if (FAILED(tree->viewToScreen(QPointF(pt), &screen))) return;
    source->showFieldList(tree->getView(), buttons, selection->pointIndex(), screen.toPoint() + kListOffset);
}

}  // namespace chart
