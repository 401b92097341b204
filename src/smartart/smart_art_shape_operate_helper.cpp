#include "smartart/smart_art_shape_operate_helper.h"

namespace drawing::smartart {

bool ZSmartArtShapeOperateHelper::resizeNodes(uint32_t, VUX_ShiftState) { return false; }

bool ZSmartArtShapeOperateHelper::moveNodes(uint32_t, VUX_ShiftState) { return false; }

bool ZSmartArtShapeOperateHelper::rotateNodes(uint32_t, VUX_ShiftState) { return false; }

}  // namespace drawing::smartart
