/*
 * Lays a shape's story out in fixed-pitch lines and answers questions about its lines and fit.
 * layoutText builds the render cache that lineStartOf reads, so a line can be looked up only
 * between a layout that succeeded and the dropping of its cache. The fit steps change the story
 * itself and then rebuild a cache that exists, while the shrink and grow tests read the story
 * directly and need no layout.
 */
#include "text_view_hit.h"

#include "host.h"
#include "text_fit.h"
#include "text_layout.h"

namespace hostsim {

HRESULT TextViewHit::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid != iids::IUnknown) return status::kNoInterface;
    *out = static_cast<IUnknown*>(this);
    AddRef();
    return 0;
}

uint32_t TextViewHit::Release() {
    const uint32_t n = --m_refs;
    if (n == 0) delete this;
    return n;
}

void TextViewHit::dropRenderCache() {
    ++cacheDrops;
    m_cache.reset();
}

HRESULT TextViewHit::layoutText(drawing::AbstractTextStream*, const QRect& rect) {
    const Shape* s = m_host->model.find(m_shapeId);
    if (!s || m_host->faults.shouldFail(QStringLiteral("TextViewHit.layoutText"))) {
        // A failed layout discards the earlier one too, so lineStartOf then fails instead of
        // answering from old lines.
        m_cache.reset();
        return status::kFail;
    }
    ++layouts;
    // Keeps the size alone, at origin 0,0. rect may be m_layout itself, as _fitStep passes it; its
    // width is unchanged by this assignment and can still be read below.
    m_layout = QRect(0, 0, rect.width(), rect.height());
    // prop wordstops=I,J,... marks the word starts of Thai runs.
    QVector<int32_t> stops;
    for (const QString& w : s->props.value(QStringLiteral("wordstops")).toString().split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int32_t at = w.trimmed().toInt(&ok);
        // Entries that are not whole numbers are skipped: "3,x, 7" gives the stops 3 and 7.
        if (ok) stops.append(at);
    }
    m_cache = std::make_unique<VuxRenderCache>(FixedPitchLayout::build(s->text, rect.width(), stops));
    return 0;
}

bool TextViewHit::shrinkTest(const tagRECT&, const TxEditEnv&) {
    const Shape* s = m_host->model.find(m_shapeId);
    return s && textfit::canShrink(s->text);
}

bool TextViewHit::growTest(const tagRECT&, const TxEditEnv&) {
    const Shape* s = m_host->model.find(m_shapeId);
    return s && textfit::canGrow(s->text);
}

HRESULT TextViewHit::shrinkStep(const tagRECT&, const TxEditEnv&, IZTextFont*) { return _fitStep(true); }

HRESULT TextViewHit::growStep(const tagRECT&, const TxEditEnv&, IZTextFont*) { return _fitStep(false); }

HRESULT TextViewHit::_fitStep(bool shrink) {
    Shape* s = m_host->model.find(m_shapeId);
    if (!s || m_host->faults.shouldFail(shrink ? QStringLiteral("TextViewHit.shrinkStep")
                                               : QStringLiteral("TextViewHit.growStep")))
        return status::kFail;
    ++(shrink ? shrinkSteps : growSteps);
    const bool done = shrink ? textfit::shrinkStep(s->text) : textfit::growStep(s->text);
    if (m_cache) layoutText(nullptr, m_layout);
    // Both results are success codes, so a caller must compare the value to learn whether textfit
    // reported true.
    return done ? 1 : 0;
}

// Made empty: the caller stores the position it asked for.
VuxLineDrawState* TextViewHit::createLineDrawState(int32_t) {
    if (!m_lineDraw) m_lineDraw = std::make_unique<VuxLineDrawState>();
    return m_lineDraw.get();
}

}  // namespace hostsim

namespace dgtext {

// offset is a percentage of size with its sign dropped: size 200 and offset -30 give 200 * 30 /
// 100 = 60. The product is taken in 64 bits so that it cannot overflow before the cap.
int32_t CheckScriptPos(int32_t size, int32_t offset) {
    const int64_t corrected = int64_t(size) * std::abs(int64_t(offset)) / 100;
    return int32_t(std::min<int64_t>(corrected, INT32_MAX));
}

}  // namespace dgtext

namespace hostsim {

namespace {

// A position carried through the layout's pairs from one side's lengths
// (the story's or the layout's) to the other's; false past the last pair.
bool _mapThroughPairs(const VuxRenderCache& cache, int64_t pos, int32_t VuxRenderCache::PositionPair::*from,
                      int32_t VuxRenderCache::PositionPair::*to, int64_t* out) {
    int64_t acc = 0;
    for (const VuxRenderCache::PositionPair& pair : cache.positionMap) {
        // A position equal to the pair's length stays in this pair and maps to its end. With pairs
        // 2 to 2 and 4 to 2, position 4 leaves 2 for the second pair and gives 2 + 2 * 2 / 4 = 3.
        if (pos > pair.*from) {
            pos -= pair.*from;
            acc += pair.*to;
            continue;
        }
        // An empty pair adds nothing, and the test keeps the division from meeting zero.
        if (pair.*from > 0) acc += pos * pair.*to / pair.*from;
        *out = acc;
        return true;
    }
    return false;
}

}  // namespace

bool TextViewHit::lineStartOf(int32_t pos, int32_t* start) {
    using Pair = VuxRenderCache::PositionPair;
    if (!start || !m_cache || pos < 0) return false;
    const VuxRenderCache& cache = *m_cache;
    int64_t layoutPos = 0;
    if (!_mapThroughPairs(cache, pos, &Pair::source, &Pair::target, &layoutPos)) return false;
    int64_t lineStart = -1, acc = 0, last = -1;
    for (const VuxRenderCache::Paragraph& para : cache.paragraphs) {
        for (const VuxRenderCache::Line& line : para.lines) {
            // acc is where the line starts in layout positions. With lines of 5 and 4, position 5
            // is not below 5, so it belongs to the second line.
            if (layoutPos < acc + line.count) {
                lineStart = acc;
                break;
            }
            last = acc;
            acc += line.count;
        }
        if (lineStart >= 0) break;
    }
    // The end of the text belongs to its last line.
    if (lineStart < 0 && layoutPos == acc) lineStart = last;
    int64_t story = 0;
    // A line start that maps back beyond pos is refused, so *start is at most pos on success and
    // untouched on failure.
    if (lineStart < 0 || !_mapThroughPairs(cache, lineStart, &Pair::target, &Pair::source, &story) || story > pos)
        return false;
    *start = int32_t(story);
    return true;
}

}  // namespace hostsim
