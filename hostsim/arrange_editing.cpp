// What the arranging and editing commands ask beyond arrange_services.cpp:
// lining shapes up, the range's defaults, connector type, geometry and
// serialisation, a shape's proportion lock, nodes, picture format, text
// entry and native size, the drawing shape's lock switch, the layer's
// commands and the gallery's type conversions.
#include "hostsim.h"

#include <algorithm>

#include "shape_props.h"

namespace hostsim {

namespace {

QString namesOf(const Model& m, const QVector<int>& ids) {
    QStringList names;
    for (int id : ids)
        if (const Shape* s = m.find(id)) names << s->name;
    return names.join(QLatin1Char(' '));
}

QString referenceWord(int32_t relativeTo) {
    return relativeTo == 0 ? QStringLiteral("shapes") : QStringLiteral("page");
}

// The range's shapes that exist, and the rectangle they are lined up in.
bool lineUp(Host* host, const QVector<int>& ids, int32_t relativeTo, QVector<Shape*>& shapes, QRectF& reference) {
    for (int id : ids)
        if (Shape* s = host->model.find(id)) {
            shapes.append(s);
            reference = shapes.size() == 1 ? s->frame : reference.united(s->frame);
        }
    if (relativeTo != 0) reference = host->page();
    return !shapes.isEmpty();
}

}  // namespace

HRESULT ShapeRange::Align(int32_t kind, int32_t relativeTo) {
    Host* host = _host();
    if (!host || host->faults.shouldFail(QStringLiteral("Align"))) return status::kFail;
    if (kind < 0 || kind > 5 || (relativeTo != 0 && relativeTo != oldapi::kVuxTrue)) return status::kInvalidArg;
    const QVector<int> mine = ids();
    QVector<Shape*> shapes;
    QRectF ref;
    if (!lineUp(host, mine, relativeTo, shapes, ref)) return status::kFail;
    QVector<QPair<int, QPointF>> moves;
    for (const Shape* s : shapes) {
        const QRectF& f = s->frame;
        QPointF d;
        switch (kind) {
        case 0: d.setX(ref.left() - f.left()); break;
        case 1: d.setX(ref.center().x() - f.center().x()); break;
        case 2: d.setX(ref.right() - f.right()); break;
        case 3: d.setY(ref.top() - f.top()); break;
        case 4: d.setY(ref.center().y() - f.center().y()); break;
        default: d.setY(ref.bottom() - f.bottom()); break;
        }
        moves.append({s->id, d});
    }
    // moveShape may reshuffle the model: the pointers are not used past here.
    for (const auto& m : moves) host->moveShape(m.first, m.second);
    host->log.add(QStringLiteral("align %1 %2 %3").arg(kind).arg(referenceWord(relativeTo), namesOf(host->model, mine)));
    return 0;
}

HRESULT ShapeRange::Distribute(int32_t kind, int32_t relativeTo) {
    Host* host = _host();
    if (!host || host->faults.shouldFail(QStringLiteral("Distribute"))) return status::kFail;
    if ((kind != 0 && kind != 1) || (relativeTo != 0 && relativeTo != oldapi::kVuxTrue)) return status::kInvalidArg;
    const QVector<int> mine = ids();
    QVector<Shape*> shapes;
    QRectF ref;
    if (!lineUp(host, mine, relativeTo, shapes, ref)) return status::kFail;
    const bool across = kind == 0;
    const auto start = [across](const QRectF& r) { return across ? r.left() : r.top(); };
    const auto length = [across](const QRectF& r) { return across ? r.width() : r.height(); };
    std::stable_sort(shapes.begin(), shapes.end(),
                     [&](const Shape* a, const Shape* b) { return start(a->frame) < start(b->frame); });
    double total = 0;
    for (const Shape* s : shapes) total += length(s->frame);
    const int n = shapes.size();
    // One shape alone goes to the middle of the page.
    const double gap = n > 1 ? (length(ref) - total) / (n - 1) : 0.0;
    double at = n > 1 ? start(ref) : start(ref) + (length(ref) - total) / 2;
    QVector<QPair<int, QPointF>> moves;
    for (const Shape* s : shapes) {
        const double d = at - start(s->frame);
        moves.append({s->id, across ? QPointF(d, 0) : QPointF(0, d)});
        at += length(s->frame) + gap;
    }
    if (n > 1 || relativeTo != 0)
        for (const auto& m : moves) host->moveShape(m.first, m.second);
    host->log.add(QStringLiteral("distribute %1 %2 %3")
                      .arg(across ? QStringLiteral("h") : QStringLiteral("v"), referenceWord(relativeTo),
                           namesOf(host->model, mine)));
    return 0;
}

HRESULT ShapeRange::SetShapesDefaultProperties() {
    Host* host = _host();
    if (!host || host->faults.shouldFail(QStringLiteral("SetShapesDefaultProperties"))) return status::kFail;
    host->log.add(QStringLiteral("set-defaults %1").arg(namesOf(host->model, ids())));
    return 0;
}

HRESULT ShapeRange::get_ConnectorFormat(oldapi::VuxConnectorFormat** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    Host* host = _host();
    if (!host) return status::kFail;
    *out = new RangeConnectorFormat(host, ids());
    return 0;
}

HRESULT ShapeRange::put_AutoShapeType(int32_t type) {
    Host* host = _host();
    if (!host || host->faults.shouldFail(QStringLiteral("put_AutoShapeType"))) return status::kFail;
    if (type < 0) return status::kInvalidArg;
    const QVector<int> mine = ids();
    for (int id : mine)
        if (Shape* s = host->model.find(id); s && s->type != shapetype::kGroup) s->type = type;
    host->log.add(QStringLiteral("autoshape-type %1 %2").arg(type).arg(namesOf(host->model, mine)));
    return 0;
}

HRESULT ShapeRange::Serialize(binary_rw::IBinWriter* writer, int32_t* out, int32_t flag) {
    if (!writer) return status::kPointer;
    Host* host = _host();
    if (!host || host->faults.shouldFail(QStringLiteral("RangeSerialize"))) return status::kFail;
    switch (host->arrange.rangeSerial) {
    case ArrangeSettings::RangeSerial::kNotImpl: return status::kNotImpl;
    case ArrangeSettings::RangeSerial::kNothing: break;
    case ArrangeSettings::RangeSerial::kShapes:
        for (ShapeRef* r : m_items)
            if (const HRESULT hr = r->Serialize(writer, out, flag); FAILED(hr)) return hr;
        break;
    }
    if (out) *out = 0;
    return 0;
}

HRESULT ShapeRef::put_LockAspectRatio(oldapi::VuxTriState v) {
    Shape* s = shape();
    if (!s || m_host->faults.shouldFail(QStringLiteral("put_LockAspectRatio"))) return status::kFail;
    if (v != oldapi::kVuxTrue && v != oldapi::kVuxFalse) return status::kInvalidArg;
    if (v == oldapi::kVuxTrue)
        s->props.insert(QStringLiteral("lockaspect"), 1);
    else
        s->props.remove(QStringLiteral("lockaspect"));
    return 0;
}

HRESULT ShapeRef::get_Nodes(IUnknown** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    const Shape* s = shape();
    if (!s || s->vertices.isEmpty() || m_host->faults.shouldFail(QStringLiteral("get_Nodes"))) return status::kFail;
    *out = new ShapeNodes(m_host, m_id);
    return 0;
}

HRESULT ShapeRef::get_PictureFormat(IUnknown** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    const Shape* s = shape();
    if (!s) return status::kFail;
    *out = static_cast<oldapi::VuxPictureFormat*>(new PictureFormat(m_host, {m_id}, s->type == shapetype::kPicture));
    return 0;
}

HRESULT ShapeEx::StartTextEntry(int32_t mode, int32_t option) {
    const Shape* s = m_owner->shape();
    Host* host = m_owner->host();
    if (!s || host->faults.shouldFail(QStringLiteral("StartTextEntry"))) return status::kFail;
    host->log.add(QStringLiteral("text-entry %1 %2 %3").arg(s->name).arg(mode).arg(option));
    return 0;
}

HRESULT ShapeEx::GetNativeSize(float& width, float& height) {
    width = height = 0;
    const Shape* s = m_owner->shape();
    if (!s || m_owner->host()->faults.shouldFail(QStringLiteral("GetNativeSize"))) return status::kFail;
    const QVariant w = s->props.value(QStringLiteral("nativew")), h = s->props.value(QStringLiteral("nativeh"));
    if (!w.isValid() || !h.isValid()) return status::kFail;
    width = w.toFloat();
    height = h.toFloat();
    return 0;
}

bool DrawingShape::locksApply() const {
    const Shape* s = _shape();
    return s && intProp(*s, "lockapply", 1) != 0;
}

HRESULT Layer::execCommand(const GUID*, uint32_t id, OLECMDEXECOPT, IDataPump*) {
    if (m_host->faults.shouldFail(QStringLiteral("execCommand"))) return status::kFail;
    m_host->log.add(QStringLiteral("layer-exec %1").arg(id));
    return 0;
}

}  // namespace hostsim

void OplConvertToVuxShapeType(int32_t type, int32_t& out) {
    out = hostsim::Runtime::instance().oplShapeTypes.value(type, type);
}

void DmlConvertToVuxShapeType(int32_t type, int32_t& out) {
    out = hostsim::Runtime::instance().dmlShapeTypes.value(type, type);
}
