// Entering and leaving a SmartArt node's text, the mouse over it, the caret
// next to prompts, and the paragraphs' prompt state.
#include "smartart/smart_art_text_filter_helper.h"

#include "host/smartart_layers.h"

namespace drawing::smartart {

SmartArtTextFrame* ZSmartArtTextFilterHelper::_GetTextFrame() const {
    return dynamic_cast<SmartArtTextFrame*>(_textFrame());
}

SmartArt* ZSmartArtTextFilterHelper::_GetSmartArt() const {
    SmartArtTextFrame* frame = _GetTextFrame();
    return frame ? frame->getSmartart() : nullptr;
}

HRESULT ZSmartArtTextFilterHelper::enter(const QPoint* point) { return ZTxFilterHelper::enter(point); }

HRESULT ZSmartArtTextFilterHelper::leave() { return ZTxFilterHelper::leave(); }

HRESULT ZSmartArtTextFilterHelper::OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) {
    return ZTxFilterHelper::OnMouse(ev, ss, x, y);
}

HRESULT ZSmartArtTextFilterHelper::OnMouseMove(VUX_ShiftState ss, int x, int y) {
    return ZTxFilterHelper::OnMouseMove(ss, x, y);
}

HRESULT ZSmartArtTextFilterHelper::OnMouseUp(VUX_ShiftState ss, int x, int y, int leftButton) {
    return ZTxFilterHelper::OnMouseUp(ss, x, y, leftButton);
}

HRESULT ZSmartArtTextFilterHelper::_MoveDown(TxSelectionType unit, long count, TxMovementType type,
                                             VUX_ShiftState ss) {
    return ZTxFilterHelper::_MoveDown(unit, count, type, ss);
}

HRESULT ZSmartArtTextFilterHelper::_MoveUp(TxSelectionType unit, long count, TxMovementType type, VUX_ShiftState ss) {
    return ZTxFilterHelper::_MoveUp(unit, count, type, ss);
}

HRESULT ZSmartArtTextFilterHelper::_HomeKey(TxSelectionType unit, TxMovementType type) {
    return ZTxFilterHelper::_HomeKey(unit, type);
}

HRESULT ZSmartArtTextFilterHelper::_EndKey(TxSelectionType unit, TxMovementType type) {
    return ZTxFilterHelper::_EndKey(unit, type);
}

int ZSmartArtTextFilterHelper::_Deal_Hit_Placeholder(int pos) { return ZTxFilterHelper::_Deal_Hit_Placeholder(pos); }

void ZSmartArtTextFilterHelper::lockSmartArtTextFrameUpdate() {
    SmartArtTextFrame* frame = _GetTextFrame();
    if (frame && frame->layerType() == 6) frame->lockUpdate();
}

void ZSmartArtTextFilterHelper::unlockSmartArtTextFrameUpdate() {
    SmartArtTextFrame* frame = _GetTextFrame();
    if (frame && frame->layerType() == 6) frame->unlockUpdate();
}

HRESULT ZSmartArtTextFilterHelper::_Render_Hit(int x, int y, VuxRenderCache::HitStruct* hit,
                                               VuxRenderCache::LocateStruct* locate, int atLineEnd, int limit) {
    return ZTxFilterHelper::_Render_Hit(x, y, hit, locate, atLineEnd, limit, 0);
}

int ZSmartArtTextFilterHelper::_IsPitch(int pos, int x, int y, int geometric) {
    return ZTxFilterHelper::_IsPitch(pos, x, y, geometric, 0);
}

void ZSmartArtTextFilterHelper::_UpdateTextPlaceholder(const int&) {}

void ZSmartArtTextFilterHelper::_UpdateSelectPlaceholder(const int&) {}

void ZSmartArtTextFilterHelper::_UpdateTextData() {}

}  // namespace drawing::smartart
