// Undo transactions: snapshots of the model, one undo entry per outermost commit.
#include "hostsim.h"

namespace hostsim {

TransactionTool::TransactionTool(Host* host) : m_host(host) {}

HRESULT TransactionTool::StartTrans(int32_t flags) {
    if (m_host->faults.shouldFail(QStringLiteral("StartTrans"))) return status::kFail;
    // A nested start joins the open transaction; its own snapshot still lets
    // it roll back just its own part.
    Open o;
    o.snapshot = m_host->model;
    o.flags = flags;
    m_open.append(o);
    return 0;
}

HRESULT TransactionTool::CommitTrans(const QString& key, const QString& text, VuxCommitTransMode mode) {
    if (m_host->faults.shouldFail(QStringLiteral("CommitTrans"))) return status::kFail;
    if (m_open.isEmpty()) return status::kFail;
    Open inner = m_open.takeLast();
    QString k = key, t = text;
    if (k.isEmpty() && t.isEmpty()) {  // no caption given: the one it has so far
        k = inner.key;
        t = inner.text;
    }
    if (!m_open.isEmpty()) {
        // Joined: no entry of its own; the outer one inherits the caption
        // unless it has one already.
        Open& outer = m_open.last();
        if (outer.key.isEmpty() && outer.text.isEmpty()) {
            outer.key = k;
            outer.text = t;
        }
        return 0;
    }
    m_redo.clear();
    if (mode == VuxCommitTrans_Merge && !m_undo.isEmpty() && m_undo.last().key == k) {
        UndoEntry& last = m_undo.last();
        last.after = m_host->model;
        last.text = t;
        return 0;
    }
    m_undo.append(UndoEntry{k, t, inner.snapshot, m_host->model});
    return 0;
}

HRESULT TransactionTool::RenameTrans(const QString& key, const QString& text) {
    if (m_host->faults.shouldFail(QStringLiteral("RenameTrans"))) return status::kFail;
    if (m_open.isEmpty()) return status::kFail;
    m_open.last().key = key;
    m_open.last().text = text;
    return 0;
}

HRESULT TransactionTool::RollbackTrans() {
    if (m_open.isEmpty()) return status::kFail;
    m_host->model = m_open.takeLast().snapshot;
    return 0;
}

bool TransactionTool::IsInTrans() { return !m_open.isEmpty(); }

int TransactionTool::depth() const { return m_open.size(); }

QString TransactionTool::openKey() const { return m_open.isEmpty() ? QString() : m_open.last().key; }

bool TransactionTool::undo() {
    if (!m_open.isEmpty() || m_undo.isEmpty()) return false;
    UndoEntry e = m_undo.takeLast();
    m_host->model = e.before;
    m_redo.append(e);
    return true;
}

bool TransactionTool::redo() {
    if (!m_open.isEmpty() || m_redo.isEmpty()) return false;
    UndoEntry e = m_redo.takeLast();
    m_host->model = e.after;
    m_undo.append(e);
    return true;
}

void TransactionTool::clear() {
    m_open.clear();
    m_undo.clear();
    m_redo.clear();
}

}  // namespace hostsim
