// The host's undo-transaction service.
#pragma once
#include <QString>

#include "com.h"

enum VuxCommitTransMode : int32_t { VuxCommitTrans_Normal = 0, VuxCommitTrans_Merge = 1 };

struct IZTransactionTool {
    virtual ~IZTransactionTool() = default;
    virtual HRESULT StartTrans(int32_t flags) = 0;
    // Commits the innermost open transaction as one undo step captioned by
    // the translation key and its text.
    virtual HRESULT CommitTrans(const QString& key, const QString& text, VuxCommitTransMode mode) = 0;
    virtual HRESULT RenameTrans(const QString& key, const QString& text) = 0;
    // Ends the innermost transaction without commit: its changes are undone.
    virtual HRESULT RollbackTrans() = 0;
    virtual bool IsInTrans() = 0;
};
