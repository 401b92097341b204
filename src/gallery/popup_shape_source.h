// What every popup-shape source of the library shares: its two interfaces,
// their queries, and the one creation a CreateShape call makes.
#pragma once
#include <memory>

#include "host/popup_shape.h"

class ZPopupShapeSource : public IZPopupShape, public IZPopupShapeImpEx {
public:
    ZPopupShapeSource() = default;
    ZPopupShapeSource(const ZPopupShapeSource&) = delete;
    ZPopupShapeSource& operator=(const ZPopupShapeSource&) = delete;

    // For zbase::ZComObject, which adds the reference: IUnknown and
    // IZPopupShape give the first interface, IZPopupShapeImpEx the second.
    HRESULT _InternalQueryInterface(const GUID& iid, void** out) {
        if (!out) return status::kPointer;
        *out = nullptr;
        if (iid == iids::IUnknown || iid == iids::IZPopupShape) {
            *out = static_cast<IZPopupShape*>(this);
            return status::S_OK_;
        }
        if (iid == iids::IZPopupShapeImpEx) {
            *out = static_cast<IZPopupShapeImpEx*>(this);
            return status::S_OK_;
        }
        return status::kNoInterface;
    }
    HRESULT FinalConstruct() { return status::S_OK_; }
    void FinalRelease() {}

protected:
    ~ZPopupShapeSource() override = default;

    // make(factory) creates the shape with a new factory of the container,
    // which is deleted on every way out; the made shape's reference goes to
    // *out. E_FAIL when the container gives no factory or nothing is made.
    template <class Make>
    static HRESULT createOne(IZShapeContainer* container, IUnknown** out, Make&& make) {
        if (!out) return status::kPointer;
        *out = nullptr;
        if (!container) return status::kPointer;
        IUnknown* shape = nullptr;
        {
            std::unique_ptr<ShapeFactory> factory(container->newShapeFactory());
            if (!factory) return status::kFail;
            shape = make(*factory);
        }
        if (!shape) return status::kFail;
        *out = shape;  // the factory's reference goes to the caller
        return status::S_OK_;
    }
};
