// The stand-in's fixed-pitch text layout.
#include "text_layout.h"

#include <algorithm>
#include <QTextBoundaryFinder>
#include <atomic>

namespace hostsim {

namespace {

// Keeps the size arithmetic inside int32: the largest product is size * 5 for a run's height,
// 5242880 at this cap.
constexpr int32_t kMaxSize = 1 << 20;
// Ceiling for a stored paragraph position. The running y is 64-bit, so a very tall story stops at
// this value instead of wrapping to a negative one.
constexpr int64_t kMaxY = 0x3FFFFFFF;
constexpr char16_t kLineBreak = 11;

// One laid-out unit: a character, or the whole display text of a field.
struct Unit {
    QString chars;
    // One advance for each UTF-16 code unit of chars, so the two grow together and a field's unit
    // holds several.
    QVector<int32_t> advances;
    int32_t size = 0, script = 0;
    bool space = false, lineBreak = false;
    bool thai = false;
    uint8_t analysis = 0;  // a Thai character's script-analysis record
    int32_t width() const {
        int32_t w = 0;
        for (int32_t a : advances) w += a;
        return w;
    }
};

// A size of zero or less becomes 1, so a line's largest size is at least 1.
int32_t _size(const CharProps& p) { return std::clamp(p.size, 1, kMaxSize); }

int32_t _script(const CharProps& p) {
    if (p.superscript) return FixedPitchLayout::kSuperscriptOffset;
    if (p.subscript) return FixedPitchLayout::kSubscriptOffset;
    return 0;
}

constexpr uint8_t kCaretStop = 0x1, kWordStop = 0x2;

// Whether a grapheme starts at each position of the text.
QVector<bool> _graphemeStarts(const QString& text) {
    // One slot more than the text has characters, because the finder also reports the end of the
    // text as a boundary.
    QVector<bool> starts(text.size() + 1, false);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    // Position 0 is marked before the finder is asked, so even an empty text has a start.
    // toNextBoundary gives -1 when it runs out, which ends the loop.
    for (int at = 0; at >= 0; at = finder.toNextBoundary()) starts[at] = true;
    return starts;
}

// The story's characters as units, with the position map they make.
QVector<Unit> _units(const TextStory& story, int32_t start, int32_t length, const QVector<bool>& graphemes,
                     const QVector<int32_t>& wordStops, QVector<VuxRenderCache::PositionPair>* map) {
    const QString text = story.text();
    QVector<Unit> out;
    for (const TextRun& run : story.runs()) {
        // Clips the run to the paragraph. A run wholly outside it gives a >= b and adds nothing.
        const int32_t a = std::max(run.start, start), b = std::min(run.start + run.length, start + length);
        for (int32_t i = a; i < b; ++i) {
            Unit u;
            u.size = _size(run.props);
            u.script = _script(run.props);
            const char16_t c = text[i].unicode();
            // A paragraph mark stays a plain character even inside a field's run, so field text
            // cannot replace the end of a paragraph.
            const bool field = !run.props.field.isEmpty() && c != TextStory::kParagraphMark;
            u.chars = field ? run.props.field : QString(QChar(c));
            for (const QChar ch : u.chars) u.advances.append(FixedPitchLayout::advance(ch.unicode(), u.size));
            u.space = !field && c == u' ';
            u.lineBreak = !field && c == kLineBreak;
            u.thai = !field && FixedPitchLayout::isThai(c);
            // Both lookups use i, a position in the whole story, which is why the grapheme table
            // is made from the full text and not from one paragraph.
            if (u.thai)
                u.analysis = uint8_t((graphemes[i] ? kCaretStop : 0) | (wordStops.contains(i) ? kWordStop : 0));
            // Plain characters extend an identity pair; a field is a pair of its own.
            if (!field && !map->isEmpty() && map->last().source == map->last().target) {
                // The map is carried on from paragraph to paragraph, so plain text around a mark
                // stays in one pair. With "ab", a field showing "2024" and then "c", the pairs are
                // {2,2}, {1,4}, {1,1}.
                ++map->last().source;
                ++map->last().target;
            } else {
                map->append({1, int32_t(u.chars.size())});
            }
            out.append(u);
        }
    }
    return out;
}

}  // namespace

// Zero-width characters still get an entry, which keeps advances in step with chars. A surrogate
// pair takes its width from the high half alone. Odd sizes round down: size 15 advances 7.
int32_t FixedPitchLayout::advance(char16_t c, int32_t size) {
    if (c == TextStory::kParagraphMark || c == kLineBreak) return 0;
    if (c >= 0x0300 && c <= 0x036F) return 0;
    if (c >= 0xDC00 && c <= 0xDFFF) return 0;
    return size / 2;
}

VuxRenderCache FixedPitchLayout::build(const TextStory& story, int32_t width, const QVector<int32_t>& wordStops) {
    // Shared by all builds and atomic, so two caches built in one process get different serials
    // even from different threads.
    static std::atomic<uint64_t> s_serial{0};
    VuxRenderCache cache;
    cache.serial = ++s_serial;
    cache.width = width;
    int64_t y = 0;
    const QVector<bool> graphemes = _graphemeStarts(story.text());
    for (int32_t p = 0; p < story.paragraphCount(); ++p) {
        int32_t ps = 0, pl = 0;
        story.paragraphSpan(p, &ps, &pl);
        const ParaProps props = story.paragraph(p);
        const QVector<Unit> units = _units(story, ps, pl, graphemes, wordStops, &cache.positionMap);

        VuxRenderCache::Paragraph para;
        // Taken before the space above is added to y, so position is the top of that space, and
        // leading tells how far below it the first line begins.
        para.position = int32_t(std::min(y, kMaxY));
        para.leading = props.before;
        para.fontAlign = props.fontAlign;
        para.markerX = props.effectiveLeft() + props.effectiveFirst();
        if (props.marker != 0) para.marker = std::make_shared<VuxListMarker>(VuxListMarker{props.marker, kMarkerWidth});
        y += props.before;

        // Greedy lines: a unit that would pass the width moves the line's
        // words after its last space onto the next line.
        int32_t at = 0;
        // Each pass takes at least one unit, since a wrap needs a break beyond at, so the loop
        // ends even when room is zero or negative. A paragraph holding only its mark still gets a
        // line, with the mark's height.
        while (at < units.size()) {
            const bool firstLine = para.lines.isEmpty();
            // The first line starts at the marker position, moved right by the marker's width if
            // there is one. Later lines start at the left indent.
            const int32_t startX =
                firstLine ? para.markerX + (para.marker ? kMarkerWidth : 0) : props.effectiveLeft();
            const int64_t room = int64_t(width) - startX;
            int64_t used = 0;
            int32_t end = at, lastBreak = -1;
            while (end < units.size()) {
                const Unit& u = units[end];
                // Spaces and zero-width units never cause a wrap, so they may hang past the edge,
                // and a word with no space before it on the line overflows. At size 100 each
                // character advances 50: with room 300, "abc defg" reaches 350 at f, so end goes
                // back to 4 and the line is "abc ", 200 wide.
                if (!u.space && u.width() > 0 && used + u.width() > room && lastBreak > at) {
                    end = lastBreak;
                    break;
                }
                used += u.width();
                ++end;
                if (u.space) lastBreak = end;
                // The line break belongs to the line it ends, so the next line starts with the
                // unit after it.
                if (u.lineBreak) break;
            }
            VuxRenderCache::Line line;
            line.firstRun = cache.runs.count();
            int32_t largest = 0;
            VuxRenderCache::Run run;
            bool thaiRun = false;
            for (int32_t i = at; i < end; ++i) {
                const Unit& u = units[i];
                largest = std::max(largest, u.size);
                // A run has one size, one script offset and one Thai state. The i > at test keeps
                // the first unit from being compared with the still empty run, which would add a
                // run without characters.
                if (i > at && (run.size != u.size || run.scriptOffset != u.script || thaiRun != u.thai)) {
                    cache.runs.append(run);
                    ++line.runCount;
                    run = VuxRenderCache::Run();
                }
                thaiRun = u.thai;
                // Thai units are single characters and never share a run with others, so the
                // analysis has one record for each character of the run.
                if (u.thai) run.analysis.append(u.analysis);
                run.chars += u.chars;
                run.advances += u.advances;
                run.size = u.size;
                run.height = u.size * 5 / 4;
                run.descent = u.size / 4;
                run.scriptOffset = u.script;
                line.count += int32_t(u.chars.size());
                line.width += u.width();
            }
            // The loop appends a run only when the next one starts, so the last run is added here.
            cache.runs.append(run);
            ++line.runCount;
            // The largest unit sets the height of the whole line: sizes 100 and 200 together give
            // height 250 and ascent 200.
            line.height = largest * 5 / 4;
            line.ascent = largest;
            line.startX = startX;
            // Spare room is halved for alignment 2 and used in full for 3. With room 300 and width
            // 200 the line moves by 50 or 100. The width includes a trailing space, and a line
            // wider than the room keeps its start.
            if (room > line.width && props.alignment == 2) line.startX += int32_t((room - line.width) / 2);
            if (room > line.width && props.alignment == 3) line.startX += int32_t(room - line.width);
            para.count += line.count;
            para.lines.append(line);
            y += line.height;
            at = end;
        }
        y += props.after;
        // The space after the last paragraph is also part of y, but no later paragraph position
        // shows it, so it is recorded separately.
        if (p == story.paragraphCount() - 1) cache.trailingSpace = props.after;
        cache.paragraphs.append(para);
    }
    return cache;
}

}  // namespace hostsim
