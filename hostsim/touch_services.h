#pragma once
#include "text_edit_filter.h"
#include "touch_context.h"

namespace hostsim {

class Host;

// What the selection handler's touch gestures ask of the host beyond shapes.
struct TouchServices {
    explicit TouchServices(Host* host) : textEditFilter(host), context(host) {}
    TextEditFilter textEditFilter;  // what every text frame control gives
    bool hasTextEditFilter = true;
    TouchContext context;           // every text-frame view's (touch_context.h)
};

}  // namespace hostsim
