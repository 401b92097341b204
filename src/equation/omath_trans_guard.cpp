/*
 * Opens an undo step on the document's transaction tool and closes it once, at endTrans or else at
 * destruction.
 */
#include "omath_trans_guard.h"

#include "host/selection.h"
#include "host/transaction.h"
#include "host/zrt.h"

ZUILOMathTransactionGuard::ZUILOMathTransactionGuard(IZDocument* document, HRESULT& result, const char* name)
    : m_result(result), m_name(name) {
    m_tool = document ? document->getTransactionTool() : nullptr;
    if (m_tool) m_tool->StartTrans(1);
}

ZUILOMathTransactionGuard::~ZUILOMathTransactionGuard() {
    if (!m_ended) endTransImpl();
}

void ZUILOMathTransactionGuard::endTrans() {
    m_ended = true;
    endTransImpl();
}

void ZUILOMathTransactionGuard::endTransImpl() {
    if (!m_tool) return;
    IZTransactionTool* tool = m_tool;
    // Cleared before the closing call, so a second endTrans finds no tool and returns.
    m_tool = nullptr;
    // Read through the reference only now, so a result changed after construction still counts.
    if (SUCCEEDED(m_result)) {
        const QString text = zrt::kCachedTr("vux_omath", m_name, m_name);
        tool->CommitTrans(QString::fromUtf8(m_name), text, VuxCommitTrans_Normal);
    } else {
        tool->RollbackTrans();
    }
}
