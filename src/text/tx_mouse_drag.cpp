// The drag of selected text out of the edited frame: the text host records
// the selected ranges and runs the drag. A host that cannot start one
// cancels the drag, and the text stays where it is.
#include "text/tx_filter_helper.h"

HRESULT ZTxFilterHelper::_BeginTextOleDrag() {
    if (!m_host || !m_selection) return status::S_FALSE_;
    if (FAILED(m_host->BeginOleDrop(0, 0))) {
        m_selection->setDrag(false);
        return status::S_FALSE_;
    }
    _releaseSelectionCapture();
    return m_host->DoTextOleDrop(0, 0);
}
