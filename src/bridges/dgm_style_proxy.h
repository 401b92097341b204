// What the diagram style dialog is handed: the style list to offer (by kind)
// and the style chosen, read and written by the dialog.
#pragma once
#include "host/com.h"
#include "host/diagram.h"
#include "host/fwd.h"

class ZDgmStyleProxy : public IDgmStyleProxy {
public:
    ZDgmStyleProxy() = default;
    ZDgmStyleProxy(const ZDgmStyleProxy&) = delete;
    ZDgmStyleProxy& operator=(const ZDgmStyleProxy&) = delete;

    // For zbase::ZComObject, which adds the reference.
    HRESULT _InternalQueryInterface(const GUID& iid, void** out);
    HRESULT FinalConstruct() { return status::S_OK_; }
    void FinalRelease() {}

    HRESULT SetKind(int32_t kind) override;
    HRESULT GetKind(int32_t* kind) override;
    HRESULT SetStyle(int32_t style) override;
    HRESULT GetStyle(int32_t* style) override;
    // 14 for kind 1 (organisation charts), 10 for every other kind.
    HRESULT GetCount(int32_t* count) override;
    HRESULT GetName(int32_t index, BSTR* out) override;

protected:
    virtual ~ZDgmStyleProxy() = default;

private:
    int32_t m_kind = 1;
    int32_t m_style = -1;
};

// Runs the style dialog (host command 20516) for the diagram shape and, when
// confirmed, gives the diagram the style chosen.
HRESULT showDiagramStyleDialog(oldapi::VuxShape* shape, IZApplication* app);
