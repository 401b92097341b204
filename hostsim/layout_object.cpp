// The host object asked by the layout-command registration.
#include "hostsim.h"

namespace hostsim {

bool LayoutObject::HandlesLayout() {
    ++asked;
    return handlesLayout;
}

}  // namespace hostsim
