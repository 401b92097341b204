// Ink shapes: made by the layer, placed in EMU, holding their ink in the model.
#include "hostsim.h"

namespace hostsim {

namespace {
// 914400 EMU per inch over 1440 layer units per inch; 6350 EMU are 10 units.
constexpr double kEmuPerLayerUnit = 635.0;
}  // namespace

// Moves the frame and keeps its size. Shares the fault name "setInkFrame" with setSizeEmu, so one
// injected fault can hit either.
HRESULT DrawingShape::setPositionEmu(double x, double y) {
    Shape* s = m_ref->shape();
    if (!s) return status::kFail;
    if (m_ref->host()->faults.shouldFail(QStringLiteral("setInkFrame"))) return status::kFail;
    s->frame.moveTopLeft(QPointF(x / kEmuPerLayerUnit, y / kEmuPerLayerUnit));
    return 0;
}

// The negated comparisons also reject NaN, which `width < 0` would let through; zero is accepted.
HRESULT DrawingShape::setSizeEmu(double width, double height) {
    Shape* s = m_ref->shape();
    if (!s || !(width >= 0) || !(height >= 0)) return status::kInvalidArg;
    if (m_ref->host()->faults.shouldFail(QStringLiteral("setInkFrame"))) return status::kFail;
    s->frame.setSize(QSizeF(width / kEmuPerLayerUnit, height / kEmuPerLayerUnit));
    return 0;
}

// Replaces the ink as a whole, and only on a shape of kind "ink".
HRESULT DrawingShape::setInk(const drawing::ink::Ink& ink) {
    Shape* s = m_ref->shape();
    if (!s || !_kindIs("ink")) return status::kFail;
    if (m_ref->host()->faults.shouldFail(QStringLiteral("setInk"))) return status::kFail;
    s->ink = ink;
    return 0;
}

}  // namespace hostsim
