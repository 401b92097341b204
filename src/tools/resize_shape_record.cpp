/*
 * Gathers what a resize needs from one shape when the drag begins; interfaces the shape does not
 * answer stay null in the record.
 */
#include "tools/resize_shape_record.h"

#include <cmath>

#include "frame/shape_helpers.h"
#include "host/layer.h"
#include "host/visual.h"

ResizeShapeRecord::ResizeShapeRecord(oldapi::VuxShape* s, drawing::ShapeTreeControl* ctl) : shape(s), control(ctl) {
    if (!s) return;
    s->QueryInterface(iids::IVuxShapeEx, shapeEx.putVoid());
    if (drawing::AbstractShape* core = getCoreShape(s)) {
        core->getResizeHook(resizeHook.put());
        int32_t type = 0;
        if (SUCCEEDED(s->get_Type(type)) && type == oldapi::shapetype::kCallout && core->isCallout()) {
            zv_comptr<IUnknown> callout;
            if (SUCCEEDED(s->get_Callout(callout.put())) && callout)
                callout->QueryInterface(iids::IVuxCalloutResize, calloutFormat.putVoid());
        }
    }
    visual = getShapeVisual(s, ctl ? ctl->getContext() : nullptr);
    if (visual) {
        // fmod keeps the sign of its dividend, so a rotation of -450 gives -90 here and the next
        // line makes it 270.
        rotation = std::fmod(float(visual->rotation()), 360.0f);
        if (rotation < 0.0f) rotation += 360.0f;
    }
}

drawing::AbstractShape* ResizeShapeRecord::drawingObject() const { return getCoreShape(shape.get()); }
