// What the resize tool asks of the stand-in beyond shapes and handles: the
// shapes' resize permissions and frame changes, the workspace's part in a
// resize, the document's kind and clip query, the observer and the delegate.
#include "hostsim.h"
#include "shape_props.h"

namespace hostsim {

namespace {

// A shape without the property reads as an empty string, so it matches no named kind.
bool kindIs(const Shape& s, const char* kind) {
    return s.props.value(QStringLiteral("kind")).toString() == QLatin1String(kind);
}

// The ink traces of an ink shape, as the `points` property holds them.
QString mirroredPoints(const QString& text, const QRectF& frame, bool horizontal, bool vertical) {
    QStringList out;
    // Both axes pass through the centre of the frame, so the mirrored traces keep their place
    // relative to it.
    const double cx = frame.center().x(), cy = frame.center().y();
    for (const QString& pair : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList xy = pair.split(QLatin1Char(','));
        if (xy.size() != 2) return text;  // not a list of points: left as it is
        double x = xy[0].toDouble(), y = xy[1].toDouble();
        // Reflection about the centre: in a frame spanning x from 10 to 30, cx is 20 and a point
        // at 12 moves to 28.
        if (horizontal) x = 2 * cx - x;
        if (vertical) y = 2 * cy - y;
        out << RecordingPainter::num(x) + QLatin1Char(',') + RecordingPainter::num(y);
    }
    return out.join(QLatin1Char(' '));
}

}  // namespace

// ---- the drawing shape -------------------------------------------------------------

bool DrawingShape::hasTable() const { return _kindIs("table"); }

// Permission properties are read as refusals: a nonzero nomirror forbids mirroring. With no shape
// behind the object the answer is false as well.
bool DrawingShape::canMirror() const {
    const Shape* s = _shape();
    return s && intProp(*s, "nomirror") == 0;
}

bool DrawingShape::isCallout() const {
    const Shape* s = _shape();
    return s && isCalloutGeometry(s->type);
}

bool DrawingShape::isSmartArtPartResizable() const {
    const Shape* s = _shape();
    return s && intProp(*s, "noresize") == 0;
}

// Has three outcomes: kFail without a host or shape, S_FALSE_ with a null *out when no hook is
// installed for this shape id, and 0 with a hook. A map entry holding a null pointer counts as not
// installed.
HRESULT DrawingShape::getResizeHook(IZShapeResizeHook** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    Host* host = m_ref->host();
    if (!host || !_shape()) return status::kFail;
    const auto it = host->resize.hooks.find(m_ref->shapeId());
    if (it == host->resize.hooks.end() || !it->second) return status::S_FALSE_;
    // The hook handed out carries a reference of its own, which the caller must release; the map's
    // pointer stays unowned.
    it->second->AddRef();
    *out = it->second;
    return 0;
}

// Sets the flip outright rather than toggling it, so repeating the call changes nothing; without a
// shape it does nothing.
void DrawingShape::setFlipH(bool on) {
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
    const Shape* s = _shape();
    return s && intProp(*s, "hostdir") != 0;
}

// A connector's route is its frame's diagonal; what it had drawn besides goes.
void DrawingShape::resetPath() {
    if (Shape* s = m_ref->shape()) s->props.remove(QStringLiteral("points"));
}

// ---- the visual ----------------------------------------------------------------------

QRectF ShapeVisualImpl::frameHook(const QRectF& frame) const {
    // The installed function receives the shape as well as the frame, so it can answer differently
    // per shape. If the host, the shape or the function is absent, the frame passes through
    // unchanged.
    Host* host = m_ref->host();
    const Shape* s = m_ref->shape();
    if (!host || !s || !host->resize.frameHook) return frame;
    return host->resize.frameHook(*s, frame);
}

// fixmask holds the change bits the shape refuses, and one shared bit refuses the whole change:
// with fixmask 6, mask 1 is accepted but mask 5 is not, since both contain bit 4. A missing shape
// accepts, unlike the permission queries of DrawingShape, which then answer false.
bool ShapeVisualImpl::acceptsChangeMask(int32_t mask, int32_t) const {
    const Shape* s = m_ref->shape();
    return !s || (mask & intProp(*s, "fixmask")) == 0;
}

HRESULT ShapeVisualImpl::setLayerFrame(const QRectF& frame, bool keepTopLeft, int32_t flags) {
    Shape* s = m_ref->shape();
    Host* host = m_ref->host();
    // The fault is asked before the frame is checked, so a fault together with a negative size
    // gives kFail, not kInvalidArg.
    if (!s || host->faults.shouldFail(QStringLiteral("setLayerFrame"))) return status::kFail;
    // Zero width or height is allowed, as for a straight horizontal line. A negative size is
    // refused before the shape is touched, so a failed call leaves the old frame.
    if (frame.width() < 0 || frame.height() < 0) return status::kInvalidArg;
    // Exactly the frame given: the library placed it.
    s->frame = frame;
    // Appended only after the frame has been stored, so the list holds successful calls only.
    host->resize.layerFrames.append({s->id, frame, keepTopLeft, flags});
    return 0;
}

// Follows the same checks as setLayerFrame but leaves no entry in layerFrames; a test that counts
// those entries won't see this call.
HRESULT ShapeVisualImpl::setShapeRect(const QRectF& frame, int32_t) {
    Shape* s = m_ref->shape();
    if (!s || m_ref->host()->faults.shouldFail(QStringLiteral("setShapeRect"))) return status::kFail;
    if (frame.width() < 0 || frame.height() < 0) return status::kInvalidArg;
    s->frame = frame;  // a shape's own coordinates are layer units here
    return 0;
}

// ---- the shape and its extension ---------------------------------------------------------

HRESULT ShapeRef::get_LockAspectRatio(oldapi::VuxTriState& v) {
    // Any nonzero lockaspect reads as kVuxTrue, so the property needn't hold the tri-state's own
    // value.
    const Shape* s = shape();
    if (!s) return status::kFail;
    v = intProp(*s, "lockaspect") != 0 ? oldapi::kVuxTrue : oldapi::kVuxFalse;
    return 0;
}

HRESULT ShapeEx::SetRotation(float deg) { return m_owner->put_Rotation(deg); }

// Pair k (present, value) of the block is adjustment k.
HRESULT ShapeEx::SetAdjustValues(const int32_t* values, int32_t count) {
    Shape* s = m_owner->shape();
    if (!s) return status::kFail;
    if (!values || count < 0) return status::kInvalidArg;
    if (m_owner->host()->faults.shouldFail(QStringLiteral("SetAdjustValues"))) return status::kFail;
    // count is the number of integers, not of pairs, and a trailing half pair is ignored: count 5
    // handles k = 0 and 1. The block {1, 500, 0, 7} sets adj0 to 500 and leaves adj1 as it was,
    // because its present mark is not 1.
    for (int32_t k = 0; 2 * k + 1 < count; ++k)
        if (values[2 * k] == 1) s->props.insert(QStringLiteral("adj%1").arg(k), double(values[2 * k + 1]));
    return 0;
}

// Mirrors about the shape's current frame, so the order against setLayerFrame matters: a frame set
// beforehand moves the axis. The frame itself and the flip flags are left alone.
HRESULT ShapeEx::flipTraceVec(bool horizontal, bool vertical) {
    Shape* s = m_owner->shape();
    if (!s || !kindIs(*s, "ink")) return status::kFail;
    if (m_owner->host()->faults.shouldFail(QStringLiteral("flipTraceVec"))) return status::kFail;
    const QString key = QStringLiteral("points");
    // An ink shape without stored points has nothing to mirror and still succeeds.
    if (s->props.contains(key))
        s->props.insert(key, mirroredPoints(s->props.value(key).toString(), s->frame, horizontal, vertical));
    return 0;
}

// Only notes the frame beside the shape's id; the shape keeps its own frame.
HRESULT ShapeEx::NoteBackupFrame(const QRect& frame) {
    const Shape* s = m_owner->shape();
    if (!s) return status::kFail;
    m_owner->host()->resize.backupFrames.append({s->id, frame});
    return 0;
}

// Nothing is redrawn or changed: the id is recorded once per call, repeats included, and both
// arguments are ignored.
HRESULT ShapeEx::UpdateShape(int32_t, int32_t) {
    const Shape* s = m_owner->shape();
    if (!s) return status::kFail;
    m_owner->host()->resize.updates.append(s->id);
    return 0;
}

// ---- the workspace ---------------------------------------------------------------------

HRESULT Workspace::OnDragging(const QPoint& from, const QPoint& to, oldapi::VuxShape* shape) {
    m_host->resize.drags.append({from, to, Host::shapeIdOf(shape)});
    return 0;
}

// Shifts the caller's point in place, whatever the shape. The offset starts at (0, 0), which
// leaves the point where it was; with an offset of (5, 0), a drop at (10, 10) lands at (15, 10).
HRESULT Workspace::AdjustDropPoint(QPoint& pt, oldapi::VuxShape*) {
    pt += m_host->resize.dropOffset;
    return 0;
}

// The shape is looked up in the model by id, and one that isn't found there is refused.
bool Workspace::CanChangeShape(oldapi::VuxShape* shape) {
    const Shape* s = m_host->model.find(Host::shapeIdOf(shape));
    return s && intProp(*s, "wsrefuse") == 0;
}

// A nonzero wspin pins the shape wherever it is headed, as the target coordinates are not looked
// at.
bool Workspace::CanMoveShapeTo(oldapi::VuxShape* shape, int, int) {
    const Shape* s = m_host->model.find(Host::shapeIdOf(shape));
    return s && intProp(*s, "wspin") == 0;
}

// out is written in both cases, so the return value tells whether there are bounds. A rectangle is
// null only when width and height are both 0; one with a single zero side still counts as bounds.
HRESULT Workspace::GetBounds(QRectF& out) {
    out = m_host->resize.bounds;
    return out.isNull() ? status::S_FALSE_ : 0;
}

// ---- document, layer, application ------------------------------------------------------

int32_t Document::documentKind() { return m_host->resize.documentKind; }

bool Document::isClipNeeded() { return m_host->resize.clipNeeded; }

// Returned without AddRef, and null until one is installed, so callers must test it and must not
// release it on this call's account.
IZOperationDelegate* Layer::getOperationDelegate() { return m_host->resize.operationDelegate; }

IZResizeObserver* Host::getResizeObserver() { return resize.observer; }

}  // namespace hostsim
