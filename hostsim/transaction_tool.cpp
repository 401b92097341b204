// Undo transactions: a snapshot of the model while one is open, one undo
// entry per outermost commit keeping only what the step changed.
#include "transaction_tool.h"

#include "host.h"
#include "model.h"
#include "model_delta.h"
#include "shape.h"

namespace hostsim {

Model UndoEntry::before(const Model& after) const {
    Model m = after;
    delta.undo(m);
    return m;
}

Model UndoEntry::after(const Model& before) const {
    Model m = before;
    delta.redo(m);
    return m;
}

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
        // The merged step runs from the old entry's before to now.
        UndoEntry& last = m_undo.last();
        last.delta = ModelDelta::between(last.before(inner.snapshot), m_host->model);
        last.text = t;
        return 0;
    }
    m_undo.append(UndoEntry{k, t, ModelDelta::between(inner.snapshot, m_host->model)});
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

bool TransactionTool::undo() { return _step(m_undo, m_redo, false); }

bool TransactionTool::redo() { return _step(m_redo, m_undo, true); }

bool TransactionTool::_step(QVector<UndoEntry>& from, QVector<UndoEntry>& to, bool forward) {
    if (!m_open.isEmpty() || from.isEmpty()) return false;
    // Shapes added or regrouped outside any step since may meet the step's
    // own: a step that would then put a shape inside itself is refused, the
    // model and both stacks left as they are.
    Model stepped = m_host->model;
    const UndoEntry& e = from.last();
    if (forward)
        e.delta.redo(stepped);
    else
        e.delta.undo(stepped);
    if (const int id = stepped.shapeInCycle()) {
        const Shape* s = stepped.find(id);
        m_host->log.add(QStringLiteral("%1 refused: %2 %3 would be inside itself")
                            .arg(forward ? QStringLiteral("redo") : QStringLiteral("undo"), e.key,
                                 s ? s->name : QString::number(id)));
        return false;
    }
    m_host->model = std::move(stepped);
    to.append(from.takeLast());
    return true;
}

int64_t TransactionTool::bytes() const {
    int64_t n = 0;
    for (const QVector<UndoEntry>* stack : {&m_undo, &m_redo})
        for (const UndoEntry& e : *stack) n += int64_t(sizeof(UndoEntry)) + 2 * (e.key.size() + e.text.size()) + e.delta.bytes();
    return n;
}

void TransactionTool::clear() {
    m_open.clear();
    m_undo.clear();
    m_redo.clear();
}

}  // namespace hostsim
