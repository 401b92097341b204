// The text format painter of an edited frame, driven as the host drives it:
// its record armed as the host's command arms it, the frame's mouse, keys,
// commands and state queries routed through the drawing layer, and the
// keys' copy and paste. Text "Hello big world" in a box at 1500,1500 whose
// characters are 180 layer units wide; "Hello" is bold.
#include <gtest/gtest.h>

#include "frame/fmt_painter_share_info.h"
#include "frame/select_tool_share_info.h"
#include "frame/text_fmt_painter_share_info.h"
#include "host/command.h"
#include "host/command_params.h"
#include "host/feature_state.h"
#include "hostsim/hostsim.h"
#include "hostsim/text_format_medium.h"
#include "support/text_filter_stage.h"
#include "text/text_edit_filter.h"
#include "text/text_format_painter.h"
#include "text/tx_filter_helper.h"

namespace {

constexpr HRESULT kNotHandled = status::kNotHandled;

// Each test gets its own host with the box already in text editing, because the painter is reached
// through the edited frame's filter.
struct TextPainter : ::testing::Test {
    hostsim::Host host;
    int box = 0;

    // The text and its bold run are set before editing begins. The last check lets the tests use
    // painter() without looking for null.
    void SetUp() override {
        ASSERT_EQ(0, support::bringUpTextBox(host, &box));
        shape().text.setPlainText(QStringLiteral("Hello big world"));
        // The run covers positions 0 to 4; the space at 5 stays plain.
        shape().text.apply(0, 5, [](hostsim::CharProps& p) { p.bold = true; });
        host.textServices.frameControl(box);
        ASSERT_EQ(0, host.shapeRef(box)->shapeEx()->EnterTextEdit(nullptr, 0));
        ASSERT_NE(nullptr, painter());
    }
    // The flag lives in the process-wide runtime and not in the host, so a test that switches it
    // off would otherwise change the ones after it.
    void TearDown() override { hostsim::Runtime::instance().pointerOverWindow = true; }

    hostsim::Shape& shape() { return *host.model.find(box); }
    hostsim::TextFrameLayer* layer() { return host.textServices.textFrameLayer(box); }
    hostsim::TextSelectionImpl& sel() { return layer()->textSelection(); }
    // Goes from the frame layer to its filter and on to the filter's helper. A filter of another
    // type gives null, but the layer itself must exist.
    ZTxFilterHelper* engine() {
        auto* filter = dynamic_cast<drawing::ZTextEditFilter*>(layer()->textEditFilter());
        return filter ? static_cast<ZTxFilterHelper*>(filter->getFilterHelper()) : nullptr;
    }
    ZTextFormatPainter* painter() { return engine() ? engine()->textFormatPainter() : nullptr; }
    TextFmtPainterShareInfo* record() { return TextFmtPainterShareInfo::from(&host.filterMgr); }
    // The insertion point goes to the second argument and the reference to the first: select(6, 9)
    // leaves them at 9 and 6.
    void select(int from, int to, TxSelectionType kind = TxSel_Range) {
        sel().setRange(to, from);
        sel().setSelectionType(kind);
    }
    // As the host's command: the record on, and the frame's selection picked up.
    HRESULT arm(bool locked, int from = 0, int to = 5) {
        // The selection must be in place before the pickup, which copies the format found there.
        // With the defaults that is "Hello", so the format held is bold.
        select(from, to);
        record()->setActive(true);
        record()->initialize(locked);
        // The pickup's own result is returned, so a test can see a failed copy.
        return painter()->PickupTextFormat();
    }
    // The layer point over character i of the first line.
    static QPointF at(int i) { return QPointF(1500 + 180 * i + 20, 1600); }
    // A press on one character dragged to another and released there.
    void dragOver(int from, int to) {
        // Each point lies 20 units inside its character: at(6) is 1500 + 1080 + 20 = 2600. A drag
        // from 6 to 9 is released just inside character 9 and so covers 6 to 8, the word "big".
        host.mouse.press(at(from), false, 0);
        host.mouse.move(at(to), 0);
        host.mouse.release(at(to), false, 0);
    }
    bool bold(int i) { return shape().text.propsIn(i, 0).value(0).bold; }
    // Taking the log also empties it, so a call gives only the cursor lines since the last take
    // and drops the other lines.
    QStringList cursors() {
        QStringList out;
        for (const QString& line : host.log.take())
            if (line.startsWith(QLatin1String("cursor "))) out << line;
        return out;
    }
};

// ---- applications by the mouse ---------------------------------------------------------------

struct TextPainterLock : TextPainter, ::testing::WithParamInterface<bool> {};

// Two words dragged over one after the other: locked, both take the format;
// unlocked, the first application ends painting and the second takes none.
TEST_P(TextPainterLock, TwoReleasesOverTwoWords) {
    const bool locked = GetParam();
    ASSERT_EQ(0, arm(locked));
    EXPECT_TRUE(record()->hasTextFormat());
    dragOver(6, 9);
    EXPECT_TRUE(bold(6) && bold(8));
    // The release itself ends an unlocked painting, before the second drag starts.
    EXPECT_EQ(locked, record()->isActive());
    dragOver(10, 15);
    // Locked, both ends of "world" must be bold; unlocked, the drag is an ordinary selection and
    // they stay plain.
    EXPECT_EQ(locked, bold(10) && bold(14));
    // The space between the two words belongs to neither drag.
    EXPECT_FALSE(bold(9));
    // Each application is one step of the host's.
    EXPECT_EQ(locked ? 2 : 1, host.transactions.undoStack().size());
}

INSTANTIATE_TEST_SUITE_P(Painting, TextPainterLock, ::testing::Bool());

// The same drag is made twice. The first is used up by the flag and changes no text, and since it
// does not count as an application the unlocked record stays on. The second paints and switches it
// off.
TEST_F(TextPainter, WithNoNeedResponseTheFirstReleaseOnlySetsThePaintingCursorAndClearsTheFlag) {
    ASSERT_EQ(0, arm(false));
    record()->setNoNeedResponse(true);
    // Drops the lines logged while arming, so the cursors read below come from the drag alone.
    host.log.take();
    dragOver(6, 9);
    EXPECT_FALSE(bold(6));
    EXPECT_FALSE(record()->getNoNeedResponse());
    EXPECT_TRUE(record()->isActive());
    const QStringList shown = cursors();
    // Must stop the test here, because last() may not be called on an empty list.
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(QStringLiteral("cursor 21"), shown.last());
    dragOver(6, 9);
    EXPECT_TRUE(bold(6));
    EXPECT_FALSE(record()->isActive());
}

// The first hover must log exactly one cursor line, the painting one. The second differs only in
// the runtime's flag and may not show that cursor.
TEST_F(TextPainter, AHoverOverTheTextShowsThePaintingCursorWhileThePointerIsOverAWindow) {
    ASSERT_EQ(0, arm(true));
    host.log.take();
    host.mouse.move(at(3), 0);
    EXPECT_EQ(QStringList{QStringLiteral("cursor 21")}, cursors());
    hostsim::Runtime::instance().pointerOverWindow = false;
    host.mouse.move(at(4), 0);
    EXPECT_FALSE(cursors().contains(QStringLiteral("cursor 21")));
}

// A caret selects nothing to paint: nothing is pasted, yet the application
// counts; the remembered selection is selected again, its anchor first.
TEST_F(TextPainter, AnEmptyTargetListPastesNothingRestoresTheSelectionAndAnswersTheRangesResult) {
    ASSERT_EQ(0, arm(false));
    // A caret of the line-end kind comes back as a plain caret: the position is kept, the kind is
    // not.
    select(7, 7, TxSel_CaretLineEnd);
    // A copy of the whole story, so the comparison takes in the formatting as well as the
    // characters.
    const hostsim::TextStory before = shape().text;
    const int steps = host.transactions.undoStack().size();
    EXPECT_EQ(0, painter()->ApplyTextFormat());
    EXPECT_EQ(before, shape().text);
    EXPECT_EQ(steps, host.transactions.undoStack().size());
    EXPECT_EQ(7, sel().insertionPoint());
    EXPECT_EQ(TxSel_Caret, sel().selectionType());
    // The record was armed unlocked, so even an application that pastes nothing uses it up.
    EXPECT_FALSE(record()->isActive());

    ASSERT_EQ(0, arm(true));
    // The insertion point is 6 and the reference 9. After the paste they are 9 and 6, and the kind
    // has gone from words to a plain range.
    sel().setRange(6, 9);  // the active end first
    sel().setSelectionType(TxSel_Words);
    EXPECT_EQ(0, painter()->ApplyTextFormat());
    EXPECT_TRUE(bold(6));
    EXPECT_EQ(9, sel().insertionPoint());
    EXPECT_EQ(6, sel().referencePoint());
    EXPECT_EQ(TxSel_Range, sel().selectionType());
}

// The failure shows in the record and not in the answer, which stays 0. The record is armed locked
// here to show that the lock does not keep a format whose paste failed.
TEST_F(TextPainter, AFailedPasteOrNoFormatHeldClearsTheRecordAndAnswersZero) {
    ASSERT_EQ(0, arm(true));
    select(6, 9);
    host.faults.fail(QStringLiteral("TextRange2Ex.PasteFormat"));
    EXPECT_EQ(0, painter()->ApplyTextFormat());
    EXPECT_FALSE(bold(6));
    EXPECT_FALSE(record()->isActive());
    EXPECT_FALSE(record()->hasTextFormat());
}

// ---- what the record keeps ------------------------------------------------------------------------

TEST_F(TextPainter, AFailedCopyStoresNoFormatAndTellsTheFailure) {
    // Set before arming, since the copy is made inside arm(). The record that arm() had switched
    // on must be off again afterwards.
    host.faults.fail(QStringLiteral("TextRange2Ex.CopyFormat"));
    EXPECT_TRUE(FAILED(arm(true)));
    EXPECT_FALSE(record()->hasTextFormat());
    EXPECT_EQ(nullptr, record()->getFilterMedium()->data);
    EXPECT_FALSE(record()->isActive());
    // So the keys' paste has nothing to give.
    select(6, 9);
    // The keys are still answered with 0, as handled, although no format is held and the text
    // stays as it was.
    EXPECT_EQ(0, engine()->OnKeyBoard(keyev::kKeyDown, 'V', shift::kCtrl | shift::kShift, 0));
    EXPECT_FALSE(bold(6));
}

// An unlocked painting gives its medium up at the release. The store must still be able to read
// the bold from its entry, which works only if it holds a reference of its own.
TEST_F(TextPainter, TheParameterStoreKeepsItsOwnReferenceOnTheAppliedFormat) {
    ASSERT_EQ(0, arm(false));
    dragOver(6, 9);
    ASSERT_FALSE(record()->isActive());  // the record gave its medium back
    const QVector<CommandParamValue> values = host.textServices.paramStore.values(cmdparam::kTextFormat);
    // The values are the application first and the medium second; the size must be right before
    // either is indexed.
    ASSERT_EQ(2, values.size());
    EXPECT_EQ(CommandParamValue::kApplication, values[0].kind);
    EXPECT_EQ(static_cast<IZApplication*>(&host), values[0].application);
    ASSERT_EQ(CommandParamValue::kMedium, values[1].kind);
    const hostsim::TextFormatMedium* medium = hostsim::TextFormatMedium::from(values[1].mediumData.get());
    ASSERT_NE(nullptr, medium);
    EXPECT_TRUE(medium->props().bold);
}

TEST(TextPainterRecord, ACopyHoldsItsOwnReferenceOnTheMedium) {
    // The count covers the whole process, so the checks compare with this starting value and not
    // with zero.
    const int live = hostsim::TextFormatMedium::live();
    {
        TextFmtPainterShareInfo original;
        hostsim::CharProps props;
        props.italic = true;
        // The reference made by new passes to the record with setFilterMedium. The test never
        // releases it, and the count is back at its start once the record is gone.
        tagFILTERMEDIUM medium{hostsim::TextFormatMedium::kMediumType, new hostsim::TextFormatMedium(props)};
        original.setFilterMedium(&medium);
        {
            TextFmtPainterShareInfo copy(original);
            TextFmtPainterShareInfo assigned;
            assigned = original;
            EXPECT_TRUE(copy.hasTextFormat());
            // Copies share one medium instead of duplicating it, so each must add a reference and
            // give back just that one.
            EXPECT_EQ(original.getFilterMedium()->data, assigned.getFilterMedium()->data);
        }
        // Both copies gone: the original's medium is whole.
        ASSERT_EQ(live + 1, hostsim::TextFormatMedium::live());
        EXPECT_TRUE(hostsim::TextFormatMedium::from(original.getFilterMedium()->data)->props().italic);
    }
    EXPECT_EQ(live, hostsim::TextFormatMedium::live());
}

// The record holds the only reference to this medium. After clear() the medium structure can still
// be asked for, but its data is null.
TEST(TextPainterRecord, ClearDropsTheFormatAndTheLockButKeepsNoNeedResponse) {
    TextFmtPainterShareInfo info;
    tagFILTERMEDIUM medium{hostsim::TextFormatMedium::kMediumType, new hostsim::TextFormatMedium({})};
    info.setFilterMedium(&medium);
    info.setActive(true);
    info.initialize(true);
    info.setNoNeedResponse(true);
    info.clear();
    EXPECT_FALSE(info.hasTextFormat());
    EXPECT_FALSE(info.isLocked());
    EXPECT_FALSE(info.isActive());
    EXPECT_TRUE(info.getNoNeedResponse());
    EXPECT_EQ(nullptr, info.getFilterMedium()->data);
}

// Switching any painter or select-tool record off clears it; on only stores the flag.
TEST(TextPainterRecord, SwitchingOffClearsEachOfTheThreeRecords) {
    FmtPainterShareInfo shapes;
    // The lock is set before the record is switched on, and it must survive that. arm() makes the
    // two calls the other way round, so both orders have to work.
    shapes.initialize(true, 41000);
    shapes.setActive(true);
    EXPECT_TRUE(shapes.isActive() && shapes.isLocked());
    shapes.setActive(false);
    EXPECT_FALSE(shapes.isLocked());

    TextFmtPainterShareInfo text;
    text.initialize(true);
    text.setActive(true);
    EXPECT_TRUE(text.isActive() && text.isLocked());
    text.setActive(false);
    EXPECT_FALSE(text.isActive() || text.isLocked());

    SelecttoolShareInfo select;
    select.setActive(true);
    select.setCaptureState(true);
    select.setActive(false);
    EXPECT_FALSE(select.isActive());
}

// ---- keys, commands and state queries --------------------------------------------------------------

TEST_F(TextPainter, TheCheckedQueriesAnswerOneOnlyWhileActive) {
    for (const uint32_t query : {0x0203A42Cu, 0x0204A42Cu}) {
        SCOPED_TRACE(query);
        int64_t slot = 0;
        // The round before leaves the record armed, so it is switched off first.
        record()->setActive(false);
        EXPECT_EQ(kNotHandled, painter()->Get(cmdgroup::kMenuList, query, nullptr, &slot));
        ASSERT_EQ(0, arm(false));
        EXPECT_EQ(0, host.uil.Get(cmdgroup::kMenuList, query, nullptr, &slot));
        EXPECT_EQ(1, slot);
    }
}

// The first Escape goes straight to the painter, which shows that it passes the key on without
// ending the editing. The second takes the host's route, where one key both clears the record,
// locked or not, and leaves the text.
TEST_F(TextPainter, EscapeWhileInactivePassesOnWhileActiveItClearsAndEndsEditing) {
    EXPECT_EQ(kNotHandled, painter()->OnKeyboard(keyev::kKeyDown, vk::kEscape, 0));
    EXPECT_NE(0, shape().props.value(QStringLiteral("editing")).toInt());
    ASSERT_EQ(0, arm(true));
    EXPECT_EQ(0, host.uil.OnKeyboard(keyev::kKeyDown, vk::kEscape, 0));
    EXPECT_FALSE(record()->isActive());
    EXPECT_FALSE(record()->hasTextFormat());
    EXPECT_EQ(0, shape().props.value(QStringLiteral("editing")).toInt());
}

struct CommandCase {
    // Only names the case in a failure's trace.
    const char* what;
    GUID group;
    uint32_t id;
    OLECMDEXECOPT opt;
    // Whether the lock feature is registered in the runtime before the command is sent.
    bool feature;
    HRESULT answer;
    // The record's state after the command; every case starts active and unlocked.
    bool active, locked;
};

// Of the commands that clear the record only the painter's own is answered with 0; the other three
// clear it and still pass on, so their real handler gets them. A command of the last group passes
// on and leaves the painting alone. The keep-armed option locks the record when the feature is
// there, and otherwise the command clears it as usual.
TEST_F(TextPainter, CommandsClearTheRecordLockItOrPassOn) {
    static const CommandCase kCases[] = {
        {"the painter's own command", cmdgroup::kMenuList, 42028, 0, false, 0, false, false},
        {"a shape command", cmdgroup::kShape, 41000, 0, false, kNotHandled, false, false},
        {"a menu-list command", cmdgroup::kMenuList, 42002, 0, false, kNotHandled, false, false},
        {"a group-3 command", cmdgroup::kGroup3, 7, 0, false, kNotHandled, false, false},
        {"another group's", cmdgroup::kHost5, 41000, 0, false, kNotHandled, true, false},
        {"keep armed with the feature", cmdgroup::kMenuList, 42028, cmdopt::kKeepArmed, true, 0, true, true},
        {"keep armed without it", cmdgroup::kMenuList, 42028, cmdopt::kKeepArmed, false, 0, false, false},
    };
    for (const CommandCase& c : kCases) {
        SCOPED_TRACE(c.what);
        // Feature states belong to the process-wide runtime, so they are emptied before each case
        // and once more after the loop.
        hostsim::Runtime::instance().featureStates.clear();
        if (c.feature) hostsim::Runtime::instance().featureStates.insert(featureid::kLockFormatPainter);
        ASSERT_EQ(0, arm(false));
        EXPECT_EQ(c.answer, painter()->OnCommand(c.group, c.id, c.opt, nullptr));
        EXPECT_EQ(c.active, record()->isActive());
        EXPECT_EQ(c.locked, record()->isLocked());
        record()->setActive(false);
    }
    hostsim::Runtime::instance().featureStates.clear();
    // Inactive, every command passes on.
    EXPECT_EQ(kNotHandled, painter()->OnCommand(cmdgroup::kMenuList, 42028, 0, nullptr));
}

// ---- the painter's own answers ---------------------------------------------------------------------

TEST_F(TextPainter, ThePainterClaimsMovesAlwaysAndOtherEventsInsideTheText) {
    // With the record off not even a move is claimed, although the point is inside the frame.
    EXPECT_FALSE(painter()->HitControlHandleTypeUil(mouse::kMove, 0, QPointF(10, 10)));
    ASSERT_EQ(0, arm(true));
    struct Row {
        VUX_MouseEvent ev;
        QPointF at;
        bool claimed;
    };
    // The points are relative to the frame, which is 3000 by 1500. The right and bottom edges are
    // outside: 2999,1499 is claimed, while x = 3000 or y = 1500 is not. A move is claimed even at
    // -50,-50.
    const Row rows[] = {
        {mouse::kMove, QPointF(-50, -50), true},
        {mouse::kLButtonUp, QPointF(0, 0), true},
        {mouse::kLButtonUp, QPointF(2999, 1499), true},
        {mouse::kLButtonUp, QPointF(3000, 10), false},
        {mouse::kLButtonDown, QPointF(10, 1500), false},
    };
    for (const Row& r : rows) EXPECT_EQ(r.claimed, painter()->HitControlHandleTypeUil(r.ev, 0, r.at)) << r.at.x();
}

// Restoring the cursor asks what lies under the last point: the frame's two text codes.
TEST_F(TextPainter, RestoringTheCursorFollowsTheFramesHitCode) {
    struct Row {
        int flowKind;  // text that flows vertically is hit as the other text code
        int cursor;
    };
    const Row rows[] = {{0, -4}, {1, 25}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.cursor);
        shape().props.insert(QStringLiteral("flowkind"), r.flowKind);
        ASSERT_EQ(0, arm(false));
        // This move leaves the last point over the text, where the exit then looks. The log is
        // emptied after it, so the single line expected comes from the exit.
        host.mouse.move(at(2), 0);
        host.log.take();
        EXPECT_EQ(0, painter()->ExitUil());
        EXPECT_EQ(QStringList{QStringLiteral("cursor %1").arg(r.cursor)}, cursors());
    }
}

// ---- the keys' copy and paste ----------------------------------------------------------------

TEST_F(TextPainter, CtrlShiftCThenCtrlShiftVTwiceAppliesTheSameFormatTwice) {
    const VUX_ShiftState ctrlShift = shift::kCtrl | shift::kShift;
    select(0, 5);
    EXPECT_EQ(0, host.uil.OnKeyboard(keyev::kKeyDown, 'C', ctrlShift));
    EXPECT_TRUE(record()->isLocked());
    select(6, 9);
    EXPECT_EQ(0, host.uil.OnKeyboard(keyev::kKeyDown, 'V', ctrlShift));
    select(10, 15);
    EXPECT_EQ(0, host.uil.OnKeyboard(keyev::kKeyDown, 'V', ctrlShift));
    EXPECT_TRUE(bold(6) && bold(8) && bold(10) && bold(14));
    EXPECT_FALSE(bold(9));
    EXPECT_TRUE(record()->hasTextFormat());
}

// ---- the select tool ---------------------------------------------------------------------------

// On the page the select tool shows the painting cursor while a text format
// is painted, and its press ends a painting that is not locked.
TEST(TextPainterSelectTool, APressClearsAnUnlockedPaintingAndTheHoverShowsThePaintingCursor) {
    // Each round uses a host of its own, so the lock and the tool's state do not carry over.
    for (const bool locked : {true, false}) {
        SCOPED_TRACE(locked ? "locked" : "unlocked");
        hostsim::Host page;
        ASSERT_EQ(0, support::bringUpLayer(page));
        // A tool that keeps its presses: the selection handler's press would end every painter.
        const int32_t keepsInput[] = {0, 0, 0};
        ASSERT_EQ(0, _Dg_RegisterSelectTool(&page.uil, keepsInput));
        SelecttoolShareInfo::from(&page.filterMgr)->setActive(true);
        TextFmtPainterShareInfo* text = TextFmtPainterShareInfo::from(&page.filterMgr);
        ASSERT_NE(nullptr, text);
        text->setActive(true);
        text->initialize(locked);
        // Drops what was logged while setting up, so the painting cursor found next comes from the
        // hover.
        page.log.take();
        page.mouse.move(QPointF(600, 600), 0);
        EXPECT_TRUE(page.log.take().contains(QStringLiteral("cursor 21")));
        page.mouse.press(QPointF(600, 600), false, 0);
        // Checked before the release, because it is the press that ends an unlocked painting.
        EXPECT_EQ(locked, text->isActive());
        page.mouse.release(QPointF(600, 600), false, 0);
    }
}

}  // namespace
