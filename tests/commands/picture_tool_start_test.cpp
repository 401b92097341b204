// The three picture tools as the shape-selection commands start them: the
// layer is readied first, then the tool is pushed on it and started; the
// host's answer to that readying decides nothing.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "host/command_ids.h"
#include "support/bring_up.h"
#include "support/shape_host_test.h"
#include "tools/crop_picture.h"
#include "tools/free_rotation.h"
#include "tools/set_transparent_color.h"

namespace {

struct StartRow {
    const char* name;
    uint32_t id;
    // Tells by dynamic_cast whether a handler is the tool that the row's command should have
    // started.
    std::function<bool(IZMsgHandler*)> isTool;
};

void PrintTo(const StartRow& r, std::ostream* os) { *os << r.name; }

class PictureToolStart : public support::ShapeHostTest, public ::testing::WithParamInterface<StartRow> {
protected:
    void SetUp() override {
        ASSERT_EQ(0, support::bringUpLayer(host));
        // A selected picture gives the three commands something to work on.
        host.model.selection = {add(hostsim::shapetype::kPicture, QRectF(1500, 1500, 1000, 800), {{"image", "100x80"}})};
    }
    // Looks at the last modal filter, the one pushed most recently, so a tool buried under another
    // handler does not count.
    bool toolOnTheLayer() const {
        const auto& modals = host.uil.modalFilters();
        return !modals.empty() && GetParam().isTool(modals.back());
    }
};

// The log is cleared after the bring-up, so the first line must come from the command itself. A
// tool that logged anything before the layer was readied would take that first place, and the
// count of 1 rules out a second readying.
TEST_P(PictureToolStart, TheLayerIsReadiedOnceBeforeTheToolStarts) {
    host.log.clear();
    ASSERT_EQ(0, host.exec(GetParam().id));
    ASSERT_TRUE(toolOnTheLayer());
    const QStringList lines = host.log.lines();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(QStringLiteral("layer-prepare"), lines.front()) << lines.join('\n').toStdString();
    EXPECT_EQ(1, logged("layer-prepare").size());
}

// The command must return 0 and push the tool although the readying fails. The failed call writes
// no "layer-prepare" line, which confirms that the fault took effect.
TEST_P(PictureToolStart, ARefusedReadyingStillStartsTheTool) {
    host.faults.fail(QStringLiteral("prepareToolStart"));
    host.log.clear();
    EXPECT_EQ(0, host.exec(GetParam().id));
    EXPECT_TRUE(toolOnTheLayer());
    EXPECT_TRUE(logged("layer-prepare").isEmpty());
}

// The lambdas accept a base handler pointer, so one test body can check three unrelated tool
// classes.
const StartRow kStarts[] = {
    {"crop", cmdid::kCropPicture, [](IZMsgHandler* h) { return dynamic_cast<ZCropPicture*>(h) != nullptr; }},
    {"free_rotate", cmdid::kFreeRotate, [](IZMsgHandler* h) { return dynamic_cast<ZFreeRotation*>(h) != nullptr; }},
    {"transparent_colour", cmdid::kSetTransparentColor,
     [](IZMsgHandler* h) { return dynamic_cast<ZSetTransparentColor*>(h) != nullptr; }},
};

INSTANTIATE_TEST_SUITE_P(Rows, PictureToolStart, ::testing::ValuesIn(kStarts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
