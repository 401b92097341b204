/*
 * Answers questions about one shape's geometry, flags and selection from the host's model, and
 * writes new frames, adjustment values and selection back to it. Methods that need the shape look
 * it up within the call, so queries on a shape that is gone fall back to neutral values and the
 * HRESULT writers return kFail. Plain queries take the read-only readShape(), while the frame and
 * adjustment writers take shape(). Those writers ask for an armed fault before they change the
 * shape.
 */
#include "shape_visual_impl.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "../src/host/layer_units.h"
#include "connection_sites.h"
#include "extra_handles.h"
#include "host.h"
#include "picture_fill.h"
#include "recording_painter.h"
#include "shape.h"
#include "shape_geometry.h"
#include "shape_props.h"
#include "smart_art_graphic.h"
#include "text_frame_visual.h"
#include "vertex_data.h"

namespace hostsim {

drawing::AbstractShape* ShapeVisualImpl::shape() const { return m_ref->drawingShape(); }

// The counter goes up even when the shape is gone; the log then shows "-" as its name.
void ShapeVisualImpl::markGeometryDirty() {
    ++geometryDirtyMarks;
    const Shape* s = m_ref->readShape();
    m_ref->host()->log.add(QStringLiteral("visual geometry-dirty %1").arg(s ? s->name : QStringLiteral("-")));
}

double ShapeVisualImpl::rotation() const {
    const Shape* s = m_ref->readShape();
    return s ? s->rot : 0.0;
}

bool ShapeVisualImpl::isFlipH() const {
    const Shape* s = m_ref->readShape();
    return s && s->flipH;
}

bool ShapeVisualImpl::isFlipV() const {
    const Shape* s = m_ref->readShape();
    return s && s->flipV;
}

QRectF ShapeVisualImpl::boundingRect() const {
    const Shape* s = m_ref->readShape();
    return s ? s->frame : QRectF();
}

// Qt applies the left factor first, so a point goes from the shape to the layer and then through
// the view to the device. An unknown kind, like a missing shape, gives the identity.
QTransform ShapeVisualImpl::transform(unsigned kind) const {
    const Shape* s = m_ref->readShape();
    if (!s) return QTransform();
    if (kind == drawing::transformkind::kToDevice) return shapeToLayer(*s) * m_ref->host()->view.layerToDeviceTransform();
    if (kind != drawing::transformkind::kToLayer) return QTransform();
    return shapeToLayer(*s);
}

QRectF ShapeVisualImpl::clipBounds(unsigned) const { return boundingRect(); }

bool ShapeVisualImpl::checkState() const {
    const Shape* s = m_ref->readShape();
    return s && intProp(*s, "vstate") != 0;
}

int32_t ShapeVisualImpl::kind() const {
    const Shape* s = m_ref->readShape();
    return s ? intProp(*s, "vkind") : 0;
}

// Without a hook the proposed frame comes back unchanged, so callers can use the result in either
// case.
QRectF ShapeVisualImpl::frameHook(const QRectF& frame) const {
    Host* host = m_ref->host();
    const Shape* s = m_ref->readShape();
    if (!host || !s || !host->resize.frameHook) return frame;
    return host->resize.frameHook(*s, frame);
}

// One shared bit is enough to refuse: with fixmask 2, mask 6 is refused (6 & 2 = 2) and mask 4 is
// accepted. A missing shape refuses nothing.
bool ShapeVisualImpl::acceptsChangeMask(int32_t mask, int32_t) const {
    const Shape* s = m_ref->readShape();
    return !s || (mask & intProp(*s, "fixmask")) == 0;
}

// Negative sizes are refused and leave the old frame; a zero width or height passes. keepTopLeft
// and flags do not alter the frame, they are only recorded with it.
HRESULT ShapeVisualImpl::setLayerFrame(const QRectF& frame, bool keepTopLeft, int32_t flags) {
    Shape* s = m_ref->shape();
    Host* host = m_ref->host();
    if (!s || host->faults.shouldFail(QStringLiteral("setLayerFrame"))) return status::kFail;
    if (frame.width() < 0 || frame.height() < 0) return status::kInvalidArg;
    // Exactly the frame given: the library placed it.
    s->frame = frame;
    host->resize.layerFrames.append({s->id, frame, keepTopLeft, flags});
    return 0;
}

// Makes the same size checks as setLayerFrame but leaves no entry in layerFrames, and ignores the
// mode.
HRESULT ShapeVisualImpl::setShapeRect(const QRectF& frame, int32_t) {
    Shape* s = m_ref->shape();
    if (!s || m_ref->host()->faults.shouldFail(QStringLiteral("setShapeRect"))) return status::kFail;
    if (frame.width() < 0 || frame.height() < 0) return status::kInvalidArg;
    s->frame = frame;  // a shape's own coordinates are layer units here
    return 0;
}

// The host moves by an offset: a frame at (10, 10) sent to (30, 40) is moved by (20, 30).
void ShapeVisualImpl::setPosition(const QPointF& topLeft) {
    const Shape* s = m_ref->readShape();
    if (s) m_ref->host()->moveShape(s->id, topLeft - s->frame.topLeft());
}

int32_t ShapeVisualImpl::connectionSiteCount() const {
    const Shape* s = m_ref->readShape();
    return (s && hasConnectionSites(s->type)) ? kFrameConnectionSites : 0;
}

// Asks connectionSiteCount first, so that the list is empty exactly when the count is 0. The
// aspect is not used.
QVector<drawing::ConnectionSite> ShapeVisualImpl::connectionSites(double) const {
    return connectionSiteCount() ? frameConnectionSites(boundingRect()) : QVector<drawing::ConnectionSite>();
}

namespace {

constexpr int32_t kEllipseGeometry = 3;

}  // namespace

drawing::AbstractTextframeVisual* ShapeVisualImpl::textFrameVisual() {
    const Shape* s = m_ref->readShape();
    return s && hasTextFrameVisual(*s) ? m_ref->textFrameVisual() : nullptr;
}

// A bad index gives the point (0, 0), which a caller cannot tell from a real handle there; check
// the index beforehand.
QPointF ShapeVisualImpl::getControlPoint(int32_t index) const {
    const Shape* s = m_ref->readShape();
    return s && index >= 0 && index < kAdjustHandles ? adjustHandlePoint(*s, index) : QPointF();
}

// The handle lies on the top edge, so only the point's x says where it goes.
HRESULT ShapeVisualImpl::updateAdjustValue(const QPointF& pt, int32_t index) {
    Shape* s = m_ref->shape();
    Host* host = m_ref->host();
    if (!s || host->faults.shouldFail(QStringLiteral("updateAdjustValue"))) return status::kFail;
    // Written as !(width > 0) so that a NaN width is refused along with zero and negative ones;
    // the division below relies on it.
    if (index < 0 || index >= kAdjustHandles || !(s->frame.width() > 0) || !std::isfinite(pt.x()))
        return status::kInvalidArg;
    // The x becomes a rounded share of kAdjustRange: with left 100 and width 200, x = 150 gives a
    // quarter of the range. Points beyond the frame's sides are held at 0 or kAdjustRange.
    const double v =
        qBound(0.0, std::round((pt.x() - s->frame.left()) * kAdjustRange / s->frame.width()), kAdjustRange);
    s->props.insert(QStringLiteral("adj%1").arg(index), v);
    host->log.add(QStringLiteral("adjust %1 adj%2=%3").arg(s->name).arg(index).arg(RecordingPainter::num(v)));
    return 0;
}

bool ShapeVisualImpl::isChildAddressable() const {
    const Shape* s = m_ref->readShape();
    return s && intProp(*s, "childhit") != 0;
}

bool ShapeVisualImpl::isSelectable() const {
    const Shape* s = m_ref->readShape();
    return s && intProp(*s, "unselectable") == 0;
}

void ShapeVisualImpl::setPicCropState(bool on) { cropState = on; }

void ShapeVisualImpl::setPicCropDragging(bool on) { cropDragging = on; }

// The path is built in the frame passed in, not the shape's own, so a caller can ask for a frame
// not yet applied.
QVector<drawing::PathItem> ShapeVisualImpl::getPaths(const QRectF& frame) const {
    const Shape* s = m_ref->readShape();
    if (!s) return {};
    drawing::PathItem item;
    if (m_ref->drawingShape()->geometryType() == kEllipseGeometry)
        item.path.addEllipse(frame);
    else
        item.path.addRect(frame);
    return {item};
}

// Unlike setLayerFrame, this takes a frame with negative sizes and turns it round: left 50 with
// width -20 is stored as left 30, width 20.
HRESULT ShapeVisualImpl::setBounds(const QRectF& frame) {
    Shape* s = m_ref->shape();
    if (!s) return status::kFail;
    if (m_ref->host()->faults.shouldFail(QStringLiteral("setBounds"))) return status::kFail;
    s->frame = frame.normalized();
    return 0;
}

QVector<QPainterPath> ShapeVisualImpl::geometryPaths() const {
    const Shape* s = m_ref->readShape();
    if (!s) return {};
    if (!s->vertices.isEmpty()) return {vertexPath(*s)};
    QPainterPath frame;
    frame.addRect(s->frame);
    return {frame};
}

// ---- selecting through the visual ------------------------------------------------

namespace {

constexpr int kNodeType = 8;

// The graphic of a node shape; null for any other shape.
SmartArtGraphic* nodeGraphic(Host* host, const Shape* s) {
    return s && s->type == kNodeType ? graphicOfShape(host, s->id) : nullptr;
}

}  // namespace

// Returns whether the selection changed, not whether the shape ended up selected. Selecting 5
// alone out of {3, 5} returns true and leaves {5}; adding 5 to {3, 5} returns false. Node shapes
// take their own branch and leave the page's selection alone.
bool ShapeVisualImpl::select(bool add) {
    Host* host = m_ref->host();
    Shape* s = host ? host->model.find(m_ref->shapeId()) : nullptr;
    if (!s) return false;
    if (SmartArtGraphic* g = nodeGraphic(host, s)) {
        // This snapshot must come before the props are written, as the change is found by
        // comparing the two lists.
        const QVector<int> before = g->selectedNodes();
        if (!add)
            for (int id : g->nodeIds())
                if (id != s->id)
                    if (Shape* other = host->model.find(id)) other->props.remove(QStringLiteral("nodesel"));
        s->props.insert(QStringLiteral("nodesel"), 1);
        const bool changed = g->selectedNodes() != before;
        if (changed) host->log.add(QStringLiteral("smartart select %1").arg(s->name));
        return changed;
    }
    IdSelection& sel = host->model.selection;
    // Worked out before the selection is cleared or extended below, since afterwards the answer
    // would be lost.
    const bool changed = add ? !sel.contains(s->id) : !(sel.size() == 1 && sel.contains(s->id));
    if (!add) sel.clear();
    if (!sel.contains(s->id)) sel.append(s->id);
    host->model.subSelection.clear();
    return changed;
}

// Reads from the same place select() writes to: the nodesel prop for a node with a graphic, the
// page's selection for the rest.
bool ShapeVisualImpl::isSelected() const {
    Host* host = m_ref->host();
    const Shape* s = host ? host->model.find(m_ref->shapeId()) : nullptr;
    if (!s) return false;
    if (nodeGraphic(host, s)) return intProp(*s, "nodesel") != 0;
    return host->model.selection.contains(s->id);
}

bool ShapeVisualImpl::keepsChildSelection() const {
    Host* host = m_ref->host();
    const Shape* s = host ? host->model.find(m_ref->shapeId()) : nullptr;
    return s && intProp(*s, "keepsel") != 0;
}

}  // namespace hostsim

// Every stand-in shape carries its angle on the page: a group turns none of its children.
double drawing::calcAccumulatedAngle(ShapeVisual*, double angle) { return angle; }

// The host's model marks the visual of the one view the stand-in has.
void AbstractModel::markVisualGeometryDirty(drawing::AbstractShape* shape, AbstractContext* ctx) {
    // A null shape, or a visual of another class, ends as null after the cast and nothing is
    // marked.
    if (auto* visual = shape ? dynamic_cast<hostsim::ShapeVisualImpl*>(shape->getVisual(ctx)) : nullptr)
        visual->markGeometryDirty();
}
