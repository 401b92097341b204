// The drop-helper part of a text edit filter: the ranges being dragged out of
// its frame and the drop target's defaults.
#pragma once
#include <vector>

#include "host/text_edit.h"

namespace drawing {

template <class Base>
class ZTextDropHelper : public Base, public IZTextDropHelper {
public:
    ZTextDropHelper() = default;
    // Each copy holds references of its own on the dragged ranges.
    ZTextDropHelper(const ZTextDropHelper& o) : Base(o), IZTextDropHelper(), m_dragRanges(o.m_dragRanges) {
        for (IZTextRange* r : m_dragRanges)
            if (r) r->AddRef();
    }
    ZTextDropHelper& operator=(const ZTextDropHelper&) = delete;
    ~ZTextDropHelper() override { ResetDragRange(); }

    HRESULT DeleteSelf(IZShape*, ITextStream*, int, int, int) override { return status::S_OK_; }
    std::vector<IZTextRange*>* GetDragRangeVec() override { return &m_dragRanges; }
    AbstractLayerControl* GetDragTextFrame() override { return nullptr; }
    HRESULT ReparateEvent() override { return status::S_OK_; }
    int NeedDeleteDropRangeText() override { return 1; }
    HRESULT ResetDragRange() override {
        std::vector<IZTextRange*> ranges;
        ranges.swap(m_dragRanges);
        for (IZTextRange* r : ranges)
            if (r) r->Release();
        return status::S_OK_;
    }
    HRESULT ResetDropTextEdit(DgTextDropInfo&) override { return status::S_OK_; }
    HRESULT SetNeedDeleteDropRangeText(int) override { return status::S_OK_; }
    int ShouldDeleteSelf() override { return 0; }

protected:
    std::vector<IZTextRange*> m_dragRanges;
};

}  // namespace drawing
