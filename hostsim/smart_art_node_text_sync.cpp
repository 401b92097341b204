/*
 * Logs the sync points before a transaction starts and before it commits, and fails them when the
 * node is gone or a fault is set.
 */
#include "smart_art_node_text_sync.h"

#include "host.h"
#include "shape.h"

namespace hostsim {

HRESULT SmartArtNodeTextSync::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    // No reference is added, because the owning frame decides how long this object lives.
    if (iid != iids::IUnknown) return status::kNoInterface;
    *out = static_cast<IZDataSync*>(this);
    return 0;
}

HRESULT SmartArtNodeTextSync::_sync(const char* which, const char* fault) {
    const Shape* s = m_host->model.find(m_shapeId);
    m_host->log.add(QStringLiteral("smartart sync %1 %2 trans=%3")
                        .arg(QLatin1String(which), s ? s->name : QStringLiteral("-"))
                        .arg(m_host->transactions.depth()));
    // The log line comes first, so failed syncs are recorded too.
    if (!s || m_host->faults.shouldFail(QLatin1String(fault))) return status::kFail;
    return 0;
}

HRESULT SmartArtNodeTextSync::syncBeforeStartTrans() { return _sync("start", "SmartArt.syncStart"); }

HRESULT SmartArtNodeTextSync::syncBeforeCommitTrans() { return _sync("commit", "SmartArt.syncCommit"); }

}  // namespace hostsim
