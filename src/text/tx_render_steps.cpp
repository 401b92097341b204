// The text engine's searches over the laid-out text: the hit test of a layout
// point, the in-line steps by x and by position, the step back over a
// trailing line break or paragraph mark, and the mapping of layout positions
// back to stream positions.
#include <algorithm>

#include "text/tx_filter_helper.h"
#include "text/tx_layout_codes.h"

namespace {

using Locate = VuxRenderCache::LocateStruct;

constexpr unsigned kLocateAt = 0x1000;
constexpr unsigned kLocateBefore = 0x2000;
using txcode::kHitLineStart;
using txcode::kHitOnMarker;
using txcode::kHitPlaceholder;
constexpr char16_t kLineBreak = 11;
constexpr char16_t kParagraphMark = 13;

// A character that joins the one before it into one caret stop.
bool _continues(char16_t c) { return (c >= 0x0300 && c <= 0x036F) || (c >= 0xDC00 && c <= 0xDFFF); }

}  // namespace

// Picks the locate flag for the current selection: a TxSel_CaretLineEnd selection asks for
// kLocateBefore, while every other type, or no selection object at all, asks for kLocateAt.
unsigned ZTxFilterHelper::__GetLocFlag() const {
    return m_selection && m_selection->selectionType() == TxSel_CaretLineEnd ? kLocateBefore : kLocateAt;
}

// Walks the position map, whose segments pair a stream length (source) with a layout length
// (target), and scales by proportion inside the segment that holds the position. With segments 5:5
// and 1:4, layout position 7 skips the first (sum 5, rest 2), adds 2 * 1 / 4 = 0 and gives stream
// position 5, inside a placeholder. On false *pos is left unwritten.
bool ZTxFilterHelper::_layoutToText(const VuxRenderCache& cache, int32_t layoutPos, int32_t* pos,
                                    bool* inPlaceholder) {
    int64_t sum = 0, rest = layoutPos;
    if (layoutPos < 0) return false;
    for (const VuxRenderCache::PositionPair& seg : cache.positionMap) {
        // The test is strict, so a position exactly at a segment's end is resolved by that
        // segment; this also lets the very end of the text map instead of running off the list.
        if (rest > seg.target) {
            sum += seg.source;
            rest -= seg.target;
            continue;
        }
        // A segment with no layout length can be reached with rest 0; the guard avoids dividing by
        // zero and the sum stays as it is.
        if (seg.target > 0) sum += rest * seg.source / seg.target;
        if (inPlaceholder) *inPlaceholder = rest > 0 && rest < seg.target && seg.target > seg.source;
        if (sum > INT32_MAX) return false;
        *pos = int32_t(sum);
        return true;
    }
    // Reached when the map is empty or the position lies past its last segment.
    return false;
}

// Fills the run part of a locate record from a character index in the line. The caller must have
// set para and line to valid values; an index outside the line is clamped to its ends. When no run
// takes the index, as on a line without runs, x is the only field written.
void ZTxFilterHelper::locateInLineByPosition(VuxRenderCache* cache, int32_t index, Locate& locate) {
    const VuxRenderCache::Line& line = cache->paragraphs[locate.para].lines[locate.line];
    int32_t x = line.startX, rest = std::clamp(index, 0, line.count);
    for (int32_t r = 0; r < line.runCount; ++r) {
        const VuxRenderCache::Run* run = _runAt(*cache, line.firstRun + r);
        if (!run) break;
        const bool last = r == line.runCount - 1;
        // An index on the border of two runs goes to the start of the later one, and just the last
        // run accepts its own end. With runs of 3 and 4 characters, index 3 is run 1 offset 0, and
        // index 7 is run 1 offset 4.
        if (rest < run->count() || (last && rest <= run->count())) {
            for (int32_t i = 0; i < rest; ++i) x += run->advances[i];
            locate.run = line.firstRun + r;
            locate.runOffset = rest;
            locate.font = run;
            // An embedded object keeps the caret to its own box, the line's height.
            locate.ownBox = run->objectKind != 0 ? 1 : 0;
            locate.ownKind = run->objectKind;
            locate.ownSubPos = run->objectKind != 0 ? rest : 0;
            locate.ownTop = run->objectKind != 0 ? line.top : 0;
            locate.ownHeight = run->objectKind != 0 ? line.height : 0;
            break;
        }
        rest -= run->count();
        x += run->width();
    }
    locate.x = x;
}

// Finds the caret stop nearest to x on the line set in locate, and returns its character index.
// Both sides of the comparison are doubled, so odd widths lose nothing: for a stop at 100 with
// width 21, x 110 gives 220 < 221 and takes its left side, while x 111 gives 222 and moves on.
int32_t ZTxFilterHelper::locateInLineByX(VuxRenderCache* cache, int x, int, Locate& locate, unsigned) {
    const VuxRenderCache::Line& line = cache->paragraphs[locate.para].lines[locate.line];
    int32_t cx = line.startX, index = 0;
    const VuxRenderCache::Run* lastRun = nullptr;
    for (int32_t r = 0; r < line.runCount; ++r) {
        const VuxRenderCache::Run* run = _runAt(*cache, line.firstRun + r);
        if (!run) break;
        lastRun = run;
        const int32_t n = run->count();
        // The loop has no step of its own because i jumps to the end of each stop. Joining looks
        // no further than the run, so a mark that begins a run makes its own stop.
        for (int32_t i = 0; i < n;) {
            // A character and the marks and low surrogate that continue it are one stop.
            int32_t end = i + 1, width = run->advances[i];
            while (end < n && _continues(run->chars[end].unicode())) width += run->advances[end++];
            // The nearer side of the stop.
            if (int64_t(x) * 2 < int64_t(cx) * 2 + width) {
                locate.run = line.firstRun + r;
                locate.runOffset = i;
                locate.font = run;
                locate.offset = index;
                locate.x = cx;
                return index;
            }
            cx += width;
            index += end - i;
            i = end;
        }
    }
    // Here x lies past the middle of the last stop, so the record goes to the line's end. A line
    // without runs yields firstRun, offset 0 and a null font.
    locate.run = line.firstRun + std::max(line.runCount - 1, 0);
    locate.runOffset = lastRun ? lastRun->count() : 0;
    locate.font = lastRun;
    locate.offset = index;
    locate.x = cx;
    return index;
}

bool ZTxFilterHelper::isLocateAtLayoutEnd(VuxRenderCache* cache, const Locate& locate) const {
    if (!cache || cache->paragraphs.isEmpty()) return false;
    const VuxRenderCache::Paragraph& last = cache->paragraphs.last();
    if (locate.para != cache->paragraphs.size() - 1 || locate.line != last.lines.size() - 1) return false;
    const VuxRenderCache::Line& line = last.lines.last();
    return locate.run == line.firstRun + line.runCount - 1 && locate.font && locate.runOffset == locate.font->count();
}

// Narrows by y to a paragraph, then to a line, then by x to a stop, adding up the characters
// passed on the way. A point above the text lands on the first line and one below it on the last
// line of the last paragraph.
HRESULT ZTxFilterHelper::hitTestLayoutPoint(VuxRenderCache* cache, int x, int y, VuxRenderCache::HitStruct* hit,
                                            Locate* locate, unsigned mode) {
    if (!cache || !hit || cache->paragraphs.isEmpty()) return txstatus::kNotFound;
    int32_t block = 0, chars = 0;
    const int32_t blocks = int32_t(cache->paragraphs.size());
    while (block + 1 < blocks && cache->paragraphs[block + 1].position <= y) chars += cache->paragraphs[block++].count;
    const VuxRenderCache::Paragraph& para = cache->paragraphs[block];
    if (para.lines.isEmpty()) return txstatus::kNotFound;
    int32_t line = 0, lineTop = para.position + para.leading;
    while (line + 1 < para.lines.size() && lineTop + para.lines[line].height <= y) {
        lineTop += para.lines[line].height;
        chars += para.lines[line++].count;
    }
    Locate found;
    found.para = block;
    found.line = line;
    found.lineTop = lineTop;
    // found must already carry para and line, since the search by x reads its line from them.
    const int32_t offset = locateInLineByX(cache, x, y - lineTop, found, mode);
    found.layoutPos = chars + offset;
    found.lineEnd = chars + para.lines[line].count;
    bool inPlaceholder = false;
    int32_t pos = 0;
    if (!_layoutToText(*cache, found.layoutPos, &pos, &inPlaceholder)) return txstatus::kNotFound;
    hit->pos = pos;
    hit->x = found.x;
    // Flags outside the three handled here pass through from the caller's record.
    hit->flags = inPlaceholder ? hit->flags | kHitPlaceholder : hit->flags & ~kHitPlaceholder;
    hit->flags &= ~(kHitLineStart | kHitOnMarker);
    if (offset == 0) {
        hit->flags |= kHitLineStart;
        if (line == 0 && para.marker && x >= para.markerX && x <= para.markerX + para.marker->getWidth())
            hit->flags |= kHitOnMarker;
    }
    if (locate) *locate = found;
    return status::S_OK_;
}

// Steps the record back over a line break or paragraph mark that ends the line and returns pos -
// 1. In every other case it returns pos and leaves the record alone, so callers detect a step by
// comparing the result with what they passed.
int32_t ZTxFilterHelper::__Adjust_Locate(unsigned pos, Locate& locate) {
    VuxRenderCache* cache = GetRenderCache();
    if (!cache || locate.para >= cache->paragraphs.size()) return int32_t(pos);
    const VuxRenderCache::Paragraph& para = cache->paragraphs[locate.para];
    if (locate.line >= para.lines.size() || locate.offset != para.lines[locate.line].count) return int32_t(pos);
    const VuxRenderCache::Run* run = locate.font;
    if (!run || run->count() < 1 || locate.runOffset < 1) return int32_t(pos);
    const char16_t last = run->chars[run->count() - 1].unicode();
    if (last != kLineBreak && last != kParagraphMark) return int32_t(pos);
    --locate.offset;
    --locate.runOffset;
    --locate.layoutPos;
    // runOffset has already been lowered, so it indexes the break itself: from offset 6 it is now
    // 5, and x loses advances[5].
    locate.x -= run->advances[locate.runOffset];
    return int32_t(pos) - 1;
}

// Refuses to step back from the text's start or across a paragraph mark; a line break does not
// stop it.
HRESULT ZTxFilterHelper::_GetPrevLocate(int pos, Locate& locate, unsigned flags) {
    drawing::AbstractTextStream* stream = textStream();
    if (pos < 1 || !stream || stream->charAt(pos - 1) == kParagraphMark) return status::kFail;
    return locateTextPosition(_GetRenderCache_(), pos - 1, flags, &locate, 0);
}

HRESULT ZTxFilterHelper::_Render_Hit(int x, int y, VuxRenderCache::HitStruct* hit, Locate* locate, int atLineEnd,
                                     int limit, int flags) {
    VuxRenderCache* cache = _GetRenderCache_();
    if (!cache) return txstatus::kNotFound;
    VuxRenderCache::HitStruct h;
    // hitTestLayoutPoint keeps the flags it does not set, so the caller's flags have to be copied
    // in first.
    if (hit) h.flags = hit->flags;
    Locate found;
    const HRESULT hr = hitTestLayoutPoint(cache, x, y, &h, &found, unsigned(flags));
    if (FAILED(hr)) return hr;
    if (atLineEnd || (limit && h.pos > __GetLength())) {
        Locate stepped = found;
        // The step is tried on a copy, and the position and the locate record are then moved back
        // together.
        if (__Adjust_Locate(unsigned(h.pos), stepped) != h.pos) {
            --h.pos;
            found = stepped;
        }
    }
    if (hit) *hit = h;
    if (locate) *locate = found;
    return status::S_OK_;
}
