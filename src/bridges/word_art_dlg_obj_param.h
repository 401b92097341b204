// What the parameter objects of the host's WordArt dialogs share: they hand
// the dialog its own object (the gallery's effect object, or the text object
// it edits) and a WordArt's text effect through their interface query.
#pragma once
#include <atomic>

#include "host/com.h"

// Counts its own references rather than through zbase::ZComObject: the held
// objects answer part of its query with their own reference, which the
// wrapper's reference on the parameter would leave unbalanced.
class ZWordArtDlgObjParam : public IUnknown {
public:
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override;

    // Each holds its own reference and lets the one before go.
    HRESULT SetDialogObject(IUnknown* object);
    HRESULT SetShapeObject(IUnknown* shape);

protected:
    // dialogIid: the interface the dialog asks for its own object.
    explicit ZWordArtDlgObjParam(const GUID& dialogIid);
    ~ZWordArtDlgObjParam() override;

private:
    ZWordArtDlgObjParam(const ZWordArtDlgObjParam&) = delete;
    ZWordArtDlgObjParam& operator=(const ZWordArtDlgObjParam&) = delete;

    const GUID m_dialogIid;
    std::atomic<int32_t> m_ref{1};
    IUnknown* m_dialogObject = nullptr;  // owned
    IUnknown* m_shape = nullptr;         // owned
};
