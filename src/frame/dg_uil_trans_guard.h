// The undo transaction a handler keeps open for one tool action (StartTrans to
// EndTrans): a transaction guard whose caption may change while it is open.
#pragma once
#include "frame/dg_trans_guard.h"

class ZDgUILTransGuard : public ZDgTransGuard {
public:
    ZDgUILTransGuard(IZTransactionTool* tool, const ZDgTransCaption& caption,
                     VuxCommitTransMode mode = VuxCommitTrans_Normal);
    ~ZDgUILTransGuard();

    // The guard keeps its own copy, so the caller's string may go.
    void rename(const ZDgTransCaption& caption);
};
