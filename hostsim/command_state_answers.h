#pragma once
#include <cstdint>

#include "../src/host/command_state.h"

namespace hostsim {

class Host;

// What the host answers the command states beyond its shapes
// (command_state_services.cpp; hostsim/README.md "Command state").
class CommandStateAnswers final : public drawing::ShapeTreeSelection {
public:
    explicit CommandStateAnswers(Host* host) : m_host(host) {}
    // The layer's shape-tree selection: the sub-selection makes it a child
    // selection, its tree is the root group.
    bool isChildSelection() const override;
    drawing::GroupShape* getShapeTree() const override;

    bool hasShapeTreeSelection = true;  // getShapeTreeSelection answers null while off
    bool appSmartArt = true;            // appSmartArtTest
    int32_t contextKind = 0;            // appContextKind
    bool resourceLibMode = false;       // isResourceLibMode

private:
    Host* m_host;
};

}  // namespace hostsim
