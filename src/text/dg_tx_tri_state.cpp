/*
 * Folds tri-state values into a plain 0 or 1 or into their opposite; mixed counts as off, so
 * reversing it gives true.
 */
#include "text/dg_tx_tri_state.h"

int DgTxVuxTriState2Bool(oldapi::VuxTriState value) {
    return (value == oldapi::kVuxFalse || value == oldapi::kVuxMixed) ? 0 : 1;
}

oldapi::VuxTriState DgTxReverseVuxTriState(oldapi::VuxTriState value) {
    switch (value) {
    case oldapi::kVuxFalse:
    case oldapi::kVuxMixed:
    case oldapi::kVuxToggle:
        return oldapi::kVuxTrue;
    default:
        return oldapi::kVuxFalse;
    }
}
