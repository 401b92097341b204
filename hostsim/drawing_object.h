#pragma once
#include "../src/host/layer.h"
#include "../src/host/shape.h"
#include "../src/host/visual.h"
#include "../src/host/workspace.h"

namespace hostsim {

class ShapeRef;

// The drawing-object interface of a ShapeRef; its IUnknown is the ShapeRef's.
class DrawingObject final : public IVuxDrawingObject {
public:
    explicit DrawingObject(ShapeRef* owner) : m_owner(owner) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override;
    uint32_t Release() override;
    drawing::AbstractShape* getAbstractShape() override;

private:
    ShapeRef* m_owner;
};

}  // namespace hostsim
