#include "hostsim.h"

#include <QDataStream>
#include <QMimeData>
#include <QSet>
#include <algorithm>

namespace hostsim {

ShapeRange::ShapeRange(Host* host, const QVector<int>& ids) {
    m_items.reserve(size_t(ids.size()));
    for (int id : ids) {
        if (!static_cast<const Model&>(host->model).find(id)) continue;
        ShapeRef* r = host->shapeRef(id);
        r->AddRef();
        m_items.push_back(r);
    }
}

ShapeRange::~ShapeRange() {
    for (ShapeRef* r : m_items) r->Release();
}

HRESULT ShapeRange::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid == iids::IUnknown || iid == iids::VuxShapeRange || iid == iids::PackedShapeRange)
        *out = static_cast<oldapi::VuxShapeRange*>(this);
    else if (iid == iids::IVuxShapeRangeEx)
        *out = static_cast<oldapi::IVuxShapeRangeEx*>(this);
    else if (iid == iids::IVuxCoreRange)
        *out = static_cast<oldapi::IVuxCoreRange*>(this);
    else if (iid == iids::IVuxRangeFormatting) {
        // A tear-off: it comes with its own first reference.
        *out = static_cast<oldapi::IVuxRangeFormatting*>(new RangeFormatting(this));
        return 0;
    } else if (iid == iids::IVuxFormControlRange) {
        *out = static_cast<IVuxFormControlRange*>(new FormControlRange(this));  // a tear-off too
        return 0;
    } else
        return status::kNoInterface;
    AddRef();
    return 0;
}

uint32_t ShapeRange::AddRef() { return uint32_t(++m_ref); }

uint32_t ShapeRange::Release() {
    const int32_t n = --m_ref;
    if (n == 0) delete this;
    return uint32_t(n);
}

Host* ShapeRange::_host() const { return m_items.empty() ? nullptr : m_items.front()->host(); }

QVector<int> ShapeRange::ids() const {
    QVector<int> ids;
    for (ShapeRef* r : m_items) ids.append(r->shapeId());
    return ids;
}

HRESULT ShapeRange::get_Count(int32_t& count) {
    count = int32_t(m_items.size());
    return 0;
}

HRESULT ShapeRange::Item(int32_t index, oldapi::VuxShape** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (index < 1 || index > int32_t(m_items.size())) return status::kInvalidArg;
    ShapeRef* r = m_items[size_t(index - 1)];
    if (!r->readShape()) return status::kFail;
    r->AddRef();
    *out = r;
    return 0;
}

HRESULT ShapeRange::Select(oldapi::VuxTriState replace) {
    Host* host = _host();
    if (!host) return 0;  // nothing to select
    bool first = true;
    for (ShapeRef* r : m_items) {
        if (!r->shape()) continue;
        const HRESULT hr = r->Select(first ? replace : oldapi::kVuxFalse);
        if (FAILED(hr)) return hr;
        first = false;
    }
    return 0;
}

int32_t ShapeRange::itemCount() { return int32_t(m_items.size()); }

drawing::AbstractShape* ShapeRange::itemAt(int32_t index) {
    if (index < 0 || index >= int32_t(m_items.size())) return nullptr;
    return m_items[size_t(index)]->drawingShape();
}

HRESULT ShapeRange::Nudge(int32_t dx, int32_t dy, bool fine) {
    Host* host = _host();
    if (!host) return 0;  // nothing to move
    if (host->faults.shouldFail(QStringLiteral("Nudge"))) return status::kFail;
    const double step = fine ? host->nudgeFineStep : host->nudgeStep;
    const QVector<int> mine = ids();
    QStringList names;
    for (int id : mine) {
        const Shape* s = host->model.find(id);
        if (!s) continue;
        names << s->name;
        // A shape inside a group of the range moves with the group.
        bool insideMoved = false;
        for (int p = s->parent; p != 0 && !insideMoved;) {
            insideMoved = mine.contains(p);
            const Shape* g = host->model.find(p);
            p = g ? g->parent : 0;
        }
        if (!insideMoved) host->moveShape(id, QPointF(dx * step, dy * step));
    }
    host->log.add(QStringLiteral("nudge %1,%2 %3 %4")
                      .arg(dx).arg(dy).arg(fine ? QStringLiteral("fine") : QStringLiteral("normal"), names.join(QLatin1Char(' '))));
    return 0;
}

HRESULT ShapeRange::get_Fill(oldapi::VuxFillFormat** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    Host* host = _host();
    if (!host || host->faults.shouldFail(QStringLiteral("range.get_Fill"))) return status::kFail;
    *out = new FillFormat(host, ids(), true);
    return 0;
}

HRESULT ShapeRange::get_PictureFormat(IUnknown** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    Host* host = _host();
    if (!host) return status::kFail;
    bool hasPicture = false;
    for (int id : ids())
        if (const Shape* s = host->model.find(id)) hasPicture = hasPicture || s->type == shapetype::kPicture;
    *out = static_cast<oldapi::VuxPictureFormat*>(new PictureFormat(host, ids(), hasPicture));
    return 0;
}

HRESULT ShapeRange::get_FillType(int32_t& type) {
    type = 0;
    Host* host = _host();
    if (!host) return status::kFail;
    bool any = false;
    for (int id : ids()) {
        const Shape* s = host->model.find(id);
        if (!s) continue;
        const QVariant v = s->props.value(QStringLiteral("fillType"));
        const int32_t t = v.isValid() ? v.toInt() : FillFormat::kSolid;
        type = (any && type != t) ? fillvalue::kMixed : t;
        if (type == fillvalue::kMixed) break;
        any = true;
    }
    return any ? 0 : status::kFail;
}

HRESULT ShapeRange::queryDialogState() {
    Host* host = _host();
    return host ? host->dialogs.rangeDialogState : status::kNotImpl;
}

namespace {

void writeShape(QDataStream& out, const Shape& s) {
    out << s.id << s.name << s.type << s.frame << s.rot << s.flipH << s.flipV << s.text << s.props << s.children
        << s.parent << s.beginShape << s.beginSite << s.endShape << s.endSite << qint32(s.vertices.size());
    for (const Vertex& v : s.vertices) out << v.pt << qint32(v.code) << qint32(v.kind);
}

// Each shape once: a member list that leads back up is not followed again.
void writeTree(QDataStream& out, const Model& m, int id, QSet<int>& written) {
    const Shape* s = m.find(id);
    if (!s || written.contains(id)) return;
    written.insert(id);
    writeShape(out, *s);
    for (int child : s->children) writeTree(out, m, child, written);
}

}  // namespace

int32_t ShapeRange::rangeKind() {
    Host* host = _host();
    return host ? host->drag.rangeKind : 0;
}

HRESULT ShapeRange::getProperty(int32_t id, int32_t& value) {
    value = 0;
    Host* host = _host();
    if (!host) return status::kFail;
    if (!host->drag.rangeProperties.contains(id)) return status::S_FALSE_;
    value = host->drag.rangeProperties.value(id);
    return 0;
}

HRESULT ShapeRange::getTransferData(IZSelection*, QMimeData** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    Host* host = _host();
    if (!host) return status::kFail;
    if (host->faults.shouldFail(QStringLiteral("getTransferData"))) return status::kFail;
    const Model& m = host->model;
    // Shapes inside a group of the range go with the group.
    const QVector<int> all = ids();
    QVector<int> tops;
    for (int id : all)
        if (std::none_of(all.begin(), all.end(), [&](int g) { return m.isInside(id, g); })) tops.append(id);
    int32_t count = 0;
    QSet<int> counted;
    for (QVector<int> stack = tops; !stack.isEmpty();) {
        const int id = stack.takeLast();
        const Shape* s = m.find(id);
        if (!s || counted.contains(id)) continue;
        counted.insert(id);
        ++count;
        stack += s->children;
    }
    QByteArray bytes;
    {
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream << tops << count;
        QSet<int> written;
        for (int id : tops) writeTree(stream, m, id, written);
    }
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kShapesMimeType), bytes);
    *out = data;
    return 0;
}

}  // namespace hostsim
