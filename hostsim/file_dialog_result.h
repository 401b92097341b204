/*
 * Declares the reference-counted object that a file dialog run hands back: the dialog's state on
 * one interface, the picked names as a one-pair map on the other, with QueryInterface leading
 * between them.
 */
#pragma once
#include <QString>

#include "../src/host/dialog_host.h"
#include "../src/host/ro_strings.h"

namespace hostsim {

class Host;

// The file dialog's result: its state and the one pair FileNames = the names joined by "|".
class FileDialogResult final : public IZShellResult, public IROStringsMap {
public:
    FileDialogResult(Host* host, int32_t state, const QString& names) : m_host(host), m_state(state), m_names(names) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override;
    int32_t getState() override { return m_state; }
    HRESULT Count(uint32_t* out) override;
    HRESULT Item(uint32_t, BSTR*) override { return status::kNotImpl; }
    uint32_t Find(const char16_t*) override { return 0xFFFFFFFFu; }
    HRESULT Join(BSTR* out) override;
    HRESULT KeyAt(uint32_t index, BSTR* out) override;
    HRESULT ValueAt(uint32_t index, BSTR* out) override;
    HRESULT ValueOf(const char16_t* key, BSTR* out) override;
    uint32_t IndexOf(const char16_t* key) override;

private:
    // Private, so the object has to live on the heap and end through Release.
    ~FileDialogResult() = default;
    Host* m_host;
    int32_t m_state;
    QString m_names;
    // Starts at 1: the creator holds the first reference without calling AddRef.
    int32_t m_ref = 1;
};

}  // namespace hostsim
