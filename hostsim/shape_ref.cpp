// The stand-in's shape objects: the object-model shape and its extension
// (ShapeRef), the drawing shape and visual behind it, and connector formats.
#include <QtMath>

#include "hostsim.h"

namespace hostsim {

namespace {

constexpr double kTwipsPerPoint = 20.0;

QString kindOf(const Shape& s) { return s.props.value(QStringLiteral("kind")).toString(); }

int intProp(const Shape& s, const char* key, int def = 0) {
    if (s.props.isEmpty()) return def;  // most shapes: no key to make
    const QVariant v = s.props.value(QLatin1String(key));
    return v.isValid() ? v.toInt() : def;
}

// Object-model types: a stand-in kind first, then the geometry number.
struct KindType { const char* kind; int32_t type; };
constexpr KindType kKindTypes[] = {
    {"chart", oldapi::shapetype::kChart},
    {"ole", oldapi::shapetype::kEmbeddedOle},
    {"canvas", oldapi::shapetype::kCanvas},
    {"lockedcanvas", oldapi::shapetype::kCanvas},
};
struct GeometryType { int geometry; int32_t type; };
constexpr GeometryType kGeometryTypes[] = {
    {shapetype::kGroup, oldapi::shapetype::kGroup},
    {shapetype::kLine, oldapi::shapetype::kLine},
    {shapetype::kPicture, oldapi::shapetype::kPicture},
    {shapetype::kTextbox, oldapi::shapetype::kTextBox},
    {shapetype::kFreeform, oldapi::shapetype::kFreeform},
};

int32_t objectModelType(const Shape& s) {
    const QVariant explicitType = s.props.value(QStringLiteral("omtype"));
    if (explicitType.isValid()) return explicitType.toInt();
    if (isCalloutGeometry(s.type)) return oldapi::shapetype::kCallout;
    const QString kind = kindOf(s);
    for (const KindType& k : kKindTypes)
        if (kind == QLatin1String(k.kind)) return k.type;
    for (const GeometryType& g : kGeometryTypes)
        if (s.type == g.geometry) return g.type;
    return oldapi::shapetype::kAutoShape;
}

oldapi::VuxTriState tri(bool b) { return b ? oldapi::kVuxTrue : oldapi::kVuxFalse; }

}  // namespace

// ---- ShapeRef: IUnknown ------------------------------------------------------------

ShapeRef::ShapeRef(Host* host, int shapeId) : m_host(host), m_id(shapeId) {}

HRESULT ShapeRef::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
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
    else
        return status::kNoInterface;
    AddRef();
    return 0;
}

uint32_t ShapeRef::AddRef() { return uint32_t(++m_ref); }

uint32_t ShapeRef::Release() {
    const int32_t n = --m_ref;
    if (n == 0) delete this;
    return uint32_t(n);
}

Shape* ShapeRef::shape() const { return m_host ? m_host->model.find(m_id) : nullptr; }

// ---- ShapeRef: object-model shape ------------------------------------------------------

HRESULT ShapeRef::get_ID(int32_t& id) {
    if (!shape()) return status::kFail;
    id = m_id;
    return 0;
}

HRESULT ShapeRef::get_Name(QString& name) {
    const Shape* s = shape();
    if (!s) return status::kFail;
    name = s->name;
    return 0;
}

HRESULT ShapeRef::get_Type(int32_t& type) {
    const Shape* s = shape();
    if (!s) return status::kFail;
    type = objectModelType(*s);
    return 0;
}

HRESULT ShapeRef::get_AutoShapeType(int32_t& type) {
    const Shape* s = shape();
    if (!s) return status::kFail;
    type = s->type;
    return 0;
}

HRESULT ShapeRef::get_Left(float& v) {
    const Shape* s = shape();
    if (!s) return status::kFail;
    v = float(s->frame.left() / kTwipsPerPoint);
    return 0;
}

HRESULT ShapeRef::get_Top(float& v) {
    const Shape* s = shape();
    if (!s) return status::kFail;
    v = float(s->frame.top() / kTwipsPerPoint);
    return 0;
}

HRESULT ShapeRef::get_Width(float& v) {
    const Shape* s = shape();
    if (!s) return status::kFail;
    v = float(s->frame.width() / kTwipsPerPoint);
    return 0;
}

HRESULT ShapeRef::get_Height(float& v) {
    const Shape* s = shape();
    if (!s) return status::kFail;
    v = float(s->frame.height() / kTwipsPerPoint);
    return 0;
}

HRESULT ShapeRef::_setFrame(const char* op, const QRectF& f) {
    Shape* s = shape();
    if (!s || m_host->faults.shouldFail(QLatin1String(op))) return status::kFail;
    const QPointF d = f.topLeft() - s->frame.topLeft();
    const QSizeF size = f.size();
    // Children move with their group; a size change applies to the shape itself.
    m_host->moveShape(m_id, d);
    if (Shape* moved = shape()) moved->frame.setSize(size);
    return 0;
}

HRESULT ShapeRef::put_Left(float v) {
    const Shape* s = shape();
    if (!s) return status::kFail;
    QRectF f = s->frame;
    f.moveLeft(double(v) * kTwipsPerPoint);
    return _setFrame("put_Left", f);
}

HRESULT ShapeRef::put_Top(float v) {
    const Shape* s = shape();
    if (!s) return status::kFail;
    QRectF f = s->frame;
    f.moveTop(double(v) * kTwipsPerPoint);
    return _setFrame("put_Top", f);
}

HRESULT ShapeRef::put_Width(float v) {
    const Shape* s = shape();
    if (!s) return status::kFail;
    if (v < 0) return status::kInvalidArg;
    QRectF f = s->frame;
    f.setWidth(double(v) * kTwipsPerPoint);
    return _setFrame("put_Width", f);
}

HRESULT ShapeRef::put_Height(float v) {
    const Shape* s = shape();
    if (!s) return status::kFail;
    if (v < 0) return status::kInvalidArg;
    QRectF f = s->frame;
    f.setHeight(double(v) * kTwipsPerPoint);
    return _setFrame("put_Height", f);
}

HRESULT ShapeRef::_moveBy(const char* op, QPointF d) {
    if (!shape() || m_host->faults.shouldFail(QLatin1String(op))) return status::kFail;
    m_host->moveShape(m_id, d);
    return 0;
}

HRESULT ShapeRef::IncrementLeft(float dx) { return _moveBy("IncrementLeft", QPointF(double(dx) * kTwipsPerPoint, 0)); }

HRESULT ShapeRef::IncrementTop(float dy) { return _moveBy("IncrementTop", QPointF(0, double(dy) * kTwipsPerPoint)); }

HRESULT ShapeRef::get_Rotation(float& deg) {
    const Shape* s = shape();
    if (!s) return status::kFail;
    deg = float(s->rot);
    return 0;
}

HRESULT ShapeRef::put_Rotation(float deg) {
    Shape* s = shape();
    if (!s || m_host->faults.shouldFail(QStringLiteral("put_Rotation"))) return status::kFail;
    double r = std::fmod(double(deg), 360.0);
    if (r < 0) r += 360.0;
    s->rot = r;
    return 0;
}

HRESULT ShapeRef::IncrementRotation(float deg) {
    const Shape* s = shape();
    if (!s) return status::kFail;
    if (m_host->faults.shouldFail(QStringLiteral("IncrementRotation"))) return status::kFail;
    return put_Rotation(float(s->rot + double(deg)));
}

HRESULT ShapeRef::get_HorizontalFlip(oldapi::VuxTriState& v) {
    const Shape* s = shape();
    if (!s) return status::kFail;
    v = tri(s->flipH);
    return 0;
}

HRESULT ShapeRef::get_VerticalFlip(oldapi::VuxTriState& v) {
    const Shape* s = shape();
    if (!s) return status::kFail;
    v = tri(s->flipV);
    return 0;
}

HRESULT ShapeRef::get_Visible(oldapi::VuxTriState& v) {
    const Shape* s = shape();
    if (!s) return status::kFail;
    v = tri(intProp(*s, "hidden") == 0);
    return 0;
}

HRESULT ShapeRef::get_Connector(oldapi::VuxTriState& v) {
    const Shape* s = shape();
    if (!s) return status::kFail;
    v = tri(s->type == shapetype::kConnector);
    return 0;
}

HRESULT ShapeRef::get_ConnectorFormat(oldapi::VuxConnectorFormat** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    const Shape* s = shape();
    if (!s || s->type != shapetype::kConnector) return status::kFail;
    *out = new ConnectorFormat(this);
    return 0;
}

HRESULT ShapeRef::get_HasDiagramNode(oldapi::VuxTriState& v) {
    const Shape* s = shape();
    if (!s) return status::kFail;
    v = tri(kindOf(*s) == QLatin1String("diagram"));
    return 0;
}

HRESULT ShapeRef::get_Child(oldapi::VuxTriState& v) {
    const Shape* s = shape();
    if (!s) return status::kFail;
    v = tri(s->parent != 0);
    return 0;
}

HRESULT ShapeRef::get_ParentGroup(oldapi::VuxShape** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    const Shape* s = shape();
    if (!s) return status::kFail;
    if (s->parent == 0) return status::S_FALSE_;
    ShapeRef* g = m_host->shapeRef(s->parent);
    g->AddRef();
    *out = g;
    return 0;
}

HRESULT ShapeRef::get_GroupItems(oldapi::VuxShapeRange** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    const Shape* s = shape();
    if (!s || s->type != shapetype::kGroup) return status::kFail;
    *out = new ShapeRange(m_host, s->children);
    return 0;
}

HRESULT ShapeRef::get_ZOrderPosition(int32_t& pos) {
    const Shape* s = shape();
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

HRESULT ShapeRef::Select(oldapi::VuxTriState replace) {
    const Shape* s = shape();
    if (!s || m_host->faults.shouldFail(QStringLiteral("Select"))) return status::kFail;
    Model& m = m_host->model;
    const bool add = replace == oldapi::kVuxFalse;
    if (s->parent == 0) {
        if (!add) m.selection.clear();
        if (!m.selection.contains(m_id)) m.selection.append(m_id);
        m.subSelection.clear();
        return 0;
    }
    // A shape inside a group: its outermost group is selected, the shape is the sub-selection.
    int top = s->parent;
    while (const Shape* g = m.find(top)) {
        if (g->parent == 0) break;
        top = g->parent;
    }
    if (!add || !m.selection.contains(top)) {
        if (!add) m.selection.clear();
        m.subSelection.clear();
    }
    if (!m.selection.contains(top)) m.selection.append(top);
    if (!m.subSelection.contains(m_id)) m.subSelection.append(m_id);
    return 0;
}

HRESULT ShapeRef::Delete() {
    if (!shape() || m_host->faults.shouldFail(QStringLiteral("Delete"))) return status::kFail;
    m_host->model.remove(m_id);
    return 0;
}

// ---- ShapeEx and DrawingObject ------------------------------------------------------

HRESULT ShapeEx::QueryInterface(const GUID& iid, void** out) { return m_owner->QueryInterface(iid, out); }
uint32_t ShapeEx::AddRef() { return m_owner->AddRef(); }
uint32_t ShapeEx::Release() { return m_owner->Release(); }

HRESULT DrawingObject::QueryInterface(const GUID& iid, void** out) { return m_owner->QueryInterface(iid, out); }
uint32_t DrawingObject::AddRef() { return m_owner->AddRef(); }
uint32_t DrawingObject::Release() { return m_owner->Release(); }
drawing::AbstractShape* DrawingObject::getAbstractShape() { return m_owner->drawingShape(); }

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

// ---- DrawingShape ----------------------------------------------------------------------

const Shape* DrawingShape::_shape() const { return m_ref->shape(); }

bool DrawingShape::_kindIs(const char* kind) const {
    const Shape* s = _shape();
    return s && kindOf(*s) == QLatin1String(kind);
}

int32_t DrawingShape::id() const { return m_ref->shapeId(); }

int32_t DrawingShape::shapeType() const {
    const Shape* s = _shape();
    return s ? s->type : 0;
}

drawing::AbstractShape* DrawingShape::parent() const {
    const Shape* s = _shape();
    if (!s || s->parent == 0) return nullptr;
    return m_ref->host()->shapeRef(s->parent)->drawingShape();
}

drawing::GroupShape* DrawingShape::toGroupShape() {
    const Shape* s = _shape();
    return (s && s->type == shapetype::kGroup) ? this : nullptr;
}

drawing::ShapeVisual* DrawingShape::getVisual(AbstractContext*) { return _shape() ? m_ref->visual() : nullptr; }

int32_t DrawingShape::getShapeKind() const {
    const Shape* s = _shape();
    return s ? intProp(*s, "shapekind") : 0;
}

bool DrawingShape::queryState(uint32_t state) const {
    const Shape* s = _shape();
    if (!s) return false;
    const uint32_t flags = uint32_t(intProp(*s, "state", int(drawing::shapestate::kFormatTarget)));
    return (flags & state) != 0;
}

bool DrawingShape::hasChart() const { return _kindIs("chart"); }
bool DrawingShape::isChartShape() const { return _kindIs("chart"); }
bool DrawingShape::hasSmartArt() const { return _kindIs("smartart"); }
bool DrawingShape::IsCommentShape() const { return _kindIs("comment"); }
bool DrawingShape::isDiagramElement() const { return _kindIs("diagram"); }
bool DrawingShape::hasLockedCanvas() const { return _kindIs("lockedcanvas"); }
bool DrawingShape::isWebExtHostShape() const { return _kindIs("webext"); }

bool DrawingShape::isXQFlagShape() const {
    const Shape* s = _shape();
    return s && intProp(*s, "marked") != 0;
}

bool DrawingShape::isLocked() const { return locks() != 0; }

uint32_t DrawingShape::locks() const {
    const Shape* s = _shape();
    return s ? uint32_t(intProp(*s, "lock")) : 0;
}

bool DrawingShape::isConnector() const {
    const Shape* s = _shape();
    return s && s->type == shapetype::kConnector;
}

bool DrawingShape::hasStartConnection() const {
    const Shape* s = _shape();
    return s && s->beginShape != 0 && m_ref->host()->model.find(s->beginShape);
}

bool DrawingShape::hasEndConnection() const {
    const Shape* s = _shape();
    return s && s->endShape != 0 && m_ref->host()->model.find(s->endShape);
}

int32_t DrawingShape::childCount() const {
    const Shape* s = _shape();
    return s ? s->children.size() : 0;
}

drawing::AbstractShape* DrawingShape::childAt(int32_t index) const {
    const Shape* s = _shape();
    if (!s || index < 0 || index >= s->children.size()) return nullptr;
    return m_ref->host()->shapeRef(s->children[index])->drawingShape();
}

bool DrawingShape::hasSmartArtChildShape() const {
    for (int32_t i = 0; i < childCount(); ++i) {
        drawing::AbstractShape* c = childAt(i);
        if (c->hasSmartArt()) return true;
        if (drawing::GroupShape* g = c->toGroupShape())
            if (g->hasSmartArtChildShape()) return true;
    }
    return false;
}

// ---- ShapeVisualImpl -------------------------------------------------------------------

drawing::AbstractShape* ShapeVisualImpl::shape() const { return m_ref->drawingShape(); }

double ShapeVisualImpl::rotation() const {
    const Shape* s = m_ref->shape();
    return s ? s->rot : 0.0;
}

bool ShapeVisualImpl::isFlipH() const {
    const Shape* s = m_ref->shape();
    return s && s->flipH;
}

bool ShapeVisualImpl::isFlipV() const {
    const Shape* s = m_ref->shape();
    return s && s->flipV;
}

QRectF ShapeVisualImpl::boundingRect() const {
    const Shape* s = m_ref->shape();
    return s ? s->frame : QRectF();
}

QTransform ShapeVisualImpl::transform(unsigned kind) const {
    const Shape* s = m_ref->shape();
    if (!s || kind != drawing::transformkind::kToLayer) return QTransform();
    return shapeToLayer(*s);
}

QRectF ShapeVisualImpl::clipBounds(unsigned) const { return boundingRect(); }

bool ShapeVisualImpl::checkState() const {
    const Shape* s = m_ref->shape();
    return s && intProp(*s, "vstate") != 0;
}

int32_t ShapeVisualImpl::kind() const {
    const Shape* s = m_ref->shape();
    return s ? intProp(*s, "vkind") : 0;
}

// ---- ConnectorFormat -------------------------------------------------------------------

ConnectorFormat::ConnectorFormat(ShapeRef* connector) : m_connector(connector) { m_connector->AddRef(); }

ConnectorFormat::~ConnectorFormat() { m_connector->Release(); }

HRESULT ConnectorFormat::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid != iids::IUnknown && iid != iids::VuxConnectorFormat) return status::kNoInterface;
    *out = static_cast<oldapi::VuxConnectorFormat*>(this);
    AddRef();
    return 0;
}

uint32_t ConnectorFormat::AddRef() { return uint32_t(++m_ref); }

uint32_t ConnectorFormat::Release() {
    const int32_t n = --m_ref;
    if (n == 0) delete this;
    return uint32_t(n);
}

HRESULT ConnectorFormat::_connected(bool begin, oldapi::VuxTriState& v) {
    const Shape* s = m_connector->shape();
    if (!s) return status::kFail;
    const int other = begin ? s->beginShape : s->endShape;
    v = tri(other != 0 && m_connector->host()->model.find(other));
    return 0;
}

HRESULT ConnectorFormat::get_BeginConnected(oldapi::VuxTriState& v) { return _connected(true, v); }
HRESULT ConnectorFormat::get_EndConnected(oldapi::VuxTriState& v) { return _connected(false, v); }

HRESULT ConnectorFormat::_connectedShape(bool begin, oldapi::VuxShape** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    const Shape* s = m_connector->shape();
    if (!s) return status::kFail;
    const int other = begin ? s->beginShape : s->endShape;
    Host* host = m_connector->host();
    if (other == 0 || !host->model.find(other)) return status::S_FALSE_;
    ShapeRef* r = host->shapeRef(other);
    r->AddRef();
    *out = r;
    return 0;
}

HRESULT ConnectorFormat::get_BeginConnectedShape(oldapi::VuxShape** out) { return _connectedShape(true, out); }
HRESULT ConnectorFormat::get_EndConnectedShape(oldapi::VuxShape** out) { return _connectedShape(false, out); }

HRESULT ConnectorFormat::get_BeginConnectionSite(int32_t& site) {
    const Shape* s = m_connector->shape();
    if (!s) return status::kFail;
    site = s->beginSite;
    return 0;
}

HRESULT ConnectorFormat::get_EndConnectionSite(int32_t& site) {
    const Shape* s = m_connector->shape();
    if (!s) return status::kFail;
    site = s->endSite;
    return 0;
}

HRESULT ConnectorFormat::_connect(bool begin, oldapi::VuxShape* shape, int32_t site) {
    Shape* s = m_connector->shape();
    if (!s) return status::kFail;
    const int other = Host::shapeIdOf(shape);
    if (other == 0 || other == s->id || site < 0) return status::kInvalidArg;
    if (!m_connector->host()->model.find(other)) return status::kInvalidArg;
    if (m_connector->host()->faults.shouldFail(QLatin1String(begin ? "BeginConnect" : "EndConnect")))
        return status::kFail;
    (begin ? s->beginShape : s->endShape) = other;
    (begin ? s->beginSite : s->endSite) = site;
    return 0;
}

HRESULT ConnectorFormat::BeginConnect(oldapi::VuxShape* shape, int32_t site) { return _connect(true, shape, site); }
HRESULT ConnectorFormat::EndConnect(oldapi::VuxShape* shape, int32_t site) { return _connect(false, shape, site); }

HRESULT ConnectorFormat::_disconnect(bool begin) {
    Shape* s = m_connector->shape();
    if (!s) return status::kFail;
    if (m_connector->host()->faults.shouldFail(QLatin1String(begin ? "BeginDisconnect" : "EndDisconnect")))
        return status::kFail;
    (begin ? s->beginShape : s->endShape) = 0;
    (begin ? s->beginSite : s->endSite) = 0;
    return 0;
}

HRESULT ConnectorFormat::BeginDisconnect() { return _disconnect(true); }
HRESULT ConnectorFormat::EndDisconnect() { return _disconnect(false); }

}  // namespace hostsim
