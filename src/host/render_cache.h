// The laid-out text of a frame being edited, as the view hit object builds it:
// paragraphs (blocks) of lines, the runs of the lines in a segmented list, and
// the position map between stream positions and layout positions. The text
// engine only reads it; its locate and hit records are filled by the engine.
#pragma once
#include <QString>
#include <QVector>
#include <cstdint>
#include <memory>
#include <vector>

namespace drawing { class AbstractTextStream; }

// A list kept in fixed chunks that is walked from a place, not indexed: a
// reader that needs a far item keeps the places it has reached.
template <class T>
class VuxSegmentedArray {
public:
    static constexpr int32_t kChunk = 32;
    struct Place {
        int32_t chunk = 0, slot = 0;
        bool operator==(const Place& o) const { return chunk == o.chunk && slot == o.slot; }
    };

    void append(const T& item) {
        if (m_chunks.empty() || int32_t(m_chunks.back().size()) == kChunk) m_chunks.emplace_back();
        m_chunks.back().push_back(item);
        ++m_count;
    }
    int32_t count() const { return m_count; }
    Place first() const { return Place{}; }
    Place next(Place p) const {
        if (++p.slot == kChunk) {
            ++p.chunk;
            p.slot = 0;
        }
        return p;
    }
    bool valid(const Place& p) const {
        return p.chunk >= 0 && p.chunk < int32_t(m_chunks.size()) && p.slot >= 0 &&
               p.slot < int32_t(m_chunks[size_t(p.chunk)].size());
    }
    const T& at(const Place& p) const { return m_chunks[size_t(p.chunk)][size_t(p.slot)]; }

private:
    std::vector<std::vector<T>> m_chunks;
    int32_t m_count = 0;
};

// The marker (bullet or number) of a list paragraph's first line.
struct VuxListMarker {
    int32_t kind = 0;  // 1 bullet, 2 number
    int32_t width = 0;
    int32_t getWidth() const { return width; }
};

class VuxRenderCache {
public:
    // A stretch of one line in one font: its layout characters and their advances.
    struct Run {
        QString chars;
        QVector<int32_t> advances;  // one a character
        int32_t size = 0;           // font size
        int32_t height = 0, descent = 0;
        int32_t scriptOffset = 0;  // percent: above 0 raised (superscript), below 0 lowered
        // Script analysis of complex-script runs, one record a character: bit
        // 0 the character starts a caret stop, bit 1 a word; empty: none.
        QVector<uint8_t> analysis;
        // An embedded object (an equation) laid out as one run: its kind, 0 for plain text.
        int32_t objectKind = 0;
        int32_t count() const { return int32_t(chars.size()); }
        int32_t width() const {
            int32_t w = 0;
            for (int32_t a : advances) w += a;
            return w;
        }
    };
    using Runs = VuxSegmentedArray<Run>;

    struct Line {
        int32_t count = 0;  // layout characters
        int32_t height = 0, ascent = 0;
        int32_t top = 0;     // extra top of the line inside its place
        int32_t startX = 0;  // x of its first character
        int32_t width = 0;   // advance of all its characters
        int32_t firstRun = 0, runCount = 0;  // run indices in the cache's run list
    };

    struct Paragraph {
        int32_t position = 0;  // top y
        int32_t leading = 0;   // space before its first line
        int32_t fontAlign = 0;
        int32_t count = 0;     // layout characters
        int32_t markerX = 0;   // start x of the list marker
        std::shared_ptr<VuxListMarker> marker;  // null: no marker
        QVector<Line> lines;
    };

    // (stream length, layout length): the stream's stretch shows as that many layout characters.
    struct PositionPair {
        int32_t source = 0, target = 0;
    };

    struct LocateStruct {
        int32_t para = 0, line = 0;
        int32_t lineTop = 0;
        int32_t offset = 0;     // character index inside the line
        int32_t layoutPos = 0;  // layout position
        int32_t lineEnd = 0;    // layout position of the line's end
        int32_t x = 0;          // caret x
        int32_t run = 0;        // run index in the cache
        int32_t runOffset = 0;  // character index inside the run
        const Run* font = nullptr;  // the run found
        // An own caret box, for positions inside embedded objects.
        int32_t ownBox = 0, ownTop = 0, ownHeight = 0;
        // The object the own box belongs to (0: none) and the position inside it.
        int32_t ownKind = 0, ownSubPos = 0;
        int32_t boundary = 0;  // set on an embedded zone's own boundary
        uint32_t inLineFlags = 0;
    };

    struct HitStruct {
        int32_t pos = 0;
        int32_t x = 0;
        uint32_t flags = 0;
    };

    QVector<Paragraph> paragraphs;
    Runs runs;
    QVector<PositionPair> positionMap;
    int32_t trailingSpace = 0;  // below the last line's text
    int32_t width = 0;          // the layout width it was laid out for
    // A number no other cache of the process had: readers key what they keep on it.
    uint64_t serial = 0;

    int32_t lineCount() const {
        int32_t n = 0;
        for (const Paragraph& p : paragraphs) n += int32_t(p.lines.size());
        return n;
    }
};

// The view hit object's paragraph-end mark: a character position (-1: none)
// and the stream it belongs to.
struct VuxLineDrawState {
    int32_t pos = -1;
    drawing::AbstractTextStream* stream = nullptr;
};

namespace dgtext {
// The font size of a raised or lowered character for its offset (percent).
int32_t CheckScriptPos(int32_t size, int32_t offset);
}  // namespace dgtext
