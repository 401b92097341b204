// The commands that start another tool or insertion: free rotation, the
// creation buttons, the inserts and the galleries. A modal tool (point
// editing, cropping) gives way to them and lets them run.
#pragma once
#include <cstdint>

#include "host/command_ids.h"

constexpr uint32_t kToolStartCommands[] = {
    cmdid::kFreeRotate,
    cmdid::kInsertLine,
    cmdid::kInsertArrow,
    cmdid::kInsertRectangle,
    cmdid::kInsertOval,
    cmdid::kInsertTextboxHorizontal,
    cmdid::kInsertTextboxVertical,
    cmdid::kInsertChart,
    cmdid::kInsertClipArt,
    cmdid::kInsertPicture,
    cmdid::kDynamicShape,
    cmdid::kGalleryItem,
};

constexpr bool isToolStartCommand(uint32_t id) {
    for (uint32_t start : kToolStartCommands)
        if (start == id) return true;
    return false;
}
