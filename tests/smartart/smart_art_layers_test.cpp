// The bring-up of a SmartArt graphic's layers: the graphic's own layer and its node layer.
#include <gtest/gtest.h>

#include <QSet>
#include <vector>

#include "host/default_layer_uil_control.h"
#include "hostsim/hostsim.h"
#include "module/exports.h"
#include "smartart/smart_art_shape_tree_uil_control.h"

using hostsim::classNameOf;

namespace {

// Controls are made directly on simulated layers and passed to the module's bring-up functions,
// and the tests read what those registered: mouse tools and cursors by hit code, commands in the
// dispatcher, and the selection handler. A control is initialised with its layer before it is
// passed on, and small accessors reach its registries by casting to the simulation's types. A
// bring-up answers 0 when it is complete and 1 when the layer does not allow it. What remains
// after a 1 differs: the shape-tree control still has its commands, the graphic's own control has
// nothing.
template <class Control>
zv_comptr<Control> makeControl(AbstractLayerControl* layer) {
    zbase::ZComObject<Control>* control = nullptr;
    EXPECT_EQ(0, zbase::ZComObject<Control>::CreateInstance(&control));
    // EXPECT_EQ does not stop the helper when creation fails, so the pointer is checked before it
    // is used.
    if (control) control->Init(layer);
    // adopt takes over the reference from CreateInstance, so no Release is needed here and the
    // caller's pointer becomes the owner.
    return zv_comptr<Control>::adopt(control);
}

// The reference leads into the control's dispatcher, so it may be used only while the control
// lives.
const std::vector<hostsim::Registration>& registrations(LayerUilControl* control) {
    return static_cast<hostsim::Dispatcher*>(control->getCmdDispatch())->registrations();
}

hostsim::LocalUils* registryOf(LayerUilControl* control) {
    IZMouseLocalUils* registry = nullptr;
    // The interface comes with a reference of its own, which is dropped at once. The result is
    // therefore borrowed and valid only while the control lives. It is null if the control offers
    // no registry.
    control->GetInterface(iids::IZMouseLocalUils, reinterpret_cast<void**>(&registry));
    if (registry) registry->Release();  // the control keeps its own
    return static_cast<hostsim::LocalUils*>(registry);
}

}  // namespace

TEST(SmartArtShapeTree, RegistersTheNodeToolsAndCursors) {
    hostsim::Host host;
    hostsim::SmartArtShapeTreeLayer layer(&host);
    auto control = makeControl<SmartArtShapeTreeUilControl>(&layer);
    ASSERT_EQ(0, _initUilControl_SmartArtShapeTreeControl(&layer, control.get(), nullptr, nullptr));

    hostsim::LocalUils* registry = registryOf(control.get());
    ASSERT_TRUE(registry);
    struct ToolRun {
        const char* tool;
        std::vector<uint32_t> codes;
    };
    const ToolRun kTools[] = {
        {"ZSmartartShapeMove", {0x90000, 0x90400, 0x90100}},
        {"ZSmartartShapeResize", {0x9000A, 0x9000B, 0x9000C, 0x9000D, 0x9000E, 0x9000F, 0x90010, 0x90011}},
        {"ZSmartartShapeRotate", {0x90002}},
    };
    // row runs on across all three tools, so the codes must also stand in the registry in exactly
    // this order. The comparison after the loop, with 3 + 8 + 1 = 12 entries, rules out any
    // further ones.
    size_t row = 0;
    for (const ToolRun& run : kTools) {
        // The tool is looked up by its first code. Each other code of the run must then lead to
        // the same object, not to a second one of the same class.
        IZMouseLocalUil* tool = registry->toolFor(run.codes.front());
        EXPECT_EQ(run.tool, classNameOf(tool));
        for (uint32_t code : run.codes) {
            ASSERT_LT(row, registry->tools().size());
            EXPECT_EQ(code, registry->tools()[row].hitCode);
            EXPECT_EQ(tool, registry->tools()[row++].tool) << std::hex << code;
        }
    }
    EXPECT_EQ(row, registry->tools().size());

    struct CursorRow {
        uint32_t hit;
        int cursor;
    };
    // The cursors of the eight resize codes repeat after four: 0x9000A and 0x9000E share 15,
    // 0x9000B and 0x9000F share 13, and so on.
    constexpr CursorRow kCursors[] = {{0x90000, 1}, {0x90400, 1}, {0x90100, 1}, {0x9000A, 15},
                                      {0x9000B, 13}, {0x9000C, 16}, {0x9000D, 14}, {0x9000E, 15},
                                      {0x9000F, 13}, {0x90010, 16}, {0x90011, 14}, {0x90002, 11}};
    const auto& cursors = registry->cursors();
    ASSERT_EQ(std::size(kCursors), cursors.size());
    for (size_t i = 0; i < cursors.size(); ++i) {
        EXPECT_EQ(kCursors[i].hit, cursors[i].hitCode) << i;
        EXPECT_EQ(kCursors[i].cursor, cursors[i].cursor) << i;
    }
    // No entry of the table has the cursor -1, so a call that writes nothing is noticed.
    int shown = -1;
    EXPECT_EQ(0, control->translateCursor(0x90400, &shown));
    EXPECT_EQ(1, shown);

    // The layer has the control's helper; no effects set was asked for.
    ASSERT_TRUE(layer.operateHelper);
    EXPECT_EQ(control->getShapeOperateHelper(), layer.operateHelper);
    EXPECT_EQ(85u, registrations(control.get()).size());
}

TEST(SmartArtShapeTree, WithoutInteractionOnlyTheTextCommandsAreRegistered) {
    hostsim::Host host;
    hostsim::SmartArtShapeTreeLayer layer(&host);
    layer.uilSupported = false;
    auto control = makeControl<SmartArtShapeTreeUilControl>(&layer);
    EXPECT_EQ(1, _initUilControl_SmartArtShapeTreeControl(&layer, control.get(), nullptr, nullptr));
    EXPECT_TRUE(registryOf(control.get())->tools().empty());
    EXPECT_FALSE(layer.operateHelper);
    // The same 85 as with interaction: uilSupported decides about the tools and the operate
    // helper, not about the commands.
    EXPECT_EQ(85u, registrations(control.get()).size());
}

TEST(SmartArtControl, RegistersTheCommandsAndItsSelectionHandler) {
    hostsim::Host host;
    hostsim::SmartArtLayer layer(&host);
    auto control = makeControl<DefaultLayerUilControl>(&layer);
    ASSERT_EQ(0, _initUilControl_SmartArtControl(&layer, control.get(), nullptr));
    EXPECT_EQ("ZSmartArtSelectionHandler", classNameOf(control->selectionUil()));

    struct Row {
        uint32_t id;
        uint32_t flags;
        int32_t extra;
    };
    // The rows are in the order of registration. 41244 is registered twice and 41284 four times,
    // with different flags and extra values, so the 25 rows cover 21 commands.
    constexpr Row kRows[] = {
        {41234, 0x203, 0}, {41235, 0x203, 0}, {41236, 0x203, 0}, {41237, 0x203, 0},  {41238, 0x203, 0},
        {41239, 0x203, 0}, {41240, 0x203, 0}, {41241, 0x203, 0}, {41242, 0x203, 0},  {41243, 0x203, 0},
        {41244, 0x203, 0}, {41244, 0x204, 1}, {41245, 0x203, 0}, {41246, 0x203, 0},  {41247, 0x203, 0},
        {41248, 0x203, 0}, {41249, 0x203, 0}, {41250, 0x203, 0}, {41251, 0x203, 0},  {41283, 0x203, 0},
        {41284, 0x203, 0}, {41284, 0x206, -1}, {41284, 0x205, -1}, {41284, 0x202, 1}, {41285, 0x203, 0},
    };
    const auto& regs = registrations(control.get());
    // A different size ends the test here, because the loop reads both lists by one index.
    ASSERT_EQ(std::size(kRows), regs.size());
    QSet<ICommandHandle*> handlers;
    for (size_t i = 0; i < regs.size(); ++i) {
        EXPECT_EQ(kRows[i].id, regs[i].id) << i;
        EXPECT_EQ(kRows[i].flags, regs[i].flags) << i;
        EXPECT_EQ(kRows[i].extra, regs[i].extra) << i;
        handlers.insert(regs[i].handler);
    }
    EXPECT_EQ(6, handlers.size());  // one handler per family of commands
}

TEST(SmartArtControl, AGraphicThatMayNotBeEditedGetsNothing) {
    struct Row {
        const char* name;
        bool hasSmartArt, enabled, ownerAllows;
    };
    // Each row withdraws one of the three conditions and keeps the other two, so each is shown to
    // be enough for a refusal.
    constexpr Row kRows[] = {
        {"disabled", true, false, true},
        {"no graphic", false, true, true},
        {"owner refuses", true, true, false},
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        hostsim::Host host;
        hostsim::SmartArtLayer layer(&host);
        layer.hasSmartArt = row.hasSmartArt;
        layer.graphic.enabled = row.enabled;
        layer.ownerAllows = row.ownerAllows;
        auto control = makeControl<DefaultLayerUilControl>(&layer);
        EXPECT_EQ(1, _initUilControl_SmartArtControl(&layer, control.get(), nullptr));
        EXPECT_FALSE(control->selectionUil());
        EXPECT_TRUE(registrations(control.get()).empty());
    }
}
