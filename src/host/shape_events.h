// The application's handlers of events on shapes that carry an application
// extension (drawing::AbstractShape::queryExtension succeeds for them).
#pragma once
#include "com.h"
#include "events.h"
#include "fwd.h"

struct IZShapeEventHandler {
    virtual ~IZShapeEventHandler() = default;
    // 0x20001 passes the hover on to the next handler, then to the library.
    virtual HRESULT OnMouseMove(drawing::ShapeTreeControl* control, uint32_t hitCode, VUX_ShiftState ss,
                                drawing::AbstractShape* shape) = 0;
    // A double click on the shape; 0x20001 passes it on to the next handler.
    virtual HRESULT OnDoubleClick(drawing::AbstractShape* shape) {
        (void)shape;
        return status::kNotHandled;
    }
};

namespace drawing {
// What changed on a shape; the values are the host's, the library passes them on.
enum ChangeHint : uint32_t {};
}  // namespace drawing
