/*
 * Simulates the format-control command on a range by logging the names of its live shapes, and
 * keeps the range referenced for as long as the object exists.
 */
#include "form_control_range.h"

#include <QStringList>

#include "host.h"
#include "range_formatting.h"
#include "ref_counted.h"
#include "shape_ref.h"

namespace hostsim {

FormControlRange::FormControlRange(oldapi::VuxShapeRange* range)
    : RefCounted(iids::IVuxFormControlRange), m_range(range) {
    m_range->AddRef();
}

FormControlRange::~FormControlRange() { m_range->Release(); }

HRESULT FormControlRange::FormatControl() {
    const std::vector<ShapeRef*> refs = liveRangeShapes(m_range);
    // The host is reached through the first shape, so an empty range has none and fails before any
    // fault is asked for.
    Host* host = refs.empty() ? nullptr : refs.front()->host();
    if (!host || host->faults.shouldFail(QStringLiteral("FormatControl"))) return status::kFail;
    QStringList names;
    for (ShapeRef* ref : refs) names << ref->readShape()->name;
    host->log.add(QStringLiteral("format control ") + names.join(QLatin1Char(',')));
    return 0;
}

}  // namespace hostsim
