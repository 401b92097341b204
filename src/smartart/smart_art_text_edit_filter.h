// The text edit filter of a SmartArt node's text-frame layer.
#pragma once
#include "text/text_edit_filter.h"

namespace drawing::smartart {

class SmartArtTextEditFilter : public ZTextEditFilter {
public:
    SmartArtTextEditFilter() = default;
    ~SmartArtTextEditFilter() override = default;

protected:
    // Set when a drag start is passed on: the move after it is passed on too.
    bool m_swallowNextMove = false;
};

}  // namespace drawing::smartart
