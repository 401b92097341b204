/*
 * Decides which effect a text drop has and when a text drag ends. The drop target calls
 * textDropEffect on enter, over and drop, while the source answers QueryContinueDrag and
 * GiveFeedback during the drag; none of them keeps state between calls.
 */
#include "text/text_drag_source.h"

namespace drawing {

uint32_t textDropEffect(uint32_t allowed, uint32_t keyState, bool accepting) {
    if (!accepting) return dropeffect::kNone;
    return dropeffect::byKeys(allowed, (keyState & VuxDropParam::kCtrl) != 0);
}

}  // namespace drawing

namespace {
constexpr uint32_t kLeftButton = 0x1, kRightButton = 0x2, kCtrlKey = 0x8, kAltKey = 0x20;
}

HRESULT ZTextDragSource::_InternalQueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid != iids::IUnknown && iid != iids::IDropSource) return status::kNoInterface;
    *out = static_cast<IDropSource*>(this);
    return status::S_OK_;
}

HRESULT ZTextDragSource::QueryContinueDrag(int escapePressed, uint32_t keyState) {
    // Tested before the buttons, so Escape wins even when the last button is released at the same
    // time.
    if (escapePressed && !(keyState & (kCtrlKey | kAltKey))) return dragdrop::kCancel;
    if (!(keyState & (kLeftButton | kRightButton))) return dragdrop::kDrop;
    return status::S_OK_;
}

HRESULT ZTextDragSource::GiveFeedback(uint32_t effect) {
    if (feedbackHook(effect)) return status::S_OK_;
    return dragdrop::kUseDefaultCursors;
}
