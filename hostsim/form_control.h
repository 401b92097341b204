#pragma once
#include "../src/host/shape.h"
#include "ref_counted.h"

namespace hostsim {

class Host;

// A shape's form-control kind, from its `formcontrol` property (-1 without
// it or once the shape is gone). Made for one request.
class FormControl final : public RefCounted<IVuxFormControl> {
public:
    FormControl(Host* host, int shapeId);  // with one reference
    int32_t FormControlKind() override;

private:
    ~FormControl() override = default;
    Host* m_host;
    int m_shapeId;
};

// What a shape answers for its control faces: the form-control kind (every
// shape), the script (prop script) and the OLE control's code view (prop
// control). One reference on success.
HRESULT queryShapeControl(Host* host, int shapeId, const GUID& iid, void** out);

}  // namespace hostsim
