// What the move tool asks of the host: the workspace's selection and drag
// calls, the range's kind, properties and transfer data, shape containers
// and lists, the insertion of transfer data, placement checks, notifiers and
// the answers a drag reads.
#include <QDataStream>
#include <QMimeData>
#include <QHash>
#include <algorithm>

#include "hostsim.h"
#include "shape_props.h"
#include "ref_counted.h"

namespace hostsim {

const char* const kShapesMimeType = "application/x-vuxsim-shapes";

namespace {

constexpr GUID kShapeListIID = GUID::parse("{2C7E5B19-84A0-4F3D-9E61-B05D3A8C7F24}");

bool isInside(const Model& m, int id, int ancestor) {
    for (const Shape* s = m.find(id); s && s->parent != 0; s = m.find(s->parent))
        if (s->parent == ancestor) return true;
    return false;
}

// ---- transfer data: a shape and everything inside it, in pre-order ----------

void writeShape(QDataStream& out, const Shape& s) {
    out << s.id << s.name << s.type << s.frame << s.rot << s.flipH << s.flipV << s.text << s.props << s.children
        << s.parent << s.beginShape << s.beginSite << s.endShape << s.endSite;
}

bool readShape(QDataStream& in, Shape& s) {
    in >> s.id >> s.name >> s.type >> s.frame >> s.rot >> s.flipH >> s.flipV >> s.text >> s.props >> s.children >>
        s.parent >> s.beginShape >> s.beginSite >> s.endShape >> s.endSite;
    return in.status() == QDataStream::Ok;
}

void writeTree(QDataStream& out, const Model& m, int id) {
    const Shape* s = m.find(id);
    if (!s) return;
    writeShape(out, *s);
    for (int child : s->children) writeTree(out, m, child);
}

// The shapes carried: the top-level ones in order, and every shape by id.
struct Carried {
    QVector<int> tops;
    QHash<int, Shape> shapes;
};

bool readCarried(const QByteArray& bytes, Carried& out) {
    QDataStream in(bytes);
    QVector<int> tops;
    int32_t count = 0;
    in >> tops >> count;
    if (in.status() != QDataStream::Ok || count < 0) return false;
    for (int32_t i = 0; i < count; ++i) {
        Shape s;
        if (!readShape(in, s)) return false;
        out.shapes.insert(s.id, s);
    }
    for (int id : tops)
        if (out.shapes.contains(id)) out.tops.append(id);
    return !out.tops.isEmpty();
}

// Adds a copy of a carried shape and of what it holds; the copies get new ids
// and automatic names.
int addCopy(Model& m, const Carried& carried, int id, int parent, QPointF offset, QHash<int, int>& newIds) {
    Shape copy = carried.shapes.value(id);
    copy.id = 0;
    copy.name.clear();
    copy.children.clear();
    copy.parent = parent;
    copy.frame.translate(offset);
    const int newId = m.add(copy).id;
    newIds.insert(id, newId);
    for (int child : carried.shapes.value(id).children)
        if (carried.shapes.contains(child)) addCopy(m, carried, child, newId, offset, newIds);
    return newId;
}

}  // namespace

// ---- notifiers -----------------------------------------------------------------

HRESULT HostNotifier::postNotify(const vuxNotify& notify) {
    posted.append({notify.code(), notify.param()});
    m_host->log.add(QStringLiteral("notify %1 %2").arg(notify.code()).arg(notify.param()));
    return 0;
}

IZNotifier* Document::getNotifier() { return &m_host->drag.documentNotifier; }

IZNotifier* Host::getNotifier() { return &drag.appNotifier; }

// ---- the application -------------------------------------------------------------

bool Host::hasPendingState() { return drag.pendingState; }

HRESULT Host::resolvePendingState() {
    if (!drag.pendingState) return status::S_FALSE_;
    drag.pendingState = false;
    ++drag.pendingResolved;
    return 0;
}

HRESULT AppEventSink::SetFlag(bool on) {
    flagsSet.append(on);
    return 0;
}

// ---- the layer control -------------------------------------------------------------

void UilControl::OnLocalUilEntered() { ++m_host->drag.localUilEntered; }

void UilControl::OnLocalUilLeft() { ++m_host->drag.localUilLeft; }

// ---- the workspace -------------------------------------------------------------------

HRESULT Workspace::GetSelectedShapeRange(oldapi::VuxShapeRange** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (m_host->faults.shouldFail(QStringLiteral("GetSelectedShapeRange"))) return status::kFail;
    const Model& m = m_host->model;
    *out = new ShapeRange(m_host, m.subSelection.isEmpty() ? m.selection : m.subSelection);
    return 0;
}

HRESULT Workspace::SelectShape(oldapi::VuxShape* shape, oldapi::VuxTriState replace) {
    if (!shape) return status::kInvalidArg;
    if (m_host->faults.shouldFail(QStringLiteral("SelectShape"))) return status::kFail;
    const int id = Host::shapeIdOf(shape);
    if (id == 0 || !m_host->model.find(id)) return status::kFail;
    return m_host->shapeRef(id)->Select(replace);
}

void Workspace::OnSelectionUpdated() { ++m_host->drag.selectionUpdates; }

HRESULT Workspace::TrackMove(bool, const QRect&, const QPoint&, QPoint&, const std::vector<oldapi::VuxShape*>&) {
    ++m_host->drag.trackedMoves;
    return 0;
}

HRESULT Workspace::AdjustMovePoint(const std::vector<oldapi::VuxShape*>&, QPoint&) { return 0; }

// ---- ranges -------------------------------------------------------------------------------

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
        if (std::none_of(all.begin(), all.end(), [&](int g) { return isInside(m, id, g); })) tops.append(id);
    int32_t count = 0;
    for (QVector<int> stack = tops; !stack.isEmpty();) {
        const Shape* s = m.find(stack.takeLast());
        if (!s) continue;
        ++count;
        stack += s->children;
    }
    QByteArray bytes;
    {
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream << tops << count;
        for (int id : tops) writeTree(stream, m, id);
    }
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kShapesMimeType), bytes);
    *out = data;
    return 0;
}

// ---- shapes ---------------------------------------------------------------------------------

drawing::GroupShape* DrawingShape::GetShapeContainer() const {
    const Shape* s = _shape();
    if (!s) return nullptr;
    Host* host = m_ref->host();
    if (s->parent == 0) return &host->rootGroup;
    return host->shapeRef(s->parent)->drawingShape();
}

bool DrawingShape::hasOwnRightPress() const {
    const Shape* s = _shape();
    return s && intProp(*s, "rightpress") != 0;
}

int32_t ShapeEx::IsStandalone() {
    const Shape* s = m_owner->shape();
    return (s && intProp(*s, "standalone", 1) == 0) ? 0 : 1;
}

// The stand-in shows no selection inside a shape.
HRESULT ShapeEx::HideInnerSelection() { return m_owner->shape() ? 0 : status::kFail; }

// A shape with the property `placement` answers the placement check with it.
class PlacementCheck final : public RefCounted<IVuxPlacementCheck> {
public:
    explicit PlacementCheck(ShapeRef* shape) : RefCounted(iids::IVuxPlacementCheck), m_shape(shape) { m_shape->AddRef(); }
    int32_t CheckPlacement(const QRect&) override {
        const Shape* s = m_shape->shape();
        return s ? intProp(*s, "placement", 1) : 0;
    }

private:
    ~PlacementCheck() { m_shape->Release(); }
    ShapeRef* m_shape;
};

HRESULT queryPlacementCheck(ShapeRef* shape, void** out) {
    const Shape* s = shape->shape();
    if (!s || !s->props.contains(QStringLiteral("placement"))) return status::kNoInterface;
    *out = static_cast<IVuxPlacementCheck*>(new PlacementCheck(shape));
    return 0;
}

bool refusesShapeEx(const ShapeRef* shape) {
    const Shape* s = shape->shape();
    return s && intProp(*s, "shapeex", 1) == 0;
}

// ---- shape lists ---------------------------------------------------------------------------

HRESULT RootGroup::createShapeList(IVuxShapeList** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (m_host->faults.shouldFail(QStringLiteral("createShapeList"))) return status::kFail;
    *out = new ShapeList(m_host);
    return 0;
}

HRESULT ShapeList::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid != iids::IUnknown && iid != kShapeListIID) return status::kNoInterface;
    *out = static_cast<IVuxShapeList*>(this);
    AddRef();
    return 0;
}

uint32_t ShapeList::Release() {
    const int32_t n = --m_ref;
    if (n == 0) delete this;
    return uint32_t(n);
}

HRESULT ShapeList::Clear() {
    m_ids.clear();
    return 0;
}

HRESULT ShapeList::Add(oldapi::VuxShape* shape) {
    const int id = Host::shapeIdOf(shape);
    if (id == 0) return status::kInvalidArg;
    m_ids.append(id);
    return 0;
}

HRESULT ShapeList::GetRange(oldapi::VuxShapeRange** out) {
    if (!out) return status::kPointer;
    *out = new ShapeRange(m_host, m_ids);
    return 0;
}

// ---- the shape tree -------------------------------------------------------------------------

int32_t Layer::getDragOutMode() { return m_host->drag.dragOutMode; }

bool Layer::isOutsideDragArea(const QPoint& pt) {
    const QRectF area = m_host->drag.dragArea.isNull() ? m_host->view.visibleLayerRect() : m_host->drag.dragArea;
    return !area.contains(QPointF(pt));
}

HRESULT Layer::unselectShape(drawing::AbstractShape* shape) {
    if (!shape) return status::kInvalidArg;
    if (m_host->faults.shouldFail(QStringLiteral("unselectShape"))) return status::kFail;
    Model& m = m_host->model;
    const int id = shape->id();
    if (m.selection.removeAll(id) > 0) {
        // The child shapes chosen inside it go with it.
        m.subSelection.erase(std::remove_if(m.subSelection.begin(), m.subSelection.end(),
                                            [&](int c) { return isInside(m, c, id); }),
                             m.subSelection.end());
        return 0;
    }
    return m.subSelection.removeAll(id) > 0 ? 0 : status::S_FALSE_;
}

int32_t Layer::getCanvasSelectedShapeCount(drawing::AbstractShape* canvas) {
    if (!canvas) return 0;
    const Model& m = m_host->model;
    return int32_t(std::count_if(m.subSelection.begin(), m.subSelection.end(),
                                 [&](int c) { return isInside(m, c, canvas->id()); }));
}

bool Layer::isLocalUilTracked() { return m_host->drag.localUilTracked; }

// The copies keep their arrangement; the top-left of their frames' union
// lands at the point, which comes back unchanged. Connections to shapes that
// were not copied are dropped.
HRESULT Layer::insertData(const QMimeData* data, drawing::GroupShape* container, QPoint& pt,
                          oldapi::VuxShapeRange** inserted) {
    if (!inserted) return status::kPointer;
    *inserted = nullptr;
    if (!data) return status::kInvalidArg;
    if (m_host->faults.shouldFail(QStringLiteral("insertData"))) return status::kFail;
    Carried carried;
    if (!readCarried(data->data(QString::fromLatin1(kShapesMimeType)), carried)) return status::kInvalidArg;
    int parent = 0;
    if (container && container != &m_host->rootGroup) {
        const Shape* g = m_host->model.find(container->id());
        if (!g || g->type != shapetype::kGroup) return status::kInvalidArg;
        parent = g->id;
    }
    QRectF bounds;
    for (int id : carried.tops) bounds |= carried.shapes.value(id).frame;
    const QPointF offset = QPointF(pt) - bounds.topLeft();

    Model& m = m_host->model;
    QHash<int, int> newIds;
    QVector<int> tops;
    for (int id : carried.tops) tops.append(addCopy(m, carried, id, parent, offset, newIds));
    for (int newId : newIds) {
        Shape* c = m.find(newId);
        c->beginShape = newIds.value(c->beginShape, 0);
        c->endShape = newIds.value(c->endShape, 0);
        if (c->beginShape == 0) c->beginSite = 0;
        if (c->endShape == 0) c->endSite = 0;
    }
    *inserted = new ShapeRange(m_host, tops);
    return 0;
}

// ---- z-order ------------------------------------------------------------------------------

}  // namespace hostsim

HRESULT SortShapeByIdex(oldapi::VuxShapeRange* range, std::map<int32_t, oldapi::VuxShape*>& out, bool) {
    out.clear();
    int32_t count = 0;
    if (!range) return status::kInvalidArg;
    HRESULT hr = range->get_Count(count);
    if (FAILED(hr)) return hr;
    for (int32_t i = 1; i <= count; ++i) {
        oldapi::VuxShape* shape = nullptr;
        if (FAILED(range->Item(i, &shape)) || !shape) continue;
        void* p = nullptr;
        if (SUCCEEDED(shape->QueryInterface(hostsim::kShapeRefIID, &p)) && p) {
            auto* ref = static_cast<hostsim::ShapeRef*>(p);
            if (hostsim::Host* host = ref->host()) out[int32_t(host->model.indexOf(ref->shapeId()))] = shape;
            ref->Release();
        }
        shape->Release();  // the range keeps its own reference
    }
    return 0;
}
