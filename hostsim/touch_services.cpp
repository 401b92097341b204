// What the selection handler's touch gestures ask of the host: the range's
// rotation and the shapes' call after it, the shapes' OLE, text and text-frame
// answers.
#include "hostsim.h"
#include "shape_props.h"

namespace hostsim {

bool DrawingShape::canHoldText() const {
    const Shape* s = _shape();
    return s && (intProp(*s, "holdtext") != 0 || intProp(*s, "textframe") != 0);
}

drawing::TextFrame* DrawingShape::getTextFrame() {
    const Shape* s = _shape();
    return s && intProp(*s, "textframe") != 0 ? &m_textFrame : nullptr;
}

}  // namespace hostsim
