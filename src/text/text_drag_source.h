// The source side of a text drag, and the rule by which a text drop chooses
// between moving and copying.
#pragma once
#include <cstdint>

#include "host/com.h"
#include "host/drag_drop.h"

namespace drawing {

// The effect a text drop takes: allowed holds the source's effects (0x1
// copy, 0x2 move), keyState the drop's VUX_ShiftState bits (0x4 Ctrl).
// Nothing when the target does not take the data; a move unless Ctrl is
// held; else a copy when one is allowed.
uint32_t textDropEffect(uint32_t allowed, uint32_t keyState, bool accepting);

}  // namespace drawing

class ZTextDragSource : public IDropSource {
public:
    ZTextDragSource() = default;
    virtual ~ZTextDragSource() = default;

    HRESULT _InternalQueryInterface(const GUID& iid, void** out);
    HRESULT FinalConstruct() { return status::S_OK_; }
    void FinalRelease() {}

    // Escape cancels unless Ctrl (0x8) or Alt (0x20) is held; with neither
    // mouse button (0x1, 0x2) down the drag drops; else it goes on (0).
    HRESULT QueryContinueDrag(int escapePressed, uint32_t keyState) override;
    // The host's own cursors, unless a derived source draws its own.
    HRESULT GiveFeedback(uint32_t effect) override;
    // Non-zero when the source has set the cursor itself.
    virtual int feedbackHook(uint32_t effect) { return (void)effect, 0; }
};
