// The command states' host answers: the core range's flags, the merge query,
// the shapes' tests Q, R, S and text flags, the picture's crop interface, and
// the free questions of command_state.h.
#include "host.h"
#include "layer.h"
#include "shape.h"
#include "shape_props.h"
#include "shape_ref.h"

namespace hostsim {

namespace {

// Every shape of a stand-in range answers yes (false for an empty or foreign range).
template <typename Pred>
bool allRangeShapes(oldapi::VuxShapeRange* range, Pred pred) {
    int32_t count = 0;
    // The count is checked first because the loop below would otherwise answer yes for zero
    // shapes.
    if (!range || FAILED(range->get_Count(count)) || count < 1) return false;
    for (int32_t i = 1; i <= count; ++i) {
        zv_comptr<oldapi::VuxShape> item;
        if (FAILED(range->Item(i, item.put()))) return false;
        // The cast picks out the host's own shape references. A foreign object, or a reference
        // that no longer yields a shape, makes the whole answer false.
        auto* ref = dynamic_cast<ShapeRef*>(item.get());
        const Shape* s = ref ? ref->readShape() : nullptr;
        if (!s || !pred(*s)) return false;
    }
    return true;
}

// Null unless the control is a Layer and its application is a Host; the callers turn that null
// into their own negative answer.
Host* hostOfLayer(AbstractLayerControl* control) {
    auto* layer = dynamic_cast<Layer*>(control);
    return layer ? dynamic_cast<Host*>(layer->getApplication()) : nullptr;
}

}  // namespace

}  // namespace hostsim

drawing::ShapeTreeSelection* drawing::getShapeTreeSelection(AbstractLayerControl* control) {
    hostsim::Host* host = hostsim::hostOfLayer(control);
    // The fault is asked last, so it is consulted only when there would be a selection to return.
    if (!host || !host->commandState.hasShapeTreeSelection ||
        host->faults.shouldFail(QStringLiteral("getShapeTreeSelection")))
        return nullptr;
    // Points into the host and carries no reference, so it must not be used after the host is
    // gone.
    return &host->commandState;
}

bool drawing::canRotation(oldapi::VuxShapeRange* range) {
    return hostsim::allRangeShapes(range, [](const hostsim::Shape& s) { return !hostsim::intProp(s, "rotatelock"); });
}

// Reads a different property from canRotation, so the two answers can differ for the same range.
bool drawing::canFreeRotation(oldapi::VuxShapeRange* range) {
    return hostsim::allRangeShapes(range, [](const hostsim::Shape& s) { return !hostsim::intProp(s, "norotate"); });
}

bool dg_utils::isSmartArtElements(oldapi::VuxShapeRange* range) {
    return hostsim::allRangeShapes(range,
                                   [](const hostsim::Shape& s) { return hostsim::intProp(s, "smartartelement") != 0; });
}

// Climbs until a shape has no parent: a top-level shape returns itself, and null returns null.
drawing::AbstractShape* getTopLevelShape(drawing::AbstractShape* shape) {
    while (shape && shape->parent()) shape = shape->parent();
    return shape;
}

bool shapeSmartArtTest(oldapi::VuxShape* shape) {
    auto* ref = dynamic_cast<hostsim::ShapeRef*>(shape);
    const hostsim::Shape* s = ref ? ref->readShape() : nullptr;
    // With the default of 1, a shape that does not carry the property passes; a stored 0 makes it
    // fail.
    return s && hostsim::intProp(*s, "smartarttest", 1) != 0;
}

bool appSmartArtTest(IZApplication* app) {
    auto* host = dynamic_cast<hostsim::Host*>(app);
    return host && host->commandState.appSmartArt;
}

int32_t appContextKind(IZApplication* app) {
    auto* host = dynamic_cast<hostsim::Host*>(app);
    // An application that is not a Host gives 0, which is also the starting contextKind, so the
    // two cases look alike to the caller.
    return host ? host->commandState.contextKind : 0;
}

bool isResourceLibMode(AbstractLayerControl* control) {
    hostsim::Host* host = hostsim::hostOfLayer(control);
    return host && host->commandState.resourceLibMode;
}
