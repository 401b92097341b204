#pragma once
#include <QSizeF>
#include <cstdint>

#include "text_story.h"

namespace hostsim {

// Shrink-to-fit of a story in the stand-in: a step shrinks every run above
// 1 point by one point, remembering the size it had before shrinking, and
// a grow step gives each shrunk run a point back up to that size.
namespace textfit {
constexpr int32_t kPoint = 20;  // twentieths of a point
constexpr uint32_t kRoom = 0x1, kOverflow = 0x2;
// A run is above 1 point.
bool canShrink(const TextStory& story);
// A run is below its size before shrinking.
bool canGrow(const TextStory& story);
// One shrink step; true when no run is above 1 point after it.
bool shrinkStep(TextStory& story);
// One grow step; true when every run is back at its size.
bool growStep(TextStory& story);
// The laid-out height of the story in lines of at most width.
int64_t textHeight(const TextStory& story, int32_t width);
// Overflow: the text is higher than the frame; room: one grow step would
// still fit.
uint32_t fitFlags(const TextStory& story, const QSizeF& frame);
}  // namespace textfit

}  // namespace hostsim
