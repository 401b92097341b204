// The cached text-transaction tool: one undo entry that short edits extend.
#include "cached_trans_tool.h"

#include <QHash>

#include "host.h"
#include "transaction_tool.h"

namespace hostsim {

namespace {

// Which transaction tool each cached tool sits behind.
QHash<IZTransactionTool*, CachedTransTool*>& registry() {
    static QHash<IZTransactionTool*, CachedTransTool*> tools;
    return tools;
}

}  // namespace

CachedTransTool::CachedTransTool(Host* host) : m_host(host) { registry().insert(&host->transactions, this); }

CachedTransTool::~CachedTransTool() {
    auto& tools = registry();
    auto it = tools.find(&m_host->transactions);
    if (it != tools.end() && it.value() == this) tools.erase(it);
}

HRESULT CachedTransTool::SetMode(uint32_t mode, const QString& key, const QString& text) {
    if (m_host->faults.shouldFail(QStringLiteral("TextTransMode"))) return status::kFail;
    if (mode == texttrans::kEnd) {
        m_closing = m_stepOpen;
        return 0;
    }
    if (!m_stepOpen) {
        m_stepOpen = true;
        m_key = key;
        m_text = text;
        m_entryCount = -1;
    }
    if (!m_levelOpen) {
        const HRESULT hr = m_host->transactions.StartTrans(0);
        if (FAILED(hr)) return hr;
        m_levelOpen = true;
    }
    return 0;
}

HRESULT CachedTransTool::Commit() {
    HRESULT hr = 0;
    if (m_levelOpen) {
        TransactionTool& tool = m_host->transactions;
        // Extend the step's entry only while it is still the newest one (no
        // other step and no undo came in between).
        const auto& undo = tool.undoStack();
        const bool extend = m_entryCount >= 0 && m_entryCount == undo.size() && undo.last().key == m_key;
        hr = tool.CommitTrans(m_key, m_text, extend ? VuxCommitTrans_Merge : VuxCommitTrans_Normal);
        // A failed commit takes its edit back rather than leave a level open.
        if (FAILED(hr)) tool.RollbackTrans();
        m_levelOpen = false;
        m_entryCount = FAILED(hr) ? -1 : int(tool.undoStack().size());
    }
    if (m_closing) {
        m_stepOpen = m_closing = false;
        m_entryCount = -1;
    }
    return hr;
}

HRESULT CachedTransTool::BeginPending(int32_t) {
    if (m_pendingOpen || m_host->faults.shouldFail(QStringLiteral("TextTransPending"))) return status::kFail;
    const HRESULT hr = m_host->transactions.StartTrans(0);
    if (FAILED(hr)) return hr;
    m_pendingOpen = true;
    return 0;
}

HRESULT CachedTransTool::CommitPending(const QString& key, const QString& text) {
    if (!m_pendingOpen) return status::kFail;
    m_pendingOpen = false;
    TransactionTool& tool = m_host->transactions;
    const HRESULT hr = tool.CommitTrans(key, text, VuxCommitTrans_Normal);
    if (FAILED(hr)) tool.RollbackTrans();
    return hr;
}

HRESULT CachedTransTool::Rollback() {
    if (m_pendingOpen) {
        m_pendingOpen = false;
        return m_host->transactions.RollbackTrans();
    }
    if (!m_levelOpen) return 0;  // nothing since the last commit
    m_levelOpen = false;
    return m_host->transactions.RollbackTrans();
}

}  // namespace hostsim

IZTextTransactionTool* queryTextTransactionTool(IZTransactionTool* tool) {
    if (!tool) return nullptr;
    hostsim::CachedTransTool* cached = hostsim::registry().value(tool, nullptr);
    return cached && cached->host()->hasCachedTrans ? cached : nullptr;
}
