/*
 * Creates task panes and finds them by id once they have been added. One list owns all the panes
 * made here, while the other holds the added ones and is what findPane searches, so a created pane
 * stays unfindable until addPane accepts it.
 */
#include "task_pane_manager.h"

#include "host.h"
#include "task_pane.h"

namespace hostsim {

TaskPaneManager::~TaskPaneManager() {
    // Deletes whatever the reference counts say, so no pane pointer may be used after the manager
    // is gone.
    for (TaskPane* p : m_made) delete p;
}

HRESULT TaskPaneManager::findPane(int32_t id, IZTaskPane** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    for (TaskPane* p : panes)
        if (p->id == id) {
            p->AddRef();
            *out = p;
            return 0;
        }
    return status::S_FALSE_;
}

HRESULT TaskPaneManager::createPane(IZTaskPane** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (m_host->faults.shouldFail(QStringLiteral("createPane"))) return status::kFail;
    auto* pane = new TaskPane(m_host);  // its one reference is the caller's
    m_made.push_back(pane);
    ++created;
    m_host->log.add(QStringLiteral("pane create"));
    *out = pane;
    return 0;
}

HRESULT TaskPaneManager::addPane(IZTaskPane* pane) {
    TaskPane* mine = nullptr;
    for (TaskPane* p : m_made)
        if (p == pane) mine = p;
    if (!mine) return status::kInvalidArg;
    if (m_host->faults.shouldFail(QStringLiteral("addPane"))) return status::kFail;
    // A repeated add returns before AddRef, so the list holds one reference per pane.
    for (TaskPane* p : panes)
        if (p == mine) return status::S_FALSE_;
    mine->AddRef();
    panes.push_back(mine);
    m_host->log.add(QStringLiteral("pane add %1").arg(mine->id));
    return 0;
}

}  // namespace hostsim
