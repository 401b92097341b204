// Tri-state helpers of the text commands.
#pragma once
#include "host/tri_state.h"

// 1 unless the value is false or mixed: mixed counts as off.
int DgTxVuxTriState2Bool(oldapi::VuxTriState value);
// The toggle a font attribute command applies: true for false, mixed and
// toggle, false for everything else.
oldapi::VuxTriState DgTxReverseVuxTriState(oldapi::VuxTriState value);
