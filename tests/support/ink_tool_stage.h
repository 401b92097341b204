// The ink tool as the host installs it: a drawing layer brought up with the
// library's handlers and the tool made by the ink export and pushed as a
// filter of the layer control. A fixture base for the ink tool's tests.
#pragma once
#include <gtest/gtest.h>

#include "hostsim/hostsim.h"
#include "ink/draw_ink_filter.h"
#include "module/exports.h"
#include "support/bring_up.h"
#include "support/gesture.h"

namespace support {

class InkToolStage : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(bringUpLayer(host, BringUp::kHandlers), 0);
        IZMsgHandler* handler = nullptr;
        ASSERT_EQ(_Dg_CreateInkUil(&host.view, &host.inkHost, &handler), 0);
        tool = static_cast<drawing::ink::ZDrawInkFilter*>(handler);
        host.uil.PushFilterUil(handler);
    }
    void TearDown() override {
        if (!tool) return;
        host.uil.RemoveFilterUil(tool);
        tool->Release();
    }

    hostsim::Host host;
    drawing::ink::ZDrawInkFilter* tool = nullptr;
    Gesture gesture{host};
};

}  // namespace support
