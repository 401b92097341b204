/*
 * A main window that remembers its pane state and the codes it was notified of, and owns the task
 * pane manager it lends out.
 */
#pragma once
#include <QVector>
#include <cstdint>

#include "../src/host/dialog_host.h"

#include "bounded_list.h"
#include "task_pane_manager.h"

namespace hostsim {

class Host;

class MainWindow final : public IZMainWindow {
public:
    explicit MainWindow(Host* host) : paneManager(host), m_host(host) {}
    IZTaskPaneManager* getTaskPaneManager() override;
    int32_t getPaneState() override { return paneState; }
    HRESULT setPaneState(int32_t state) override;
    HRESULT notify(const vuxNotify& notify) override;

    TaskPaneManager paneManager;
    // When false, getTaskPaneManager answers null although paneManager still exists.
    bool hasPaneManager = true;
    int32_t paneState = 0;
    BoundedList<int32_t> notifications;  // codes, in order

private:
    Host* m_host;
};

}  // namespace hostsim
