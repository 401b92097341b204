// The ink tool as the host installs it: a drawing layer brought up with the
// library's handlers and the tool made by the ink export and pushed as a
// filter of the layer control. A fixture base for the ink tool's tests.
#pragma once
#include <gtest/gtest.h>

#include <optional>

#include "hostsim/hostsim.h"
#include "support/bring_up.h"
#include "support/gesture.h"
#include "support/ink_tool.h"

namespace support {

class InkToolStage : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(bringUpLayer(host, BringUp::kHandlers), 0);
        installed.emplace(host);
        tool = installed->get();
        ASSERT_NE(tool, nullptr);
    }
    void TearDown() override { installed.reset(); }

    hostsim::Host host;
    std::optional<InstalledInkTool> installed;
    drawing::ink::ZDrawInkFilter* tool = nullptr;
    Gesture gesture{host};
};

}  // namespace support
