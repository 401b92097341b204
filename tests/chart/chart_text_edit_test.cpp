// Editing the text of a chart element in its text frame (kind 16), driven as
// the host drives it: the shape's entry to text editing, the page's events,
// the frame filter's leave. The frame's story is a text box over the element.
#include <algorithm>

#include "chart/chart_text_edit_filter.h"
#include "chart/chart_tx_filter_helper.h"
#include "chart_fixture.h"
#include "host/command_ids.h"
#include "host/events.h"

namespace charttest {
namespace {

// Cases call open() first, since it sets frame and filter, on which the other helpers rely. Most
// then call enter(), act, and end with leaveFilter(); a few skip enter() to test the filter
// outside an edit.
class ChartTextEdit : public ChartFixture {
protected:
    void SetUp() override {
        ChartFixture::SetUp();
        make();
    }

    // The element's frame, made on first use; its story's text set to text.
    void open(const char* path, const QString& text) {
        frame = host->charts.textFrame(chartId, QLatin1String(path));
        ASSERT_TRUE(frame);
        // The frame is kept between calls, so the text is reset each time and a case never sees
        // what an earlier one typed.
        story().text.setPlainText(text);
        filter = dynamic_cast<chart::ChartTextEditFilter*>(frame->textEditFilter());
        ASSERT_TRUE(filter);
    }
    // This dereferences the lookup result, so it may be used only after open() has found a frame.
    hostsim::Shape& story() { return *host->model.find(frame->storyId); }
    hostsim::TextFrameLayer* storyLayer() { return host->textServices.textFrameLayer(frame->storyId); }
    void enter() {
        ASSERT_EQ(0, host->shapeRef(frame->storyId)->shapeEx()->EnterTextEdit(nullptr, 0));
        ASSERT_NE(0, story().props.value(QStringLiteral("editing")).toInt());
        // Entering writes log lines of its own. Dropping them lets chartLines() report only what
        // follows.
        host->log.take();
    }
    // A story that has never been edited lacks the property, which reads as 0 and so as not
    // editing.
    bool editing() { return story().props.value(QStringLiteral("editing")).toInt() != 0; }
    // The helper is fetched from the filter on each call and not kept, and the result is null if
    // it is of another type.
    chart::ZCTTxFilterHelper* engine() { return dynamic_cast<chart::ZCTTxFilterHelper*>(filter->getFilterHelper()); }
    QVariant elementState(const char* path, const char* key) {
        return chartObject->state(chartObject->indexOf(QLatin1String(path)), key);
    }
    // The log lines about the chart's text (its marks, restores and the end of an edit).
    QStringList chartLines() {
        // Reading empties the whole log, including the lines filtered out, so a second call sees
        // only newer lines.
        QStringList out;
        for (const QString& l : host->log.take())
            if (l.startsWith(QLatin1String("chart "))) out << l;
        return out;
    }

    hostsim::ChartTextFrameLayer* frame = nullptr;
    chart::ChartTextEditFilter* filter = nullptr;
};

TEST_F(ChartTextEdit, TheFrameGetsTheChartFilterAndItsEngine) {
    open("title", QStringLiteral("Sales"));
    // The frame and its story's layer must share one filter object, since the cases call it
    // through the frame while input arrives through the story.
    EXPECT_EQ(filter, storyLayer()->textEditFilter());
    enter();
    ASSERT_TRUE(engine());
    EXPECT_TRUE(engine()->IsNeedDoubleToTap());
    // Elements without text of their own have no frame.
    EXPECT_EQ(nullptr, host->charts.textFrame(chartId, QStringLiteral("plotarea")));
    EXPECT_EQ(nullptr, host->charts.textFrame(chartId, QStringLiteral("nosuch")));
}

TEST_F(ChartTextEdit, LeavingATitleRestoresItsAutomaticTextOnlyWhenItWasEmptied) {
    // The automatic text returns only when three things hold together: the text is empty, the host
    // removes emptied text, and the title is editable. Each later case breaks one of them and
    // expects only the finishing line.
    struct Case {
        const char* name;
        QString text;
        bool emptiedRemoved, editable;
        QStringList want;
    } cases[] = {
        {"emptied", QString(), true, true,
         {"chart title custom=false", "chart title auto-text restored", "chart text-edit finished 23"}},
        {"text left", QStringLiteral("Sales"), true, true, {"chart text-edit finished 23"}},
        {"host keeps empty text", QString(), false, true, {"chart text-edit finished 23"}},
        {"not editable", QString(), true, false, {"chart text-edit finished 23"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open("title", QStringLiteral("Sales"));
        setState("title", "custom", 1);
        // An unset value counts as editable; only an explicit 0 forbids the restore.
        setState("title", "editabletext", c.editable ? QVariant() : QVariant(0));
        host->hostLayer.emptiedRemoved = c.emptiedRemoved;
        enter();
        story().text.setPlainText(c.text);
        // The counter runs on across the cases, so each one checks for a rise of exactly one.
        const int resets = chartObject->cacheResets;
        EXPECT_EQ(0, filter->leaveFilter(1, nullptr, nullptr));
        EXPECT_EQ(c.want, chartLines());
        EXPECT_FALSE(editing());
        EXPECT_EQ(resets + 1, chartObject->cacheResets);
        // Three expected lines mean a restore, after which the story reads "Chart Title".
        // Otherwise it keeps the text as left, even when that is empty.
        const bool restored = c.want.size() == 3;
        EXPECT_EQ(restored ? QStringLiteral("Chart Title") : c.text, story().text.plainText());
    }
}

TEST_F(ChartTextEdit, LeavingALabelNotBeingEditedRestoresItUnlessItsFrameHoldsText) {
    // enter() is not called here, so the filter is left without an edit. label0 is restored,
    // label1 is spared because its frame holds text, and the title is spared because it is not a
    // label.
    struct Case {
        const char* path;
        QVariant frameText;
        QStringList want;
    } cases[] = {
        {"series1.label0", QVariant(),
         {"chart series1.label0 custom=false", "chart series1.label0 auto-text restored",
          "chart text-edit finished 49"}},
        {"series1.label1", 1, {}},
        {"title", QVariant(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        open(c.path, QStringLiteral("12"));
        setState(c.path, "frametext", c.frameText);
        // Lines written by open() and setState() are dropped, so an empty expectation really means
        // silence from leaveFilter().
        host->log.take();
        // The answer is "not handled" in every case, even where the label was restored, so the
        // result alone does not tell whether anything changed.
        EXPECT_EQ(kNotHandled, filter->leaveFilter(0, nullptr, nullptr));
        EXPECT_EQ(c.want, chartLines());
    }
}

TEST_F(ChartTextEdit, TypingMakesTheTextTheUsersOwnAndDropsItsFormula) {
    // While the document is being edited, typing marks the text as custom and removes the formula;
    // a label also loses its automatic text. With documentEditing false the character still goes
    // in, but the element is left alone.
    struct Case {
        const char* path;
        bool documentEditing;
        QStringList want;
    } cases[] = {
        {"series1.label0", true,
         {"chart series1.label0 custom=true", "chart series1.label0 formula removed",
          "chart series1.label0 autotext=false"}},
        {"title", true, {"chart title custom=true", "chart title formula removed"}},
        {"series1.label1", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        open(c.path, QStringLiteral("12"));
        // The formula has to be there before typing, or its removal could not be seen.
        setState(c.path, "formula", QStringLiteral("=Sheet1!B2"));
        host->hostLayer.documentEditing = c.documentEditing;
        enter();
        // The flag is cleared first, so finding it true below shows that this keystroke set it.
        storyLayer()->textStream().typing = false;
        // The character goes in through the host's own entry point. 12 becoming 127 shows that the
        // caret stands at the end of the text after entry.
        EXPECT_EQ(0, host->uil.OnWideChar('7'));
        EXPECT_EQ(QStringLiteral("127"), story().text.plainText());
        EXPECT_TRUE(storyLayer()->textStream().typing);
        EXPECT_EQ(c.want, chartLines());
        // The formula must be gone exactly when the document was being edited, and still be there
        // otherwise.
        EXPECT_EQ(c.documentEditing, !elementState(c.path, "formula").isValid());
        filter->leaveFilter(1, nullptr, nullptr);
    }
}

TEST_F(ChartTextEdit, ARightClickInTheTextShowsTheElementsMenuAtTheMappedPoint) {
    open("title", QStringLiteral("Sales"));
    select("title");
    // The menu a right click on the title itself shows, and where.
    const QPoint onTitle = centreOf("title");
    click(onTitle, true);
    ASSERT_FALSE(host->commandBars.shown.isEmpty());
    // This is a copy, so it outlives the clear() on the next line.
    const auto expected = host->commandBars.shown.last();
    host->commandBars.shown.clear();
    enter();
    // The story lies over the title: the same point in the frame's units.
    const QPointF inFrame = storyLayer()->frameView().layerToFrame().map(QPointF(onTitle) + kOrigin);
    EXPECT_EQ(0, filter->GetTextHost()->TxPopMenu(0, int(inFrame.x()), int(inFrame.y()), 1));
    // Exactly one menu may appear. A second one would mean that the click was answered twice.
    ASSERT_EQ(1, host->commandBars.shown.size());
    EXPECT_EQ(expected.name, host->commandBars.shown.last().name);
    EXPECT_EQ(expected.at, host->commandBars.shown.last().at);
}

TEST_F(ChartTextEdit, FormatCopyAndPasteAnswerHandledAndChangeNothing) {
    open("title", QStringLiteral("Sales"));
    enter();
    const QString before = story().text.plainText();
    const int steps = host->transactions.undoStack().size();
    // Ctrl+Shift+C and Ctrl+Shift+V answer 0, so the keys go no further, yet neither text nor undo
    // stack may change.
    for (uint32_t key : {uint32_t('C'), uint32_t('V')}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(0, engine()->OnKeyBoard(keyev::kKeyDown, key, shift::kCtrl | shift::kShift, 0));
    }
    EXPECT_EQ(before, story().text.plainText());
    EXPECT_EQ(steps, host->transactions.undoStack().size());
    // Outside the edit they are not the chart's to answer.
    filter->leaveFilter(1, nullptr, nullptr);
    EXPECT_EQ(kNotHandled, engine()->OnKeyBoard(keyev::kKeyDown, 'C', shift::kCtrl | shift::kShift, 0));
}

// Through the host, as the command bars ask: the edited frame's own set
// answers before the chart layer's, whose 44033 is a disabled command.
TEST_F(ChartTextEdit, TheEditedFramesCommandsAnswerBeforeTheChartLayers) {
    // All of these are off in the edited frame. Only the paragraph dialog also sets its
    // visibility, hence the separate flag.
    struct Case {
        uint32_t id, kind;
        bool visibleSet;
    } cases[] = {
        {cmdid::kFormatParagraph, cmdkind::kState, true}, {cmdid::kFormatParagraph, cmdkind::kExec, true},
        {44025, cmdkind::kExec, false}, {44018, cmdkind::kExec, false}, {44019, cmdkind::kExec, false},
        {44014, cmdkind::kExec, false}, {44015, cmdkind::kExec, false},
    };
    // The commands are asked through the host, so the chart is activated before its frame is
    // edited.
    ASSERT_EQ(0, host->charts.activate(chartId));
    open("title", QStringLiteral("Sales"));
    enter();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        hostsim::CommandItem item;
        EXPECT_EQ(0, host->state(c.id, c.kind, &item));
        EXPECT_FALSE(item.enabled);
        EXPECT_EQ(c.visibleSet, item.visibleSet);
        if (c.visibleSet) EXPECT_TRUE(item.visible);
    }
    const int steps = host->transactions.undoStack().size();
    // The disabled dialog command answers 0 and adds no step, which gives the baseline for the
    // clear command below.
    EXPECT_EQ(0, host->exec(cmdid::kFormatParagraph, QVariant()));
    EXPECT_EQ(steps, host->transactions.undoStack().size());
    EXPECT_EQ(0, host->exec(cmdid::kClearWordArt, QVariant()));
    // The added step proves that the edited frame's command ran, because the chart layer's own one
    // records nothing.
    ASSERT_EQ(steps + 1, host->transactions.undoStack().size());
    EXPECT_EQ(QStringLiteral("CHART Clear WORDART"), host->transactions.undoStack().last().text);
    // Once the edit is left the chart layer's own 44033 answers, with no step.
    filter->leaveFilter(1, nullptr, nullptr);
    ASSERT_FALSE(editing());
    EXPECT_EQ(0, host->exec(cmdid::kClearWordArt, QVariant()));
    EXPECT_EQ(steps + 1, host->transactions.undoStack().size());
}

TEST_F(ChartTextEdit, TheChartsKeysAreKeptFromTheEngine) {
    // Neighbouring codes differ, so the kept keys are single codes and not a range: 114 is kept
    // and 113 is not, 35 is kept and 36 is not.
    struct Case {
        uint32_t key;
        bool kept;
    } cases[] = {
        {18, true},   {19, true},   {35, true},   {45, true},  {91, true},  {92, true},  {114, true},
        {116, true},  {119, true},  {145, true},  {113, false}, {120, false}, {36, false}, {37, false},
        {46, false},  {'A', false},
    };
    open("title", QStringLiteral("Sales"));
    enter();
    for (const Case& c : cases) EXPECT_EQ(c.kept, engine()->filterKeyCode(c.key, 0)) << c.key;
    // End moves no caret in chart text; Home still does.
    storyLayer()->textSelection().setRange(2, 2);
    EXPECT_EQ(kNotHandled, engine()->OnKeyBoard(keyev::kKeyDown, vk::kEnd, 0, 0));
    EXPECT_EQ(2, storyLayer()->textSelection().insertionPoint());
    EXPECT_EQ(0, engine()->OnKeyBoard(keyev::kKeyDown, vk::kHome, 0, 0));
    EXPECT_EQ(0, storyLayer()->textSelection().insertionPoint());
}

TEST_F(ChartTextEdit, ADoubleClickTheFrameRefusesIsNotHandled) {
    open("title", QStringLiteral("Sales words"));
    enter();
    // The frame decides whether a double click is taken. The same call at the same point is
    // refused here and handled once the flag is true.
    frame->doubleClick = false;
    EXPECT_EQ(kNotHandled, engine()->OnMouse(mouse::kLDoubleClick, 0, 10, 10));
    frame->doubleClick = true;
    EXPECT_EQ(0, engine()->OnMouse(mouse::kLDoubleClick, 0, 10, 10));
}

TEST_F(ChartTextEdit, DraggingMarksTheSelectionWithoutCaptureAndLeavingClearsTheRange) {
    open("title", QStringLiteral("Sales"));
    enter();
    drawing::TextSelection& selection = storyLayer()->textSelection();
    // A real range is set first, so that its collapse to 0 by InitSelectRange() can be seen.
    selection.setRange(1, 4);
    engine()->OnMouse(mouse::kDragQuery, 0, 10, 10);
    EXPECT_TRUE(selection.isDrag());
    // The drag is marked on the selection but capture must stay off; the two flags are separate.
    EXPECT_FALSE(selection.isCapture());
    EXPECT_EQ(0, engine()->InitSelectRange());
    EXPECT_EQ(0, selection.insertionPoint());
    EXPECT_EQ(0, selection.referencePoint());
    // Moving both ends to 0 is not enough: the selection type must also read as none.
    EXPECT_EQ(TxSel_None, selection.selectionType());
}

}  // namespace
}  // namespace charttest
