// The host's cached text-transaction tool: one undo step that several short
// edits (keyboard nudges, typing) extend, without a transaction level staying
// open between them.
#pragma once
#include <QString>

#include "com.h"
#include "fwd.h"
#include "transaction.h"

namespace iids {
constexpr GUID IZTextTransactionTool = GUID::parse("{DE3A0F9C-6585-4184-AAC7-CB7A1AEED9DB}");
}

namespace texttrans {
// Modes of SetMode: what the next edit does; kEnd closes the step at the next Commit.
constexpr uint32_t kNudgeUp = 2;
constexpr uint32_t kNudgeRight = 3;
constexpr uint32_t kNudgeDown = 4;
constexpr uint32_t kNudgeLeft = 5;
constexpr uint32_t kEnd = 0x80000000u;
}  // namespace texttrans

struct IZTextTransactionTool {
    virtual ~IZTextTransactionTool() = default;
    // Opens the step (captioned key/text) or continues the open one.
    virtual HRESULT SetMode(uint32_t mode, const QString& key, const QString& text) = 0;
    // Adds what changed since the last call to the step.
    virtual HRESULT Commit() = 0;
    // Takes back what changed since the last Commit.
    virtual HRESULT Rollback() = 0;
    // The text selection the step's edits act on; null: none.
    virtual void SetSelection(drawing::TextSelection* selection) = 0;
    // A pending transaction beside the cached step: begun, then committed as
    // one undo entry under its caption (or taken back by Rollback).
    virtual HRESULT BeginPending(int32_t flag) {
        (void)flag;
        return status::kNotImpl;
    }
    virtual HRESULT CommitPending(const QString& key, const QString& text) {
        (void)key, (void)text;
        return status::kNotImpl;
    }
};

// A named pending transaction for a scope: begun on construction (its status
// in *status), committed under the caption on destruction, or rolled back
// when *status is negative by then.
class ZTransactionToolHelper {
public:
    ZTransactionToolHelper(IZTextTransactionTool* tool, long* status, const QString& key, const QString& text);
    ~ZTransactionToolHelper();
    ZTransactionToolHelper(const ZTransactionToolHelper&) = delete;
    ZTransactionToolHelper& operator=(const ZTransactionToolHelper&) = delete;

private:
    IZTextTransactionTool* m_tool;
    long* m_status;
    QString m_key, m_text;
    bool m_begun = false;
};

// The text-transaction tool behind a transaction tool (iids::IZTextTransactionTool);
// null when it has none. Not referenced: it lives as long as the tool.
IZTextTransactionTool* queryTextTransactionTool(IZTransactionTool* tool);
