// A scoped undo step of an equation command whose outcome follows the
// command's result variable: commit at 0 or more, else roll back.
#pragma once
#include "host/export_macro.h"
#include "host/fwd.h"
#include "host/status.h"

struct IZDocument;

class DGUIL_EXPORT ZUILOMathTransactionGuard {
public:
    // name is the translated step name the commit is captioned with (its
    // key and text alike); not owned.
    ZUILOMathTransactionGuard(IZDocument* document, HRESULT& result, const char* name);
    // A copy would end the one step twice.
    ZUILOMathTransactionGuard(const ZUILOMathTransactionGuard&) = delete;
    ZUILOMathTransactionGuard& operator=(const ZUILOMathTransactionGuard&) = delete;
    ~ZUILOMathTransactionGuard();
    void endTrans();

private:
    void endTransImpl();
    bool m_ended = false;
    HRESULT& m_result;
    IZTransactionTool* m_tool = nullptr;
    const char* m_name;
};
