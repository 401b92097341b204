// The lists of popup-shape sources handed to the host's command items: one for
// resource libraries, one for the built-in gallery and the online item. Both
// behave alike, so they share one implementation.
#pragma once
#include <vector>

#include "host/popup_shape.h"

// Holds one reference on each entry; the entries are released when the list goes.
class ZPopupShapeList : public IZPopupShapes {
public:
    ZPopupShapeList() = default;
    ZPopupShapeList(const ZPopupShapeList&) = delete;
    ZPopupShapeList& operator=(const ZPopupShapeList&) = delete;

    // For zbase::ZComObject, which adds the reference.
    HRESULT _InternalQueryInterface(const GUID& iid, void** out);
    HRESULT FinalConstruct() { return status::S_OK_; }
    void FinalRelease() {}

    HRESULT GetCount(uint32_t* count) override;
    int32_t Add(IZPopupShape* source) override;
    HRESULT GetItem(int32_t index, IZPopupShape** out) override;
    int32_t IndexOf(IZPopupShape* source) override;

protected:
    ~ZPopupShapeList() override;

private:
    std::vector<IZPopupShape*> m_items;
};

// The resource libraries of ready-made shapes.
class ZDgResLibs : public ZPopupShapeList {
protected:
    ~ZDgResLibs() override = default;
};

// The built-in gallery and the online shape item.
class ZCreateShapesImpl : public ZPopupShapeList {
protected:
    ~ZCreateShapesImpl() override = default;
};

// Each makes a new empty list with one reference; S_OK.
HRESULT createResLibsImpl(IZPopupShapes** out);
HRESULT createPopupShapesImpl(IZPopupShapes** out);
