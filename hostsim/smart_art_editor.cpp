/*
 * Answers whether a graphic's node text may have bullets by reading the host shape's props on each
 * call, so a missing graphic or host shape gives false even where the fallback is 1.
 */
#include "smart_art_editor.h"

#include "shape.h"
#include "shape_props.h"
#include "smart_art_graphic.h"

namespace hostsim {

namespace {
constexpr int32_t kViewKey = 1;
}

bool SmartArtEditor::_answers(int32_t key, const char* prop, int fallback) const {
    const Shape* host = m_graphic ? m_graphic->hostShape() : nullptr;
    return key == kViewKey && host && intProp(*host, prop, fallback) != 0;
}

bool SmartArtEditor::supportBulletSelf(int32_t key) { return _answers(key, "can.bulletSelf", 1); }

bool SmartArtEditor::supportBulletLevl2InSelf(int32_t key) { return _answers(key, "bulletlevel2", 0); }

}  // namespace hostsim
