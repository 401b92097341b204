// The effects command set: its handlers and their registration.
#include <gtest/gtest.h>

#include "commands/cmd_shape_selection.h"
#include "commands/dg_effects_cmds.h"
#include "hostsim/hostsim.h"

TEST(EffectsCmds, RegistersGalleriesColoursAndFormatPaneCommandsInOrder) {
    hostsim::Host host;
    ZDgEffectsCmds set;
    set.RegisterTo(&host.uil);
    const auto& regs = host.dispatcher.registrations();
    ASSERT_EQ(34u, regs.size());
    struct Row { uint32_t id, kind; };
    constexpr Row kHead[] = {{41215, 0x203}, {41216, 0x203}, {41217, 0x203}, {41218, 0x203},
                             {41026, 0x203}, {41026, 0x202}, {41025, 0x203}};
    for (size_t i = 0; i < std::size(kHead); ++i) {
        EXPECT_EQ(kHead[i].id, regs[i].id) << i;
        EXPECT_EQ(kHead[i].kind, regs[i].flags) << i;
    }
    EXPECT_EQ(set.GetCmdShapeEffects(), regs[0].handler);
    EXPECT_EQ(set.GetCmdShapeColor(), regs[4].handler);
    // 41225 is the one pair registered state first.
    EXPECT_EQ(41225u, regs[32].id);
    EXPECT_EQ(0x202u, regs[32].flags);
    EXPECT_EQ(0x203u, regs[33].flags);
    EXPECT_EQ(&getCmdShapeSelection(), regs[33].handler);
    for (const auto& r : regs) EXPECT_EQ(0, r.extra);
}

TEST(EffectsCmds, HandlersAreMadeOnceAndExecuteAsTheHostExpects) {
    ZDgEffectsCmds set;
    ZDgEffectCmdBase* color = set.GetCmdShapeColor();
    EXPECT_EQ(color, set.GetCmdShapeColor());
    EXPECT_EQ(0, set.GetCmdShapeEffects()->Exec(nullptr, 41215, 0, nullptr, nullptr));
    // The host carries out the colour commands itself.
    EXPECT_EQ(status::kNotHandled, color->Exec(nullptr, 41025, 0, nullptr, nullptr));
}

TEST(EffectsCmds, ShapeColourStateIsCompletedByTheHost) {
    ZDgEffectsCmds set;
    hostsim::CommandItem item;
    EXPECT_EQ(status::kNotHandled, set.GetCmdShapeColor()->Get(41025, nullptr, nullptr, &item));
    EXPECT_TRUE(item.visible);
    EXPECT_TRUE(item.enabled);
    hostsim::CommandItem other;
    EXPECT_EQ(status::kNotHandled, set.GetCmdShapeColor()->Get(41030, nullptr, nullptr, &other));
    EXPECT_FALSE(other.visible || other.enabled);
}

TEST(EffectsCmds, NoDispatcherRegistersNothing) {
    hostsim::Host host;
    host.uil.hasDispatcher = false;
    ZDgEffectsCmds set;
    set.RegisterTo(&host.uil);
    EXPECT_TRUE(host.dispatcher.registrations().empty());
}
