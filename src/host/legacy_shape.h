// Shapes kept in the older drawing format of the host answer this interface;
// the gallery commands hand a selection of them to the resource library.
#pragma once
#include "com.h"

namespace iids {
constexpr GUID IZLegacyShape = GUID::parse("{5C1E0E52-7B0A-4C43-9D55-2E7F1B4C8A61}");
}

struct IZLegacyShape : IUnknown {
    virtual bool isLegacyShape() = 0;
};
