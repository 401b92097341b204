/*
 * Keeps one transaction open on the tool from construction until end(), which the destructor calls
 * as well. m_open tells whether an ending is still owed: without a tool, or after a refused start,
 * it stays false and end() does nothing.
 */
#include "frame/dg_trans_guard.h"

#include "host/layer.h"

ZDgTransGuard::ZDgTransGuard(IZTransactionTool* tool, const ZDgTransCaption& caption, VuxCommitTransMode mode,
                             int32_t startFlags)
    : m_tool(tool), m_caption(caption), m_mode(mode) {
    _open(startFlags);
}

ZDgTransGuard::ZDgTransGuard(AbstractLayerControl* layer, const ZDgTransCaption& caption, VuxCommitTransMode mode,
                             int32_t startFlags)
    : m_tool(layer ? layer->getTransactionTool() : nullptr), m_caption(caption), m_mode(mode) {
    _open(startFlags);
}

ZDgTransGuard::~ZDgTransGuard() { end(); }

void ZDgTransGuard::_open(int32_t startFlags) {
    if (!m_tool) return;
    m_startStatus = m_tool->StartTrans(startFlags);
    m_open = SUCCEEDED(m_startStatus);
}

HRESULT ZDgTransGuard::end() {
    if (!m_open) return status::S_OK_;
    // Cleared before the tool is called, so the destructor that follows an explicit end() finds
    // nothing left to end.
    m_open = false;
    if (m_commit) {
        const HRESULT hr = m_tool->CommitTrans(m_caption.key(), m_caption.text(), m_mode);
        if (SUCCEEDED(hr)) return hr;
        // A refused commit leaves the transaction open; nothing may stay open.
        m_tool->RollbackTrans();
        return hr;
    }
    return m_tool->RollbackTrans();
}
