#pragma once
#include <QString>
#include <QVector>
#include <cstdint>

#include "../src/host/transaction.h"

#include "model.h"
#include "model_delta.h"

namespace hostsim {

class Host;

// One undo step: its caption and what it changed.
struct UndoEntry {
    QString key, text;
    ModelDelta delta;
    // The state before the step, given the state after it, and the other way.
    Model before(const Model& after) const;
    Model after(const Model& before) const;
};

class TransactionTool final : public IZTransactionTool {
public:
    explicit TransactionTool(Host* host);
    HRESULT StartTrans(int32_t flags) override;
    HRESULT CommitTrans(const QString& key, const QString& text, VuxCommitTransMode mode) override;
    HRESULT RenameTrans(const QString& key, const QString& text) override;
    HRESULT RollbackTrans() override;
    bool IsInTrans() override;

    int depth() const;
    const QVector<UndoEntry>& undoStack() const { return m_undo; }
    const QVector<UndoEntry>& redoStack() const { return m_redo; }
    // Restores the state before the newest entry (false: nothing to undo, a
    // transaction is open, or the step would put a shape inside itself, which
    // the log tells).
    bool undo();
    bool redo();
    // Forgets the stacks and any open transaction (the model stays as it is).
    void clear();
    // The caption the innermost open transaction has so far (RenameTrans, or
    // a joined inner commit); empty when none is open.
    QString openKey() const;
    // The start argument of the innermost open transaction; -1 when none is open.
    int32_t openFlags() const { return m_open.isEmpty() ? -1 : m_open.last().flags; }
    // What the undo and redo stacks hold, in bytes: the captions' characters
    // and each step's ModelDelta::bytes (an estimate, not the allocator's count).
    int64_t bytes() const;

private:
    // key/text: the caption given by RenameTrans or by a joined inner commit.
    // The snapshot lives only while the transaction is open.
    struct Open { Model snapshot; QString key, text; int32_t flags = 0; };
    bool _step(QVector<UndoEntry>& from, QVector<UndoEntry>& to, bool forward);

    Host* m_host;
    QVector<Open> m_open;
    QVector<UndoEntry> m_undo, m_redo;
};

}  // namespace hostsim
