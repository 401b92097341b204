/*
 * Both overrides look up the chart layer afresh on each event; an arrow key gets whatever answer
 * the element tree's handler gives, while a mouse press at most changes the selection and is then
 * reported as not handled.
 */
#include "chart/chart_layer_selection_handler.h"

#include "host/chart_layers.h"
#include "host/events.h"
#include "host/layer_uil_control.h"
#include "host/zrt.h"

namespace chart {

HRESULT ZCTLayerSelectionHandler::OnKeyboard(VUX_KeyEvent ev, uint32_t key, VUX_ShiftState ss) {
    auto* chartLayer = dynamic_cast<ZCTChartLayer*>(layer());
    // The range test relies on the four arrow codes being consecutive, 37 to 40.
    if (key >= vk::kLeft && key <= vk::kDown) {
        ZCTShapeTreeControl* tree = chartLayer ? chartLayer->chartTree() : nullptr;
        LayerUilControl* control = tree ? tree->getUilControl() : nullptr;
        IZMsgHandler* handler = nullptr;
        if (!control || FAILED(control->GetSelectionUil(&handler)) || !handler) return status::kNotHandled;
        const HRESULT hr = handler->OnKeyboard(ev, key, ss);
        // GetSelectionUil hands over a reference, so it is given back only after the call, with
        // the result already kept in hr.
        handler->Release();
        return hr;
    }
    // The word processor's host would take F4 for its own repeat command.
    if (key == vk::kF4 && ss == 0 && zrt::applicationName() == QLatin1String("hoz")) return status::S_OK_;
    return status::kNotHandled;
}

HRESULT ZCTLayerSelectionHandler::OnMouse(VUX_MouseEvent ev, VUX_ShiftState, int, int) {
    if (ev != mouse::kLButtonDown && ev != mouse::kRButtonDown) return status::kNotHandled;
    auto* chartLayer = dynamic_cast<ZCTChartLayer*>(layer());
    ZCTVisual* userShapes = chartLayer ? chartLayer->userShapeTreeVisual(chartLayer->getView()) : nullptr;
    // userShapes is non-null only when chartLayer is, so chartLayer needs no check of its own
    // here.
    if (userShapes && userShapes->isSelected()) chartLayer->selectRootVisual(0);
    // The host goes on with the press.
    return status::kNotHandled;
}

}  // namespace chart
