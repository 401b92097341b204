/*
 * Reports the co-operative edit mode by reading the document on each call.
 */
#include "coop_editing.h"

#include "host.h"


namespace hostsim {

int32_t CoopEditing::state() const { return m_host->document.coopEditMode; }

}  // namespace hostsim
