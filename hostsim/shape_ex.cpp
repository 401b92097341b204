#include "hostsim.h"

#include <QtMath>

#include "shape_props.h"

namespace hostsim {

HRESULT ShapeEx::QueryInterface(const GUID& iid, void** out) { return m_owner->QueryInterface(iid, out); }

uint32_t ShapeEx::AddRef() { return m_owner->AddRef(); }

uint32_t ShapeEx::Release() { return m_owner->Release(); }

HRESULT ShapeEx::Delete() { return m_owner->Delete(); }

HRESULT ShapeEx::GetHandleRect(double scale, QRect& out) {
    const Shape* s = m_owner->shape();
    if (!s) return status::kFail;
    out = m_owner->host()->handleRect(*s, scale);
    return 0;
}

int32_t ShapeEx::IsDisplayed() {
    const Shape* s = m_owner->shape();
    return (s && intProp(*s, "hidden") == 0) ? 1 : 0;
}

HRESULT ShapeEx::GetTransform(QTransform& out) {
    const Shape* s = m_owner->shape();
    if (!s) return status::kFail;
    out = QTransform::fromTranslate(s->frame.x(), s->frame.y()) * shapeToLayer(*s);
    return 0;
}

int32_t ShapeEx::GetKind() {
    const Shape* s = m_owner->shape();
    return s ? intProp(*s, "shapekind") : 0;
}

int32_t ShapeEx::CanFreeRotate() {
    const Shape* s = m_owner->shape();
    return (s && intProp(*s, "norotate") != 0) ? 0 : 1;
}

HRESULT ShapeEx::HitTest(const QPointF& pt, VuxHitTest& out) {
    out = VuxHitTest();
    const Shape* s = m_owner->shape();
    if (!s || !shapeContains(*s, pt)) return status::kFail;
    out.family = uint16_t(hit::kFamilyShape);
    out.handle = uint16_t(hit::kBody);
    out.object = m_owner->unknown();
    if (s->parent) out.object2 = m_owner->host()->shapeRef(s->parent)->unknown();
    return 0;
}

bool ShapeEx::IsInk() {
    const Shape* s = m_owner->shape();
    return s && kindOf(*s) == QLatin1String("ink");
}

HRESULT ShapeEx::GetBoundingRect(QRectF& out) {
    const Shape* s = m_owner->shape();
    if (!s) return status::kFail;
    out = shapeToLayer(*s).mapRect(s->frame);
    return 0;
}

}  // namespace hostsim
