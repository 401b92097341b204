// The parameter object of the host's WordArt text dialog: it hands the
// dialog the text object it edits and, for an existing WordArt, its text
// effect through its interface query.
#pragma once
#include <atomic>

#include "host/com.h"

// Counts its own references rather than through zbase::ZComObject: the held
// objects answer part of its query with their own reference, which the
// wrapper's reference on the parameter would leave unbalanced.
class ZEditWordArtDlgObjParam final : public IUnknown {
public:
    // With one reference.
    static HRESULT CreateInstance(ZEditWordArtDlgObjParam** out);

    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override;

    // The text object (WordArtEditTextImpl) and the WordArt's text effect;
    // each holds its own reference and lets the one before go.
    HRESULT SetDialogObject(IUnknown* editText);
    HRESULT SetShapeObject(IUnknown* shape);

private:
    ZEditWordArtDlgObjParam();
    ~ZEditWordArtDlgObjParam() override;
    ZEditWordArtDlgObjParam(const ZEditWordArtDlgObjParam&) = delete;
    ZEditWordArtDlgObjParam& operator=(const ZEditWordArtDlgObjParam&) = delete;

    std::atomic<int32_t> m_ref{1};
    IUnknown* m_dialogObject = nullptr;  // owned; the edit-text object
    IUnknown* m_shape = nullptr;         // owned
};
