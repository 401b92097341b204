#pragma once
#include <QString>
#include <QVector>

#include "../src/host/transaction.h"

#include "model.h"

namespace hostsim {

class Host;

struct UndoEntry {
    QString key, text;
    Model before, after;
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
    // Restores the state before the newest entry (false: nothing to undo, or a
    // transaction is open).
    bool undo();
    bool redo();
    // Forgets the stacks and any open transaction (the model stays as it is).
    void clear();
    // The caption the innermost open transaction has so far (RenameTrans, or
    // a joined inner commit); empty when none is open.
    QString openKey() const;

private:
    // key/text: the caption given by RenameTrans or by a joined inner commit.
    struct Open { Model snapshot; QString key, text; int32_t flags = 0; };
    Host* m_host;
    QVector<Open> m_open;
    QVector<UndoEntry> m_undo, m_redo;
};

}  // namespace hostsim
