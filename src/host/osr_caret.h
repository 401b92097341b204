// The caret of an off-screen-rendered layer: the IME follows it.
#pragma once
#include <cstdint>

struct ICaret {
    virtual ~ICaret() = default;
    virtual void setX(int32_t x) = 0;
    virtual void setY(int32_t y) = 0;
    virtual void setHeight(int32_t height) = 0;
    virtual void setWidth(int32_t width) = 0;
    // Takes the values set since the last call (flags 0: as set).
    virtual void update(int32_t flags) = 0;
};
