// What the shape-selection commands ask beyond shapes: a range's z-order,
// flip, grouping and merging, its core range's legacy-drawing flag, a shape's
// connection update and capabilities, the host's crop reset.
#include "hostsim.h"

#include "shape_props.h"

namespace hostsim {

IZTransactionTool* Document::getTransactionTool() { return &m_host->transactions; }

}  // namespace hostsim

HRESULT ResetShapeCrop(drawing::AbstractShape* shape) {
    auto* drawing = dynamic_cast<hostsim::DrawingShape*>(shape);
    hostsim::Shape* s = drawing ? drawing->ref()->shape() : nullptr;
    if (!s) return status::kFail;
    hostsim::Host* host = drawing->ref()->host();
    if (host->faults.shouldFail(QStringLiteral("ResetShapeCrop"))) return status::kFail;
    for (const char* key : {"srcl", "srct", "srcr", "srcb"}) s->props.remove(QLatin1String(key));
    host->log.add(QStringLiteral("reset-crop %1").arg(s->name));
    return 0;
}
