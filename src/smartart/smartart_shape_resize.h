// The tool that drags the resize handles of SmartArt nodes.
#pragma once
#include "tools/shape_resize.h"

namespace drawing::smartart {

class ZSmartartShapeResize : public ZShapeResize {
public:
    ZSmartartShapeResize() = default;
    ~ZSmartartShapeResize() override = default;
};

}  // namespace drawing::smartart
