/*
 * Serves the picked names as a string map of one pair, at index 0 under the key FileNames. Lookups
 * by index and by key lead to the same joined text, and putText makes a new string for each
 * answer.
 */
#include "file_dialog_result.h"

#include "../src/host/command.h"
#include "host.h"

namespace hostsim {

namespace {

const QString kKey = QStringLiteral("FileNames");

HRESULT putText(const QString& text, BSTR* out) {
    if (!out) return status::kPointer;
    *out = bstrFromQString(text);
    return 0;
}

}  // namespace

HRESULT FileDialogResult::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    // COM tells objects apart by their IUnknown pointer, so this query has to answer with the same
    // base each time.
    if (iid == iids::IUnknown)
        *out = static_cast<IZShellResult*>(this);
    else if (iid == iids::IROStringsMap)
        *out = static_cast<IROStringsMap*>(this);
    else
        return status::kNoInterface;
    AddRef();
    return 0;
}

uint32_t FileDialogResult::Release() {
    const int32_t n = --m_ref;
    if (n == 0) delete this;
    return uint32_t(n);
}

HRESULT FileDialogResult::Count(uint32_t* out) {
    if (!out) return status::kPointer;
    *out = 1;
    return 0;
}

// The names "a|b" give "FileNames=a|b" followed by a line end.
HRESULT FileDialogResult::Join(BSTR* out) { return putText(kKey + QLatin1Char('=') + m_names + "\r\n", out); }

HRESULT FileDialogResult::KeyAt(uint32_t index, BSTR* out) {
    return index == 0 ? putText(kKey, out) : status::kIndexOutOfRange;
}

HRESULT FileDialogResult::ValueAt(uint32_t index, BSTR* out) {
    return index == 0 ? putText(m_names, out) : status::kIndexOutOfRange;
}

HRESULT FileDialogResult::ValueOf(const char16_t* key, BSTR* out) {
    // Asked before the key is compared, so a call with an unknown key counts too.
    if (m_host->faults.shouldFail(QStringLiteral("FileNames"))) return status::kFail;
    return IndexOf(key) == 0 ? putText(m_names, out) : status::kFail;
}

uint32_t FileDialogResult::IndexOf(const char16_t* key) { return qstringFromBstr(key) == kKey ? 0 : 0xFFFFFFFFu; }

}  // namespace hostsim
