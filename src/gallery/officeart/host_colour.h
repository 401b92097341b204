// The host's colour value of a stored colour property, chosen by its top byte.
#pragma once
#include <cstdint>

uint32_t toHostColour(uint32_t colour);
