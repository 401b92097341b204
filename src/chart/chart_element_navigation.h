// The arrow-key walk between a chart's elements: Left and Right go along the
// elements and into their parts (legend entries, data points, single data
// labels), Up and Down between whole elements; with the second modifier the
// chart area joins the walk.
#pragma once
#include <cstdint>

#include "host/chart_model.h"
#include "host/fwd.h"

namespace chart {

// The kinds a key walks through, in order, ending with the terminator (a
// slot that yields nothing), and the step the key takes through them.
struct ElementCycle {
    const int32_t* kinds = nullptr;
    int32_t size = 0;
    int32_t step = 0;
};
// Left/Right and Up/Down (37-40), with the modifier or without; none (size 0) for other keys.
ElementCycle elementCycle(uint32_t key, bool modifier);

// The element an arrow key goes to from the current one (the selected element
// or the chart), with the point index to select it with in pointOut; null when
// no kind of the key's cycle yields one in a whole pass. view: the view whose
// visuals say what is shown.
ZCTModel* nextElementByKey(ZCTModel* current, int64_t pointIndex, uint32_t key, bool modifier, int64_t* pointOut,
                           IZView* view);
// The first element of a kind in the walk's direction (step +1 from the start
// of its collection, -1 from its end), and the point index to select it with.
ZCTModel* firstElementOfKind(ZCTModel* current, int32_t kind, int32_t step, int64_t* pointOut, IZView* view);
// The button index + step of pivot field buttons, or the first button of the
// next (previous) group that has buttons.
ZCTModel* nextPivotButton(ZCTModel* buttons, int64_t index, int32_t step, int64_t* pointOut);

}  // namespace chart
