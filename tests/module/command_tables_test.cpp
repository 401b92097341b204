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
#include "commands/dg_effects_cmd_rows.h"
#include "commands/dg_effects_cmds.h"
#include "commands/shape_cmd_undo_name.h"
#include "hostsim/hostsim.h"
#include "module/exports.h"
#include "smartart/cmd_insert_smart_art_shape.h"
#include "smartart/cmd_smart_art_change_layout.h"
#include "smartart/cmd_smart_art_insert_bullet.h"
#include "smartart/cmd_smart_art_show_text_window.h"
#include "smartart/command_smart_art_reset.h"
#include "smartart/command_switch_layout.h"
#include "support/bring_up.h"
#include "support/shape_host_test.h"
#include "text/dg_tx_cmd_rows.h"
#include "text/dg_tx_cmds.h"
#include "webext/web_extension_text_cmd.h"

namespace {

// Pairs a handler with the rows it is described by. The handler pointer is the key by which a
// registration finds its table; the name serves only the failure messages.
struct HandlerTable {
    const char* name;
    cmdtable::Table rows;
    ICommandHandle* handler;
};

// The handlers reached through module-wide accessors. One that registers commands but is missing
// here makes the registration check fail, as no table owns it.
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
        {"SmartArtInsertBullet", cmdtable::table(kSmartArtInsertBulletRows), getCmdSmartArtInsertBullet()},
        {"SmartArtShowTextWindow", cmdtable::table(kSmartArtShowTextWindowRows), getCmdSmartArtShowTextWindow()},
        {"SmartArtChangeLayout", cmdtable::table(kSmartArtChangeLayoutRows), getCmdSmartArtChangeLayout()},
        {"SmartArtReset", cmdtable::table(kSmartArtResetRows), getCmdSmartArtReset()},
        {"SwitchLayout", cmdtable::table(kSwitchLayoutRows), getCmdSwitchLayout()},
    };
}

// The handlers of one text command set, each with its rows.
std::vector<HandlerTable> textTables(ZDgTxCmds& set) {
    using namespace txhandler;
    // The pointers come from the getters of the given set, so the list may be used only while that
    // set lives. Another set needs a list of its own.
    return {
        {"TxChangeFontSize", txRowsOf(kChangeFontSize), set.GetCmdChangeFontSize()},
        {"TxBasicFont", txRowsOf(kBasicFont), set.GetCmdBasicFont()},
        {"TxAlignment", txRowsOf(kAlignment), set.GetCmdAlignment()},
        {"TxFontAlignment", txRowsOf(kFontAlignment), set.GetCmdFontAlignment()},
        {"TxBaseLineAlignment", txRowsOf(kBaseLineAlignment), set.GetCmdBaseLineAlignment()},
        {"TxLineSpacingNumber", txRowsOf(kLineSpacingNumber), set.GetCmdLineSpacingNumber()},
        {"TxTextDirection", txRowsOf(kTextDirection), set.GetCmdTextDirection()},
        {"TxChangeSpace", txRowsOf(kChangeSpace), set.GetCmdChangeSpace()},
        {"TxChangeIndent", txRowsOf(kChangeIndent), set.GetCmdChangeIndent()},
        {"TxNumbering", txRowsOf(kNumbering), set.GetCmdNumbering()},
        {"TxSelectAll", txRowsOf(kSelectAll), set.GetCmdSelectAll()},
        {"TxExitEdit", txRowsOf(kExitEdit), set.GetCmdExitEdit()},
        {"TxFontDlg", txRowsOf(kFontDlg), set.GetCmdFontDlg()},
        {"TxParagraphDlg", txRowsOf(kParagraphDlg), set.GetCmdParagraphDlg()},
        {"TxClearWordArt", txRowsOf(kClearWordArt), set.GetCmdClearWordArt()},
        {"TxCharacterSpacing", txRowsOf(kCharacterSpacing), set.GetCmdCharacterSpacing()},
        {"TxCharacterSpacingCustom", txRowsOf(kCharacterSpacingCustom), set.GetCmdCharacterSpacingCustom()},
        {"TxTextDirectionHorizontal", txRowsOf(kTextDirectionHorizontal), set.GetCmdTextDirectionHorizontal()},
    };
}

// An effects set whose common registrations a test can make on any dispatcher.
struct EffectsSet : ZDgEffectsCmds {
    using ZDgEffectsCmds::RegisterTo_Common;
};

// The gallery handlers of one effects set, each with its rows.
std::vector<HandlerTable> effectsTables(ZDgEffectsCmds& set) {
    // As with the text tables, the handlers belong to the set passed in, which must outlive the
    // list.
    return {
        {"ShapeEffects", fxRowsOf(fxhandler::kShapeEffects), set.GetCmdShapeEffects()},
        {"ShapeStyles", fxRowsOf(fxhandler::kShapeStyles), set.GetCmdShapeStyles()},
        {"FontEffects", fxRowsOf(fxhandler::kFontEffects), set.GetCmdFontEffects()},
        {"FontStyles", fxRowsOf(fxhandler::kFontStyles), set.GetCmdFontStyles()},
        {"ShapeColor", fxRowsOf(fxhandler::kShapeColor), set.GetCmdShapeColor()},
    };
}

// The tables of the module's handlers, an effects set's, a text set's and the web extension's.
std::vector<HandlerTable> allTables(ZDgEffectsCmds& effects, ZDgTxCmds& set, ICommandHandle* webExtension) {
    // Starts from the shared handlers and appends those of the caller's own sets. The web
    // extension handler is passed in because it has no module-wide accessor here.
    std::vector<HandlerTable> all = handlerTables();
    for (const HandlerTable& t : effectsTables(effects)) all.push_back(t);
    for (const HandlerTable& t : textTables(set)) all.push_back(t);
    all.push_back({"WebExtensionText", cmdtable::table(kWebExtensionTextRows), webExtension});
    return all;
}

using Made = std::vector<std::tuple<ICommandHandle*, uint32_t, uint32_t, int32_t>>;

// A dispatcher that keeps every Register call in order, repeats included, and declines execution
// and state queries. The tuple puts the handler first, unlike the parameters, and code reading it
// by position relies on that.
struct Recorder final : ICommandDispatcherEx {
    HRESULT Register(uint32_t id, uint32_t flags, ICommandHandle* handler, int32_t extra) override {
        made.emplace_back(handler, id, flags, extra);
        return status::S_OK_;
    }
    HRESULT Exec(const GUID*, uint32_t, OLECMDEXECOPT, IDataPump*, IZApplication*) override {
        return status::kNotHandled;
    }
    HRESULT Get(uint32_t, void*, IZApplication*, ICommandItem*) override { return status::kNotHandled; }
    Made made;
};

// Every registration of the module's singletons and an effects set, in
// order: the effects set's, the command exports', then a SmartArt graphic
// layer's.
Recorder registerAll(EffectsSet& effects) {
    // The statuses are not looked at; an export that failed shows as missing rows and a wrong
    // total in the caller. The layout object is used with its default answer, which must leave
    // layout to the library for the two layout registrations to appear.
    Recorder recorder;
    effects.RegisterTo_Common(&recorder);
    hostsim::LayoutObject layout;
    _Dg_RegisterCommands(&recorder);
    _Dg_RegisterCreateHookFilterCmd(&recorder);
    _Dg_RegisterLayoutObject(&recorder, &layout);
    _Dg_RegisterResLibCommand(&recorder);
    registerSmartArtCommands(&recorder);
    return recorder;
}

// Every registration made is one of its handler's rows' and every row's
// registration is made.
void expectTheRowsAreMade(const Made& recorded, const std::vector<HandlerTable>& tables) {
    // A set, so repeats collapse: 41014 is registered twice as 0x203 by the selection handler and
    // counts once. Whether each repeat is made is therefore left to the totals that the callers
    // check.
    std::set<std::tuple<ICommandHandle*, uint32_t, uint32_t, int32_t>> made;
    for (const auto& [handler, id, kind, extra] : recorded) {
        made.emplace(handler, id, kind, extra);
        const HandlerTable* owner = nullptr;
        for (const HandlerTable& t : tables)
            if (t.handler == handler) owner = &t;
        // Fatal, as owner is read next. The pointer identifies the handler, so tables built from a
        // different text or effects set would end here even with the same classes.
        ASSERT_NE(nullptr, owner) << "a registration of " << id << " by a handler without a table";
        const cmdtable::Row* row = owner->rows.find(id);
        ASSERT_NE(nullptr, row) << owner->name << " registers " << id << " without its row";
        // Kind and extra must match within the same entry. For 41013 the row has to list 0x203
        // with 0 and 0x206 with -1; a registration of 0x206 with 0 would not pass.
        bool listed = false;
        for (int i = 0; i < row->regs.count(); ++i)
            listed = listed || (row->regs.at[i].kind == kind && row->regs.at[i].extra == extra);
        EXPECT_TRUE(listed) << owner->name << " " << id << " kind 0x" << std::hex << kind;
    }
    // The other direction: whatever a row lists must have been registered. A row that lists no
    // registrations passes, since the inner loop has nothing to check.
    for (const HandlerTable& t : tables)
        for (const cmdtable::Row& row : t.rows)
            for (int i = 0; i < row.regs.count(); ++i)
                EXPECT_TRUE(made.count({t.handler, row.id, row.regs.at[i].kind, row.regs.at[i].extra}))
                    << t.name << " " << row.id << " kind 0x" << std::hex << row.regs.at[i].kind << " is never made";
}

// What a layer's dispatcher was given, as the recorder keeps it.
Made madeOn(const hostsim::Host& host) {
    // Puts the fields in the recorder's order, handler first, so that the same check serves a real
    // host's dispatcher.
    Made made;
    for (const hostsim::Registration& r : host.dispatcher.registrations())
        made.emplace_back(r.handler, r.id, r.flags, r.extra);
    return made;
}

TEST(CommandTables, EveryRowNamesOneCommandOnce) {
    EffectsSet effects;
    ZDgTxCmds set;
    ZWebExtensionTextCmd webExtension;
    for (const HandlerTable& t : allTables(effects, set, &webExtension)) {
        // Fresh for each table, because an ID may have a row in several handlers' tables. Within
        // one table a second row would be unreachable for a lookup that stops at the first.
        std::set<uint32_t> seen;
        for (const cmdtable::Row& row : t.rows) {
            EXPECT_TRUE(cmdid::isNamed(row.id)) << t.name << " " << row.id;
            EXPECT_TRUE(seen.insert(row.id).second) << t.name << " has two rows of " << row.id;
            // A row has to carry something: a registration, an action, an undo caption or a state
            // rule. One of these is enough, so rows without registrations are allowed.
            EXPECT_TRUE(row.regs.count() > 0 || row.action != 0 || row.undo.present() || row.rules.any())
                << t.name << " " << row.id << " is an empty row";
        }
    }
}

TEST(CommandTables, RegistrationsAreTheRowsKinds) {
    EffectsSet effects;
    const Recorder recorder = registerAll(effects);
    // Built from the same effects set that was registered. The text and web extension tables are
    // left out, as registerAll doesn't register them and their rows would count as never made.
    std::vector<HandlerTable> tables = handlerTables();
    for (const HandlerTable& t : effectsTables(effects)) tables.push_back(t);
    // The terms follow the order in registerAll: effects, drawing, creation, layout, resource
    // library and SmartArt, 380 in all. The total also catches a lost or added repeat, which the
    // set comparison lets through.
    expectTheRowsAreMade(recorder.made, tables);
    // The transcript of the dump pins the order; the counts stand here.
    EXPECT_EQ(34u + 222u + 94u + 2u + 3u + 25u, recorder.made.size());
}

// The text set's handlers are its own, registered through its getters; the
// web extension's one handler registers its rows in row order.
TEST(CommandTables, TheTextAndWebExtensionRegistrationsAreTheRowsKinds) {
    hostsim::Host host;
    ZDgTxCmds set;
    set.RegisterTo(&host.uil);
    expectTheRowsAreMade(madeOn(host), textTables(set));
    // The exact total again covers the repeats that the row check cannot see.
    EXPECT_EQ(85u + 3u, host.dispatcher.registrations().size());

    hostsim::Host webHost;
    ZWebExtensionTextCmd webExtension;
    webExtension.RegisterTo(&webHost.uil);
    const Made made = madeOn(webHost);
    expectTheRowsAreMade(made, {{"WebExtensionText", cmdtable::table(kWebExtensionTextRows), &webExtension}});
    // Fatal, since the loop below indexes the list by a running position.
    ASSERT_EQ(23u, made.size());
    // Moves on with each registration rather than each row, so a row with two registrations takes
    // two neighbouring places in the list. The handler must register all kinds of one row before
    // going to the next.
    size_t at = 0;
    for (const cmdtable::Row& row : kWebExtensionTextRows)
        for (int i = 0; i < row.regs.count(); ++i, ++at) {
            EXPECT_EQ(row.id, std::get<1>(made[at])) << at;
            EXPECT_EQ(row.regs.at[i].kind, std::get<2>(made[at])) << at;
        }
}

TEST(CommandTables, EveryUndoStepHasItsCaption) {
    for (const cmdtable::Row& row : kShapeSelectionRows) {
        // Rows without an action change nothing through this table and need no caption.
        if (row.action == shapeact::kNone) continue;
        EXPECT_TRUE(row.undo.present()) << row.id << " acts in a transaction without a caption";
        // Sub-value 0 stands for the plain command, so a caption must be found there even for a
        // row that has captions by sub-value.
        EXPECT_FALSE(getShapeCmdUndoName(row.id, 0).key().isEmpty()) << row.id;
        // A sub-value with its own caption must be looked up under that value and give that
        // caption's key, so the lookup function and the rows can't drift apart.
        for (int i = 0; i < row.undo.subCount; ++i)
            EXPECT_EQ(QString::fromUtf8(row.undo.subs[i].key),
                      getShapeCmdUndoName(row.id, row.undo.subs[i].subValue).key())
                << row.id << " sub-value " << row.undo.subs[i].subValue;
    }
}

// A text command whose action changes the text steps under its row's caption.
TEST(CommandTables, EveryTextUndoStepHasItsCaption) {
    for (int h = 0; h < txhandler::kCount; ++h)
        for (const cmdtable::Row& row : txRowsOf(txhandler::Handler(h))) {
            // The three actions named here leave the text as it is. Comparing the two booleans
            // checks both ways: a changing action needs a caption, and a row that doesn't change
            // the text must not have one.
            const bool changes =
                row.action != txact::kNone && row.action != txact::kFontOnly && row.action != txact::kNotHandled;
            EXPECT_EQ(changes, row.undo.present()) << row.id;
        }
}

class CommandTableStates : public support::ShapeHostTest {
protected:
    // When this assertion fails, GoogleTest skips the test body, so the tests below can count on a
    // layer that came up.
    void SetUp() override { ASSERT_EQ(0, support::bringUpLayer(host)); }
};

// A row with a state rule answers Get on a selection: the item is enabled or
// disabled, checked, given a value or a text, shown or hidden.
TEST_F(CommandTableStates, EveryStateRuleAnswersGet) {
    // The rules are asked about one selected rectangle, so they have a shape to look at.
    host.model.selection << add(shapeOf(hostsim::shapetype::kRect, QRectF(0, 0, 1000, 1000)));
    ZCmdShapeSelection& handler = getCmdShapeSelection();
    // The handler is shared by the whole program and may still point at the layer of an earlier
    // test, so the context has to be set before the first Get.
    handler.SetContext(&host.layer);
    for (const cmdtable::Row& row : kShapeSelectionRows) {
        if (!row.rules.any()) continue;
        hostsim::CommandItem item;
        item.enabled = false;
        EXPECT_EQ(status::S_OK_, handler.Get(row.id, nullptr, &host, &item)) << row.id;
        // A visible rule must set the visibility either way. Whether the item ends up shown or
        // hidden depends on the selection and is left open here.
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
        // Starts enabled, so a handler that didn't touch the item would fail the check below.
        item.enabled = true;
        EXPECT_EQ(status::S_OK_, handler.Get(row.id, nullptr, &host, &item)) << row.id;
        EXPECT_FALSE(item.enabled) << row.id;
        // Checks both ways: a pane item must be explicitly hidden, and a row with any other
        // visible rule must not be. An item whose visibility was not set counts as not hidden.
        EXPECT_EQ(row.rules.visible == shapeshown::kPaneItem, item.visibleSet && !item.visible) << row.id;
    }
}

// On a selected text box every text command the drawing layer registers that
// answers a state query or has a state rule answers Get with the item
// enabled, and the changes that need no parameter step under their row's
// caption.
TEST_F(CommandTableStates, TextRowsAnswerGetAndStepUnderTheirCaptions) {
    // The box carries a text frame and one paragraph, so the commands have text to act on.
    hostsim::Shape box = shapeOf(hostsim::shapetype::kTextbox, QRectF(0, 0, 2000, 1000),
                                 {{QStringLiteral("textframe"), 1}});
    box.text = hostsim::TextStory::fromParagraphs({QStringLiteral("Text")});
    host.model.selection << add(box);
    for (const TxStep& step : kTxCommonOrder) {
        const cmdtable::Row* row = txRowsOf(step.handler).find(step.id);
        // Fatal because the row is read next. It also proves that each step in the registration
        // order has a row under the handler it names.
        ASSERT_NE(nullptr, row) << step.id;
        // A command passes on if it has a state rule or a state registration; with neither there
        // is no answer to check.
        if (!row->rules.any() && !row->regs.has(cmdkind::kState)) continue;
        hostsim::CommandItem item;
        // Asks under the state kind where the row has it, and otherwise under the first kind it is
        // registered with. The fallback reads the first entry, so a row with a rule but no state
        // kind must have at least one registration.
        const uint32_t kind = row->regs.has(cmdkind::kState) ? cmdkind::kState : row->regs.at[0].kind;
        EXPECT_EQ(status::S_OK_, host.state(row->id, kind, &item)) << row->id;
        // Leaving text editing is offered only while text is edited.
        EXPECT_EQ(row->id != cmdid::kExitTextEdit, item.enabled) << row->id;
    }
    // These commands run one after another on the same box, so each acts on the text as the
    // earlier ones left it. That is why the undo stack is measured again before every command.
    for (const cmdtable::Table rows : {txRowsOf(txhandler::kBasicFont), txRowsOf(txhandler::kChangeFontSize)})
        for (const cmdtable::Row& row : rows) {
            if (row.action != txact::kToggle && row.action != txact::kUnderline && row.action != txact::kStepSize)
                continue;
            const int before = int(host.transactions.undoStack().size());
            EXPECT_EQ(status::S_OK_, host.exec(row.id)) << row.id;
            // Exactly one step per command. Fatal, because the next lines read the last step and
            // would otherwise look at an older command's caption or an empty stack.
            ASSERT_EQ(before + 1, int(host.transactions.undoStack().size())) << row.id;
            EXPECT_EQ(QString::fromUtf8(row.undo.key), host.transactions.undoStack().back().key) << row.id;
            EXPECT_EQ(QString::fromUtf8(row.undo.english), host.transactions.undoStack().back().text) << row.id;
        }
}

// Without a chart or diagram selected every chart and diagram row is
// disabled, only the hidden rows hide, the rows that need a chart say none was
// found, and the rows registered for a button's property report 0.
TEST_F(CommandTableStates, WithoutAChartTheChartRowsAreDisabled) {
    // Lets one loop serve two handlers whose rule values are separate sets: hidden and disabled
    // hold each handler's own values for those rules, and asks tells which of the remaining rules
    // look for a chart.
    struct Case {
        const char* name;
        cmdtable::Table rows;
        ZCmdHandleBase* handler;
        uint8_t hidden, disabled;
        bool (*asks)(uint8_t rule);  // answers that none was found (1)
    };
    // The org chart function can answer true for every rule because the loop takes out the hidden
    // and disabled ones first. For diagrams only the four rules named below report that none was
    // found.
    const Case cases[] = {
        {"EditOrgChart", cmdtable::table(kEditOrgChartRows), &getCmdEditOrgChart(), orgstate::kHidden,
         orgstate::kDisabled, [](uint8_t) { return true; }},
        {"EditDiagram", cmdtable::table(kEditDiagramRows), &getCmdEditDiagram(), dgmstate::kHidden,
         dgmstate::kDisabled, [](uint8_t rule) {
             return rule == dgmstate::kMoveDown || rule == dgmstate::kMoveUp || rule == dgmstate::kOtherType ||
                    rule == dgmstate::kDeletable;
         }},
    };
    for (const Case& c : cases) {
        // Both handlers are shared objects, so they are pointed at this test's layer before they
        // are asked.
        c.handler->SetContext(&host.layer);
        for (const cmdtable::Row& row : c.rows) {
            hostsim::CommandItem item;
            // Starts enabled for the same reason as above: the handler itself has to disable it.
            item.enabled = true;
            const HRESULT hr = c.handler->Get(row.id, nullptr, &host, &item);
            const bool hidden = row.rules.enable == c.hidden;
            EXPECT_FALSE(item.enabled) << c.name << " " << row.id;
            // Rows with any other rule must leave the item unhidden, even though it is disabled.
            EXPECT_EQ(hidden, item.visibleSet && !item.visible) << c.name << " " << row.id;
            // A value is expected exactly where the row is registered for a button's property, and
            // nowhere else.
            EXPECT_EQ(row.regs.has(cmdkind::kButtonProperty), item.hasValue) << c.name << " " << row.id;
            // A diagram row with kMoveDown is neither hidden nor disabled by rule, so it looks for
            // a diagram and returns S_FALSE_. A row with kHidden or kDisabled is settled without
            // looking and returns S_OK_, though both items end up disabled.
            const bool asks = !hidden && row.rules.enable != c.disabled && c.asks(row.rules.enable);
            EXPECT_EQ(asks ? status::S_FALSE_ : status::S_OK_, hr) << c.name << " " << row.id;
        }
    }
}

}  // namespace
