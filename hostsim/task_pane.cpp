/*
 * Implements a task pane that keeps an id and a shown flag and otherwise answers requests by
 * writing a line to the host's log and reporting success. The lines use the id held at that
 * moment, so an id set late does not appear in earlier ones.
 */
#include "task_pane.h"

#include "host.h"

namespace hostsim {

HRESULT TaskPane::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid != iids::IUnknown) return status::kNoInterface;
    *out = static_cast<IZTaskPane*>(this);
    AddRef();
    return 0;
}

HRESULT TaskPane::setId(int32_t value) {
    id = value;
    m_host->log.add(QStringLiteral("pane set-id %1").arg(value));
    return 0;
}

HRESULT TaskPane::show(int32_t on) {
    // Any nonzero value shows the pane, but the log keeps the raw number: show(5) logs 5.
    shown = on != 0;
    m_host->log.add(QStringLiteral("pane %1 show %2").arg(id).arg(on));
    return 0;
}

HRESULT TaskPane::refreshLayout() {
    m_host->log.add(QStringLiteral("pane %1 refresh-layout").arg(id));
    return 0;
}

HRESULT TaskPane::refreshContent() {
    m_host->log.add(QStringLiteral("pane %1 refresh-content").arg(id));
    return 0;
}

HRESULT TaskPane::notify(const vuxNotify& notify) {
    QString line = QStringLiteral("pane %1 notify %2").arg(id).arg(notify.code());
    // A format selection adds its option, property and group as numbers; other notifications log
    // their code alone.
    if (const auto* select = dynamic_cast<const vuxTaskPaneFormatContentSelectNotify*>(&notify))
        line += QStringLiteral(" %1 %2 %3").arg(int32_t(select->option())).arg(int32_t(select->property())).arg(int32_t(select->group()));
    m_host->log.add(line);
    return 0;
}

HRESULT TaskPane::activate() {
    m_host->log.add(QStringLiteral("pane %1 activate").arg(id));
    return 0;
}

HRESULT TaskPane::activateContent() {
    m_host->log.add(QStringLiteral("pane %1 activate-content").arg(id));
    return 0;
}

}  // namespace hostsim
