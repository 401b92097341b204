#include "hostsim.h"

#include <QStringList>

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
    const Shape* s = m_owner->readShape();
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

HRESULT ShapeEx::SetRect(const QRect& rect, int32_t kind) {
    Shape* s = m_owner->shape();
    Host* host = m_owner->host();
    if (!s || host->faults.shouldFail(QStringLiteral("SetRect"))) return status::kFail;
    host->shapeFactory.frameWrites.append({s->id, rect, kind});
    const QRectF frame(rect);
    host->moveShape(s->id, frame.topLeft() - s->frame.topLeft());
    if (Shape* moved = m_owner->shape()) moved->frame.setSize(frame.size());
    return 0;
}

HRESULT ShapeEx::CheckInsert() {
    const Shape* s = m_owner->shape();
    return (s && !s->props.contains(QLatin1String(ShapeFactory::kUnpreparedProp))) ? 0 : status::kFail;
}

HRESULT ShapeEx::PrepareInsert() {
    Shape* s = m_owner->shape();
    if (!s) return status::kFail;
    s->props.remove(QLatin1String(ShapeFactory::kUnpreparedProp));
    return 0;
}

HRESULT ShapeEx::FollowUpInsert() {
    const Shape* s = m_owner->shape();
    if (!s) return status::kFail;
    m_owner->host()->log.add(QStringLiteral("followup %1").arg(s->name));
    return 0;
}

HRESULT ShapeEx::Activate(int32_t on, int32_t option) {
    Shape* s = m_owner->shape();
    if (!s || m_owner->host()->faults.shouldFail(QStringLiteral("Activate"))) return status::kFail;
    s->props.remove(QLatin1String(ShapeFactory::kUnpreparedProp));
    m_owner->host()->log.add(QStringLiteral("activate %1 %2 %3").arg(s->name).arg(on).arg(option));
    return on ? m_owner->Select(oldapi::kVuxTrue) : 0;
}

HRESULT ShapeEx::DrawDummyRubber(zpt::PainterExt* painter, const VuxRubberStruct& rubber) {
    if (!painter) return status::kPointer;
    const Shape* s = m_owner->shape();
    if (!s) return status::kFail;
    const QRect& f = rubber.frame;
    m_owner->host()->log.add(
        QStringLiteral("dummy-draw %1 %2,%3,%4,%5").arg(s->name).arg(f.x()).arg(f.y()).arg(f.width()).arg(f.height()));
    painter->save();
    painter->setPen(QPen(Qt::black, 0, Qt::DashLine));
    painter->drawRect(QRectF(f));
    painter->restore();
    return 0;
}

namespace {

bool kindIs(const Shape& s, const char* kind) {
    return s.props.value(QStringLiteral("kind")).toString() == QLatin1String(kind);
}

// The ink traces of an ink shape, as the `points` property holds them.
QString mirroredPoints(const QString& text, const QRectF& frame, bool horizontal, bool vertical) {
    QStringList out;
    const double cx = frame.center().x(), cy = frame.center().y();
    for (const QString& pair : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList xy = pair.split(QLatin1Char(','));
        if (xy.size() != 2) return text;  // not a list of points: left as it is
        double x = xy[0].toDouble(), y = xy[1].toDouble();
        if (horizontal) x = 2 * cx - x;
        if (vertical) y = 2 * cy - y;
        out << RecordingPainter::num(x) + QLatin1Char(',') + RecordingPainter::num(y);
    }
    return out.join(QLatin1Char(' '));
}

}  // namespace

HRESULT ShapeEx::SetRotation(float deg) { return m_owner->put_Rotation(deg); }

// Pair k (present, value) of the block is adjustment k.
HRESULT ShapeEx::SetAdjustValues(const int32_t* values, int32_t count) {
    Shape* s = m_owner->shape();
    if (!s) return status::kFail;
    if (!values || count < 0) return status::kInvalidArg;
    if (m_owner->host()->faults.shouldFail(QStringLiteral("SetAdjustValues"))) return status::kFail;
    for (int32_t k = 0; 2 * k + 1 < count; ++k)
        if (values[2 * k] == 1) s->props.insert(QStringLiteral("adj%1").arg(k), double(values[2 * k + 1]));
    return 0;
}

HRESULT ShapeEx::flipTraceVec(bool horizontal, bool vertical) {
    Shape* s = m_owner->shape();
    if (!s || !kindIs(*s, "ink")) return status::kFail;
    if (m_owner->host()->faults.shouldFail(QStringLiteral("flipTraceVec"))) return status::kFail;
    const QString key = QStringLiteral("points");
    if (s->props.contains(key))
        s->props.insert(key, mirroredPoints(s->props.value(key).toString(), s->frame, horizontal, vertical));
    return 0;
}

HRESULT ShapeEx::NoteBackupFrame(const QRect& frame) {
    const Shape* s = m_owner->shape();
    if (!s) return status::kFail;
    m_owner->host()->resize.backupFrames.append({s->id, frame});
    return 0;
}

HRESULT ShapeEx::UpdateShape(int32_t, int32_t) {
    const Shape* s = m_owner->shape();
    if (!s) return status::kFail;
    m_owner->host()->resize.updates.append(s->id);
    return 0;
}

int32_t ShapeEx::IsStandalone() {
    const Shape* s = m_owner->shape();
    return (s && intProp(*s, "standalone", 1) == 0) ? 0 : 1;
}

// The stand-in shows no selection inside a shape.
HRESULT ShapeEx::HideInnerSelection() { return m_owner->shape() ? 0 : status::kFail; }

bool ShapeEx::RefusesDragOut() {
    const Shape* s = m_owner->shape();
    return s && intProp(*s, "nodragout") != 0;
}

namespace {

bool isOle(const Shape& s) { return kindOf(s) == QLatin1String("ole"); }

}  // namespace

HRESULT ShapeEx::GetDefaultVerb(int32_t& verb) {
    const Shape* s = m_owner->shape();
    if (!s || !isOle(*s)) return status::kFail;
    verb = s->props.value(QStringLiteral("defverb"), 0).toInt();
    return 0;
}

HRESULT ShapeEx::DoVerb(int32_t verb) {
    const Shape* s = m_owner->shape();
    if (!s || !isOle(*s)) return status::kFail;
    m_owner->host()->log.add(QStringLiteral("verb %1 %2").arg(s->name).arg(verb));
    return HRESULT(s->props.value(QStringLiteral("verb"), 0).toInt());
}

}  // namespace hostsim
