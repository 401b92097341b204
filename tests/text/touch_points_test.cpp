// The touch selection handles: the "touch" settings, the ball's size by the
// screen's dots per inch, the hot bounds, and, over an edited text box, the
// gestures that show, drag and hide the handles.
#include <gtest/gtest.h>

#include <QImage>
#include <functional>

#include "frame/text_fmt_painter_share_info.h"
#include "hostsim/recording_painter.h"
#include "hostsim/text_format_medium.h"
#include "support/text_engine_stage.h"
#include "text/text_format_painter.h"
#include "text/tx_touch_point.h"

namespace {

// A text of one line of ten positions: the caret line at position p stands
// at x = 10 p from y 0 to 20, in view units equal to device pixels.
struct LineGetter : ZTxTouchPointInfoGetter {
    bool scaled = false;
    int32_t a = 2, b = 6;
    bool getSelectorGeometry(const ZTxTouchPointGCP& gcp, bool endHandle, QPoint* top, QPoint* bottom,
                             int32_t* side) override {
        *top = QPoint(10 * gcp.pos, 0);
        *bottom = QPoint(10 * gcp.pos, 20);
        *side = endHandle ? 0 : 2;
        return true;
    }
    bool hasLayout() override { return true; }
    bool scaleWithDpi() override { return scaled; }
    bool scaleBallWithDpi() override { return scaled; }
    bool getSelectionEnds(ZTxTouchPointGCP* s, ZTxTouchPointGCP* e, bool) override {
        s->pos = std::min(a, b);
        e->pos = std::max(a, b);
        return true;
    }
};

struct Settings : ::testing::Test {
    void TearDown() override {
        hostsim::Runtime::instance().settings.clear();
        hostsim::Runtime::instance().logicalDpi = 96.0;
    }
    static void set(const char* name, const char* value) {
        hostsim::Runtime::instance().settings[QStringLiteral("touch/") + QLatin1String(name)] = QLatin1String(value);
    }
};

// Handles shown over the getter's range, drawn once when asked.
struct Shown {
    ZTxTouchPointHelper helper;
    QImage image{200, 120, QImage::Format_ARGB32_Premultiplied};
    explicit Shown(LineGetter* getter) {
        helper.Init(nullptr, getter);
        helper.SetActived(true, false);
        helper.ReInitSelection();
    }
    QStringList draw() {
        hostsim::RecordingPainter painter(&image, QTransform(), 1.0);
        helper.Draw(&painter);
        return painter.calls();
    }
};

// The blue hot bounds drawn for the two handles of a range.
int hotFills() {
    LineGetter getter;
    return int(Shown(&getter).draw().filter(QStringLiteral("fillRect")).size());
}

struct SettingRow {
    const char* name;
    const char* value;
    int32_t hotLine, hotBallWidth, hotBallHeight, lineBreak;
};

TEST_F(Settings, OnlyPositiveNumbersReplaceTheDefaults) {
    const SettingRow rows[] = {
        {nullptr, nullptr, 32, 32, 38, 30},
        {"HotLineWidth", "0", 32, 32, 38, 30},
        {"HotLineWidth", "-5", 32, 32, 38, 30},
        {"HotLineWidth", "40", 40, 32, 38, 30},
        {"HotBallWidth", "abc", 32, 32, 38, 30},
        {"HotBallWidth", "20", 32, 20, 38, 30},
        {"HotBallHeight", "44", 32, 32, 44, 30},
        {"HotBallLineBreakHeight", "12", 32, 32, 38, 12},
        {"HotBallLineBreakHeight", "0x10", 32, 32, 38, 30},
    };
    for (const SettingRow& row : rows) {
        hostsim::Runtime::instance().settings.clear();
        if (row.name) set(row.name, row.value);
        const ZTxTouchPointHelper helper;
        SCOPED_TRACE(row.name ? row.name : "none");
        EXPECT_EQ(row.hotLine, helper.hotLineWidth());
        EXPECT_EQ(row.hotBallWidth, helper.hotBallWidth());
        EXPECT_EQ(row.hotBallHeight, helper.hotBallHeight());
        EXPECT_EQ(row.lineBreak, helper.hotBallLineBreakHeight());
    }
}

TEST_F(Settings, TheHotBoundsAreDrawnOnlyForTheValueOne) {
    const std::pair<const char*, int> rows[] = {{nullptr, 0}, {"2", 0}, {"0", 0}, {"1", 2}};
    for (const auto& row : rows) {
        hostsim::Runtime::instance().settings.clear();
        if (row.first) set("ShowTouchSelectorBound", row.first);
        SCOPED_TRACE(row.first ? row.first : "none");
        EXPECT_EQ(row.second > 0, ZTxTouchPointHelper().showsHotBounds());
        // Each handle's hot region is a line rectangle and a ball rectangle.
        EXPECT_EQ(row.second * 2, hotFills());
    }
}

// The hot line is as wide as the setting across a vertical line; the hot
// ball widens the ball across the line and reaches its height beyond it.
TEST_F(Settings, TheHotRegionFollowsTheSettings) {
    set("HotBallHeight", "50");
    LineGetter getter;
    Shown shown(&getter);
    const ZTxTouchPointHelper& helper = shown.helper;
    const TouchSelectorInfo& end = helper.selector(1);
    // The end handle hangs below x = 60: offset 20 * 0.1 + 6 below the line's end at y 20.
    EXPECT_EQ(QRect(54, 22, 12, 12), end.ball);
    EXPECT_EQ(QRect(38, 22, 44, 62), end.hotBall);
    EXPECT_TRUE(end.hot.contains(QPoint(60 - 15, 10)));   // the hot line, 32 wide
    EXPECT_FALSE(end.hot.contains(QPoint(60 - 17, 10)));
    const TouchSelectorInfo& start = helper.selector(0);
    EXPECT_EQ(QRect(14, -14, 12, 12), start.ball);  // above the line's top
    EXPECT_EQ(0, helper.HitTestTouchBall(QPoint(20, -8)));
    EXPECT_EQ(1, helper.HitTestTouchBall(QPoint(60, 28)));
    EXPECT_EQ(-1, helper.HitTestTouchBall(QPoint(40, 28)));
}

TEST_F(Settings, TheBallFollowsTheScreensDotsPerInchWithScaling) {
    struct Row {
        double dpi;
        bool scaled;
        int ball;
    };
    const Row rows[] = {{96, true, 12}, {144, true, 18}, {144, false, 12}, {192, true, 24}};
    for (const Row& row : rows) {
        hostsim::Runtime::instance().logicalDpi = row.dpi;
        LineGetter getter;
        getter.scaled = row.scaled;
        Shown shown(&getter);
        shown.draw();
        SCOPED_TRACE(row.dpi);
        EXPECT_EQ(QSize(row.ball, row.ball), shown.helper.ballPixmap().size());
        EXPECT_EQ(row.ball, shown.helper.selector(1).ball.width());
    }
}

// The project's own ball picture is there and draws something.
TEST_F(Settings, TheBallIsRenderedFromTheLibrarysPicture) {
    LineGetter getter;
    Shown shown(&getter);
    shown.draw();
    const QImage& ball = shown.helper.ballPixmap();
    ASSERT_FALSE(ball.isNull());
    EXPECT_NE(0, qAlpha(ball.pixel(6, 6)));  // the middle is painted
    EXPECT_EQ(0, qAlpha(ball.pixel(0, 0)));  // the corner stays clear
}

// ---- over an edited text box --------------------------------------------------------------

constexpr uint32_t kTap = 1, kPan = 0;

struct TouchEngine : ZTxFilterHelper {};

struct TouchText : ::testing::Test, support::TextEngineStage<TouchEngine> {
    void SetUp() override {
        host.touch.context.enabled = true;
        ASSERT_EQ(0, bringUp());
        setText({"Hello big world"});
        ASSERT_NE(nullptr, engine());
        engine()->SetTransactionTool(engine()->textStream()->transactionTool());
        sel().beginEdit();
        sel().setRange(0, 0);
        sel().setSelectionType(TxSel_Caret);
    }
    hostsim::TextSelectionImpl& sel() { return layer()->textSelection(); }
    ZTxTouchPointHelper* handles() { return engine()->touchPoints(); }
    // Layer points of the frame: characters 180 wide, the first line 450 high.
    static int x(int column) { return column * 180 + 40; }
    HRESULT touch(uint32_t kind, uint32_t phase, int px, int py, uint32_t count = 0) {
        tagVUX_TouchGesture g;
        g.kind = kind;
        g.phase = phase;
        g.x = px;
        g.y = py;
        g.count = count;
        return engine()->OnTouchGesture(g);
    }
    void doubleTap(int column) {
        touch(kTap, 1, x(column), 100);
        touch(kTap, 3, x(column), 100);
        touch(kTap, 2, x(column), 100, 1);
        touch(kTap, 3, x(column), 100, 1);
    }
    QPoint ballCentre(int i) { return handles()->selector(i).ball.center(); }
    QStringList usage() {
        QStringList out;
        for (const auto& e : host.usage.events) {
            QStringList words{e.name};
            for (const auto& kv : e.values) words << kv.first + QLatin1Char('=') + kv.second;
            out << words.join(QLatin1Char(' '));
        }
        return out;
    }
};

TEST(TouchTextOff, WithoutTouchInputTheEngineMakesNoHandles) {
    support::TextEngineStage<TouchEngine> stage;
    ASSERT_EQ(0, stage.bringUp());
    stage.setText({"abc"});
    ASSERT_NE(nullptr, stage.engine());
    EXPECT_EQ(nullptr, stage.engine()->touchPoints());
    tagVUX_TouchGesture g;
    g.kind = kTap;
    g.phase = 1;
    EXPECT_EQ(status::kNotHandled, stage.engine()->OnTouchGesture(g));
}

TEST_F(TouchText, ADoubleTapSelectsTheWordAndShowsTheHandles) {
    ASSERT_NE(nullptr, handles());
    doubleTap(7);
    EXPECT_TRUE(handles()->IsActived());
    EXPECT_EQ(6, std::min(sel().insertionPoint(), sel().referencePoint()));
    EXPECT_EQ(10, std::max(sel().insertionPoint(), sel().referencePoint()));
    EXPECT_EQ(6, handles()->selector(0).gcp.pos);
    EXPECT_EQ(10, handles()->selector(1).gcp.pos);
    ASSERT_FALSE(usage().isEmpty());
    EXPECT_TRUE(usage().first().startsWith(QStringLiteral("touch_cursor_show component=")));
    EXPECT_TRUE(usage().first().endsWith(QStringLiteral("showon=textbox")));
}

TEST_F(TouchText, DraggingTheStartPastTheEndSwapsTheirRoles) {
    doubleTap(7);
    const QPoint from = ballCentre(0);
    host.usage.events.clear();
    EXPECT_EQ(0, touch(kPan, 1, from.x(), from.y()));
    EXPECT_EQ(ZTxTouchPointHelper::State_DragRange, handles()->GetState());
    EXPECT_TRUE(engine()->IsTouchDraging());
    ASSERT_EQ(1, usage().size());
    EXPECT_TRUE(usage().first().startsWith(QStringLiteral("touch_cursor_drag")));
    EXPECT_TRUE(usage().first().contains(QStringLiteral("status=selected")));
    // Past the end (position 10) to column 13, on the text's line.
    EXPECT_EQ(0, touch(kPan, 2, x(13), 200));
    EXPECT_EQ(1, handles()->draggedHandle());
    EXPECT_EQ(10, std::min(sel().insertionPoint(), sel().referencePoint()));
    EXPECT_EQ(13, std::max(sel().insertionPoint(), sel().referencePoint()));
    EXPECT_EQ(10, handles()->selector(0).gcp.pos);
    EXPECT_EQ(13, handles()->selector(1).gcp.pos);
    EXPECT_EQ(0, touch(kPan, 3, x(13), 200));
    EXPECT_EQ(ZTxTouchPointHelper::State_Idle, handles()->GetState());
    EXPECT_FALSE(engine()->IsTouchDraging());
}

TEST_F(TouchText, ATapOutsideBothBallsMovesTheCaretHandle) {
    doubleTap(7);
    EXPECT_EQ(0, touch(kTap, 1, x(2), 100));
    EXPECT_EQ(2, sel().insertionPoint());
    EXPECT_EQ(2, sel().referencePoint());
    EXPECT_TRUE(handles()->IsActived());
    EXPECT_TRUE(handles()->isInsertPointType());
    EXPECT_EQ(2, handles()->selector(1).gcp.pos);
    // A tap on a ball leaves the selection where it is.
    const QPoint ball = ballCentre(1);
    touch(kTap, 1, ball.x(), ball.y());
    EXPECT_EQ(2, sel().insertionPoint());
}

// The handles go with the hide command of the shape group, a command of the
// touch group, a key and focus leaving; other commands keep them.
TEST_F(TouchText, CommandsKeysAndFocusHideTheHandles) {
    const GUID shapes = GUID::parse("{00040001-0000-4583-A6CE-16D4FC87A9A8}");
    const GUID touchGroup = GUID::parse("{00040009-0000-4583-A6CE-16D4FC87A9A8}");
    const GUID menus = GUID::parse("{00040002-0000-4583-A6CE-16D4FC87A9A8}");
    struct Row {
        const char* what;
        std::function<void(TouchEngine*)> act;
        bool hides;
    };
    const Row rows[] = {
        {"41145", [&](TouchEngine* e) { e->OnCommand(shapes, 41145, 0, nullptr); }, true},
        {"41146", [&](TouchEngine* e) { e->OnCommand(shapes, 41146, 0, nullptr); }, false},
        {"41145 of group 2", [&](TouchEngine* e) { e->OnCommand(menus, 41145, 0, nullptr); }, false},
        {"touch group", [&](TouchEngine* e) { e->OnCommand(touchGroup, 1, 0, nullptr); }, true},
        {"key down", [](TouchEngine* e) { e->OnKeyBoard(keyev::kKeyDown, vk::kRight, 0, 0); }, true},
        {"focus", [](TouchEngine* e) { e->focusLeave(); }, true},
        {"mouse press",
         [](TouchEngine* e) {
             e->OnMouse(mouse::kLButtonDown, 0, 400, 100);
             e->OnMouse(mouse::kLButtonUp, 0, 400, 100);
         },
         true},
        {"touch replayed press",
         [](TouchEngine* e) {
             e->OnMouse(mouse::kLButtonDown, shift::kTouch, 400, 100);
             e->OnMouse(mouse::kLButtonUp, shift::kTouch, 400, 100);
         },
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        doubleTap(7);
        ASSERT_TRUE(handles()->IsActived());
        EXPECT_EQ(status::kNotHandled, engine()->OnCommand(shapes, 1, 0, nullptr));
        row.act(engine());
        EXPECT_EQ(!row.hides, handles()->IsActived());
        if (row.hides) {
            EXPECT_TRUE(handles()->selector(1).ball.isEmpty());
        }
        engine()->OnCommand(shapes, 41145, 0, nullptr);
    }
}

// A change of the text moves the handles at the next view notification.
TEST_F(TouchText, AChangeOfTheTextRebuildsTheHandlesAtTheNextViewNotification) {
    doubleTap(7);
    engine()->OnNotify(802, 0, 0);  // the view's zoom is known from here on
    sel().setRange(0, 0);
    sel().setSelectionType(TxSel_Caret);
    engine()->OnNotify(802, 0, 0);
    EXPECT_EQ(6, handles()->selector(0).gcp.pos);  // nothing told the handles of a change
    engine()->OnTextEditNotify();
    EXPECT_EQ(6, handles()->selector(0).gcp.pos);  // not yet
    engine()->OnNotify(802, 0, 0);
    EXPECT_EQ(0, handles()->selector(0).gcp.pos);
    EXPECT_TRUE(handles()->isInsertPointType());
}

TEST_F(TouchText, TheHandlesAreDrawnWithTheText) {
    doubleTap(7);
    QImage image(800, 400, QImage::Format_ARGB32_Premultiplied);
    hostsim::RecordingPainter painter(&image, QTransform(), 1.0);
    engine()->OnPaint(&painter, nullptr);
    EXPECT_EQ(2, painter.calls().filter(QStringLiteral("drawEllipse")).size());
    doubleTap(7);
    touch(kTap, 1, x(2), 100);  // a caret: one handle
    hostsim::RecordingPainter again(&image, QTransform(), 1.0);
    engine()->OnPaint(&again, nullptr);
    EXPECT_EQ(1, again.calls().filter(QStringLiteral("drawEllipse")).size());
}

// A touch selection made while the text format painter holds "Hello"'s bold
// takes the format when the gesture ends: a word by a double tap, a range by
// press and drag. Unlocked, the painting ends with it; inactive, nothing is
// painted.
TEST_F(TouchText, AGestureEndAppliesAnActiveFormatPainter) {
    // kHeld: a bold format held by a record that is not active.
    enum Painter { kOff, kHeld, kOnce, kLocked };
    struct Row {
        const char* what;
        Painter painter;
        bool pressDrag;
    };
    const Row rows[] = {
        {"double tap, no painting", kOff, false},
        {"double tap, a format held but no painting", kHeld, false},
        {"double tap, unlocked", kOnce, false},
        {"double tap, locked", kLocked, false},
        {"press and drag, no painting", kOff, true},
        {"press and drag, a format held but no painting", kHeld, true},
        {"press and drag, unlocked", kOnce, true},
        {"press and drag, locked", kLocked, true},
    };
    constexpr uint32_t kPressDrag = 3;
    TextFmtPainterShareInfo* record = TextFmtPainterShareInfo::from(&host.filterMgr);
    ASSERT_NE(nullptr, record);
    ASSERT_NE(nullptr, engine()->textFormatPainter());
    auto bold = [&](int i) { return shape().text.propsIn(i, 0).value(0).bold; };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        setText({"Hello big world"});
        shape().text.apply(0, 5, [](hostsim::CharProps& p) { p.bold = true; });
        record->setActive(false);
        if (row.painter == kHeld) {
            hostsim::CharProps held;
            held.bold = true;
            const tagFILTERMEDIUM medium{hostsim::TextFormatMedium::kMediumType, new hostsim::TextFormatMedium(held)};
            record->setFilterMedium(&medium);
        }
        const bool painting = row.painter == kOnce || row.painter == kLocked;
        if (painting) {
            sel().setRange(5, 0);
            sel().setSelectionType(TxSel_Range);
            record->setActive(true);
            record->initialize(row.painter == kLocked);
            ASSERT_EQ(0, engine()->textFormatPainter()->PickupTextFormat());
            sel().setRange(0, 0);
            sel().setSelectionType(TxSel_Caret);
        }
        if (row.pressDrag) {
            touch(kPressDrag, 1, x(6), 100);
            touch(kPressDrag, 2, x(9), 100);
            touch(kPressDrag, 3, x(9), 100);
        } else {
            doubleTap(7);
        }
        EXPECT_EQ(painting, bold(6) && bold(8));
        EXPECT_FALSE(bold(10));
        EXPECT_EQ(row.painter == kLocked, record->isActive());
        engine()->OnCommand(GUID::parse("{00040001-0000-4583-A6CE-16D4FC87A9A8}"), 41145, 0, nullptr);
    }
}

}  // namespace
