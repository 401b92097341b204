/*
 * Toggles the active document's run mode, then repaints the part of the view that the selection
 * and its control frames cover. The selection's bounds are gathered shape by shape after the
 * toggle, and the repaint does not depend on whether the toggle succeeded; the toggle's own result
 * is what the caller gets.
 */
#include "commands/cmd_switch_design_mode.h"

#include <QRectF>

#include "host/command.h"
#include "host/design_mode.h"
#include "host/layer.h"
#include "host/selection.h"
#include "host/shape.h"

namespace {

// The control frames drawn around the selection reach this far beyond it.
constexpr double kFrameMargin = 105.0;

// The union of the selected shapes' bounds, layer units; null when nothing is selected.
QRectF selectionBounds(IZDocument* doc) {
    QRectF bounds;
    zv_comptr<IZSelection> selection;
    if (FAILED(doc->GetSelection(selection.put())) || !selection) return bounds;
    zv_comptr<oldapi::VuxShapeRange> range;
    int32_t count = 0;
    if (FAILED(selection->get_ShapeRange(range.put())) || !range || FAILED(range->get_Count(count))) return bounds;
    // Range items count from 1. A shape that cannot be fetched or measured is left out, so one
    // failure does not lose the rest of the union.
    for (int32_t i = 1; i <= count; ++i) {
        zv_comptr<oldapi::VuxShape> shape;
        zv_comptr<IVuxShapeEx> ex;
        QRectF box;
        if (FAILED(range->Item(i, shape.put())) || !shape) continue;
        if (FAILED(shape->QueryInterface(iids::IVuxShapeEx, ex.putVoid())) || !ex || FAILED(ex->GetBoundingRect(box)))
            continue;
        bounds = bounds.isNull() ? box : bounds.united(box);
    }
    return bounds;
}

}  // namespace

HRESULT _DgCmdSwitchDesginMode(IZApplication* app) {
    IZDocument* doc = app ? app->getActiveDocument() : nullptr;
    IZDesignMode* mode = doc ? doc->getDesignMode() : nullptr;
    IZView* view = app ? app->getActiveView() : nullptr;
    if (!mode || !view) return status::kFail;
    const HRESULT hr = mode->setRunMode(!mode->isRunMode());
    const QRectF bounds = selectionBounds(doc);
    if (!bounds.isNull()) {
        // Rounded outwards to whole units: an edge at 10.2 moves to -94.8 and then to -95.
        const QRect dirty = bounds.adjusted(-kFrameMargin, -kFrameMargin, kFrameMargin, kFrameMargin).toAlignedRect();
        view->invalidateRect(&dirty, true);
    }
    return hr;
}
