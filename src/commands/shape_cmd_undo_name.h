// The undo captions of the shape-selection commands, by command and sub-value.
#pragma once
#include <cstdint>

#include "frame/dg_trans_caption.h"

// The caption of (id, subValue); a sub-value without its own row takes the
// command's (id, 0) row; an id with neither gets an empty caption. The first
// call translates every row; later calls only look up.
const ZDgTransCaption& getShapeCmdUndoName(uint32_t id, int32_t subValue);
