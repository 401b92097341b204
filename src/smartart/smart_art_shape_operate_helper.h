// The keyboard edits of the selected nodes of a SmartArt shape-tree layer.
#pragma once
#include "host/smartart_layers.h"

namespace drawing::smartart {

class ZSmartArtShapeOperateHelper : public IZSmartArtShapeOperateHelper {
public:
    explicit ZSmartArtShapeOperateHelper(SmartArtShapeTreeControl* control) : m_control(control) {}
    ZSmartArtShapeOperateHelper(const ZSmartArtShapeOperateHelper&) = default;
    ~ZSmartArtShapeOperateHelper() override = default;

    // True when a selected node changed.
    bool resizeNodes(uint32_t key, VUX_ShiftState ss) override;
    bool moveNodes(uint32_t key, VUX_ShiftState ss) override;
    bool rotateNodes(uint32_t key, VUX_ShiftState ss) override;

    SmartArtShapeTreeControl* control() const { return m_control; }

private:
    SmartArtShapeTreeControl* m_control;  // not owned
};

}  // namespace drawing::smartart
