// The host's scoped named transaction over a text-transaction tool's pending one.
#include "../src/host/text_transaction.h"

ZTransactionToolHelper::ZTransactionToolHelper(IZTextTransactionTool* tool, long* status, const QString& key,
                                               const QString& text)
    : m_tool(tool), m_status(status), m_key(key), m_text(text) {
    const HRESULT hr = tool ? tool->BeginPending(0) : status::kFail;
    m_begun = SUCCEEDED(hr);
    // The status variable must outlive this object: the destructor reads it again to choose
    // rollback or commit.
    if (m_status) *m_status = hr;
}

ZTransactionToolHelper::~ZTransactionToolHelper() {
    // A failed BeginPending or a null tool leaves nothing to close, and m_tool is not touched.
    if (!m_begun) return;
    if (m_status && *m_status < 0)
        m_tool->Rollback();
    else
        m_tool->CommitPending(m_key, m_text);
}
