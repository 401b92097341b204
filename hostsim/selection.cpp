/*
 * Hands out the document's selection as shape ranges, keeping one range for the selected ids and
 * one for the chosen children. A request compares the id set's stamp and the shapes' version with
 * those the kept range was made at; if both match, the same object goes out again, otherwise it is
 * released and rebuilt. changeStamp watches the same stamps and folds them into one number for
 * callers.
 */
#include "selection.h"

#include "host.h"
#include "shape_range.h"

namespace hostsim {

Selection::~Selection() {
    for (KeptRange* kept : {&m_top, &m_child})
        if (kept->range) kept->range->Release();
}

ShapeRange* Selection::_range(KeptRange& kept, const IdSelection& ids) {
    const uint64_t shapes = m_host->model.shapes.version();
    if (kept.range && kept.ids == ids.stamp() && kept.shapes == shapes) {
#ifndef NDEBUG
        // Debug builds check the kept range against a new one: a change the
        // stamps did not see shows up here, not as a stale command state.
        const QVector<int> now = ShapeRange::presentIds(m_host, ids);
        if (kept.range->ids() != now)
            qFatal("selection: the kept range holds %d shapes, the selection's %d", int(kept.range->ids().size()),
                   int(now.size()));
#endif
        kept.range->AddRef();
        return kept.range;
    }
    if (kept.range) kept.range->Release();
    kept.range = new ShapeRange(m_host, ids);
    kept.ids = ids.stamp();
    kept.shapes = shapes;
    // The first reference stays with kept and this second one is the caller's, so a later rebuild
    // cannot delete a range still in use.
    kept.range->AddRef();
    return kept.range;
}

HRESULT Selection::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid != iids::IUnknown && iid != iids::IZSelection) return status::kNoInterface;
    *out = static_cast<IZSelection*>(this);
    AddRef();
    return 0;
}

HRESULT Selection::get_ShapeRange(oldapi::VuxShapeRange** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (m_host->faults.shouldFail(QStringLiteral("get_ShapeRange"))) return status::kFail;
    if (rangeless) return 0;
    *out = _range(m_top, m_host->model.selection);
    return 0;
}

HRESULT Selection::get_ChildShapeRange(oldapi::VuxShapeRange** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    // With no chosen children the call fails before the fault is consulted.
    if (m_host->model.subSelection.isEmpty() || m_host->faults.shouldFail(QStringLiteral("get_ChildShapeRange")))
        return status::kFail;
    *out = _range(m_child, m_host->model.subSelection);
    return 0;
}

uint64_t Selection::changeStamp() {
    if (m_host->faults.armed()) return 0;
    const Model& model = m_host->model;
    const Seen now{model.selection.stamp(), model.subSelection.stamp(), model.shapes.version()};
    // Zero means no stamp was made yet; without that test, a first call whose stamps were all zero
    // would match the default m_seen and answer 0.
    if (m_changeStamp == 0 || !(now == m_seen)) {
        m_seen = now;
        m_changeStamp = ShapeVector::freshStamp();
    }
    return m_changeStamp;
}

HRESULT Selection::get_HasChildShapeRange(oldapi::VuxTriState& v) {
    v = m_host->model.subSelection.isEmpty() ? oldapi::kVuxFalse : oldapi::kVuxTrue;
    return 0;
}

}  // namespace hostsim
