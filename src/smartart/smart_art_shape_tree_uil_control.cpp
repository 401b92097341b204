/*
 * Creates the keyboard edit helper on first request and deletes it with the control; while the
 * layer is of another kind nothing is cached, so a later call tries again.
 */
#include "smartart/smart_art_shape_tree_uil_control.h"

#include "smartart/smart_art_shape_operate_helper.h"

SmartArtShapeTreeUilControl::~SmartArtShapeTreeUilControl() { delete m_helper; }

drawing::smartart::IZSmartArtShapeOperateHelper* SmartArtShapeTreeUilControl::getShapeOperateHelper() {
    if (m_helper) return m_helper;
    auto* control = dynamic_cast<drawing::smartart::SmartArtShapeTreeControl*>(getLayerControl());
    if (control) m_helper = new drawing::smartart::ZSmartArtShapeOperateHelper(control);
    return m_helper;
}
