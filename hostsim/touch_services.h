#pragma once
#include "text_edit_filter.h"

namespace hostsim {

class Host;

// What the selection handler's touch gestures ask of the host beyond shapes.
struct TouchServices {
    explicit TouchServices(Host* host) : textEditFilter(host) {}
    TextEditFilter textEditFilter;  // what every text frame control gives
    bool hasTextEditFilter = true;
};

}  // namespace hostsim
