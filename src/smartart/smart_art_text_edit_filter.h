// The text edit filter of a SmartArt node's text-frame layer: the text edit
// filter with the SmartArt text engine, the mouse events the graphic's layer
// takes instead, and the node's text sizing while it is edited.
#pragma once
#include "text/text_edit_filter.h"

namespace drawing::smartart {

class SmartArt;

class SmartArtTextEditFilter : public ZTextEditFilter {
public:
    SmartArtTextEditFilter() = default;
    ~SmartArtTextEditFilter() override = default;

    HRESULT OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) override;
    HRESULT Get(const GUID& group, uint32_t id, void* reserved, void* item) override;
    HRESULT enterFilter(const QPoint* point) override;
    HRESULT leaveFilter(int force, int* a, int* b) override;
    bool trySelectByGesture() override;
    HRESULT createTextFilterHelper(IZTextHost* host, IZTxFilterHelper** out) override;

protected:
    // The graphic that owns the edited frame; null when none.
    SmartArt* getSmartArt();
    void setAutoSizeText();
    void removeAuoSizeText();

    // Set when a drag start is passed on: the move after it is passed on too.
    bool m_swallowNextMove = false;
};

}  // namespace drawing::smartart
