/*
 * Serves both ends of a text drag for one frame layer. At the source, mayStartDrag can veto and
 * packSelection collects the selected characters. At the target, viewToFrame turns a device point
 * into this frame's units, the same units dropText expects. dropText maps the point back to the
 * layer to find which shape lies there, converts it to that shape's frame, and lets positionAt
 * pick the story position for the insertion.
 */
#include "text_drag_service.h"

#include <QMimeData>
#include <cmath>
#include <vector>

#include "../src/host/text_edit.h"
#include "../src/host/text_frame.h"
#include "host.h"
#include "shape.h"
#include "shape_props.h"
#include "shape_ref.h"
#include "text_frame_layer.h"
#include "text_layout.h"

namespace hostsim {

namespace {

const QString kPlainText = QStringLiteral("text/plain");
// More than any frame's story holds: a longer drop is refused whole.
constexpr int kMaxDropChars = 1 << 20;

}  // namespace

bool TextDragService::mayStartDrag() {
    m_host->log.add(QStringLiteral("text drag veto %1").arg(m_host->drag.textDragVetoed ? 1 : 0));
    return !m_host->drag.textDragVetoed;
}

QPoint TextDragService::hotSpot() { return m_host->drag.textHotSpot; }

IZDragHost* TextDragService::dragFactory() { return m_host->layer.getDragHost(); }

IZRubberService* TextDragService::rubberService() { return m_host->layer.getRubberService(); }

bool TextDragService::viewToFrame(QPointF* point) {
    // Refuses NaN and infinite coordinates before mapping, leaving *point unchanged when it
    // returns false.
    if (!point || !std::isfinite(point->x()) || !std::isfinite(point->y())) return false;
    *point = m_layer->frameView().layerToFrame().map(m_host->view.deviceToLayer(*point));
    return true;
}

HRESULT TextDragService::packSelection(drawing::AbstractTextframeVisual* visual, QString* text) {
    if (!visual || !text) return status::kInvalidArg;
    // Cleared before the first step that can fail with kFail, so a failed call does not leave old
    // text behind.
    text->clear();
    if (m_host->faults.shouldFail(QStringLiteral("TextDrag.packSelection"))) return status::kFail;
    drawing::TextSelection* selection = visual->textSelection();
    drawing::AbstractTextStream* stream = visual->textStream();
    if (!selection || !stream) return status::kFail;
    const int32_t length = stream->length();
    for (IZTextRange* r : selection->getAllSelection()) {
        if (!r) continue;
        // Clamps the range to the stream. With length 10, a range at 8 of length 5 gives a = 8 and
        // b = 10, so two characters are read; a range wholly past the end gives a = b and adds
        // nothing.
        const int32_t a = std::max(0, std::min(r->start(), length));
        const int32_t b = std::max(a, std::min(r->start() + r->length(), length));
        for (int32_t i = a; i < b; ++i) text->append(QChar(stream->charAt(i)));
    }
    // A selection without characters counts as a failure, so success means there is text to drag.
    return text->isEmpty() ? status::kFail : status::S_OK_;
}

bool TextDragService::acceptsData(const QMimeData* data) { return data && data->hasFormat(kPlainText); }

bool TextDragService::objectTakesText(IUnknown* object) {
    // The cast gives null for a null or foreign object, which then ends in false.
    auto* ref = dynamic_cast<ShapeRef*>(object);
    const Shape* s = ref ? m_host->model.find(ref->shapeId()) : nullptr;
    return s && intProp(*s, "textframe") != 0 && intProp(*s, "readonly") == 0;
}

HRESULT TextDragService::dropText(const QString& text, double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return status::kInvalidArg;
    if (text.isEmpty() || text.size() > kMaxDropChars) return status::kInvalidArg;
    // The point is in this layer's frame units, but the drop may land in another shape, so it goes
    // through the layer that the shapes share.
    const QPointF layerPt = m_layer->frameView().frameToLayer().map(QPointF(x, y));
    const int target = m_host->textServices.frameAt(layerPt.x(), layerPt.y());
    Shape* s = target ? m_host->model.find(target) : nullptr;
    if (!s) return status::kFail;
    if (intProp(*s, "readonly") != 0) return txstatus::kReadOnly;
    // Floor keeps points just left of or above the origin negative: -0.5 becomes -1, where a plain
    // cast would give 0.
    const QPoint local =
        m_host->textServices.toFrame(target, int(std::floor(layerPt.x())), int(std::floor(layerPt.y())));
    const int32_t pos = positionAt(m_host, target, local);
    // The inserted text takes the properties found at the position; value(0) falls back to default
    // properties when the list is empty.
    const CharProps props = s->text.propsIn(pos, 0).value(0);
    s->text.replace(pos, 0, text, props);
    m_host->log.add(QStringLiteral("text drop %1 chars at %2 in %3").arg(text.size()).arg(pos).arg(s->name));
    return 0;
}

int32_t TextDragService::positionAt(Host* host, int shapeId, const QPoint& framePoint) {
    const Shape* s = host->model.find(shapeId);
    if (!s) return 0;
    ShapeRef* ref = host->shapeRef(shapeId);
    const QPointF offset = ref ? ref->textFrameVisual()->getOffset() : QPointF();
    // Takes the visual's offset off the point, so that it can be compared with the layout's
    // coordinates.
    const double px = framePoint.x() - offset.x(), py = framePoint.y() - offset.y();
    const VuxRenderCache cache = FixedPitchLayout::build(s->text, int32_t(s->frame.width()));
    // Lines refer to their runs by index across the whole cache, so the runs are gathered into a
    // vector in list order first.
    std::vector<const VuxRenderCache::Run*> runs;
    for (auto p = cache.runs.first(); cache.runs.valid(p); p = cache.runs.next(p)) runs.push_back(&cache.runs.at(p));
    int32_t lineStart = 0;
    for (int pi = 0; pi < cache.paragraphs.size(); ++pi) {
        const VuxRenderCache::Paragraph& para = cache.paragraphs[pi];
        double top = para.position + para.leading;
        for (int li = 0; li < para.lines.size(); ++li) {
            const VuxRenderCache::Line& line = para.lines[li];
            // From here top is the line's bottom edge: a point at or below it belongs to a later
            // line, except on the last line, which takes whatever lies beneath it.
            top += line.top + line.height;
            const bool lastLine = pi + 1 == cache.paragraphs.size() && li + 1 == para.lines.size();
            if (py >= top && !lastLine) {
                lineStart += line.count;
                continue;
            }
            // Past the line's last character: before its paragraph mark, or at the wrap.
            const int32_t end = lineStart + line.count - (li + 1 == para.lines.size() ? 1 : 0);
            double left = line.startX;
            int32_t pos = lineStart;
            for (int32_t r = line.firstRun; r < line.firstRun + line.runCount && r < int32_t(runs.size()); ++r) {
                for (int32_t adv : runs[size_t(r)]->advances) {
                    // On a paragraph's last line with lineStart 10 and count 6, end is 15, so the
                    // result stays before the paragraph mark at 15.
                    if (pos >= end) return end;
                    // Splits each character at its middle. With left 0 and an advance of 10, px 4
                    // gives the position before the character and px 6 the one after it.
                    if (px < left + adv / 2.0) return pos;
                    left += adv;
                    ++pos;
                }
            }
            return std::max(lineStart, std::min(pos, end));
        }
    }
    // Reached when no line took the point, as in a layout without paragraphs; the result is the
    // last character's position, or 0 for an empty story.
    return std::max(0, s->text.length() - 1);
}

}  // namespace hostsim
