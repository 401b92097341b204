// The selection handler of a SmartArt node's picture-placeholder layer.
#pragma once
#include "frame/uil_bases.h"

namespace drawing::smartart {

class ZSmartArtPicturePlaceHolderHandler : public ZSelectionUil {
public:
    ZSmartArtPicturePlaceHolderHandler() = default;
    ~ZSmartArtPicturePlaceHolderHandler() override = default;
};

}  // namespace drawing::smartart
