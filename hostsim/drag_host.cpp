/*
 * Plays the scripted steps as ordinary drop-target calls and logs each in the host that runs the
 * drag. During a call m_running and m_delivering let isOwnDrag tell whose target is being served.
 * A target may call setDragInView from inside the call; exec looks at the flag this raises once
 * the call has returned.
 */
#include "drag_host.h"

#include <QMimeData>

#include "host.h"

namespace hostsim {

uint32_t DragHost::exec(QMimeData* data, uint32_t allowed, uint32_t defaultAction) {
    ++execs;
    // Takes ownership of the data and frees that of the previous drag, so the caller must not
    // delete it.
    lastData.reset(data);
    m_host->log.add(QStringLiteral("drag exec allowed=%1 default=%2").arg(allowed).arg(defaultAction));
    m_running = true;
    m_takenBack = false;
    uint32_t action = dropeffect::kNone;
    // A script serves one drag.
    std::vector<Step> steps;
    // The script is emptied before the first delivery, so steps added by a target during this drag
    // wait for the next exec.
    steps.swap(script);
    for (const Step& step : steps) {
        Host* target = step.target ? step.target : m_host;
        IZDropTarget* drop = target->textServices.editedDropTarget();
        if (!drop) drop = target->dropTargets.target();
        if (!drop) continue;
        m_delivering = target;
        // Each step starts again from the allowed effects; what a target chose on an over does not
        // carry into the drop.
        uint32_t effect = allowed;
        VuxDropParam param;
        param.keyState = step.keys;
        param.x = step.px.x();
        param.y = step.px.y();
        param.effect = &effect;
        // The names are indexed by Step::Kind and must keep its order.
        static const char* const kNames[] = {"enter", "over", "leave", "drop"};
        HRESULT hr = 0;
        switch (step.kind) {
        case Step::kEnter: hr = drop->DragEnter(data, param); break;
        case Step::kOver: hr = drop->DragOver(param); break;
        case Step::kLeave: hr = drop->DragLeave(); break;
        case Step::kDrop: hr = drop->Drop(data, param); break;
        }
        m_host->log.add(QStringLiteral("drag %1 %2 effect=%3")
                            .arg(QLatin1String(kNames[step.kind]), target == m_host ? QStringLiteral("self")
                                                                                    : QStringLiteral("other"))
                            .arg(FAILED(hr) ? 0u : effect));
        // Tested before the drop's effect is taken, so a drag taken back during its own drop still
        // answers none.
        if (m_takenBack) break;
        if (step.kind == Step::kDrop) {
            action = FAILED(hr) ? dropeffect::kNone : effect;
            break;
        }
    }
    m_running = false;
    m_delivering = nullptr;
    return m_takenBack ? dropeffect::kNone : action;
}

void DragHost::setHotSpot(const QPoint& spot) {
    m_host->log.add(QStringLiteral("drag hot-spot %1 %2").arg(spot.x()).arg(spot.y()));
}

void DragHost::setDragInView(bool inView) {
    m_host->log.add(QStringLiteral("drag in-view %1").arg(inView ? 1 : 0));
    // Passing false does not undo an earlier true; the next exec clears the flag.
    if (inView) m_takenBack = true;
}

}  // namespace hostsim
namespace hostsim {

DragHost::~DragHost() = default;

}  // namespace hostsim
