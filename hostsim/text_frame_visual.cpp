// The control points of a shape's text frame.
#include "text_frame_visual.h"

#include <cmath>

#include "../src/host/layer_units.h"
#include "host.h"
#include "recording_painter.h"
#include "shape.h"
#include "shape_props.h"
#include "text_frame_layer.h"
#include "text_view_hit.h"

namespace hostsim {

namespace {

// The points are kept as text, x and y joined by a comma and points parted by a space, as in
// "10,20 30,40".
const QString kKey = QStringLiteral("tfpoints");

}  // namespace

// The prop's presence decides, even if no point can be read from it.
bool hasTextFrameVisual(const Shape& s) { return s.props.contains(kKey); }

// Reading stops at the first pair that is not two finite numbers, so an index always counts from
// the start of an unbroken run: "10,20 30 50,60" gives one point, since "30" has no y.
QVector<QPointF> textFramePoints(const Shape& s) {
    QVector<QPointF> out;
    for (const QString& pair : s.props.value(kKey).toString().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList xy = pair.split(QLatin1Char(','));
        bool okX = false, okY = false;
        const double x = xy.size() == 2 ? xy[0].toDouble(&okX) : 0.0;
        const double y = xy.size() == 2 ? xy[1].toDouble(&okY) : 0.0;
        if (!okX || !okY || !std::isfinite(x) || !std::isfinite(y)) break;
        out.append(QPointF(x, y));
    }
    return out;
}

QVector<QPointF> TextFrameVisualImpl::getControlPts() const {
    const Shape* s = m_ref->shape();
    return s ? textFramePoints(*s) : QVector<QPointF>();
}

// A bad index or a missing shape gives (0, 0), which looks the same as a real point there.
QPointF TextFrameVisualImpl::getControlPoint(int32_t index) const {
    const QVector<QPointF> points = getControlPts();
    return index >= 0 && index < points.size() ? points[index] : QPointF();
}

// Changes one point by reading them all, replacing it and writing the whole prop again. A missing
// shape or the injected fault gives kFail; a bad index or a coordinate that is not finite gives
// kInvalidArg and leaves the prop as it was.
HRESULT TextFrameVisualImpl::updateAdjustValue(const QPointF& pt, int32_t index) {
    Shape* s = m_ref->shape();
    Host* host = m_ref->host();
    if (!s || host->faults.shouldFail(QStringLiteral("updateAdjustValue"))) return status::kFail;
    QVector<QPointF> points = textFramePoints(*s);
    if (index < 0 || index >= points.size() || !std::isfinite(pt.x()) || !std::isfinite(pt.y()))
        return status::kInvalidArg;
    points[index] = pt;
    QStringList parts;
    // The painter's point format has to stay one that textFramePoints can read: a comma inside the
    // pair and no space.
    for (const QPointF& p : points) parts << RecordingPainter::point(p);
    s->props.insert(kKey, parts.join(QLatin1Char(' ')));
    host->log.add(QStringLiteral("adjust %1 text %2=%3").arg(s->name).arg(index).arg(RecordingPainter::point(pt)));
    return 0;
}

}  // namespace hostsim

namespace hostsim {

// Looked up at each call and may be null, so callers check it before use.
TextFrameLayer* TextFrameVisualImpl::_layer() const { return m_ref->host()->textServices.textFrameLayer(m_ref->shapeId()); }

drawing::TextFrameLayerControl* TextFrameVisualImpl::frameLayer() { return _layer(); }

bool TextFrameVisualImpl::isSelected() const { return m_ref->host()->model.selection.contains(m_ref->shapeId()); }

// With add the id joins the selection once, without duplicates; otherwise it replaces the whole
// selection. A shape 30 whose prop selects is 12 puts 12 in the list, not 30.
void TextFrameVisualImpl::select(bool add) {
    Host* host = m_ref->host();
    const Shape* s = host->model.find(m_ref->shapeId());
    if (!s) return;
    // A chart element's story stands for its chart in the selection.
    const int id = intProp(*s, "selects") != 0 ? intProp(*s, "selects") : s->id;
    if (add) {
        if (!host->model.selection.contains(id)) host->model.selection.append(id);
    } else {
        host->model.selection = {id};
    }
}

bool TextFrameVisualImpl::isTextEdit() const {
    const Shape* s = m_ref->shape();
    return s && intProp(*s, "editing") != 0;
}

void TextFrameVisualImpl::setTextEdit(bool on) {
    Shape* s = m_ref->shape();
    if (!s) return;
    if (on)
        s->props.insert(QStringLiteral("editing"), 1);
    else
        s->props.remove(QStringLiteral("editing"));
}

// Without a layer no edit begins, but the shape is still made the sole selection.
void TextFrameVisualImpl::activateTextEdit() {
    if (TextFrameLayer* layer = _layer()) layer->textSelection().beginEdit();
    select(false);
}

// The shape stays selected after its editing ends, as select(false) makes it the sole selection
// again.
void TextFrameVisualImpl::deactivateTextEdit() {
    if (TextFrameLayer* layer = _layer()) layer->textSelection().endEdit();
    select(false);
}

// Does nothing unless this very shape is the one being edited, so a call on another shape's visual
// cannot end that edit.
void TextFrameVisualImpl::leaveTextEdit() {
    TextServices& text = m_ref->host()->textServices;
    if (text.editingShape() != m_ref->shapeId()) return;
    if (LayerUilControl* control = text.editingControl()) control->OnLeaveUIL();
}

// In the frame's own units: the origin is the top-left corner, so the shape's position is left
// out.
QRectF TextFrameVisualImpl::rect() const {
    const Shape* s = m_ref->shape();
    return s ? QRectF(QPointF(0, 0), s->frame.size()) : QRectF();
}

int32_t TextFrameVisualImpl::textFlowKind() const {
    const Shape* s = m_ref->shape();
    return s ? intProp(*s, "flowkind") : 0;
}

bool TextFrameVisualImpl::isVerticalText() const {
    const Shape* s = m_ref->shape();
    return s && (intProp(*s, "vertical") != 0 || intProp(*s, "orientation") == 4);
}

int32_t TextFrameVisualImpl::ownerKind() const {
    const Shape* s = m_ref->shape();
    return s ? intProp(*s, "ownerkind") : 0;
}

bool TextFrameVisualImpl::hasText() const {
    const Shape* s = m_ref->shape();
    return s && !s->text.isEmpty();
}

// Leaves env untouched when the shape is gone. In the options just the lowest bit is set or
// cleared; the caller's other bits stay.
void TextFrameVisualImpl::fillEditEnv(TxEditEnv& env) {
    const Shape* s = m_ref->shape();
    if (!s) return;
    const QRectF r = rect();
    // The casts drop the fraction: a width of 120.9 becomes 120.
    env.textRect = tagRECT{0, 0, int32_t(r.width()), int32_t(r.height())};
    env.rotation = float(s->rot);
    // Flips both ways amount to a half turn and mirror nothing, so just a single flip counts.
    env.flip = s->flipH != s->flipV ? 1 : 0;
    env.orientation = getTextOrientation();
    TextFrameLayer* layer = _layer();
    env.paraSource = layer ? &layer->paraSource() : nullptr;
    // Only a frame that scrolls its text keeps the caret in view.
    if (intProp(*s, "scroll") == 1)
        env.options |= 1u;
    else
        env.options &= ~1u;
}

// Shares out the room the text leaves in the frame. A frame 100 high with text 61 high has 39 to
// spare: valign 1 gives 19, rounded down, and valign 2 gives 39. With no laid-out text, or text
// larger than the frame, the stored offset is returned as it is.
QPointF TextFrameVisualImpl::getVerticalAlignOffset() const {
    const Shape* s = m_ref->shape();
    const tagRECT bounds = textBounds(6);
    if (!s || bounds.bottom <= 0) return m_offset;
    const QRectF r = rect();
    // Text laid out across stacks its lines along the frame's width, so the room is measured
    // there.
    const double room = (isTextAcross() ? r.width() : r.height()) - bounds.bottom;
    if (room < 0) return m_offset;
    switch (intProp(*s, "valign")) {
    case 1: return QPointF(m_offset.x(), std::floor(room / 2));
    case 2: return QPointF(m_offset.x(), room);
    default: return QPointF(m_offset.x(), 0);
    }
}

bool TextFrameVisualImpl::isAnchored() const {
    const Shape* s = m_ref->shape();
    return s && intProp(*s, "valign") == 2;
}

// Measured from the render cache, so the result is empty until there is a layout. Mode 6 gives the
// whole block from (0, 0) at the cache's width; other modes give the extent of the lines, from the
// first paragraph's top.
tagRECT TextFrameVisualImpl::textBounds(int32_t mode) const {
    TextFrameLayer* layer = _layer();
    const VuxRenderCache* cache = layer ? layer->viewHit()->renderCache() : nullptr;
    if (!cache || cache->paragraphs.isEmpty()) return tagRECT();
    int32_t left = INT32_MAX, right = INT32_MIN;
    for (const VuxRenderCache::Paragraph& p : cache->paragraphs)
        for (const VuxRenderCache::Line& l : p.lines) {
            left = std::min(left, l.startX);
            right = std::max(right, l.startX + l.width);
        }
    const VuxRenderCache::Paragraph& last = cache->paragraphs.last();
    // A paragraph's position already counts what lies above it, so the last one is enough:
    // position 40, leading 2, trailing space 4 and two lines of 12 make 70.
    int32_t bottom = last.position + last.leading + cache->trailingSpace;
    for (const VuxRenderCache::Line& l : last.lines) bottom += l.height;
    if (mode == 6) return tagRECT{0, 0, cache->width, bottom};
    const VuxRenderCache::Paragraph& first = cache->paragraphs.first();
    return tagRECT{left, first.position + first.leading, right, bottom};
}

// A null out is allowed and gives false.
bool TextFrameVisualImpl::zoomPercent(int32_t* out) const {
    if (out) *out = m_ref->host()->view.getZoomPercent();
    return out != nullptr;
}

int32_t TextFrameVisualImpl::fitMode() const {
    const Shape* s = m_ref->shape();
    return s && intProp(*s, "autofit") == 1 ? 1 : 0;
}

// The shape itself, handed out untyped; null once it is gone.
void* TextFrameVisualImpl::languageContext() const { return m_ref->shape(); }

// May be the frame put in place of the layer's own. The layer keeps ownership, as it does for the
// stream, selection and hit object below.
drawing::AbstractTextFrame* TextFrameVisualImpl::textFrame() {
    TextFrameLayer* layer = _layer();
    return layer ? layer->textFrameInterface() : nullptr;
}

drawing::AbstractTextStream* TextFrameVisualImpl::textStream() {
    TextFrameLayer* layer = _layer();
    return layer ? &layer->textStream() : nullptr;
}

drawing::TextSelection* TextFrameVisualImpl::textSelection() {
    TextFrameLayer* layer = _layer();
    return layer ? &layer->textSelection() : nullptr;
}

ZTextViewHitBase* TextFrameVisualImpl::hitTestObject() {
    TextFrameLayer* layer = _layer();
    return layer ? layer->viewHit() : nullptr;
}

// The count goes up even without a layer. textBounds, and through it getVerticalAlignOffset, read
// the cache dropped here, so bounds taken earlier should not be reused.
void TextFrameVisualImpl::refreshLayout() {
    ++layoutRefreshes;
    if (ZTextViewHitBase* hit = hitTestObject()) hit->dropRenderCache();
}

}  // namespace hostsim
