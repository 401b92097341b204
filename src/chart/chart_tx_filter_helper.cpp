/*
 * Adapts the drawing text engine to chart text. Keys and mouse events are screened first, and what
 * the chart does not keep for itself goes on to the base engine. Starting a selection and leaving
 * the text both pass through initTextRange, which empties the range.
 */
#include "chart/chart_tx_filter_helper.h"

#include "chart/chart_text_edit_filter.h"
#include "host/chart_layers.h"
#include "host/events.h"

namespace chart {

namespace {

// Keys chart text never takes: Alt, Pause, End, Insert, the system keys,
// F3 to F8 and Scroll Lock stay with the chart and the application.
bool _isChartKey(unsigned long key) {
    switch (key) {
    case 18: case 19: case 35: case 45: case 91: case 92: case 145: return true;
    default: return key >= 114 && key <= 119;
    }
}

}  // namespace

HRESULT ZCTTxFilterHelper::OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) {
    if (ev == mouse::kLDoubleClick) {
        auto* filter = dynamic_cast<ChartTextEditFilter*>(m_host);
        ZCTTextFrameControl* frame = filter ? filter->chartFrame() : nullptr;
        // "Not handled" leaves the double click to others instead of selecting text with it.
        if (frame && !frame->acceptsDoubleClick()) return status::kNotHandled;
    }
    return ZTxFilterHelper::OnMouse(ev, ss, x, y);
}

HRESULT ZCTTxFilterHelper::OnWideChar(unsigned long ch) {
    // The typing state is set before the base engine inserts the character; the base result is
    // dropped and the key counts as handled.
    if (drawing::AbstractTextStream* stream = textStream()) stream->setTyping(true);
    ZTxFilterHelper::OnWideChar(ch);
    return status::S_OK_;
}

HRESULT ZCTTxFilterHelper::InitSelectRange() {
    initTextRange();
    return status::S_OK_;
}

HRESULT ZCTTxFilterHelper::leave() {
    m_chartFlag = 0;
    // The selection is cleared before the base engine leaves.
    initTextRange();
    return ZTxFilterHelper::leave();
}

HRESULT ZCTTxFilterHelper::OnMouseDrag() {
    if (m_selection) m_selection->setDrag(true);
    return status::S_OK_;
}

HRESULT ZCTTxFilterHelper::_formatKeyAnswer() const {
    return m_visual && m_visual->isTextEdit() ? status::S_OK_ : status::kNotHandled;
}

HRESULT ZCTTxFilterHelper::_FormatCopy() { return _formatKeyAnswer(); }

HRESULT ZCTTxFilterHelper::_FormatPaste() { return _formatKeyAnswer(); }

void ZCTTxFilterHelper::initTextRange() {
    if (m_selHelper) m_selHelper->clearAllSubSelection();
    if (m_selection) {
        m_selection->setRange(0, 0);
        m_selection->setSelectionType(TxSel_None);
    }
}

bool ZCTTxFilterHelper::filterKeyCode(unsigned long key, VUX_ShiftState ss) const {
    // The selection decides first: if it accepts End (35), the key reaches the text although it is
    // on the chart's list.
    if (m_selection && m_selection->acceptsKey(key, ss)) return false;
    return _isChartKey(key);
}

}  // namespace chart
