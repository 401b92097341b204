// The arrow-key walk between a chart's elements.
#pragma once
#include <cstdint>

#include "host/chart_model.h"
#include "host/events.h"

namespace chart {

// The element an arrow key goes to from the current one (with its point
// index in pointOut); null when the walk finds none. The walk itself joins
// with the chart's keyboard navigation; until then no element is found and
// the selection stays.
inline ZCTModel* nextElementByKey(ZCTModel* current, int64_t pointIndex, uint32_t key, VUX_ShiftState ss,
                                  int64_t* pointOut) {
    (void)current, (void)pointIndex, (void)key, (void)ss;
    if (pointOut) *pointOut = -1;
    return nullptr;
}

}  // namespace chart
