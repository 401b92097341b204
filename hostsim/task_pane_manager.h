#pragma once
#include <cstdint>
#include <vector>

#include "../src/host/dialog_host.h"

namespace hostsim {

class Host;
class TaskPane;

class TaskPaneManager final : public IZTaskPaneManager {
public:
    explicit TaskPaneManager(Host* host) : m_host(host) {}
    ~TaskPaneManager();
    TaskPaneManager(const TaskPaneManager&) = delete;
    TaskPaneManager& operator=(const TaskPaneManager&) = delete;
    HRESULT findPane(int32_t id, IZTaskPane** out) override;
    HRESULT createPane(IZTaskPane** out) override;
    HRESULT addPane(IZTaskPane* pane) override;

    // The added panes in order (the manager's references), and every pane made.
    std::vector<TaskPane*> panes;
    int created = 0;

private:
    Host* m_host;
    std::vector<TaskPane*> m_made;  // owned
};

}  // namespace hostsim
