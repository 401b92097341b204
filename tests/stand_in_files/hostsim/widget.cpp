#include "widget.h"

namespace hostsim {

bool Widget::shown() const { return true; }

}  // namespace hostsim
