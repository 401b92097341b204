/*
 * Turns the in-place edit calls into log lines and keeps no edit state. The shape is read anew on
 * each call; if it is gone or a fault is set, the call fails and logs nothing.
 */
#include "word_art_control.h"

#include "host.h"
#include "shape.h"

namespace hostsim {

HRESULT WordArtControl::prepareTextEdit() {
    Host* host = m_ref->host();
    const Shape* s = m_ref->readShape();
    if (!s || host->faults.shouldFail(QStringLiteral("prepareTextEdit"))) return status::kFail;
    host->log.add(QStringLiteral("wordart %1 prepare-edit").arg(s->name));
    return 0;
}

HRESULT WordArtControl::setTextEditing(int32_t on) {
    Host* host = m_ref->host();
    const Shape* s = m_ref->readShape();
    if (!s || host->faults.shouldFail(QStringLiteral("setTextEditing"))) return status::kFail;
    // The value is logged as passed, so -1 reads "editing -1".
    host->log.add(QStringLiteral("wordart %1 editing %2").arg(s->name).arg(on));
    return 0;
}

}  // namespace hostsim
