// A scoped undo transaction: opened at construction, committed at the end only
// when it was marked for commit, rolled back otherwise.
#pragma once
#include "frame/dg_trans_caption.h"
#include "host/fwd.h"
#include "host/status.h"
#include "host/transaction.h"

class ZDgTransGuard {
public:
    // startFlags goes to the tool's StartTrans (the text commands open theirs with 1).
    ZDgTransGuard(IZTransactionTool* tool, const ZDgTransCaption& caption,
                  VuxCommitTransMode mode = VuxCommitTrans_Normal, int32_t startFlags = 0);
    // On the layer's transaction tool.
    ZDgTransGuard(AbstractLayerControl* layer, const ZDgTransCaption& caption,
                  VuxCommitTransMode mode = VuxCommitTrans_Normal, int32_t startFlags = 0);
    ~ZDgTransGuard();

    // Ending one transaction twice would undo someone else's work.
    ZDgTransGuard(const ZDgTransGuard&) = delete;
    ZDgTransGuard& operator=(const ZDgTransGuard&) = delete;

    // False when there was no tool or it refused to open a transaction.
    bool isOpen() const { return m_open; }
    HRESULT startStatus() const { return m_startStatus; }
    // What a caller returns when the transaction did not open: the host's
    // refusal, or a failure when it gave none.
    HRESULT notOpenStatus() const { return FAILED(m_startStatus) ? m_startStatus : status::kFail; }

    void setCommit(bool commit = true) { m_commit = commit; }
    bool commitMarked() const { return m_commit; }

    const ZDgTransCaption& caption() const { return m_caption; }
    VuxCommitTransMode mode() const { return m_mode; }

    // Ends the transaction now: commits when marked (rolling back when the
    // commit fails, so that nothing stays open), rolls back otherwise. Returns
    // the status of the commit or rollback; 0 when nothing was open.
    HRESULT end();

protected:
    void _setCaption(const ZDgTransCaption& caption) { m_caption = caption; }

private:
    void _open(int32_t startFlags);

    IZTransactionTool* m_tool = nullptr;
    ZDgTransCaption m_caption;
    VuxCommitTransMode m_mode = VuxCommitTrans_Normal;
    HRESULT m_startStatus = status::kFail;
    bool m_open = false;
    bool m_commit = false;
};
