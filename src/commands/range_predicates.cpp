// Shape-range questions the command states and the selection handler share.
#include <QTransform>
#include <cmath>

#include "frame/library_services.h"
#include "frame/shape_helpers.h"
#include "host/shape.h"
#include "host/visual.h"

HRESULT isSingleConnectorShape(oldapi::VuxShapeRange* range, int32_t* out) {
    if (!range || !out) return status::kInvalidArg;
    *out = 0;
    int32_t count = 0;
    HRESULT hr = range->get_Count(count);
    if (FAILED(hr) || count != 1) return FAILED(hr) ? hr : status::S_OK_;
    zv_comptr<oldapi::VuxShape> shape;
    hr = range->Item(1, shape.put());
    if (FAILED(hr) || !shape) return FAILED(hr) ? hr : status::kFail;
    oldapi::VuxTriState connector = oldapi::kVuxFalse;
    hr = shape->get_Connector(connector);
    if (FAILED(hr)) return hr;
    *out = connector == oldapi::kVuxTrue ? 1 : 0;
    return status::S_OK_;
}

QRect getShapeViewBounds(QRect& out, oldapi::VuxShape* shape, AbstractContext* context) {
    out = QRect();
    drawing::ShapeVisual* visual = getShapeVisual(shape, context);
    if (!visual) return out;
    const QRectF bounds = visual->boundingRect();
    const QTransform t = visual->transform(drawing::transformkind::kToLayer);
    constexpr double kEmpty = 1e-12;
    if (std::fabs(bounds.width()) <= kEmpty && std::fabs(bounds.height()) <= kEmpty) {
        // A point-sized visual still has a place: its offset.
        const QPoint at(int(t.dx()), int(t.dy()));
        out = QRect(at, at);
    } else {
        out = drawing::QRectF2Rect(t.mapRect(bounds));
    }
    return out;
}
