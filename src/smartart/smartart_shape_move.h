// The tool that drags SmartArt nodes by their bodies.
#pragma once
#include "tools/shape_move.h"

namespace drawing::smartart {

class ZSmartartShapeMove : public ZShapeMove {
public:
    ZSmartartShapeMove() = default;
    ~ZSmartartShapeMove() override = default;
};

}  // namespace drawing::smartart
