/*
 * Lets the text commands work on the nodes selected in a SmartArt node layer. getVuxShapeRange
 * fetches that selection, and GetTextFrame and isEnable draw the text frame, or the enabled state,
 * from the range it returns. getAbstractTextFrame goes through the text range instead and answers
 * only when exactly one frame is involved.
 */
#include "smartart/smart_art_shape_tree_tx_cmds.h"

#include "host/drawing_extension.h"
#include "host/layer_uil_control.h"
#include "host/shape.h"
#include "host/smartart_layers.h"
#include "host/text_range.h"
#include "text/dg_tx_cmds_shape_tree.h"

namespace drawing::smartart {

ZSmartArtShapeTreeTxCmds::~ZSmartArtShapeTreeTxCmds() = default;

void ZSmartArtShapeTreeTxCmds::RegisterTo(LayerUilControl* control) {
    ICommandDispatcher* dispatcher = control ? control->getCmdDispatch() : nullptr;
    if (dispatcher) RegisterTo_Common(dispatcher);
}

HRESULT ZSmartArtShapeTreeTxCmds::getVuxShapeRange(AbstractLayerControl* layer, oldapi::VuxShapeRange** out) {
    if (!out) return status::kFail;
    *out = nullptr;
    // The node layer keeps its own selection of nodes, apart from the page's.
    auto* tree = dynamic_cast<SmartArtShapeTreeControl*>(layer);
    if (!tree || FAILED(tree->getSelectedShapeRange(out)) || !*out) {
        // Should a failed call leave a range behind, it is released here, so that on failure the
        // caller gets null and owns nothing.
        if (*out) (*out)->Release();
        *out = nullptr;
        return status::kFail;
    }
    return status::S_OK_;
}

HRESULT ZSmartArtShapeTreeTxCmds::GetTextFrame(AbstractLayerControl* layer, oldapi::VuxTextFrame2** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    zv_comptr<oldapi::VuxShapeRange> range;
    const HRESULT hr = getVuxShapeRange(layer, range.put());
    if (FAILED(hr)) return hr;
    return txRangeTextFrame(range.get(), out);
}

bool ZSmartArtShapeTreeTxCmds::isEnable(AbstractLayerControl* layer) {
    zv_comptr<oldapi::VuxShapeRange> range;
    return SUCCEEDED(getVuxShapeRange(layer, range.put())) && txRangeHasTextFrame(range.get());
}

drawing::AbstractTextFrame* ZSmartArtShapeTreeTxCmds::getAbstractTextFrame(AbstractLayerControl* layer) {
    zv_comptr<oldapi::VuxTextRange2> range;
    if (FAILED(GetTextRange(layer, range.put())) || !range) return nullptr;
    zv_comptr<oldapi::VuxTextRange2Ex> ex;
    if (FAILED(range->QueryInterface(iids::VuxTextRange2Ex, ex.putVoid())) || !ex) return nullptr;
    int32_t anchor = 0, active = 0;
    ex->GetSelection(anchor, active);
    QVector<oldapi::VuxTextFrame2*> frames;
    const HRESULT hr = ex->GetTextFrames(&frames);
    // With several nodes there is no one frame to keep in step.
    drawing::AbstractTextFrame* frame =
        SUCCEEDED(hr) && frames.size() == 1 && frames.first() ? frames.first()->abstractTextFrame() : nullptr;
    // Each listed frame carries a reference to release, even when the call failed or several came
    // back. The abstract frame has to be read before this loop, and no reference is added to it
    // for the caller.
    for (oldapi::VuxTextFrame2* f : frames)
        if (f) f->Release();
    return frame;
}

}  // namespace drawing::smartart
