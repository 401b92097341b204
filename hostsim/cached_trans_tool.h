#pragma once
#include <QString>

#include "../src/host/text_transaction.h"

namespace hostsim {

class Host;

// The text-transaction tool behind the host's transaction tool. SetMode opens
// a transaction level for the next edit, Commit ends it into the step's one
// undo entry (the first commit makes the entry, later ones extend it), and
// SetMode(kEnd) followed by Commit closes the step. No level stays open
// between two edits. Offered while Host::hasCachedTrans is on (the default).
class CachedTransTool final : public IZTextTransactionTool {
public:
    explicit CachedTransTool(Host* host);
    ~CachedTransTool() override;
    CachedTransTool(const CachedTransTool&) = delete;
    CachedTransTool& operator=(const CachedTransTool&) = delete;

    HRESULT SetMode(uint32_t mode, const QString& key, const QString& text) override;
    HRESULT Commit() override;
    HRESULT Rollback() override;
    // The text selection the step acts on (the engine's, while a frame is edited).
    void SetSelection(drawing::TextSelection* selection) override { m_selection = selection; }
    // A pending transaction: its own level, committed as a new undo entry
    // under its caption (fault TextTransPending on begin); Rollback takes it
    // back first. A cached step's next edit then starts a new entry.
    HRESULT BeginPending(int32_t flag) override;
    HRESULT CommitPending(const QString& key, const QString& text) override;
    bool isPendingOpen() const { return m_pendingOpen; }
    drawing::TextSelection* selection() const { return m_selection; }

    // A step is open: the next SetMode continues it.
    bool isStepOpen() const { return m_stepOpen; }
    // The step's caption key; empty when none is open.
    QString stepKey() const { return m_stepOpen ? m_key : QString(); }
    Host* host() const { return m_host; }

private:
    Host* m_host;
    bool m_stepOpen = false;
    bool m_levelOpen = false;
    bool m_closing = false;
    bool m_pendingOpen = false;
    QString m_key, m_text;
    drawing::TextSelection* m_selection = nullptr;
    int m_entryCount = -1;  // the undo stack's size right after the step's last commit
};

}  // namespace hostsim
