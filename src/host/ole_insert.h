// Inserting OLE objects through the host's insert-object dialog: the record
// the dialog fills, the checks of a source file's protection, and the
// notification after data was inserted.
#pragma once
#include "bstr.h"
#include "com.h"
#include "fwd.h"

namespace iids {
// The record of the insert-object dialog, which the dialog fills through set.
constexpr GUID IZOleInsertUi = GUID::parse("{5B7C2E94-0D3A-4F61-A8E2-94C1D7B3F026}");
}  // namespace iids

namespace hostcmd {
constexpr uint32_t kInsertObjectDialog = 20489;
}  // namespace hostcmd

// Handed to host command 20489; the dialog calls set once the user confirmed.
struct IZOleInsertUi : IUnknown {
    // Copies the strings; a null identifier pointer keeps the one held.
    virtual HRESULT set(int16_t flag1, int16_t flag2, int16_t flag3, int16_t flag4, const char16_t* filePath,
                        const char16_t* className, const GUID* classId, const char16_t* iconFile,
                        const char16_t* iconLabel, int32_t iconIndex) = 0;
};

// Non-zero when the file is under rights management that forbids inserting it.
int32_t CheckIrm(const char16_t* path);
// Non-zero when the file is a security-marked document.
int32_t _vux_IsSecurityDocFile(const char16_t* path);
// Tells the view's host that data of a kind was inserted (2: an object).
HRESULT _NotifyDataInserted(IZView* view, int32_t kind, const char16_t* text);
