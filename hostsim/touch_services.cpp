// What the selection handler's touch gestures ask of the host: the range's
// rotation and the shapes' call after it, the shapes' OLE, text and text-frame
// answers.
#include "hostsim.h"
#include "shape_props.h"

namespace hostsim {

HRESULT ShapeRange::IncrementRotation(float deg) {
    Host* host = _host();
    if (!host || host->faults.shouldFail(QStringLiteral("RangeIncrementRotation"))) return status::kFail;
    // An object-model call: outside a transaction it is one undo step of its
    // own, and a shape that refuses takes the others back.
    TransactionTool& undo = host->transactions;
    const bool own = !undo.IsInTrans();
    if (own && FAILED(undo.StartTrans(0))) return status::kFail;
    QStringList names;
    for (ShapeRef* item : m_items) {
        const HRESULT hr = item->IncrementRotation(deg);
        if (FAILED(hr)) {
            if (own) undo.RollbackTrans();
            return hr;
        }
        if (const Shape* s = item->shape()) names << s->name;
    }
    if (own && FAILED(undo.CommitTrans(QStringLiteral("VuxShapeRange_IncrementRotation"), QStringLiteral("Rotate"),
                                       VuxCommitTrans_Normal))) {
        undo.RollbackTrans();
        return status::kFail;
    }
    host->log.add(QStringLiteral("rotate %1 by %2").arg(names.join(QLatin1Char(' '))).arg(double(deg)));
    return 0;
}

HRESULT ShapeEx::AfterRotation() {
    const Shape* s = m_owner->shape();
    Host* host = m_owner->host();
    if (!s || host->faults.shouldFail(QStringLiteral("AfterRotation"))) return status::kFail;
    host->log.add(QStringLiteral("after-rotation %1").arg(s->name));
    return 0;
}

bool ShapeEx::IsOleObject() {
    const Shape* s = m_owner->shape();
    return s && kindOf(*s) == QLatin1String("ole");
}

bool ShapeEx::HasText() {
    const Shape* s = m_owner->readShape();
    return s && !s->text.isEmpty();
}

HRESULT ShapeEx::GetTextFrameState(bool& editable) {
    editable = false;
    const Shape* s = m_owner->shape();
    if (!s || m_owner->host()->faults.shouldFail(QStringLiteral("GetTextFrameState"))) return status::kFail;
    editable = intProp(*s, "tapedit") != 0;
    return 0;
}

bool DrawingShape::canHoldText() const {
    const Shape* s = _shape();
    return s && (intProp(*s, "holdtext") != 0 || intProp(*s, "textframe") != 0);
}

drawing::TextFrame* DrawingShape::getTextFrame() {
    const Shape* s = _shape();
    return s && intProp(*s, "textframe") != 0 ? &m_textFrame : nullptr;
}

}  // namespace hostsim
