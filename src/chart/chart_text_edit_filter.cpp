/*
 * Ties editing inside a chart element's text frame to the chart model behind it. Typing marks the
 * element's text as the user's own, and leaving can give an emptied element its automatic text
 * back and tells the chart tree that the edit is over before the base filter closes it. The model,
 * the host layer and the tree are all reached through the text-frame layer the filter sits on, so
 * a missing link means base behaviour, no action or a "not handled" answer.
 */
#include "chart/chart_text_edit_filter.h"

#include "chart/chart_selection_handler.h"
#include "chart/chart_tx_filter_helper.h"
#include "host/chart_layers.h"
#include "host/chart_text.h"
#include "host/layer_uil_control.h"

namespace chart {

namespace {

constexpr int32_t kDataLabelText = 49;

}  // namespace

ZCTTextFrameControl* ChartTextEditFilter::chartFrame() const { return dynamic_cast<ZCTTextFrameControl*>(m_layer); }

ZCTModel* ChartTextEditFilter::_ownerModel() const {
    ZCTTextFrameControl* frame = chartFrame();
    return frame ? frame->ownerModel() : nullptr;
}

// A missing frame or host counts as "no", so false does not prove that a host was asked.
bool ChartTextEditFilter::_hostAnswers(bool (drawing::IDrawingUilHostLayer::*query)()) const {
    ZCTTextFrameControl* frame = chartFrame();
    drawing::IDrawingUilHostLayer* host = frame ? frame->hostLayer() : nullptr;
    return host && (host->*query)();
}

HRESULT ChartTextEditFilter::leaveFilter(int force, int* a, int* b) {
    ZCTModel* model = _ownerModel();
    drawing::AbstractTextframeVisual* visual = textframeVisual();
    if (!model || !visual) return ZTextEditFilter::leaveFilter(force, a, b);
    bool restore = false;
    // In a real edit, three conditions must hold before automatic text returns: the frame is
    // empty, the host wants emptied text removed and the model has editable text. Outside an edit
    // only a data label without text gets past this branch; other elements go straight to the base
    // filter and the tree is not told.
    if (visual->isTextEdit()) {
        restore = !visual->hasText() && _hostAnswers(&drawing::IDrawingUilHostLayer::emptiedTextIsRemoved) &&
                  model->hasEditableText();
    } else {
        if (model->type() != kDataLabelText) return ZTextEditFilter::leaveFilter(force, a, b);
        auto* label = dynamic_cast<ZCTAbstractText*>(model);
        ZCTChartTextFrame* labelFrame = label ? label->getChartTextFrame() : nullptr;
        if (labelFrame && labelFrame->hasText()) return ZTextEditFilter::leaveFilter(force, a, b);
        restore = true;
    }
    // Undoes the mark that markCustomText set while the user typed.
    if (restore) {
        if (auto* text = dynamic_cast<ZCTEditableText*>(model)) {
            text->setHasCustomText(false);
            text->restoreAutoText();
        }
    }
    ZCTTextFrameControl* frame = chartFrame();
    if (auto* tree = dynamic_cast<ZCTShapeTreeControl*>(frame ? frame->parentLayer() : nullptr)) {
        // Reached after an ordinary edit as well, with nothing restored.
        tree->onFinishTextEdit(model->type());
        if (ZCTVisual* root = tree->chartRootVisual()) root->markCacheDirty();
    }
    return ZTextEditFilter::leaveFilter(force, a, b);
}

void ChartTextEditFilter::markCustomText(unsigned int) {
    drawing::AbstractTextframeVisual* visual = textframeVisual();
    if (!visual || !visual->isTextEdit()) return;
    ZCTModel* model = _ownerModel();
    // Unless the host says the document is being edited, the text keeps its automatic state.
    if (!model || !_hostAnswers(&drawing::IDrawingUilHostLayer::isDocumentEditing)) return;
    if (auto* text = dynamic_cast<ZCTEditableText*>(model)) {
        text->setHasCustomText(true);
        text->removeFormulaContext();
    }
    // A data label carries a second flag for automatic text, which has to go off along with the
    // custom mark.
    if (model->type() == kDataLabelText)
        if (auto* label = dynamic_cast<ZCTAbstractText*>(model)) label->setAutoTextState(false);
}

void ChartTextEditFilter::markSelectionChange() {
    ZCTTextFrameControl* frame = chartFrame();
    ZCTShapeVisual* shape = frame ? frame->ownerVisual() : nullptr;
    if (ZCTVisual* chart = shape ? shape->chartVisual() : nullptr) chart->markCacheDirty();
}

HRESULT ChartTextEditFilter::createTextFilterHelper(IZTextHost* host, IZTxFilterHelper** out) {
    return _makeTextEngine<ZCTTxFilterHelper>(host, out);
}

HRESULT ChartTextEditFilter::TxPopMenu(int, int x, int y, int) {
    QPointF at(x, y);
    ZCTTextFrameControl* frame = chartFrame();
    AbstractLayerControl* parent = frame ? frame->parentLayer() : nullptr;
    IZView* view = frame ? frame->getView() : nullptr;
    IZView* parentView = parent ? parent->getView() : nullptr;
    QTransform toParent;
    // The point arrives in the frame's view, but the parent layer's selection handler shows the
    // menu, so it is mapped into the parent's view. If no transform is to be had, the point is
    // passed on unmapped.
    if (view && parentView && view->transformTo(parentView, &toParent)) at = toParent.map(at);
    LayerUilControl* control = parent ? parent->getUilControl() : nullptr;
    zv_comptr<IZMsgHandler> handler;
    if (control) control->GetSelectionUil(handler.put());
    auto* selection = dynamic_cast<ZCTSelectionHandler*>(handler.get());
    if (!selection) return status::kNotHandled;
    return selection->showElementMenu(int(at.x()), int(at.y()), true);
}

}  // namespace chart
