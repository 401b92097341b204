// The host object asked by the layout-command registration.
#include "layout_object.h"

namespace hostsim {

bool LayoutObject::HandlesLayout() {
    ++asked;
    return handlesLayout;
}

}  // namespace hostsim
