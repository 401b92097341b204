/*
 * Lets the text commands work on shapes selected as a whole by replacing the first link of the
 * base set's chain: GetTextFrame goes from the layer to its selection, to the shape range and to
 * that range's text frame. The base class then derives text range, font and paragraph format from
 * this frame. The enabled test takes another path and looks through the selected shapes,
 * descending into groups, until one has a text frame. A separate search finds the shape-tree
 * control along a chain of active child layers.
 */
#include "text/dg_tx_cmds_shape_tree.h"

#include "host/drawing_extension.h"
#include "host/layer_uil_control.h"
#include "host/selection.h"
#include "host/shape.h"
#include "host/text_frame_layer.h"
#include "host/text_range.h"
#include "host/text_frame.h"
#include "host/visual.h"

namespace drawing {

namespace {

// Groups nest; a cycle the host might report must not recurse for ever.
constexpr int kMaxGroupDepth = 64;

// A member that holds a text frame answers for its group; a group without
// one answers for itself.
bool _holdsTextFrame(AbstractShape* shape, int depth) {
    // The selected shape has depth 0, so depths 0 to 64 are examined and depth 65 answers false.
    if (!shape || depth > kMaxGroupDepth) return false;
    if (GroupShape* group = shape->toGroupShape()) {
        for (int32_t i = 0; i < group->childCount(); ++i)
            if (_holdsTextFrame(group->childAt(i), depth + 1)) return true;
    }
    return shape->getTextFrame() != nullptr;
}

}  // namespace

ZDgTxCmds_ShapeTree::~ZDgTxCmds_ShapeTree() = default;

void ZDgTxCmds_ShapeTree::RegisterTo(LayerUilControl* control) {
    ICommandDispatcher* dispatcher = control ? control->getCmdDispatch() : nullptr;
    if (dispatcher) RegisterTo_Common(dispatcher);
}

HRESULT ZDgTxCmds_ShapeTree::getVuxShapeRange(AbstractLayerControl* layer, oldapi::VuxShapeRange** out) {
    if (!out) return status::kFail;
    *out = nullptr;
    auto* tree = dynamic_cast<ShapeTreeControl*>(layer);
    zv_comptr<IZSelection> selection;
    // The tests run left to right, so getSelection is called only on a layer that really is a
    // shape tree. Each failure on the way becomes kFail.
    if (!tree || FAILED(tree->getSelection(selection.put())) || !selection) return status::kFail;
    if (FAILED(selection->get_ShapeRange(out)) || !*out) {
        // A range handed out together with a failure code still carries a reference, which is
        // released before the pointer is cleared.
        if (*out) (*out)->Release();
        *out = nullptr;
        return status::kFail;
    }
    return status::S_OK_;
}

HRESULT txRangeTextFrame(oldapi::VuxShapeRange* range, oldapi::VuxTextFrame2** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (!range) return status::kFail;
    zv_comptr<oldapi::IVuxRangeFormatting> formatting;
    HRESULT hr = range->QueryInterface(iids::IVuxRangeFormatting, formatting.putVoid());
    // A failed query keeps its own code; a query that succeeds without an object becomes kFail.
    if (FAILED(hr) || !formatting) return FAILED(hr) ? hr : status::kFail;
    hr = formatting->get_TextFrame2(out);
    if (SUCCEEDED(hr) && !*out) return status::kFail;
    return hr;
}

namespace {

// The shape, or a member of it when it is a group, has a text frame.
bool _canModifierTextProp(oldapi::VuxShape* shape) {
    // The abstract shape is two queries away: from the shape to IVuxShapeEx, and from there to
    // IVuxDrawingObject.
    zv_comptr<IVuxShapeEx> ex;
    zv_comptr<IVuxDrawingObject> object;
    if (!shape || FAILED(shape->QueryInterface(iids::IVuxShapeEx, ex.putVoid())) || !ex ||
        FAILED(ex->QueryInterface(iids::IVuxDrawingObject, object.putVoid())) || !object)
        return false;
    return _holdsTextFrame(object->getAbstractShape(), 0);
}

}  // namespace

bool txRangeHasTextFrame(oldapi::VuxShapeRange* range) {
    int32_t count = 0;
    if (!range || FAILED(range->get_Count(count)) || count <= 0) return false;
    // Items are numbered from 1, so a count of 3 asks for items 1, 2 and 3. The first shape with
    // text ends the search, and so does an item that cannot be fetched.
    for (int32_t i = 1; i <= count; ++i) {
        zv_comptr<oldapi::VuxShape> shape;
        if (FAILED(range->Item(i, shape.put())) || !shape) return false;
        if (_canModifierTextProp(shape.get())) return true;
    }
    return false;
}

HRESULT ZDgTxCmds_ShapeTree::GetTextFrame(AbstractLayerControl* layer, oldapi::VuxTextFrame2** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    zv_comptr<oldapi::VuxShapeRange> range;
    const HRESULT hr = getVuxShapeRange(layer, range.put());
    if (FAILED(hr)) return hr;
    return txRangeTextFrame(range.get(), out);
}

bool ZDgTxCmds_ShapeTree::isEnable(AbstractLayerControl* layer) {
    zv_comptr<oldapi::VuxShapeRange> range;
    return SUCCEEDED(getVuxShapeRange(layer, range.put())) && txRangeHasTextFrame(range.get());
}

namespace {

// Child layers nest; a host that links layers in a circle must not recurse for ever.
ShapeTreeControl* _activeShapeTree(AbstractLayerControl* layer, int depth) {
    if (!layer || depth > kMaxGroupDepth) return nullptr;
    // The child is asked first, so the innermost match wins: if a layer and its active child both
    // stand on shape trees, the child's control is returned.
    if (ShapeTreeControl* found = _activeShapeTree(layer->activeChildLayer(), depth + 1)) return found;
    AbstractTextFrame* frame = layer->textFrameInterface();
    AbstractModel* model = frame ? frame->modelObject() : nullptr;
    // Both the model and the control's class must fit; a matching model on another class of
    // control still gives null.
    return model && isShapeTreeModel(model) ? dynamic_cast<ShapeTreeControl*>(layer) : nullptr;
}

}  // namespace

ShapeTreeControl* getActiveShapeTreeControlFrom(AbstractLayerControl* layer) { return _activeShapeTree(layer, 0); }

}  // namespace drawing
