/*
 * Reads the availability from the host at each call, uncached.
 */
#include "text_direction_support.h"

#include "host.h"

namespace hostsim {

int32_t TextDirectionSupport::isAvailable() { return m_host->textServices.directionCommandsAvailable; }

}  // namespace hostsim
