// A rectangle of drawing records: left, top, right, bottom.
#pragma once
#include <cstdint>

struct ShapeRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    bool operator==(const ShapeRect& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};
