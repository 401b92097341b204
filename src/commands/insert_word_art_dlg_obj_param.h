// The parameter object of the host's WordArt gallery dialog: it hands the
// dialog the gallery's effect object (and a shape's text effect, when one is
// set) through its interface query.
#pragma once
#include <atomic>

#include "host/com.h"

// Counts its own references, as the edit parameter does: the held objects
// answer part of its query with their own reference.
class ZInsertWordArtDlgObjParam final : public IUnknown {
public:
    // With one reference.
    static HRESULT CreateInstance(ZInsertWordArtDlgObjParam** out);

    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override;

    // Each holds its own reference and lets the one before go.
    HRESULT SetDialogObject(IUnknown* effect);
    HRESULT SetShapeObject(IUnknown* shape);

private:
    ZInsertWordArtDlgObjParam();
    ~ZInsertWordArtDlgObjParam() override;
    ZInsertWordArtDlgObjParam(const ZInsertWordArtDlgObjParam&) = delete;
    ZInsertWordArtDlgObjParam& operator=(const ZInsertWordArtDlgObjParam&) = delete;

    std::atomic<int32_t> m_ref{1};
    IUnknown* m_dialogObject = nullptr;  // owned; the effect object
    IUnknown* m_shape = nullptr;         // owned
};
