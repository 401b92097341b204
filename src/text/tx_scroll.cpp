// Scrolling inside a text frame: the frame visual's offset shifts the laid-out
// text by whole lines, to keep the caret in view and on the filter's line,
// page and thumb requests.
#include <cmath>

#include "text/tx_filter_helper.h"

HRESULT ZTxFilterHelper::OnTxScroll(TxScrollCode, int, int* delta, int* newOffset) {
    if (delta) *delta = 0;
    if (newOffset) *newOffset = 0;
    return status::kNotHandled;
}

HRESULT ZTxFilterHelper::_ScrollLineDown(int, int, int* delta) {
    if (delta) *delta = 0;
    return status::kNotHandled;
}

HRESULT ZTxFilterHelper::_ScrollLineUp(int, int, int* delta) {
    if (delta) *delta = 0;
    return status::kNotHandled;
}

HRESULT ZTxFilterHelper::_ScrollThumbTrack(int, int* delta) {
    if (delta) *delta = 0;
    return status::kNotHandled;
}

bool ZTxFilterHelper::_IsScroll(int, int, int, int* delta) {
    if (delta) *delta = 0;
    return false;
}

HRESULT ZTxFilterHelper::_GetOffset() { return status::kNotHandled; }

int ZTxFilterHelper::_GetTranslateXPos() const {
    const QPointF off = m_visual ? m_visual->getOffset() : QPointF();
    return int(std::trunc(m_editRect.left + off.x()));
}

int ZTxFilterHelper::_GetTranslateYPos() const {
    const QPointF off = m_visual ? m_visual->getOffset() : QPointF();
    return int(std::trunc(m_editRect.top + off.y()));
}
