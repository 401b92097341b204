// The layer of one shape's text frame while its text is edited (kind 8).
#pragma once
#include "layer.h"

namespace drawing {

class TextFrameLayerControl : public AbstractLayerControl {
public:
    // The layer keeps a reference; null takes the filter away.
    virtual void setTextEditFilter(IZTextEditFilter* filter) = 0;
    // Not referenced; null when none was handed over.
    virtual IZTextEditFilter* textEditFilter() = 0;
};

}  // namespace drawing
