// Shrink-to-fit of a frame's story in the stand-in.
#include "text_fit.h"

#include <algorithm>

#include "text_layout.h"

namespace hostsim::textfit {

bool canShrink(const TextStory& story) {
    for (const TextRun& r : story.runs())
        if (r.props.size > kPoint) return true;
    return false;
}

bool canGrow(const TextStory& story) {
    for (const TextRun& r : story.runs())
        if (r.props.unshrunk > r.props.size) return true;
    return false;
}

bool shrinkStep(TextStory& story) {
    story.apply(0, story.length(), [](CharProps& p) {
        if (p.size <= kPoint) return;
        // Remembers the size on the first step only; a second step would otherwise store the
        // already shrunk one. From 240 the size goes to 220, then 200, while unshrunk stays 240.
        if (p.unshrunk == 0) p.unshrunk = p.size;
        // Stops at one point: a size of 30 becomes 20, not 10.
        p.size = std::max(kPoint, p.size - kPoint);
    });
    return !canShrink(story);
}

bool growStep(TextStory& story) {
    story.apply(0, story.length(), [](CharProps& p) {
        // Runs never shrunk have unshrunk 0 and are left alone here.
        if (p.unshrunk <= p.size) return;
        p.size = std::min(p.unshrunk, p.size + kPoint);
        // Back at full size the memory is cleared, so a later shrink records the size the run has
        // then.
        if (p.size == p.unshrunk) p.unshrunk = 0;
    });
    return !canGrow(story);
}

int64_t textHeight(const TextStory& story, int32_t width) {
    const VuxRenderCache cache = FixedPitchLayout::build(story, width);
    if (cache.paragraphs.isEmpty()) return 0;
    const VuxRenderCache::Paragraph& last = cache.paragraphs.last();
    int64_t bottom = int64_t(last.position) + last.leading + cache.trailingSpace;
    for (const VuxRenderCache::Line& l : last.lines) bottom += l.height;
    return bottom;
}

uint32_t fitFlags(const TextStory& story, const QSizeF& frame) {
    const auto width = int32_t(frame.width());
    uint32_t flags = textHeight(story, width) > frame.height() ? kOverflow : 0;
    if (canGrow(story)) {
        // Tries the step on a copy, so asking for the flags does not change the story.
        TextStory grown = story;
        growStep(grown);
        if (textHeight(grown, width) <= frame.height()) flags |= kRoom;
    }
    return flags;
}

}  // namespace hostsim::textfit
