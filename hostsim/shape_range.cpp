/*
 * Answers questions about several shapes at once and edits them together, through the host's
 * model. The constructor fixes the list, as ids and as counted ShapeRefs in the same order; later
 * changes to the model leave it alone, so methods look the ids up again and have to expect shapes
 * that are gone. The host is reached through the first item, which is why an empty range has none.
 * An edit typically checks the host and its named fault, then its arguments, then changes the
 * model and adds a log line. The helpers in the unnamed namespace do the shared work: z-order
 * blocks, the transfer stream, lining up and yes/no questions over all ids.
 */
#include "shape_range.h"

#include <QDataStream>
#include <QMimeData>
#include <QSet>
#include <algorithm>

#include "../src/host/hit_codes.h"
#include "../src/host/layer_units.h"
#include "arrange_settings.h"
#include "drag_services.h"
#include "drawing_shape_list.h"
#include "effect_values.h"
#include "fill_format.h"
#include "form_control_range.h"
#include "host.h"
#include "line_format.h"
#include "model.h"
#include "picture_format.h"
#include "range_connector_format.h"
#include "range_formatting.h"
#include "shadow_format.h"
#include "shape.h"
#include "shape_props.h"
#include "shape_ref.h"
#include "text_effect_format.h"
#include "three_d_format.h"
#include "transaction_tool.h"

namespace hostsim {

// m_items and m_ids grow together, so one index means the same shape in both. An id listed twice
// is kept twice: {4, 9, 4} with no shape 9 gives two entries, both for 4, and two references.
ShapeRange::ShapeRange(Host* host, const QVector<int>& ids) {
    m_items.reserve(size_t(ids.size()));
    m_ids.reserve(ids.size());
    for (int id : ids) {
        if (!static_cast<const Model&>(host->model).find(id)) continue;
        ShapeRef* r = host->shapeRef(id);
        // The range's own reference; the destructor gives it back once per entry.
        r->AddRef();
        m_items.push_back(r);
        m_ids.append(id);
    }
}

// Applies the constructor's filter without taking any reference, so the order and repeats are the
// same as a range's ids().
QVector<int> ShapeRange::presentIds(Host* host, const QVector<int>& ids) {
    QVector<int> present;
    for (int id : ids)
        if (static_cast<const Model&>(host->model).find(id)) present.append(id);
    return present;
}

ShapeRange::~ShapeRange() {
    for (ShapeRef* r : m_items) r->Release();
}

// The class has three interface bases, each with its own pointer value, so every answer needs its
// explicit cast. IUnknown gets the VuxShapeRange pointer each time, which keeps identity
// comparisons between two IUnknown answers true. An unknown iid leaves *out null.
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
        // Leaving here skips the AddRef below. That one counts this range, not the tear-off, and
        // the caller would have no pointer through which to release it.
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
    // The count is copied first because the member may not be read once delete this has run.
    const int32_t n = --m_ref;
    if (n == 0) delete this;
    return uint32_t(n);
}

// No host pointer is stored: the first reference is asked each time. Callers treat null in two
// ways: Select, Nudge and Delete succeed with nothing to do, while calls that must hand back a
// format object or change shapes tend to fail.
Host* ShapeRange::_host() const { return m_items.empty() ? nullptr : m_items.front()->host(); }

// Counts the entries the range was made with, shapes deleted since then included.
HRESULT ShapeRange::get_Count(int32_t& count) {
    count = int32_t(m_items.size());
    return 0;
}

// Index is 1-based here, unlike itemAt: 1 is m_items[0], and 0 is refused. A shape that is no
// longer present gives kFail instead of a dead reference. The caller owns the reference added.
HRESULT ShapeRange::Item(int32_t index, oldapi::VuxShape** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (index < 1 || index > int32_t(m_items.size())) return status::kInvalidArg;
    ShapeRef* r = m_items[size_t(index - 1)];
    if (!r->present()) return status::kFail;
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
        // Only the first shape that exists gets the caller's replace; the others are added to it.
        // Passing replace on for three shapes would leave just the last one selected. The flag
        // falls after a success, so a missing first entry does not use it up. On a failure the
        // shapes selected so far stay selected.
        const HRESULT hr = r->Select(first ? replace : oldapi::kVuxFalse);
        if (FAILED(hr)) return hr;
        first = false;
    }
    return 0;
}

int32_t ShapeRange::itemCount() { return int32_t(m_items.size()); }

// Index is 0-based, from 0 to itemCount() - 1; anything else gives null, not an error code.
drawing::AbstractShape* ShapeRange::itemAt(int32_t index) {
    if (index < 0 || index >= int32_t(m_items.size())) return nullptr;
    return m_items[size_t(index)]->drawingShape();
}

HRESULT ShapeRange::Nudge(int32_t dx, int32_t dy, bool fine) {
    Host* host = _host();
    if (!host) return 0;  // nothing to move
    // The host can make a call fail by its name. The test comes before any change, so a failure
    // forced here leaves the model as it was.
    if (host->faults.shouldFail(QStringLiteral("Nudge"))) return status::kFail;
    const double step = fine ? host->nudgeFineStep : host->nudgeStep;
    const QVector<int> mine = ids();
    QStringList names;
    for (int id : mine) {
        const Shape* s = host->model.read(id);
        if (!s) continue;
        names << s->name;
        // A shape inside a group of the range moves with the group.
        bool insideMoved = false;
        // Climbs the parent chain until it meets an id of the range, the top level (0) or a parent
        // that is gone. If group 5 holds 7 and the range is {5, 7}, the climb from 7 finds 5, so
        // only 5 is moved; moving 7 as well would shift it twice. Its name is still logged.
        for (int p = s->parent; p != 0 && !insideMoved;) {
            insideMoved = mine.contains(p);
            const Shape* g = host->model.read(p);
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
    // One picture among the shapes is enough. A range without pictures still gets its format
    // object, which is told so by the flag.
    bool hasPicture = false;
    for (int id : ids())
        if (const Shape* s = host->model.read(id)) hasPicture = hasPicture || s->type == shapetype::kPicture;
    *out = static_cast<oldapi::VuxPictureFormat*>(new PictureFormat(host, ids(), hasPicture));
    return 0;
}

HRESULT ShapeRange::get_FillType(int32_t& type) {
    type = 0;
    Host* host = _host();
    if (!host) return status::kFail;
    bool any = false;
    for (int id : ids()) {
        const Shape* s = host->model.read(id);
        if (!s) continue;
        // A shape without a stored fillType counts as solid, so an unset shape and one set to
        // solid agree.
        const QVariant v = s->props.value(QStringLiteral("fillType"));
        const int32_t t = v.isValid() ? v.toInt() : FillFormat::kSolid;
        // Compares each shape with the value so far: solid, unset, then another type goes solid,
        // solid, kMixed. The loop can stop there, as no later shape can make the range uniform
        // again. If no shape is left, any stays false and the call fails with type 0.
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

// The order of the fields is the stream format: a reader has to take them in exactly this order,
// and a new field changes the format for both sides. The vertex count goes before the vertices so
// that a reader knows how many follow.
void writeShape(QDataStream& out, const Shape& s) {
    out << s.id << s.name << s.type << s.frame << s.rot << s.flipH << s.flipV << s.text << s.props << s.children
        << s.parent << s.beginShape << s.beginSite << s.endShape << s.endSite << qint32(s.vertices.size());
    for (const Vertex& v : s.vertices) out << v.pt << qint32(v.code) << qint32(v.kind);
}

// Each shape once: a member list that leads back up is not followed again.
void writeTree(QDataStream& out, const Model& m, int id, QSet<int>& written) {
    const Shape* s = m.find(id);
    if (!s || written.contains(id)) return;
    // Marked before the children are visited; otherwise a loop in the member lists would recurse
    // without end.
    written.insert(id);
    writeShape(out, *s);
    for (int child : s->children) writeTree(out, m, child, written);
}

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
            // Starts from the first frame, so nothing the caller left in reference counts. Frames
            // spanning x 0 to 10 and 30 to 50 give 0 to 50.
            reference = shapes.size() == 1 ? s->frame : reference.united(s->frame);
        }
    // The page replaces the union, but shapes must still be found: false means there is nothing to
    // line up.
    if (relativeTo != 0) reference = host->page();
    return !shapes.isEmpty();
}

// The shape and everything inside it, in z-order (a group's shapes follow it).
QVector<int> blockOf(const Model& m, int id) {
    QVector<int> out;
    // Walks the model's own list instead of the children lists, so the result has the stacking
    // order even where a group's children are listed differently.
    for (const Shape& s : m.shapes)
        if (s.id == id || m.isInside(s.id, id)) out.append(s.id);
    return out;
}

// Returns copies, not pointers, because reorderLevel builds the new list from them and then
// replaces the one they came from.
QVector<Shape> shapesOf(const Model& m, const QVector<int>& ids) {
    QVector<Shape> out;
    for (int id : ids)
        if (const Shape* s = m.find(id)) out.append(*s);
    return out;
}

// Gives the siblings under parent (0: the top level) a new order, each with
// everything inside it.
void reorderLevel(Model& m, int parent, const QVector<int>& order) {
    // The order must name every sibling of the level. At the top level the model's list is
    // replaced outright by what is gathered here, so a sibling left out would vanish with its
    // contents.
    QVector<Shape> laid;
    if (parent != 0) {
        Shape* g = m.find(parent);
        if (!g) return;
        g->children = order;
        // Copied after children is set, so the copy that goes back into the list already has the
        // new order.
        laid.append(*g);
    }
    for (int id : order) laid += shapesOf(m, blockOf(m, id));
    if (parent == 0) {
        m.shapes = laid;
        return;
    }
    // The group's shapes, wherever they lie, come back right after it.
    const QVector<int> block = blockOf(m, parent);
    QVector<Shape> rest;
    int at = 0;
    for (const Shape& s : m.shapes) {
        // Here at becomes the number of kept shapes below the group; members of the group lying
        // before it are not counted. With the list A, G, x, B, y and x, y in G, rest is A, B and
        // at is 1; laid as G, y, x the result is A, G, y, x, B.
        if (s.id == parent) at = rest.size();
        if (!block.contains(s.id)) rest.append(s);
    }
    for (int i = 0; i < laid.size(); ++i) rest.insert(at + i, laid[i]);
    m.shapes = rest;
}

QVector<int> siblingsOf(const Host& host, int parent) {
    if (parent == 0) return host.topLevelIds();
    const Shape* g = host.model.read(parent);
    return g ? g->children : QVector<int>();
}

// The end of the list is the top. For 1 2 3 4 5 with 2 and 3 moving: 0 gives 1 4 5 2 3 (front), 1
// gives 2 3 1 4 5 (back), 2 gives 1 4 2 3 5 (one step up), and 3 gives 2 3 1 4 5 (one step down).
QVector<int> zOrdered(QVector<int> order, const QVector<int>& moving, int32_t cmd) {
    const auto moves = [&](int id) { return moving.contains(id); };
    QVector<int> mine, others;
    for (int id : order) (moves(id) ? mine : others).append(id);
    switch (cmd) {
    case 0: return others + mine;
    case 1: return mine + others;
    case 2:
        // Runs from the top down so that each moving shape rises by one place; running upwards
        // would meet the same shape again after its swap and carry it to the top. Two moving
        // neighbours never swap with each other, so a block already at the top stays as it is.
        for (int i = order.size() - 2; i >= 0; --i)
            if (moves(order[i]) && !moves(order[i + 1])) std::swap(order[i], order[i + 1]);
        return order;
    default:
        // The mirror image of the step up: it runs from the bottom, so a shape that has sunk one
        // place is not met again.
        for (int i = 1; i < order.size(); ++i)
            if (moves(order[i]) && !moves(order[i - 1])) std::swap(order[i], order[i - 1]);
        return order;
    }
}

// Every shape of the ids answers yes (false for none).
template <typename Pred>
bool allShapes(Host* host, const QVector<int>& ids, Pred pred) {
    if (!host || ids.isEmpty()) return false;
    for (int id : ids) {
        const Shape* s = host->model.read(id);
        // A shape that is gone counts as a no, so one deleted shape turns the whole answer false.
        if (!s || !pred(*s)) return false;
    }
    return true;
}

bool anyHas(Host* host, const QVector<int>& ids, const char* key) {
    if (!host) return false;
    // The answer depends only on what is passed to rangeAnswers with it: the shapes' version, the
    // ids and the key. Keep it that way, since a dependence on anything else would not show in
    // those arguments. A shape without the property reads as 0.
    const auto ask = [&] {
        int v = 0;
        for (int id : ids)
            if (readIntProp(host, id, key, 0, v) && v != 0) return RangeAnswers::Answer{0, true, 1.0};
        return RangeAnswers::Answer{0, true, 0.0};
    };
    return host->rangeAnswers.get(host->model.shapes.version(), ids, "anyHas", key, 0, ask).value != 0;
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
    // An unset property is S_FALSE_ with value 0, not a failure, so a caller that tests only
    // FAILED cannot tell it from a stored 0.
    if (!host->drag.rangeProperties.contains(id)) return status::S_FALSE_;
    value = host->drag.rangeProperties.value(id);
    return 0;
}

// The stream holds the ids of the outermost shapes, the number of shapes, then the shapes
// themselves, each parent before its children. For {5, 7, 9} with 5 a group of 7 and 8, that is
// tops {5, 9}, count 4, then 5, 7, 8, 9.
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
    // The test also compares id with itself, so it relies on isInside not calling a shape inside
    // itself; otherwise tops would stay empty.
    for (int id : all)
        if (std::none_of(all.begin(), all.end(), [&](int g) { return m.isInside(id, g); })) tops.append(id);
    // Counted in a separate pass because the number stands before the shapes in the stream.
    int32_t count = 0;
    QSet<int> counted;
    for (QVector<int> stack = tops; !stack.isEmpty();) {
        const int id = stack.takeLast();
        const Shape* s = m.find(id);
        // Skips the same missing and repeated shapes as writeTree does, so the count agrees with
        // what is written.
        if (!s || counted.contains(id)) continue;
        counted.insert(id);
        ++count;
        stack += s->children;
    }
    QByteArray bytes;
    {
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream << tops << count;
        // One set for all the trees, so a shape reached from two tops is still written once.
        QSet<int> written;
        for (int id : tops) writeTree(stream, m, id, written);
    }
    // Nothing here keeps the pointer: the caller takes over the object.
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kShapesMimeType), bytes);
    *out = data;
    return 0;
}

// Kinds 0 to 2 set x (left, centre, right) and 3 to 5 set y (top, centre, bottom). The reference
// is the shapes' common rectangle for relativeTo 0, and the page for kVuxTrue. One shape relative
// to itself gets an offset of 0.
HRESULT ShapeRange::Align(int32_t kind, int32_t relativeTo) {
    Host* host = _host();
    if (!host || host->faults.shouldFail(QStringLiteral("Align"))) return status::kFail;
    if (kind < 0 || kind > 5 || (relativeTo != 0 && relativeTo != oldapi::kVuxTrue)) return status::kInvalidArg;
    const QVector<int> mine = ids();
    QVector<Shape*> shapes;
    QRectF ref;
    if (!lineUp(host, mine, relativeTo, shapes, ref)) return status::kFail;
    // All offsets are worked out before the first move, so they rest on the frames as they were.
    // With a reference from x 0 to 50, kind 1 moves a frame from 0 to 10 by 25 - 5 = 20.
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
    // Walks the shapes by position, not in range order, so they keep their sequence on the page.
    // The stable sort leaves shapes with equal starts in range order.
    std::stable_sort(shapes.begin(), shapes.end(),
                     [&](const Shape* a, const Shape* b) { return start(a->frame) < start(b->frame); });
    double total = 0;
    for (const Shape* s : shapes) total += length(s->frame);
    const int n = shapes.size();
    // One shape alone goes to the middle of the page.
    const double gap = n > 1 ? (length(ref) - total) / (n - 1) : 0.0;
    // The free space is shared between the n - 1 gaps. Widths 10, 20 and 10 in a reference from 0
    // to 100 leave 60, so the gap is 30 and the starts are 0, 40 and 90, the last one ending at
    // 100. If the shapes are longer than the reference, the gap is negative and they overlap
    // evenly.
    double at = n > 1 ? start(ref) : start(ref) + (length(ref) - total) / 2;
    QVector<QPair<int, QPointF>> moves;
    for (const Shape* s : shapes) {
        const double d = at - start(s->frame);
        moves.append({s->id, across ? QPointF(d, 0) : QPointF(0, d)});
        at += length(s->frame) + gap;
    }
    // One shape relative to the shapes is its own reference and has nowhere to go; the call still
    // succeeds and is logged.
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
    // Groups keep their type, because kGroup is what Ungroup and canUngroup recognise them by.
    // Their names still appear in the log line.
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
        // The shapes are written in range order and the first failure ends the call, with the
        // earlier ones already written.
        for (ShapeRef* r : m_items)
            if (const HRESULT hr = r->Serialize(writer, out, flag); FAILED(hr)) return hr;
        break;
    }
    // On success the caller reads 0, whatever the shapes' own calls put there.
    if (out) *out = 0;
    return 0;
}

HRESULT ShapeRange::ZOrder(int32_t cmd) {
    Host* host = _host();
    if (!host || host->faults.shouldFail(QStringLiteral("ZOrder"))) return status::kFail;
    if (cmd < 0 || cmd > 3) return status::kInvalidArg;
    const QVector<int> mine = ids();
    // Each level is reordered once, with all its moving shapes together. Going shape by shape
    // would repeat the command on a level: two siblings told to go one step up would move two
    // steps.
    QVector<int> parents;
    for (int id : mine)
        if (const Shape* s = host->model.read(id); s && !parents.contains(s->parent)) parents.append(s->parent);
    // The siblings are read afresh for each parent, since the reordering before it has replaced
    // the model's list.
    for (int parent : parents) reorderLevel(host->model, parent, zOrdered(siblingsOf(*host, parent), mine, cmd));
    host->log.add(QStringLiteral("zorder %1 %2").arg(cmd).arg(namesOf(host->model, mine)));
    return 0;
}

HRESULT ShapeRange::Flip(int32_t cmd) {
    Host* host = _host();
    if (!host || host->faults.shouldFail(QStringLiteral("RangeFlip"))) return status::kFail;
    if (cmd != 0 && cmd != 1) return status::kInvalidArg;
    const QVector<int> mine = ids();
    for (int id : mine)
        if (Shape* s = host->model.find(id)) (cmd == 0 ? s->flipH : s->flipV) = !(cmd == 0 ? s->flipH : s->flipV);
    host->log.add(QStringLiteral("flip %1 %2").arg(cmd == 0 ? QStringLiteral("h") : QStringLiteral("v"), namesOf(host->model, mine)));
    return 0;
}

HRESULT ShapeRange::Group(oldapi::VuxShape** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    Host* host = _host();
    if (!host || host->faults.shouldFail(QStringLiteral("Group"))) return status::kFail;
    Shape g;
    g.type = shapetype::kGroup;
    const QVector<int> mine = ids();
    // The model decides whether the shapes can be grouped; null means it made no group, and the
    // call fails with *out still null.
    Shape* made = host->model.group(mine, g);
    if (!made) return status::kFail;
    const int id = made->id;
    host->log.add(QStringLiteral("group %1 %2").arg(made->name, namesOf(host->model, mine)));
    ShapeRef* r = host->shapeRef(id);
    // This reference belongs to the caller, as in Item.
    r->AddRef();
    *out = r;
    return 0;
}

HRESULT ShapeRange::Ungroup(oldapi::VuxShapeRange** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    Host* host = _host();
    if (!host || host->faults.shouldFail(QStringLiteral("Ungroup"))) return status::kFail;
    Model& m = host->model;
    QVector<int> freed;
    QStringList names;
    for (int id : ids()) {
        Shape* g = m.find(id);
        if (!g || g->type != shapetype::kGroup) continue;
        names << g->name;
        // Children and parent are copied out because g points at the entry removed below and may
        // not be used after that.
        const QVector<int> children = g->children;
        const int parent = g->parent;
        for (int c : children)
            if (Shape* child = m.find(c)) child->parent = parent;
        if (Shape* p = m.find(parent)) {
            // The children take the group's place in the outer group: [1, 5, 9] with 5 holding [7,
            // 8] becomes [1, 7, 8, 9]. If the outer group does not list it, indexOf gives -1 and
            // they go to the front.
            const int at = std::max(0, p->children.indexOf(id));
            p->children.removeAll(id);
            for (int i = 0; i < children.size(); ++i) p->children.insert(at + i, children[i]);
        }
        // Only the group's own entry goes, so its former members keep their places in the stacking
        // order.
        m.shapes.remove(m.indexOf(id));
        m.selection.removeAll(id);
        m.subSelection.removeAll(id);
        freed += children;
    }
    // No group in the range is a failure, and nothing has changed by then. Shapes that are not
    // groups are passed over if at least one group is found.
    if (names.isEmpty()) return status::kFail;
    m.selection = freed;
    m.subSelection.clear();
    host->log.add(QStringLiteral("ungroup %1").arg(names.join(QLatin1Char(' '))));
    *out = new ShapeRange(host, freed);
    return 0;
}

// The kind is checked and logged, but the shape made is the same for each: a freeform over the
// joint rectangle of the frames.
HRESULT ShapeRange::MergeShapes(int32_t kind, int32_t) {
    Host* host = _host();
    if (!host || host->faults.shouldFail(QStringLiteral("MergeShapes"))) return status::kFail;
    if (kind < 0 || kind > 4) return status::kInvalidArg;
    Model& m = host->model;
    const QVector<int> mine = ids();
    if (mine.size() < 2) return status::kFail;
    QRectF united;
    int topmost = -1;
    for (int id : mine) {
        const Shape* s = m.find(id);
        // Every shape must exist and lie at the top level. This loop ends before the first
        // removal, so a refusal leaves the model whole.
        if (!s || s->parent != 0) return status::kFail;
        united = united.united(s->frame);
        topmost = std::max(topmost, m.indexOf(id));
    }
    // The new shape takes the place of the topmost one.
    int above = 0;
    // Remembers the next top-level shape by id, since the removals below shift the indexes.
    // Merging 1 and 3 out of 1 2 3 4 finds 4, and the new shape n ends up as 2 n 4. If it stays 0,
    // nothing lies above and n stays last.
    for (int i = topmost + 1; i < m.shapes.size() && above == 0; ++i)
        if (m.shapes[i].parent == 0) above = m.shapes[i].id;
    // Taken now, because the shapes cannot be named once they are removed.
    const QString names = namesOf(m, mine);
    for (int id : mine) m.remove(id);
    Shape merged;
    merged.type = shapetype::kFreeform;
    merged.frame = united;
    const QSizeF size = united.size();
    // The outline is relative to the frame's top left corner, and its fifth point returns to the
    // first to close it.
    merged.vertices = {{QPointF(0, 0), 0, 1}, {QPointF(size.width(), 0), 1, 1},
                       {QPointF(size.width(), size.height()), 1, 1}, {QPointF(0, size.height()), 1, 1},
                       {QPointF(0, 0), 1, 1}};
    const int id = m.add(merged).id;
    if (above != 0) {
        // Relies on add having put the new shape at the end of the list.
        const Shape made = m.shapes.takeLast();
        m.shapes.insert(m.indexOf(above), made);
    }
    m.selection = {id};
    m.subSelection.clear();
    host->log.add(QStringLiteral("merge %1 %2 -> %3").arg(kind).arg(names, m.find(id)->name));
    return 0;
}

int32_t ShapeRange::legacyDrawing() {
    Host* host = _host();
    if (!host) return 0;
    return anyHas(host, m_ids, "legacy") ? 1 : 0;
}

int32_t ShapeRange::canGroup() {
    const QVector<int> shapes = ids();
    return shapes.size() >= 2 && allShapes(_host(), shapes, [](const Shape& s) { return !intProp(s, "nogroup"); });
}

// One group that allows it is enough here, unlike canGroup, which needs at least two shapes and a
// yes from each. Ungroup likewise passes over the shapes that are not groups.
int32_t ShapeRange::canUngroup() {
    Host* host = _host();
    if (!host) return 0;
    for (int id : ids())
        if (const Shape* s = host->model.read(id); s && s->type == shapetype::kGroup && !intProp(*s, "noungroup"))
            return 1;
    return 0;
}

int32_t ShapeRange::canChangeShape() {
    // The default of 1 makes a shape without the property changeable; only a stored 0 forbids it.
    // nogroup and nomerge work the other way round and forbid when set.
    return allShapes(_host(), ids(), [](const Shape& s) { return intProp(s, "changeshape", 1) != 0; });
}

int32_t ShapeRange::flagF() {
    return allShapes(_host(), ids(), [](const Shape& s) { return intProp(s, "flagf", 1) != 0; });
}

bool ShapeRange::canMergeShapes() {
    const QVector<int> shapes = ids();
    return shapes.size() >= 2 && allShapes(_host(), shapes, [](const Shape& s) { return !intProp(s, "nomerge"); });
}

// The hit test covers whatever the host has under the point, so the id found need not belong to
// this range. An id of 0 means no shape was hit and is reported as kFail.
HRESULT ShapeRange::findShapeAt(const QPoint& pt, int32_t& id) {
    id = 0;
    Host* host = _host();
    if (!host) return status::kFail;
    if (host->faults.shouldFail(QStringLiteral("findShapeAt"))) return status::kFail;
    // The body hit gives a group's child under the point as its object.
    const VuxHitTest hit = host->bodyHitAt(pt.x(), pt.y());
    id = Host::shapeIdOf(hit.object);
    return id ? 0 : status::kFail;
}

HRESULT ShapeRange::Delete() {
    Host* host = _host();
    if (!host) return 0;  // nothing to delete
    if (host->faults.shouldFail(QStringLiteral("DeleteRange"))) return status::kFail;
    QStringList names;
    for (int id : ids()) {
        // The name has to be read before the removal. An id whose shape is already gone adds no
        // name but still goes through both calls below.
        if (const Shape* s = host->model.read(id)) names << s->name;
        // Told before the model drops the shape, so the text services can still find it there.
        host->textServices.shapeRemoved(id);
        host->model.remove(id);
    }
    host->log.add(QStringLiteral("delete %1").arg(names.join(QLatin1Char(' '))));
    return 0;
}

// Only the first shape counts, however many the range has. Its format properties are copied to the
// host, so another range can apply them later, even after this shape has changed or gone.
HRESULT ShapeRange::PickUp() {
    Host* host = _host();
    const Shape* s = host && !m_items.empty() ? host->model.read(m_items.front()->shapeId()) : nullptr;
    if (!s || host->faults.shouldFail(QStringLiteral("PickUp"))) return status::kFail;
    QVariantMap format;
    for (auto it = s->props.begin(); it != s->props.end(); ++it)
        if (isFormatProp(it.key())) format.insert(it.key(), it.value());
    host->keys.pickedFormat = format;
    // Separate from the map because a shape without any format properties gives an empty one, and
    // applying that is still valid: it clears the target's format.
    host->keys.hasPickedFormat = true;
    host->log.add(QStringLiteral("format pick-up %1").arg(s->name));
    return 0;
}

HRESULT ShapeRange::Apply() {
    Host* host = _host();
    if (!host || !host->keys.hasPickedFormat || host->faults.shouldFail(QStringLiteral("Apply"))) return status::kFail;
    QStringList names;
    for (int id : ids()) {
        Shape* s = host->model.find(id);
        if (!s) continue;
        // The old format goes first, so a property the source did not have does not survive. With
        // a and b as format properties, picking up {a: 1} and applying it to {b: 2, x: 3} gives
        // {a: 1, x: 3}. Since erase returns the next position, the loop steps on only for the
        // properties it keeps.
        for (auto it = s->props.begin(); it != s->props.end();)
            it = isFormatProp(it.key()) ? s->props.erase(it) : std::next(it);
        for (auto it = host->keys.pickedFormat.begin(); it != host->keys.pickedFormat.end(); ++it)
            s->props.insert(it.key(), it.value());
        names << s->name;
    }
    host->log.add(QStringLiteral("format apply %1").arg(names.join(QLatin1Char(' '))));
    return 0;
}

HRESULT ShapeRange::get_Line(IUnknown** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    Host* host = _host();
    if (!host || host->faults.shouldFail(QStringLiteral("range.get_Line"))) return status::kFail;
    *out = static_cast<oldapi::VuxLineFormat*>(new LineFormat(host, ids()));
    return 0;
}

HRESULT ShapeRange::get_Type(int32_t& type) {
    // The shapes' common type; a mixed or empty range is an auto shape.
    const auto ask = [&] {
        int32_t common = 0;
        bool first = true;
        for (ShapeRef* r : m_items) {
            int32_t t = 0;
            if (FAILED(r->get_Type(t))) return RangeAnswers::Answer{status::kFail, false, 0.0};
            // Once two types differ, common is kAutoShape and no later shape can change it back: a
            // type equal to it changes nothing, and any other sets it again.
            if (first) common = t;
            else if (t != common) common = oldapi::shapetype::kAutoShape;
            first = false;
        }
        // The answer travels as a double, which holds every int32_t exactly, so the cast back
        // below loses nothing.
        return RangeAnswers::Answer{0, true, double(first ? oldapi::shapetype::kAutoShape : common)};
    };
    Host* host = _host();
    // Without a host there is no rangeAnswers to go through, so the question is asked directly; an
    // empty range gets kAutoShape that way.
    const RangeAnswers::Answer a =
        host ? host->rangeAnswers.get(host->model.shapes.version(), m_ids, "ShapeRange", "type", 0, ask) : ask();
    // When a shape's type cannot be read, the caller's variable is left untouched and only the
    // result code tells.
    if (a.gave) type = int32_t(a.value);
    return a.hr;
}

bool ShapeRange::IsVmlShapes() { return anyHas(_host(), ids(), "vml"); }

bool ShapeRange::HasDocumentBarcode() { return anyHas(_host(), ids(), "barcode"); }

HRESULT ShapeRange::useClassicDialog(int32_t& answer) {
    answer = 0;
    Host* host = _host();
    if (!host) return status::kFail;
    if (host->faults.shouldFail(QStringLiteral("useClassicDialog"))) return status::kFail;
    answer = host->menus.classicDialog ? 1 : 0;
    return 0;
}

HRESULT ShapeRange::getDrawingShapeList(IVuxDrawingShapeList** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    // An empty range has no host to ask: its list is empty.
    Host* host = _host();
    if (host && host->faults.shouldFail(QStringLiteral("getDrawingShapeList"))) return status::kFail;
    *out = new DrawingShapeList(host, ids());
    return 0;
}

HRESULT ShapeRange::get_ThreeD(IUnknown** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    Host* host = _host();
    if (!host || host->faults.shouldFail(QStringLiteral("get_ThreeD"))) return status::kFail;
    *out = new ThreeDFormat(host, ids());
    return 0;
}

HRESULT ShapeRange::get_Shadow(oldapi::VuxShadowFormat** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    Host* host = _host();
    if (!host || host->faults.shouldFail(QStringLiteral("get_Shadow"))) return status::kFail;
    *out = new ShadowFormat(host, ids());
    return 0;
}

HRESULT ShapeRange::get_TextEffect(IUnknown** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    Host* host = _host();
    // The fault is asked for last, so it is consulted only for a range that has a host and is all
    // WordArt.
    if (!host || !allWordArt(host, ids()) || host->faults.shouldFail(QStringLiteral("get_TextEffect")))
        return status::kFail;
    *out = new TextEffectFormat(host, ids());
    return 0;
}

HRESULT ShapeRange::IncrementRotation(float deg) {
    Host* host = _host();
    if (!host || host->faults.shouldFail(QStringLiteral("RangeIncrementRotation"))) return status::kFail;
    // An object-model call: outside a transaction it is one undo step of its
    // own, and a shape that refuses takes the others back.
    TransactionTool& undo = host->transactions;
    // False inside a caller's transaction. Start, commit and rollback then belong to that caller,
    // and a failure is only reported.
    const bool own = !undo.IsInTrans();
    if (own && FAILED(undo.StartTrans(0))) return status::kFail;
    QStringList names;
    for (ShapeRef* item : m_items) {
        const HRESULT hr = item->IncrementRotation(deg);
        if (FAILED(hr)) {
            // If the second of three shapes refuses, this takes the first one back. In a caller's
            // transaction the first stays turned until that caller rolls back.
            if (own) undo.RollbackTrans();
            return hr;
        }
        if (const Shape* s = item->readShape()) names << s->name;
    }
    if (own && FAILED(undo.CommitTrans(QStringLiteral("VuxShapeRange_IncrementRotation"), QStringLiteral("Rotate"),
                                       VuxCommitTrans_Normal))) {
        // A failed commit must not leave the shapes turned or the transaction open, so it ends
        // like a refusal, and no log line is written.
        undo.RollbackTrans();
        return status::kFail;
    }
    host->log.add(QStringLiteral("rotate %1 by %2").arg(names.join(QLatin1Char(' '))).arg(double(deg)));
    return 0;
}

}  // namespace hostsim
