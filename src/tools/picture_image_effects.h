// The image effects a picture is drawn with, from the renderer's picture
// properties.
#pragma once
#include <cstdint>

#include "host/image_effects.h"
#include "host/picture.h"

// colorKey: the picture's format keys a colour loosely (tolerance 16, else 1).
QImageEffects toImageEffects(const drawing::BlipProperty& props, bool colorKey);

// The 16.16 fixed-point brightness and contrast of values in -1 .. 1.
int32_t brightnessToFixed(double brightness);
int32_t contrastToFixed(double contrast);
inline float fixed16ToFloat(int32_t v) { return float(double(v) / 65536.0); }
