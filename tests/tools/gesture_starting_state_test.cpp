// What a tool's gesture state holds before its first event: the rotate tools
// start their shift state at 0x7FFFFFFF and their Ctrl state at 1, every
// other tool from no modifiers, and the node resize tool's first event code
// is the move event. The values live in the gesture driver.
#include <gtest/gtest.h>

#include <functional>

#include "host/com.h"
#include "host/events.h"
#include "smartart/smartart_shape_resize.h"
#include "smartart/smartart_shape_rotate.h"
#include "tools/free_rotation.h"
#include "tools/shape_resize.h"
#include "tools/shape_rotate.h"

namespace {

struct Starting {
    VUX_ShiftState modifiers;
    VUX_ShiftState prevModifiers;
    VUX_ShiftState keyModifiers;
    VUX_MouseEvent entering;
};

template <class Tool>
Starting startingOf() {
    zbase::ZComObject<Tool, zbase::ZMultiThreadModel>* tool = nullptr;
    EXPECT_EQ(0, (zbase::ZComObject<Tool, zbase::ZMultiThreadModel>::CreateInstance(&tool)));
    if (!tool) return {};
    const ZGestureSession& session = tool->session();
    const Starting starting{session.modifiers(), session.prevModifiers(), session.keyModifiers(),
                            session.enteringEvent()};
    tool->Release();
    return starting;
}

struct Row {
    const char* tool;
    std::function<Starting()> fresh;
    Starting expected;
};

TEST(GestureStartingState, EachFreshToolStartsFromItsOwnModifiers) {
    const Row rows[] = {
        {"plain rotate", startingOf<ZShapeRotate>, {0x7FFFFFFF, 0, 1, mouse::kMove}},
        {"node rotate", startingOf<drawing::smartart::ZSmartartShapeRotate>, {0x7FFFFFFF, 0, 1, mouse::kMove}},
        {"free rotation", startingOf<ZFreeRotation>, {0x7FFFFFFF, 0, 1, mouse::kMove}},
        {"plain resize", startingOf<ZShapeResize>, {0, 0, 0, mouse::kMove}},
        {"node resize", startingOf<drawing::smartart::ZSmartartShapeResize>, {0, 0, 0, 0xFFFF0103u}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tool);
        const Starting got = row.fresh();
        EXPECT_EQ(row.expected.modifiers, got.modifiers);
        EXPECT_EQ(row.expected.prevModifiers, got.prevModifiers);
        EXPECT_EQ(row.expected.keyModifiers, got.keyModifiers);
        EXPECT_EQ(row.expected.entering, got.entering);
    }
}

}  // namespace
