// The stand-in's shape objects: the object-model shape and its extension
// (ShapeRef), the drawing shape and visual behind it, and connector formats.
#include "shape_ref.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPen>
#include <QtEndian>
#include <QtMath>
#include <algorithm>

#include "../src/host/layer_units.h"
#include "../src/host/painter.h"
#include "../src/host/rubber_record.h"
#include "callout_format.h"
#include "connection_sites.h"
#include "connector_format.h"
#include "control_frame_edit.h"
#include "diagram_node.h"
#include "diagram_nodes.h"
#include "diagram_object.h"
#include "drag_services.h"
#include "effect_values.h"
#include "embedded_object.h"
#include "fill_format.h"
#include "form_control.h"
#include "gallery_shape_setup.h"
#include "host.h"
#include "id_selection.h"
#include "line_format.h"
#include "model.h"
#include "ole_object.h"
#include "picture_files.h"
#include "picture_format.h"
#include "shadow_format.h"
#include "shape.h"
#include "shape_geometry.h"
#include "shape_nodes.h"
#include "shape_props.h"
#include "shape_range.h"
#include "text_effect_format.h"
#include "vertex_data.h"
#include "web_extension_model.h"

namespace hostsim {

namespace {

// Frames are stored at 20 units to the point, while callers pass and get points: a left of 720
// reads as 36, and put_Left(36) stores 720 again.
constexpr double kTwipsPerPoint = 20.0;

// Object-model types: a stand-in kind first, then the geometry number.
struct KindType { const char* kind; int32_t type; };

// Searched from the top, first match wins. Two kinds share the canvas type, so the type alone does
// not tell a canvas from a locked one.
constexpr KindType kKindTypes[] = {
    {"chart", oldapi::shapetype::kChart},
    {"ole", oldapi::shapetype::kEmbeddedOle},
    {"canvas", oldapi::shapetype::kCanvas},
    {"lockedcanvas", oldapi::shapetype::kCanvas},
};

struct GeometryType { int geometry; int32_t type; };

// A geometry number that is not listed here ends as kAutoShape in objectModelType.
constexpr GeometryType kGeometryTypes[] = {
    {shapetype::kGroup, oldapi::shapetype::kGroup},
    {shapetype::kLine, oldapi::shapetype::kLine},
    {shapetype::kPicture, oldapi::shapetype::kPicture},
    {shapetype::kTextbox, oldapi::shapetype::kTextBox},
    {shapetype::kFreeform, oldapi::shapetype::kFreeform},
};

// Works from the most specific answer to the least: a valid `omtype`, then the callout numbers,
// the kind, the geometry, and last kAutoShape. The order decides ties: a picture geometry whose
// kind is "chart" answers kChart, because the kinds are tried before the geometries.
int32_t objectModelType(const Shape& s) {
    // Most shapes have no stand-in properties: their type is their geometry's,
    // without a key made or a kind compared.
    if (const QVariant* explicitType = findProp(s, "omtype"); explicitType && explicitType->isValid())
        return explicitType->toInt();
    // Tested ahead of the kinds, so a callout geometry stays a callout even when the shape also
    // has a kind from the table.
    if (isCalloutGeometry(s.type)) return oldapi::shapetype::kCallout;
    if (!s.props.isEmpty()) {
        const QString kind = kindOf(s);
        for (const KindType& k : kKindTypes)
            if (kind == QLatin1String(k.kind)) return k.type;
    }
    for (const GeometryType& g : kGeometryTypes)
        if (s.type == g.geometry) return g.type;
    return oldapi::shapetype::kAutoShape;
}

}  // namespace

// The braces around shapeId make a list holding that one id; parentheses would make a list of
// shapeId zeros. m_shapes is null without a host, so it is used only after m_host or present() has
// been checked.
ShapeRef::ShapeRef(Host* host, int shapeId)
    : m_host(host), m_id(shapeId), m_shapes(host ? &host->model.shapes : nullptr), m_ownIds{shapeId} {}

// Gives up only the references this object keeps for reuse. A caller that was handed one of the
// formats has its own reference from get_Line or get_Fill.
ShapeRef::~ShapeRef() {
    if (m_line) m_line->Release();
    if (m_fill) m_fill->Release();
}

// Interfaces answered by this object or its members fall through to the one AddRef at the end. The
// branches that ask a helper return its result directly and must not reach that AddRef, or this
// object would gain a reference nobody releases. A new branch has to pick one of the two ways.
HRESULT ShapeRef::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    // Stands before the chain because the refusal must win over the branch below that would hand
    // out m_ex.
    if (iid == iids::IVuxShapeEx && refusesShapeEx(this)) return status::kNoInterface;  // drag_services.cpp
    if (iid == iids::IUnknown || iid == iids::VuxShape)
        *out = static_cast<oldapi::VuxShape*>(this);
    else if (iid == iids::IVuxShapeEx)
        *out = static_cast<IVuxShapeEx*>(&m_ex);
    else if (iid == iids::IVuxDrawingObject)
        *out = static_cast<IVuxDrawingObject*>(&m_drawingObject);
    else if (iid == kShapeRefIID)
        *out = this;
    else if (iid == iids::IVuxPlacementCheck)
        return queryPlacementCheck(this, out);  // drag_services.cpp: prop placement
    else if (iid == iids::IZObjectOpr || iid == iids::IZOleObjectOpr)  // ole_object.cpp
        return OleObject::query(m_host, m_id, iid, out);
    else if (iid == iids::IVuxEmbeddedHolder)  // a control's dummy, else diagram_node.cpp: prop embedded
        return SUCCEEDED(queryControlFrameEdit(m_host, m_id, out)) ? 0 : queryEmbeddedHolder(m_host, m_id, out);
    else if (iid == iids::IZShapeTextSetup || iid == iids::IZShapeFlagSetup || iid == iids::IZShapeRotationSetup)
        return queryGalleryShapeSetup(m_host, m_id, iid, out);  // gallery_shape_setup.cpp
    else if (iid == iids::IZWebExtensionModel)
        return WebExtensionModel::query(m_host, m_id, out);  // web_extension_model.cpp: kind webext
    else if (iid == iids::IVuxFormControl || iid == iids::IZShapeScript || iid == iids::IZOleControlCodeView)
        return queryShapeControl(m_host, m_id, iid, out);  // form_control.cpp: props formcontrol, script, control
    else
        return status::kNoInterface;
    // The reference is taken on the whole shape object even when a member was handed out, since
    // m_ex and m_drawingObject live exactly as long as it does.
    AddRef();
    return 0;
}

uint32_t ShapeRef::AddRef() { return uint32_t(++m_ref); }

// The count starts at 1 for the maker. The new count is copied first because m_ref is gone once
// the object has deleted itself.
uint32_t ShapeRef::Release() {
    const int32_t n = --m_ref;
    if (n == 0) delete this;
    return uint32_t(n);
}

// The remembered place counts only if the stamp is unchanged, the index is in range and the shape
// there still has this id. A result of -1 is stored but never reused, because the test wants
// m_place >= 0; a missing shape is therefore looked up again on each call.
int ShapeRef::_place() const {
    const Model& model = m_host->model;
    const ShapeVector& shapes = model.shapes;
    if (m_placeStamp == shapes.stamp() && m_place >= 0 && m_place < shapes.size() &&
        shapes.constData()[m_place].id == m_id)
        return m_place;
    m_place = model.indexOf(m_id);
    m_placeStamp = shapes.stamp();
    return m_place;
}

// For callers that mean to write: the non-const index marks the place as written, which readShape
// avoids through constData. The pointer goes into the model's vector, so fetch it again after a
// call that may add, remove or move shapes.
Shape* ShapeRef::shape() const {
    if (!m_host) return nullptr;
    const int i = _place();
    return i < 0 ? nullptr : &m_host->model.shapes[i];
}

const Shape* ShapeRef::readShape() const {
    if (!m_host) return nullptr;
    const int i = _place();
    return i < 0 ? nullptr : &m_host->model.shapes.constData()[i];
}

// Marks the kept answers as unknown without clearing m_type and m_kind, which are not read while
// their flags are false. The property columns need no reset here, as each answer there carries the
// version it was read at.
void ShapeRef::_dropAnswers() const {
    m_present = m_refusesEx = m_geometry = -1;
    m_typeKnown = m_kindKnown = false;
    m_answersVersion = m_shapes->version();
}

// Separates a key that is held from one that has a usable value. A key holding an invalid QVariant
// gives held true and valid false, so hasProp says yes while propInt and propReal return the
// caller's default.
PropColumns::Answer ShapeRef::_answerOf(const Shape& s, const char* key, uint64_t version) {
    const QVariant* v = findProp(s, key);
    const bool valid = v && v->isValid();
    return {version, v != nullptr, valid, valid ? v->toInt() : 0, valid ? v->toDouble() : 0.0};
}

void ShapeRef::_checkPresent() const {
    if ((readShape() != nullptr) != (m_present == 1)) qFatal("shape %d: kept presence is stale", m_id);
}

// Finds the answer in one of three ways: no slot for this id, so it is worked out afresh; a slot
// from another version, which is refilled; or a slot of the current version, returned as it is.
// Null means the shape is gone.
const PropColumns::Answer* ShapeRef::_answer(const char* key) const {
    if (!present()) return nullptr;
    const uint64_t version = m_shapes->version();
    PropColumns::Answer* a = m_host->propColumns.slot(key, m_id);
    if (!a) {
        // This one member serves every key, so the next _answer call on this object overwrites it.
        // Read what is needed from the pointer before asking for another key.
        m_ownAnswer = _answerOf(*readShape(), key, version);
        return &m_ownAnswer;
    }
    if (a->version != version) {
        *a = _answerOf(*readShape(), key, version);
        return a;
    }
#ifndef NDEBUG
    // Debug builds read the shape again: a write the shapes' version did not see shows up here.
    const PropColumns::Answer now = _answerOf(*readShape(), key, version);
    // NaN is unequal to itself, so the last part accepts two NaN readings as the same; without it
    // a property holding NaN would stop a debug build.
    if (now.held != a->held || now.valid != a->valid || now.asInt != a->asInt ||
        !(now.asReal == a->asReal || (now.asReal != now.asReal && a->asReal != a->asReal)))
        qFatal("shape %d: the kept answer of %s is not the shape's: a write the shapes did not see", m_id, key);
#endif
    return a;
}

// A missing `shapeex` reads as 1 and refuses nothing; only a value that reads as 0 does. present()
// has to come first, because it drops the flag when the shapes have changed since it was worked
// out.
bool ShapeRef::refusesExtension() const {
    if (!present()) return false;
    if (m_refusesEx < 0) m_refusesEx = propInt("shapeex", 1) == 0 ? 1 : 0;
#ifndef NDEBUG
    if ((intProp(*readShape(), "shapeex", 1) == 0) != (m_refusesEx == 1)) qFatal("shape %d: kept flag is stale", m_id);
#endif
    return m_refusesEx == 1;
}

// Asks whether a key is held, not what it holds, so a `geomkind` of 0 still counts as geometry.
bool ShapeRef::hasGeometry() const {
    if (!present()) return false;
    if (m_geometry < 0) m_geometry = hasProp("geomkind") || hasProp("geomoutline") || hasProp("geomframe") ? 1 : 0;
#ifndef NDEBUG
    const Shape* s = readShape();
    const bool now = findProp(*s, "geomkind") || findProp(*s, "geomoutline") || findProp(*s, "geomframe");
    if (now != (m_geometry == 1)) qFatal("shape %d: kept flag is stale", m_id);
#endif
    return m_geometry == 1;
}

// Keeps the result of objectModelType until the shapes' version changes. A shape that is gone
// gives 0, which get_Type never passes on because it checks present() first.
int32_t ShapeRef::modelType() const {
    if (!present()) return 0;
    if (!m_typeKnown) {
        m_type = objectModelType(*readShape());
        m_typeKnown = true;
    }
#ifndef NDEBUG
    if (objectModelType(*readShape()) != m_type) qFatal("shape %d: kept type is stale", m_id);
#endif
    return m_type;
}

// The reference is to the kept string, or to a shared empty one when the shape is gone. A later
// call may rewrite the kept string after the shapes change, so copy it if it must last longer.
const QString& ShapeRef::kind() const {
    static const QString none;
    if (!present()) return none;
    if (!m_kindKnown) {
        m_kind = kindOf(*readShape());
        m_kindKnown = true;
    }
#ifndef NDEBUG
    if (kindOf(*readShape()) != m_kind) qFatal("shape %d: kept kind is stale", m_id);
#endif
    return m_kind;
}

// Prefers the kept answers of an object already made for the id, and otherwise reads the model
// without making one. True means the shape exists, not that it holds the key: a missing key gives
// def and true. On false, out is left as it was.
bool readIntProp(const Host* host, int id, const char* key, int def, int& out) {
    if (const ShapeRef* r = host->madeShapeRef(id)) {
        if (!r->present()) return false;
        out = r->propInt(key, def);
        return true;
    }
    const Shape* s = host->model.read(id);
    if (!s) return false;
    out = intProp(*s, key, def);
    return true;
}

// The real-number twin of readIntProp, with the same meaning of the result; an invalid value gives
// def here too.
bool readRealProp(const Host* host, int id, const char* key, double def, double& out) {
    if (const ShapeRef* r = host->madeShapeRef(id)) {
        if (!r->present()) return false;
        out = r->propReal(key, def);
        return true;
    }
    const Shape* s = host->model.read(id);
    if (!s) return false;
    const QVariant v = propValue(*s, key);
    out = v.isValid() ? v.toDouble() : def;
    return true;
}

// The id is known even without the shape, yet the call fails once the shape is gone, so it also
// tells whether the object still stands for something.
HRESULT ShapeRef::get_ID(int32_t& id) {
    if (!readShape()) return status::kFail;
    id = m_id;
    return 0;
}

HRESULT ShapeRef::get_Name(QString& name) {
    const Shape* s = readShape();
    if (!s) return status::kFail;
    name = s->name;
    return 0;
}

HRESULT ShapeRef::get_Type(int32_t& type) {
    if (!present()) return status::kFail;
    type = modelType();
    return 0;
}

// Gives the raw geometry number, where get_Type gives the object-model type derived from it and
// from the properties.
HRESULT ShapeRef::get_AutoShapeType(int32_t& type) {
    const Shape* s = readShape();
    if (!s) return status::kFail;
    type = s->type;
    return 0;
}

HRESULT ShapeRef::get_Left(float& v) {
    const Shape* s = readShape();
    if (!s) return status::kFail;
    v = float(s->frame.left() / kTwipsPerPoint);
    return 0;
}

HRESULT ShapeRef::get_Top(float& v) {
    const Shape* s = readShape();
    if (!s) return status::kFail;
    v = float(s->frame.top() / kTwipsPerPoint);
    return 0;
}

HRESULT ShapeRef::get_Width(float& v) {
    const Shape* s = readShape();
    if (!s) return status::kFail;
    v = float(s->frame.width() / kTwipsPerPoint);
    return 0;
}

HRESULT ShapeRef::get_Height(float& v) {
    const Shape* s = readShape();
    if (!s) return status::kFail;
    v = float(s->frame.height() / kTwipsPerPoint);
    return 0;
}

// Splits a new frame into a move and a resize. With the left going from 200 to 720 the offset is
// (520, 0), and a width change alone gives (0, 0). The op name is the fault to look up, so a test
// can make a single setter fail.
HRESULT ShapeRef::_setFrame(const char* op, const QRectF& f) {
    Shape* s = shape();
    if (!s || m_host->faults.shouldFail(QLatin1String(op))) return status::kFail;
    const QPointF d = f.topLeft() - s->frame.topLeft();
    const QSizeF size = f.size();
    // Children move with their group; a size change applies to the shape itself.
    m_host->moveShape(m_id, d);
    // Looked up anew, since s may no longer point at the shape after moveShape.
    if (Shape* moved = shape()) moved->frame.setSize(size);
    return 0;
}

// moveLeft shifts the rectangle and keeps its width; setLeft would hold the right edge in place
// and resize the shape instead.
HRESULT ShapeRef::put_Left(float v) {
    const Shape* s = readShape();
    if (!s) return status::kFail;
    QRectF f = s->frame;
    f.moveLeft(double(v) * kTwipsPerPoint);
    return _setFrame("put_Left", f);
}

HRESULT ShapeRef::put_Top(float v) {
    const Shape* s = readShape();
    if (!s) return status::kFail;
    QRectF f = s->frame;
    f.moveTop(double(v) * kTwipsPerPoint);
    return _setFrame("put_Top", f);
}

// The left edge stays where it is. With the proportion locked, a 2000 by 1000 frame given a width
// of 50 points becomes 1000 wide and 1000 * 1000 / 2000 = 500 high. A frame of zero width has no
// proportion to keep, and the check also avoids dividing by zero.
HRESULT ShapeRef::put_Width(float v) {
    const Shape* s = readShape();
    if (!s) return status::kFail;
    if (v < 0) return status::kInvalidArg;
    QRectF f = s->frame;
    f.setWidth(double(v) * kTwipsPerPoint);
    // A locked proportion carries the other side along.
    if (intProp(*s, "lockaspect") != 0 && s->frame.width() > 0)
        f.setHeight(s->frame.height() * f.width() / s->frame.width());
    return _setFrame("put_Width", f);
}

// Mirrors put_Width, with the width following the height when the proportion is locked.
HRESULT ShapeRef::put_Height(float v) {
    const Shape* s = readShape();
    if (!s) return status::kFail;
    if (v < 0) return status::kInvalidArg;
    QRectF f = s->frame;
    f.setHeight(double(v) * kTwipsPerPoint);
    if (intProp(*s, "lockaspect") != 0 && s->frame.height() > 0)
        f.setWidth(s->frame.width() * f.height() / s->frame.height());
    return _setFrame("put_Height", f);
}

// A relative move needs no new frame: the offset, already in the model's units, goes straight to
// moveShape.
HRESULT ShapeRef::_moveBy(const char* op, QPointF d) {
    if (!shape() || m_host->faults.shouldFail(QLatin1String(op))) return status::kFail;
    m_host->moveShape(m_id, d);
    return 0;
}

HRESULT ShapeRef::IncrementLeft(float dx) { return _moveBy("IncrementLeft", QPointF(double(dx) * kTwipsPerPoint, 0)); }

HRESULT ShapeRef::IncrementTop(float dy) { return _moveBy("IncrementTop", QPointF(0, double(dy) * kTwipsPerPoint)); }

HRESULT ShapeRef::get_Rotation(float& deg) {
    const Shape* s = readShape();
    if (!s) return status::kFail;
    deg = float(s->rot);
    return 0;
}

HRESULT ShapeRef::put_Rotation(float deg) {
    Shape* s = shape();
    if (!s || m_host->faults.shouldFail(QStringLiteral("put_Rotation"))) return status::kFail;
    // fmod keeps the sign of its argument, so a negative remainder is turned up by one full
    // circle: 450 becomes 90, and -90 becomes 270.
    double r = std::fmod(double(deg), 360.0);
    if (r < 0) r += 360.0;
    s->rot = r;
    return 0;
}

// Passes two fault checks, its own and the one in put_Rotation, so either name makes it fail. The
// sum is wrapped there as well: 350 plus 20 is stored as 10.
HRESULT ShapeRef::IncrementRotation(float deg) {
    const Shape* s = readShape();
    if (!s) return status::kFail;
    if (m_host->faults.shouldFail(QStringLiteral("IncrementRotation"))) return status::kFail;
    return put_Rotation(float(s->rot + double(deg)));
}

HRESULT ShapeRef::get_HorizontalFlip(oldapi::VuxTriState& v) {
    const Shape* s = readShape();
    if (!s) return status::kFail;
    v = tri(s->flipH);
    return 0;
}

HRESULT ShapeRef::get_VerticalFlip(oldapi::VuxTriState& v) {
    const Shape* s = readShape();
    if (!s) return status::kFail;
    v = tri(s->flipV);
    return 0;
}

// The model keeps the opposite, a `hidden` property; a shape without it is visible.
HRESULT ShapeRef::get_Visible(oldapi::VuxTriState& v) {
    const Shape* s = readShape();
    if (!s) return status::kFail;
    v = tri(intProp(*s, "hidden") == 0);
    return 0;
}

HRESULT ShapeRef::get_Connector(oldapi::VuxTriState& v) {
    const Shape* s = readShape();
    if (!s) return status::kFail;
    v = tri(s->type == shapetype::kConnector);
    return 0;
}

HRESULT ShapeRef::get_ConnectorFormat(oldapi::VuxConnectorFormat** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    const Shape* s = readShape();
    if (!s || s->type != shapetype::kConnector) return status::kFail;
    *out = new ConnectorFormat(this);
    return 0;
}

HRESULT ShapeRef::get_Child(oldapi::VuxTriState& v) {
    const Shape* s = readShape();
    if (!s) return status::kFail;
    v = tri(s->parent != 0);
    return 0;
}

// A shape at the top level is no error: it answers S_FALSE_ and a null group.
HRESULT ShapeRef::get_ParentGroup(oldapi::VuxShape** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    const Shape* s = readShape();
    if (!s) return status::kFail;
    if (s->parent == 0) return status::S_FALSE_;
    ShapeRef* g = m_host->shapeRef(s->parent);
    // The host holds its own reference to the group's object, so the caller needs one more to
    // release.
    g->AddRef();
    *out = g;
    return 0;
}

HRESULT ShapeRef::get_GroupItems(oldapi::VuxShapeRange** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    const Shape* s = readShape();
    if (!s || s->type != shapetype::kGroup) return status::kFail;
    *out = new ShapeRange(m_host, s->children);
    return 0;
}

// Counts siblings only, from 1, in the order of the model's vector. With shapes 5 at the top, 7
// inside 5 and 9 at the top, 9 answers 2 and 7 answers 1.
HRESULT ShapeRef::get_ZOrderPosition(int32_t& pos) {
    const Shape* s = readShape();
    if (!s) return status::kFail;
    int n = 0;
    for (const Shape& o : m_host->model.shapes) {
        if (o.parent != s->parent) continue;
        ++n;
        if (o.id == m_id) break;
    }
    pos = n;
    return 0;
}

// Works in three modes: toggle, add (kVuxFalse) and replace (the other values). The selection
// holds top-level shapes, and the sub-selection holds shapes inside a selected group, so a shape
// is put in one list or the other by whether it has a parent.
HRESULT ShapeRef::Select(oldapi::VuxTriState replace) {
    const Shape* s = readShape();
    if (!s || m_host->faults.shouldFail(QStringLiteral("Select"))) return status::kFail;
    Model& m = m_host->model;
    if (replace == oldapi::kVuxToggle) {
        // -3 toggles: a selected shape leaves the selection, another joins it.
        IdSelection& in = s->parent == 0 ? m.selection : m.subSelection;
        // Toggling off a shape inside a group leaves the group itself selected. Toggling off a
        // top-level shape clears the sub-selection too, which would otherwise outlive its group.
        if (in.removeAll(m_id) > 0) {
            if (s->parent == 0) m.subSelection.clear();
            return 0;
        }
        // The shape was not selected, so the toggle goes on as an add and keeps the rest of the
        // selection.
        replace = oldapi::kVuxFalse;
    }
    const bool add = replace == oldapi::kVuxFalse;
    if (s->parent == 0) {
        if (!add) m.selection.clear();
        if (!m.selection.contains(m_id)) m.selection.append(m_id);
        m.subSelection.clear();
        return 0;
    }
    // A shape inside a group: its outermost group is selected, the shape is the sub-selection.
    int top = s->parent;
    // Climbs until a group has no parent: for shape 12 in group 8 in group 3, top goes from 8 to 3
    // and stops. If a parent id is not in the model, the climb ends at that id.
    while (const Shape* g = m.find(top)) {
        if (g->parent == 0) break;
        top = g->parent;
    }
    // Adding a second shape from a group that is already selected keeps the first one
    // sub-selected. Adding from another group clears the sub-selection but keeps the selected
    // top-level shapes.
    if (!add || !m.selection.contains(top)) {
        if (!add) m.selection.clear();
        m.subSelection.clear();
    }
    if (!m.selection.contains(top)) m.selection.append(top);
    if (!m.subSelection.contains(m_id)) m.subSelection.append(m_id);
    return 0;
}

// Removes the shape from the model, not this object, which lives on by its references. Its later
// lookups find nothing and the getters fail.
HRESULT ShapeRef::Delete() {
    if (!shape() || m_host->faults.shouldFail(QStringLiteral("Delete"))) return status::kFail;
    m_host->model.remove(m_id);
    return 0;
}

namespace {

// The callout geometry numbers: 41-52 and 178-181.
struct Span { int first, last; };

constexpr Span kCalloutSpans[] = {{41, 52}, {178, 181}};

}  // namespace

// Both ends of a span count: 52 is a callout and 53 is not. objectModelType and get_Callout share
// this test, so a change to the spans affects both.
bool isCalloutGeometry(int type) {
    for (const Span& span : kCalloutSpans)
        if (type >= span.first && type <= span.last) return true;
    return false;
}

HRESULT ShapeRef::get_Callout(IUnknown** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    const Shape* s = readShape();
    if (!s || !isCalloutGeometry(s->type) || m_host->faults.shouldFail(QStringLiteral("get_Callout")))
        return status::kFail;
    *out = static_cast<IVuxCalloutFormat*>(new CalloutFormat(this));
    return 0;
}

// A shape that is gone gives kInvalidArg here, the same as a null name, where the other setters
// give kFail.
HRESULT ShapeRef::put_Name(const char16_t* name) {
    Shape* s = shape();
    if (!s || !name) return status::kInvalidArg;
    s->name = qstringFromBstr(name);
    return 0;
}

// Toggles rather than sets, so the same command twice restores the shape: 0 mirrors it
// horizontally, 1 vertically. Other commands change nothing.
HRESULT ShapeRef::Flip(int32_t command) {
    Shape* s = shape();
    if (!s || m_host->faults.shouldFail(QStringLiteral("Flip"))) return status::kFail;
    if (command == 0)
        s->flipH = !s->flipH;
    else if (command == 1)
        s->flipV = !s->flipV;
    else
        return status::kInvalidArg;
    return 0;
}

HRESULT ShapeRef::get_Fill(oldapi::VuxFillFormat** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (!present() || propInt("nofill") != 0) return status::kFail;
    // The kept format is handed out again while it says it is reusable. Otherwise only this
    // object's reference is dropped and a fresh one made, so a caller still holding the old format
    // does not share it with the next.
    if (!m_fill || !m_fill->reusable()) {
        if (m_fill) m_fill->Release();
        m_fill = new FillFormat(m_host, m_ownIds, false);
    }
    m_fill->AddRef();
    *out = m_fill;
    return 0;
}

// Counted stream: the name (interned), id and geometry number; main data: the
// frame and rotation as little-endian doubles.
HRESULT ShapeRef::Serialize(binary_rw::IBinWriter* writer, int32_t* out, int32_t) {
    if (!writer) return status::kPointer;
    const Shape* s = readShape();
    if (!s) return status::kFail;
    // Counted before the fault check, so an attempt made to fail counts too; a null writer or a
    // missing shape does not.
    ++m_host->incRecorder.serializations;
    if (m_host->faults.shouldFail(QStringLiteral("Serialize"))) return status::kFail;
    // The order of the writes is the format. A reader has to take the name, id, geometry number
    // and then the doubles in this same sequence.
    writer->internString(s->name);
    writer->writeUInt32(uint32_t(s->id));
    writer->writeUInt32(uint32_t(s->type));
    // Five doubles of 8 bytes each, 40 bytes a shape. The byte order is fixed so that the data
    // does not depend on the machine.
    for (const double v : {s->frame.x(), s->frame.y(), s->frame.width(), s->frame.height(), s->rot}) {
        uchar bytes[8];
        qToLittleEndian(v, bytes);
        writer->writeMainData(bytes, sizeof bytes);
    }
    if (out) *out = 0;
    return 0;
}

HRESULT ShapeRef::get_LockAspectRatio(oldapi::VuxTriState& v) {
    const Shape* s = readShape();
    if (!s) return status::kFail;
    v = intProp(*s, "lockaspect") != 0 ? oldapi::kVuxTrue : oldapi::kVuxFalse;
    return 0;
}

HRESULT ShapeRef::put_LockAspectRatio(oldapi::VuxTriState v) {
    Shape* s = shape();
    if (!s || m_host->faults.shouldFail(QStringLiteral("put_LockAspectRatio"))) return status::kFail;
    if (v != oldapi::kVuxTrue && v != oldapi::kVuxFalse) return status::kInvalidArg;
    // Unlocking removes the key instead of storing 0, so an unlocked shape carries no trace of the
    // lock; a missing key reads as 0 in get_LockAspectRatio and the size setters.
    if (v == oldapi::kVuxTrue)
        s->props.insert(QStringLiteral("lockaspect"), 1);
    else
        s->props.remove(QStringLiteral("lockaspect"));
    return 0;
}

HRESULT ShapeRef::get_Nodes(IUnknown** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    const Shape* s = readShape();
    // Needs vertices, whatever the geometry number is; get_VertexData asks for the same.
    if (!s || s->vertices.isEmpty() || m_host->faults.shouldFail(QStringLiteral("get_Nodes"))) return status::kFail;
    *out = new ShapeNodes(m_host, m_id);
    return 0;
}

HRESULT ShapeRef::get_PictureFormat(IUnknown** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    const Shape* s = readShape();
    if (!s) return status::kFail;
    *out = static_cast<oldapi::VuxPictureFormat*>(new PictureFormat(m_host, {m_id}, s->type == shapetype::kPicture));
    return 0;
}

HRESULT ShapeRef::get_ConnectionSiteCount(int32_t& count) {
    // Zeroed first so that a failed call leaves 0. A successful 0 means the geometry has no
    // connection sites.
    count = 0;
    const Shape* s = readShape();
    if (!s) return status::kFail;
    count = hasConnectionSites(s->type) ? kFrameConnectionSites : 0;
    return 0;
}

HRESULT ShapeRef::get_HasDiagramNode(oldapi::VuxTriState& v) {
    const Shape* s = readShape();
    if (!s) return status::kFail;
    // True for the diagram shape itself and for a shape that belongs to a diagram.
    v = tri(kindOf(*s) == QLatin1String("diagram") || diagramOf(m_host->model, m_id) != 0);
    return 0;
}

HRESULT ShapeRef::get_HasDiagram(oldapi::VuxTriState& v) {
    const Shape* s = readShape();
    if (!s) return status::kFail;
    v = tri(isDiagramShape(s));
    return 0;
}

HRESULT ShapeRef::get_Diagram(oldapi::VuxDiagram** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    const Shape* s = readShape();
    if (!isDiagramShape(s) || m_host->faults.shouldFail(QStringLiteral("get_Diagram"))) return status::kFail;
    *out = static_cast<oldapi::VuxDiagram*>(new DiagramObject(m_host, m_id));
    return 0;
}

HRESULT ShapeRef::get_DiagramNode(oldapi::_VuxDiagramNode** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (!readShape() || !diagramOf(m_host->model, m_id) || m_host->faults.shouldFail(QStringLiteral("get_DiagramNode")))
        return status::kFail;
    *out = new DiagramNode(m_host, m_id);
    return 0;
}

// The format painter's: one shape, a group as the group shape itself.
HRESULT ShapeRef::Apply() {
    Shape* s = shape();
    if (!s || !m_host->keys.hasPickedFormat || m_host->faults.shouldFail(QStringLiteral("ShapeApply")))
        return status::kFail;
    // First drops the shape's own format properties, so one the picked format lacks does not
    // linger; the other properties stay. erase returns the next iterator, so the loop advances
    // only when nothing is removed.
    for (auto it = s->props.begin(); it != s->props.end();)
        it = isFormatProp(it.key()) ? s->props.erase(it) : std::next(it);
    // Must follow the removal above, which would otherwise take these values out again.
    for (auto it = m_host->keys.pickedFormat.begin(); it != m_host->keys.pickedFormat.end(); ++it)
        s->props.insert(it.key(), it.value());
    m_host->log.add(QStringLiteral("format apply %1").arg(s->name));
    return 0;
}

HRESULT ShapeRef::get_Line(oldapi::VuxLineFormat** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (!present() || m_host->faults.shouldFail(QStringLiteral("get_Line"))) return status::kFail;
    // A count above 1 means a caller still holds the kept format, so the next caller gets a new
    // one. Once that caller releases it the count is back to 1, and the same object is handed out
    // again.
    if (!m_line || m_line->refCount() > 1) {
        if (m_line) m_line->Release();
        m_line = new LineFormat(m_host, m_ownIds);
    }
    // m_line keeps the reference from new, and this one is the caller's to release.
    m_line->AddRef();
    *out = m_line;
    return 0;
}

// The next insertion goes where this shape is, in points.
HRESULT ShapeRef::get_PlacementFirst(float& v) {
    const Shape* s = m_host->model.find(m_id);
    // A missing shape gives -1 as well as the failure code. Since -1 is also a possible left edge,
    // rely on the result and not on the value.
    v = s ? float(s->frame.left() / kUnitsPerPoint) : -1.0f;
    return s ? 0 : status::kFail;
}

HRESULT ShapeRef::get_PlacementSecond(float& v) {
    const Shape* s = m_host->model.find(m_id);
    v = s ? float(s->frame.top() / kUnitsPerPoint) : -1.0f;
    return s ? 0 : status::kFail;
}

HRESULT ShapeRef::get_Shadow(oldapi::VuxShadowFormat** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (!readShape() || m_host->faults.shouldFail(QStringLiteral("get_Shadow"))) return status::kFail;
    *out = new ShadowFormat(m_host, m_ownIds);
    return 0;
}

HRESULT ShapeRef::get_TextEffect(IUnknown** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    // The WordArt test takes a list of ids, so the shape is passed as a list of one.
    if (!readShape() || !allWordArt(m_host, {m_id}) || m_host->faults.shouldFail(QStringLiteral("get_TextEffect")))
        return status::kFail;
    *out = new TextEffectFormat(m_host, {m_id});
    return 0;
}

HRESULT ShapeRef::get_VertexData(IUnknown** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    const Shape* s = readShape();
    if (!s || s->vertices.isEmpty() || m_host->faults.shouldFail(QStringLiteral("vertexData")))
        return status::kFail;
    *out = new VertexData(m_host, m_id);
    return 0;
}

}  // namespace hostsim
