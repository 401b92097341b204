// Every command handler's table against what the module registers and what
// the handler answers: each row names its command, its registrations are the
// ones made, an undo step has its caption and a state rule answers Get.
#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <vector>

#include "commands/cmd_align_control_type.h"
#include "commands/cmd_change_picture.h"
#include "commands/cmd_control_creation.h"
#include "commands/cmd_convert_ole_object.h"
#include "commands/cmd_create_shape.h"
#include "commands/cmd_edit_diagram.h"
#include "commands/cmd_edit_ole_object.h"
#include "commands/cmd_edit_org_chart.h"
#include "commands/cmd_insert_object.h"
#include "commands/cmd_ole_control_menu.h"
#include "commands/cmd_ole_object_links.h"
#include "commands/cmd_shape_creation.h"
#include "commands/cmd_shape_select_tool.h"
#include "commands/cmd_shape_selection.h"
#include "commands/cmd_shape_selection_rows.h"
#include "commands/cmd_update_link.h"
#include "commands/shape_cmd_undo_name.h"
#include "hostsim/hostsim.h"
#include "module/exports.h"
#include "smartart/cmd_insert_smart_art_shape.h"
#include "support/bring_up.h"
#include "support/shape_host_test.h"

namespace {

struct HandlerTable {
    const char* name;
    cmdtable::Table rows;
    ICommandHandle* handler;
};

std::vector<HandlerTable> handlerTables() {
    return {
        {"ShapeSelection", kShapeSelectionRows, &getCmdShapeSelection()},
        {"SelectTool", cmdtable::table(kSelectToolRows), &getCmdSelectTool()},
        {"OleControlMenu", cmdtable::table(kOleControlMenuRows), &getCmdOleControlMenu()},
        {"RelativeToPage", cmdtable::table(kRelativeToPageRows), &getCmdRelativeToPage()},
        {"NormalAlignControl", cmdtable::table(kNormalAlignControlRows), &getCmdNormalAlignControl()},
        {"ReferenceObjectAlignControl", cmdtable::table(kReferenceObjectAlignControlRows),
         &getCmdReferenceObjectAlignControl()},
        {"EditOleObject", cmdtable::table(kEditOleObjectRows), &getCmdEditOleObject()},
        {"UpdateLink", cmdtable::table(kUpdateLinkRows), &getCmdUpdateLink()},
        {"ConvertOleObject", cmdtable::table(kConvertOleObjectRows), &getCmdConvertOleObject()},
        {"OleObjectLinks", cmdtable::table(kOleObjectLinksRows), &getCmdOleObjectLinks()},
        {"ChangePicture", cmdtable::table(kChangePictureRows), &getCmdChangePicture()},
        {"FillPicture", cmdtable::table(kFillPictureRows), &getCmdFillPicture()},
        {"EditOrgChart", cmdtable::table(kEditOrgChartRows), &getCmdEditOrgChart()},
        {"EditDiagram", cmdtable::table(kEditDiagramRows), &getCmdEditDiagram()},
        {"InsertSmartArtShape", cmdtable::table(kInsertSmartArtShapeRows), getCmdInsertSmartArtShape()},
        {"CreateShape", cmdtable::table(kCreateShapeRows), &getCmdCreateShape()},
        {"Creation", cmdtable::table(kCreationRows), &getCmdCreation()},
        {"ControlCreation", cmdtable::table(kControlCreationRows), &getCmdControlCreation()},
        {"InsertObject", cmdtable::table(kInsertObjectRows), &getCmdInsertObject()},
        {"ResourceLib", cmdtable::table(kResourceLibRows), &getCmdResourceLib()},
    };
}

struct Recorder final : ICommandDispatcher {
    HRESULT Register(uint32_t id, uint32_t flags, ICommandHandle* handler, int32_t extra) override {
        made.emplace_back(handler, id, flags, extra);
        return status::S_OK_;
    }
    std::vector<std::tuple<ICommandHandle*, uint32_t, uint32_t, int32_t>> made;
};

// Every registration the module's command exports make, in order.
Recorder registerAll() {
    Recorder recorder;
    hostsim::LayoutObject layout;
    _Dg_RegisterCommands(&recorder);
    _Dg_RegisterCreateHookFilterCmd(&recorder);
    _Dg_RegisterLayoutObject(&recorder, &layout);
    _Dg_RegisterResLibCommand(&recorder);
    return recorder;
}

TEST(CommandTables, EveryRowNamesOneCommandOnce) {
    for (const HandlerTable& t : handlerTables()) {
        std::set<uint32_t> seen;
        for (const cmdtable::Row& row : t.rows) {
            EXPECT_TRUE(cmdid::isNamed(row.id)) << t.name << " " << row.id;
            EXPECT_TRUE(seen.insert(row.id).second) << t.name << " has two rows of " << row.id;
            EXPECT_TRUE(row.regs.count() > 0 || row.action != 0 || row.undo.present() || row.rules.any())
                << t.name << " " << row.id << " is an empty row";
        }
    }
}

TEST(CommandTables, RegistrationsAreTheRowsKinds) {
    const Recorder recorder = registerAll();
    const std::vector<HandlerTable> tables = handlerTables();
    std::set<std::tuple<ICommandHandle*, uint32_t, uint32_t, int32_t>> made;
    for (const auto& [handler, id, kind, extra] : recorder.made) {
        made.emplace(handler, id, kind, extra);
        const HandlerTable* owner = nullptr;
        for (const HandlerTable& t : tables)
            if (t.handler == handler) owner = &t;
        ASSERT_NE(nullptr, owner) << "a registration of " << id << " by a handler without a table";
        const cmdtable::Row* row = owner->rows.find(id);
        ASSERT_NE(nullptr, row) << owner->name << " registers " << id << " without its row";
        bool listed = false;
        for (int i = 0; i < row->regs.count(); ++i)
            listed = listed || (row->regs.at[i].kind == kind && row->regs.at[i].extra == extra);
        EXPECT_TRUE(listed) << owner->name << " " << id << " kind 0x" << std::hex << kind;
    }
    for (const HandlerTable& t : tables)
        for (const cmdtable::Row& row : t.rows)
            for (int i = 0; i < row.regs.count(); ++i)
                EXPECT_TRUE(made.count({t.handler, row.id, row.regs.at[i].kind, row.regs.at[i].extra}))
                    << t.name << " " << row.id << " kind 0x" << std::hex << row.regs.at[i].kind << " is never made";
    // The transcript of the dump pins the order; the counts stand here.
    EXPECT_EQ(222u + 94u + 2u + 3u, recorder.made.size());
}

TEST(CommandTables, EveryUndoStepHasItsCaption) {
    for (const cmdtable::Row& row : kShapeSelectionRows) {
        if (row.action == shapeact::kNone) continue;
        EXPECT_TRUE(row.undo.present()) << row.id << " acts in a transaction without a caption";
        EXPECT_FALSE(getShapeCmdUndoName(row.id, 0).key().isEmpty()) << row.id;
        for (int i = 0; i < row.undo.subCount; ++i)
            EXPECT_EQ(QString::fromUtf8(row.undo.subs[i].key),
                      getShapeCmdUndoName(row.id, row.undo.subs[i].subValue).key())
                << row.id << " sub-value " << row.undo.subs[i].subValue;
    }
}

class CommandTableStates : public support::ShapeHostTest {
protected:
    void SetUp() override { ASSERT_EQ(0, support::bringUpLayer(host)); }
};

// A row with a state rule answers Get on a selection: the item is enabled or
// disabled, checked, given a value or a text, shown or hidden.
TEST_F(CommandTableStates, EveryStateRuleAnswersGet) {
    host.model.selection << add(shapeOf(hostsim::shapetype::kRect, QRectF(0, 0, 1000, 1000)));
    ZCmdShapeSelection& handler = getCmdShapeSelection();
    handler.SetContext(&host.layer);
    for (const cmdtable::Row& row : kShapeSelectionRows) {
        if (!row.rules.any()) continue;
        hostsim::CommandItem item;
        item.enabled = false;
        EXPECT_EQ(status::S_OK_, handler.Get(row.id, nullptr, &host, &item)) << row.id;
        if (row.rules.visible != shapeshown::kNone) {
            EXPECT_TRUE(item.visibleSet) << row.id << " has a visible rule that shows nothing";
        }
    }
}

// Without a selection every command is disabled, and the pane items are hidden.
TEST_F(CommandTableStates, WithoutASelectionRulesDisableAndPaneItemsHide) {
    ZCmdShapeSelection& handler = getCmdShapeSelection();
    handler.SetContext(&host.layer);
    for (const cmdtable::Row& row : kShapeSelectionRows) {
        if (!row.rules.any()) continue;
        hostsim::CommandItem item;
        item.enabled = true;
        EXPECT_EQ(status::S_OK_, handler.Get(row.id, nullptr, &host, &item)) << row.id;
        EXPECT_FALSE(item.enabled) << row.id;
        EXPECT_EQ(row.rules.visible == shapeshown::kPaneItem, item.visibleSet && !item.visible) << row.id;
    }
}

}  // namespace
