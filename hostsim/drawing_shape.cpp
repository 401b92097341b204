/*
 * Answers the drawing layer's questions about one shape by looking its record up through the
 * ShapeRef at each call, so no copy can go stale and an absent shape gives a neutral answer or an
 * error. Queries go through the read-only lookup, while the methods that change the record take
 * the writable one, and many of these ask a named fault first so that a failure leaves the record
 * untouched. Most traits are integer properties of the record, some with a default derived from
 * its type. Parents and children are reached through the host's ShapeRef for their id.
 */
#include "drawing_shape.h"
#include "smart_art_node_text_frame.h"

#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "callout_format.h"
#include "geometry_2d_impl.h"
#include "host.h"
#include "ole_control.h"
#include "picture_change.h"
#include "picture_fill.h"
#include "recording_painter.h"
#include "shape.h"
#include "shape_face.h"
#include "shape_geometry.h"
#include "shape_props.h"
#include "shape_ref.h"
#include "word_art_control.h"

namespace hostsim {

const Shape* DrawingShape::_shape() const { return m_ref->readShape(); }

// An absent shape is of no kind, so the queries built on this answer false for it.
bool DrawingShape::_kindIs(const char* kind) const {
    return m_ref->present() && m_ref->kind() == QLatin1String(kind);
}

int32_t DrawingShape::id() const { return m_ref->shapeId(); }

int32_t DrawingShape::shapeType() const {
    const Shape* s = _shape();
    return s ? s->type : 0;
}

// Null for a top-level shape as well as for an absent one; GetShapeContainer answers the root
// group for the former.
drawing::AbstractShape* DrawingShape::parent() const {
    const Shape* s = _shape();
    if (!s || s->parent == 0) return nullptr;
    return m_ref->host()->shapeRef(s->parent)->drawingShape();
}

drawing::GroupShape* DrawingShape::toGroupShape() {
    const Shape* s = _shape();
    // The same object serves as shape and as group; the record's type decides whether the group
    // side may be used.
    return (s && s->type == shapetype::kGroup) ? this : nullptr;
}

drawing::ShapeVisual* DrawingShape::getVisual(AbstractContext*) { return _shape() ? m_ref->visual() : nullptr; }

int32_t DrawingShape::getShapeKind() const {
    const Shape* s = _shape();
    constexpr int kSmartArtKind = 8;
    // The property overrides the derived kind; without it a SmartArt graphic answers 8 and other
    // shapes 0.
    return s ? intProp(*s, "shapekind", kindOf(*s) == QLatin1String("smartart") ? kSmartArtKind : 0) : 0;
}

bool DrawingShape::queryState(uint32_t state) const {
    const Shape* s = _shape();
    if (!s) return false;
    // A shape without the property counts as a format target and has no other state.
    const uint32_t flags = uint32_t(intProp(*s, "state", int(drawing::shapestate::kFormatTarget)));
    // One shared bit is enough: flags 2 asked for 6 answers true, asked for 4 false.
    return (flags & state) != 0;
}

bool DrawingShape::hasChart() const { return _kindIs("chart"); }

bool DrawingShape::isChartShape() const { return _kindIs("chart"); }

bool DrawingShape::hasSmartArt() const { return _kindIs("smartart"); }

drawing::smartart::SmartArt* DrawingShape::getSmartArt() {
    Host* host = m_ref ? m_ref->host() : nullptr;
    return host && hasSmartArt() ? host->smartArts.graphicOf(m_ref->shapeId()) : nullptr;
}

bool DrawingShape::IsCommentShape() const { return _kindIs("comment"); }

bool DrawingShape::isDiagramElement() const { return _kindIs("diagram"); }

bool DrawingShape::hasLockedCanvas() const { return _kindIs("lockedcanvas"); }

bool DrawingShape::isWebExtHostShape() const { return _kindIs("webext"); }

bool DrawingShape::isXQFlagShape() const {
    return m_ref->present() && m_ref->propInt("marked") != 0;
}

// One set bit of the lock mask suffices, whichever lock it stands for.
bool DrawingShape::isLocked() const { return locks() != 0; }

uint32_t DrawingShape::locks() const {
    return m_ref->present() ? uint32_t(m_ref->propInt("lock")) : 0;
}

bool DrawingShape::isConnector() const {
    const Shape* s = _shape();
    return s && s->type == shapetype::kConnector;
}

bool DrawingShape::hasStartConnection() const {
    const Shape* s = _shape();
    // The connector may still name a shape that has left the model; the lookup makes such an end
    // count as unconnected.
    return s && s->beginShape != 0 && m_ref->host()->model.read(s->beginShape);
}

bool DrawingShape::hasEndConnection() const {
    const Shape* s = _shape();
    return s && s->endShape != 0 && m_ref->host()->model.read(s->endShape);
}

int32_t DrawingShape::childCount() const {
    const Shape* s = _shape();
    return s ? s->children.size() : 0;
}

drawing::AbstractShape* DrawingShape::childAt(int32_t index) const {
    const Shape* s = _shape();
    // Indices start at 0, so with three children 2 is the last and 3 gives null.
    if (!s || index < 0 || index >= s->children.size()) return nullptr;
    return m_ref->host()->shapeRef(s->children[index])->drawingShape();
}

// Searches depth first and stops at the first hit. A nested group's hasSmartArtChildShape comes
// back here for a DrawingShape, which carries the search down through all levels; an empty group
// answers false.
bool groupHoldsSmartArt(const drawing::GroupShape& group) {
    for (int32_t i = 0; i < group.childCount(); ++i) {
        drawing::AbstractShape* c = group.childAt(i);
        if (c->hasSmartArt()) return true;
        if (drawing::GroupShape* g = c->toGroupShape())
            if (g->hasSmartArtChildShape()) return true;
    }
    return false;
}

bool DrawingShape::hasSmartArtChildShape() const { return groupHoldsSmartArt(*this); }

bool DrawingShape::hasTable() const { return _kindIs("table"); }

bool DrawingShape::canMirror() const {
    // The property is a veto, so the test is inverted: nomirror=1 answers false, and an absent
    // shape cannot be mirrored either.
    return m_ref->present() && m_ref->propInt("nomirror") == 0;
}

bool DrawingShape::isCallout() const {
    const Shape* s = _shape();
    return s && isCalloutGeometry(s->type);
}

bool DrawingShape::isSmartArtPartResizable() const {
    return m_ref->present() && m_ref->propInt("noresize") == 0;
}

HRESULT DrawingShape::getResizeHook(IZShapeResizeHook** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    Host* host = m_ref->host();
    if (!host || !_shape()) return status::kFail;
    const auto it = host->resize.hooks.find(m_ref->shapeId());
    // Having no hook is not an error: S_FALSE passes a FAILED test, so callers must check the
    // pointer before using it.
    if (it == host->resize.hooks.end() || !it->second) return status::S_FALSE_;
    // The reference is for the caller; the host's map keeps its own pointer to the hook.
    it->second->AddRef();
    *out = it->second;
    return 0;
}

void DrawingShape::setFlipH(bool on) {
    // Sets the state and does not toggle it, so repeating a call changes nothing; an absent shape
    // is passed over silently.
    if (Shape* s = m_ref->shape()) s->flipH = on;
}

void DrawingShape::setFlipV(bool on) {
    if (Shape* s = m_ref->shape()) s->flipV = on;
}

int32_t DrawingShape::hostObjectKind() const {
    const Shape* s = _shape();
    return s ? intProp(*s, "hostkind") : 0;
}

bool DrawingShape::hostObjectDirection() const {
    return m_ref->present() && m_ref->propInt("hostdir") != 0;
}

// A connector's route is its frame's diagonal; what it had drawn besides goes.
void DrawingShape::resetPath() {
    if (Shape* s = m_ref->shape()) s->props.remove(QStringLiteral("points"));
}

bool DrawingShape::skipConnectorPreview() const {
    const Shape* s = _shape();
    return s && s->props.value(QStringLiteral("skippreview")).toInt() != 0;
}

drawing::GroupShape* DrawingShape::GetShapeContainer() const {
    const Shape* s = _shape();
    if (!s) return nullptr;
    Host* host = m_ref->host();
    // A top-level shape is held by the host's root group, which has no record in the model and so
    // cannot be found by id.
    if (s->parent == 0) return &host->rootGroup;
    return host->shapeRef(s->parent)->drawingShape();
}

bool DrawingShape::hasOwnRightPress() const {
    return m_ref->present() && m_ref->propInt("rightpress") != 0;
}

HRESULT DrawingShape::queryExtension() const {
    const Shape* s = _shape();
    return (s && s->props.value(QStringLiteral("ext")).toInt() != 0) ? 0 : status::kNoInterface;
}

namespace {

// A point is 12700 EMU, so a layer unit is a twentieth of a point: 12700 / 635 = 20.
constexpr double kEmuPerLayerUnit = 635.0;

// Unlike _kindIs this also accepts a null reference and answers false for it.
bool propOf(ShapeRef* ref, const char* key) {
    const Shape* s = ref ? ref->readShape() : nullptr;
    return s && intProp(*s, key) != 0;
}

constexpr int32_t kRectGeometry = 1;

constexpr int32_t kWordArtType = 15;

}  // namespace

bool DrawingShape::locksApply() const {
    // The default of 1 makes locks apply unless the shape has lockapply=0; an absent shape still
    // answers false.
    return m_ref->present() && m_ref->propInt("lockapply", 1) != 0;
}

bool DrawingShape::testQ() const {
    return m_ref->present() && m_ref->propInt("testq") != 0;
}

bool DrawingShape::testR() const {
    return m_ref->present() && m_ref->propInt("testr") != 0;
}

bool DrawingShape::testS() const {
    return m_ref->present() && m_ref->propInt("tests") != 0;
}

bool DrawingShape::refusesConnectorEnds() const {
    return m_ref->present() && m_ref->propInt("noconnect") != 0;
}

bool DrawingShape::isConnectorExcluded() const {
    return m_ref->present() && m_ref->propInt("connectexcluded") != 0;
}

bool DrawingShape::testU() const {
    return m_ref->present() && m_ref->propInt("testu") != 0;
}

bool DrawingShape::testV() const {
    return m_ref->present() && m_ref->propInt("testv") != 0;
}

void DrawingShape::setEquidistantMoving(bool on) {
    Host* host = m_ref->host();
    const Shape* s = _shape();
    if (!host || !s) return;
    if (on)
        host->equidistantMoving.insert(s->id);
    else
        host->equidistantMoving.remove(s->id);
    // Logged on each call, even when the shape was already in the wanted state.
    host->log.add(QStringLiteral("equidistant-moving %1 %2").arg(s->name).arg(on ? 1 : 0));
}

bool DrawingShape::isAutoVertex() const {
    return m_ref->present() && m_ref->propInt("autovertex") != 0;
}

drawing::Geometry2D* DrawingShape::geometry2D() {
    const Shape* s = _shape();
    // The geometry object is a member, so the pointer lasts as long as this shape object; null
    // means there are no vertices to edit.
    return s && !s->vertices.isEmpty() ? &m_geometry : nullptr;
}

QVector<int> DrawingShape::_connectorsOn() const {
    QVector<int> ids;
    const Shape* s = _shape();
    Host* host = m_ref->host();
    if (!s || !host) return ids;
    // The model's order gives the connection index its meaning, so an index holds only until
    // connectors are added, removed or reattached. A connector with both ends on this shape is
    // listed once.
    for (const Shape& c : host->model.shapes)
        if (c.type == shapetype::kConnector && (c.beginShape == s->id || c.endShape == s->id)) ids.append(c.id);
    return ids;
}

int32_t DrawingShape::connectionCount() const {
    Host* host = m_ref->host();
    // A negative count marks the failure, since 0 is a valid answer for a shape without
    // connectors.
    if (!host || host->faults.shouldFail(QStringLiteral("connectionList"))) return -1;
    return int32_t(_connectorsOn().size());
}

HRESULT DrawingShape::getConnection(int32_t index, drawing::ConnectionEntry& out) const {
    const QVector<int> ids = _connectorsOn();
    if (index < 0 || index >= ids.size()) return status::kInvalidArg;
    const Shape* c = m_ref->host()->model.read(ids[index]);
    if (!c) return status::kFail;
    out.firstShape = c->beginShape;
    out.secondShape = c->endShape;
    // A free end reports site -1 whatever the record holds: begin on shape 5 at site 2 with a free
    // end gives shapes 5 and 0, sites 2 and -1.
    out.firstSite = c->beginShape ? c->beginSite : -1;
    out.secondSite = c->endShape ? c->endSite : -1;
    return 0;
}

HRESULT DrawingShape::setConnection(int32_t index, const drawing::ConnectionEntry& entry) {
    const QVector<int> ids = _connectorsOn();
    if (index < 0 || index >= ids.size()) return status::kInvalidArg;
    Shape* c = m_ref->host()->model.find(ids[index]);
    if (!c) return status::kFail;
    // The entry's shape ids are ignored, so this can move an end to another site but not to
    // another shape. A free end is skipped, which keeps the -1 that getConnection reports for it
    // out of the record.
    if (c->beginShape) c->beginSite = entry.firstSite;
    if (c->endShape) c->endSite = entry.secondSite;
    return 0;
}

HRESULT DrawingShape::setPositionEmu(double x, double y) {
    Shape* s = m_ref->shape();
    if (!s) return status::kFail;
    if (m_ref->host()->faults.shouldFail(QStringLiteral("setInkFrame"))) return status::kFail;
    // Moves the frame and keeps its size: x = 12700, y = 25400 puts the corner at (20, 40).
    s->frame.moveTopLeft(QPointF(x / kEmuPerLayerUnit, y / kEmuPerLayerUnit));
    return 0;
}

HRESULT DrawingShape::setSizeEmu(double width, double height) {
    Shape* s = m_ref->shape();
    // The comparisons are written negated so that a NaN is refused along with negative sizes; zero
    // is allowed, as a flat frame is valid.
    if (!s || !(width >= 0) || !(height >= 0)) return status::kInvalidArg;
    // The same fault name as in setPositionEmu, so a test can fail either half of a frame change.
    if (m_ref->host()->faults.shouldFail(QStringLiteral("setInkFrame"))) return status::kFail;
    s->frame.setSize(QSizeF(width / kEmuPerLayerUnit, height / kEmuPerLayerUnit));
    return 0;
}

HRESULT DrawingShape::setInk(const drawing::ink::Ink& ink) {
    Shape* s = m_ref->shape();
    if (!s || !_kindIs("ink")) return status::kFail;
    if (m_ref->host()->faults.shouldFail(QStringLiteral("setInk"))) return status::kFail;
    s->ink = ink;
    return 0;
}

HRESULT DrawingShape::ink(drawing::ink::Ink& out) const {
    const Shape* s = _shape();
    if (!s || !_kindIs("ink")) return status::kFail;
    out = s->ink;
    return 0;
}

HRESULT DrawingShape::removeInk() {
    Shape* s = m_ref->shape();
    if (!s || !_kindIs("ink")) return status::kFail;
    if (m_ref->host()->faults.shouldFail(QStringLiteral("removeInk"))) return status::kFail;
    // Empties the drawing but leaves the shape, which is still of kind ink and can be given new
    // strokes.
    s->ink = drawing::ink::Ink();
    return 0;
}

bool DrawingShape::hasDgmElement() const { return propOf(m_ref, "dgm"); }

bool DrawingShape::blocksActivation() const { return propOf(m_ref, "noactivate"); }

HRESULT DrawingShape::getOleControl(IUnknown** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    const Shape* s = m_ref ? m_ref->readShape() : nullptr;
    if (!s || intProp(*s, "control") == 0) return status::kNoInterface;
    *out = static_cast<IZOleControlCodeView*>(new OleControl(m_ref->host(), s->id));
    return 0;
}

HRESULT DrawingShape::setDescription(const QString& text) {
    Shape* s = m_ref->shape();
    if (!s) return status::kFail;
    if (m_ref->host()->faults.shouldFail(QStringLiteral("setDescription"))) return status::kFail;
    s->props.insert(QStringLiteral("description"), text);
    return 0;
}

int32_t DrawingShape::containerKind() const {
    const Shape* s = m_ref->readShape();
    return s ? intProp(*s, "containerkind") : 0;
}

bool DrawingShape::isGeometryHidden() const {
    const Shape* s = m_ref->readShape();
    return s && intProp(*s, "geometryhidden") != 0;
}

bool DrawingShape::isPicture() const {
    const Shape* s = _shape();
    // The property wins in both directions: picture=0 hides a picture shape, picture=1 makes
    // another type answer as one. mutablePicture follows this answer, whereas setGeometryType
    // looks at the type itself.
    return s && intProp(*s, "picture", s->type == shapetype::kPicture) != 0;
}

bool DrawingShape::isSpecialObject(int32_t query) const {
    const Shape* s = _shape();
    // The query is a bit mask: special=6 answers true to 2 and false to 1, and a query of 0 is
    // false for every shape.
    return s && (intProp(*s, "special") & query) != 0;
}

drawing::Fill* DrawingShape::mutablePicture() { return isPicture() ? &m_picture : nullptr; }

int32_t DrawingShape::geometryType() const {
    const Shape* s = _shape();
    // Negative because a group has no outline of its own; an absent shape answers the same.
    if (!s || s->type == shapetype::kGroup) return -1;
    // A picture's type says only that it is a picture, so its outline is kept in a property, a
    // rectangle until setGeometryType changes it. For the remaining shapes the type is the
    // outline.
    if (s->type == shapetype::kPicture) return intProp(*s, "geometry", kRectGeometry);
    return s->type;
}

HRESULT DrawingShape::setGeometryType(int32_t type) {
    Shape* s = m_ref->shape();
    if (!s || s->type != shapetype::kPicture) return status::kFail;
    if (m_ref->host()->faults.shouldFail(QStringLiteral("setGeometryType"))) return status::kFail;
    s->props.insert(QStringLiteral("geometry"), type);
    return 0;
}

void DrawingShape::notifyChange(uint32_t code, int64_t arg) {
    const Shape* s = _shape();
    // The change is only recorded, with the code in hexadecimal: code 26 is logged as 0x1a. An
    // absent shape is logged under a dash.
    m_ref->host()->log.add(QStringLiteral("shape-change %1 0x%2 %3")
                               .arg(s ? s->name : QStringLiteral("-"))
                               .arg(code, 0, 16)
                               .arg(arg));
}

// The first argument names the fault and the log line, the second selects the properties: Fill and
// fill give the fault removeFill and the entry "remove fill" with the shape's name. Having nothing
// to remove is still a success.
HRESULT DrawingShape::_remove(const char* what, const char* prefix) {
    Shape* s = m_ref->shape();
    Host* host = m_ref->host();
    const QString op = QStringLiteral("remove%1").arg(QLatin1String(what));
    if (!s || host->faults.shouldFail(op)) return status::kFail;
    // A property of the part is the prefix and a capital: fillType, lineWeight, ...
    const QString lead = QLatin1String(prefix);
    // keys returns a separate list, so removing inside the loop does not disturb it. The size test
    // comes first to keep at in range; with the prefix line, lineWeight goes while line itself and
    // a key like linear stay.
    for (const QString& key : s->props.keys())
        if (key.size() > lead.size() && key.startsWith(lead) && key.at(lead.size()).isUpper()) s->props.remove(key);
    host->log.add(QStringLiteral("remove %1 %2").arg(QString::fromLatin1(what).toLower(), s->name));
    return 0;
}

HRESULT DrawingShape::removeFill() { return _remove("Fill", "fill"); }

HRESULT DrawingShape::removeOutline() { return _remove("Outline", "line"); }

HRESULT DrawingShape::removeEffects() { return _remove("Effects", "effect"); }

HRESULT DrawingShape::removeShape3D() { return _remove("Shape3D", "shape3d"); }

HRESULT DrawingShape::removeScene3D() { return _remove("Scene3D", "scene3d"); }

bool DrawingShape::isInk() const { return _kindIs("ink"); }

bool DrawingShape::hasSvg() const {
    return m_ref->present() && m_ref->propInt("svg") != 0;
}

bool DrawingShape::isCustomGeometry() const {
    const Shape* s = _shape();
    // Freeforms count as custom geometry by default; the property can claim or deny it for any
    // type.
    return s && intProp(*s, "customgeom", s->type == shapetype::kFreeform) != 0;
}

bool DrawingShape::testP() const {
    return m_ref->present() && m_ref->propInt("testp", 1) != 0;
}

bool DrawingShape::childShapeTest() const {
    return m_ref->present() && m_ref->propInt("childtest") != 0;
}

HRESULT DrawingShape::getZShape(IZShape** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    // The shape is checked before the fault, so a missing shape fails without consulting it.
    if (!_shape() || m_ref->host()->faults.shouldFail(QStringLiteral("getZShape"))) return status::kFail;
    *out = new ShapeFace(m_ref);
    return 0;
}

bool DrawingShape::canRotate() const {
    return m_ref->present() && m_ref->propInt("rotatelock") == 0;
}

HRESULT DrawingShape::addTextFrame() {
    Shape* s = m_ref->shape();
    if (!s || m_ref->host()->faults.shouldFail(QStringLiteral("addTextFrame"))) return status::kFail;
    // From here on canHoldText and getTextFrame both answer for the shape; a second call writes
    // the same value and logs again.
    s->props.insert(QStringLiteral("textframe"), 1);
    m_ref->host()->log.add(QStringLiteral("text-frame added %1").arg(s->name));
    return 0;
}

bool DrawingShape::canHoldText() const {
    const Shape* s = _shape();
    // Being able to hold text is wider than having a frame: with holdtext=1 alone this is true,
    // while getTextFrame stays null unless the shape is a SmartArt node.
    return s && (intProp(*s, "holdtext") != 0 || intProp(*s, "textframe") != 0);
}

drawing::TextFrame* DrawingShape::getTextFrame() {
    // A SmartArt node's story is its text frame.
    const bool has = m_ref->present() && (m_ref->propInt("textframe") != 0 ||
                                          isSmartArtNodeShape(m_ref->host(), m_ref->shapeId()));
    return has ? &m_textFrame : nullptr;
}

drawing::WordArtControl* DrawingShape::getWordArtControl() {
    int32_t type = 0;
    // The type compared is the one get_Type reports, not the record's own field, and it is read
    // only after the call has succeeded.
    if (!_shape() || FAILED(m_ref->get_Type(type)) || type != kWordArtType) return nullptr;
    return &m_wordArt;
}

}  // namespace hostsim
