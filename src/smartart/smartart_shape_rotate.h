// The tool that drags the rotation handle of SmartArt nodes.
#pragma once
#include "tools/shape_rotate.h"

namespace drawing::smartart {

class ZSmartartShapeRotate : public ZShapeRotate {
public:
    ZSmartartShapeRotate() = default;
    ~ZSmartartShapeRotate() override = default;
};

}  // namespace drawing::smartart
