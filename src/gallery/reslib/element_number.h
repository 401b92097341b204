// The number that places an element of a resource library in its list.
#pragma once
#include <QString>
#include <cstdint>

// The decimal number before the first "." of name (the name without its first
// character when there is no "."); 0 for text that is no number and for
// numbers above 65536, which would wrap into another list position.
int32_t parseElementNumber(const QString& name);
