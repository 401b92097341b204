// The selection handler of a SmartArt graphic's layer.
#pragma once
#include "frame/uil_bases.h"

namespace drawing::smartart {

class ZSmartArtSelectionHandler : public ZSelectionUil {
public:
    ZSmartArtSelectionHandler() = default;
    ~ZSmartArtSelectionHandler() override = default;
};

}  // namespace drawing::smartart
