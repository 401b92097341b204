// Dragging text out of an edited frame and dropping text on it: the effect a
// drop takes, the drag source's answers, the frame's drop target, and the
// drag the filter runs in one undo step, driven as the host drives them.
#include <gtest/gtest.h>

#include <QMimeData>

#include "data/vux_data_stream.h"
#include "data/vux_mime_data.h"
#include "frame/uil_bases.h"
#include "hostsim/hostsim.h"
#include "hostsim/recording_painter.h"
#include "support/text_filter_stage.h"
#include "text/text_drag_source.h"
#include "text/text_drop_target.h"
#include "text/text_edit_filter.h"

namespace {

template <class T>
using Obj = zbase::ZComObject<T, zbase::ZMultiThreadModel>;

// The log lines compared in the drag tests spell these two as numbers: allowed=3 is both together
// and effect=2 is a move.
constexpr uint32_t kCopy = dropeffect::kCopy, kMove = dropeffect::kMove;

// One row for textDropEffect: the effects the source allows, the modifier keys, whether the target
// takes the data, and the effect that must come out, 0 meaning no drop.
struct EffectCase {
    uint32_t allowed;
    uint8_t keys;
    bool accepting;
    uint32_t effect;
};

class DropEffect : public ::testing::TestWithParam<EffectCase> {};

// Without Ctrl a move is chosen, and a copy stands in when the source allows no move. Ctrl asks
// strictly for a copy: where a move is all that is allowed the answer is 0, not a move. With
// accepting false the answer is 0 even though both effects are allowed.
TEST_P(DropEffect, MovesUnlessCtrlCopies) {
    const EffectCase& c = GetParam();
    EXPECT_EQ(c.effect, drawing::textDropEffect(c.allowed, c.keys, c.accepting));
}

INSTANTIATE_TEST_SUITE_P(Cases, DropEffect,
                         ::testing::Values(EffectCase{kCopy | kMove, 0, true, kMove},
                                           EffectCase{kCopy | kMove, VuxDropParam::kCtrl, true, kCopy},
                                           EffectCase{kMove, VuxDropParam::kCtrl, true, 0},
                                           EffectCase{kMove, 0, true, kMove},
                                           EffectCase{kCopy, 0, true, kCopy},
                                           EffectCase{0, 0, true, 0},
                                           EffectCase{kCopy | kMove, 0, false, 0}));

// A result of 0 means the drag goes on; in the rows without Escape that takes bit 0x1 or 0x2 in
// keyState.
struct ContinueCase {
    int escape;
    uint32_t keyState;
    HRESULT result;
};

class QueryContinue : public ::testing::TestWithParam<ContinueCase> {};

// Escape is weighed before the buttons, but not while Ctrl or Alt is held. So {1, 0x0} cancels
// although nothing is pressed any more, while {1, 0x8} is a drop: Ctrl takes Escape out of play,
// and neither 0x1 nor 0x2 is set.
TEST_P(QueryContinue, EscapeCancelsReleasingDrops) {
    const ContinueCase& c = GetParam();
    Obj<ZTextDragSource>* source = nullptr;
    ASSERT_EQ(0, Obj<ZTextDragSource>::CreateInstance(&source));
    EXPECT_EQ(c.result, source->QueryContinueDrag(c.escape, c.keyState));
    // CreateInstance hands the object over with one reference, which belongs to the test and is
    // given back here.
    source->Release();
}

INSTANTIATE_TEST_SUITE_P(Cases, QueryContinue,
                         ::testing::Values(ContinueCase{1, 0x1, dragdrop::kCancel},
                                           ContinueCase{1, 0x0, dragdrop::kCancel},
                                           // Ctrl or Alt held: Escape does not cancel.
                                           ContinueCase{1, 0x8 | 0x1, 0}, ContinueCase{1, 0x20 | 0x2, 0},
                                           ContinueCase{1, 0x8, dragdrop::kDrop},
                                           ContinueCase{0, 0x0, dragdrop::kDrop},
                                           ContinueCase{0, 0x4, dragdrop::kDrop},
                                           ContinueCase{0, 0x1, 0}, ContinueCase{0, 0x2, 0}));

TEST(TextDragSource, GivesTheDefaultCursorsAndAnswersAsADropSource) {
    Obj<ZTextDragSource>* source = nullptr;
    ASSERT_EQ(0, Obj<ZTextDragSource>::CreateInstance(&source));
    for (uint32_t effect : {0u, 1u, 2u, 3u}) EXPECT_EQ(dragdrop::kUseDefaultCursors, source->GiveFeedback(effect));
    void* out = nullptr;
    EXPECT_EQ(0, source->QueryInterface(iids::IDropSource, &out));
    EXPECT_EQ(static_cast<IDropSource*>(source), out);
    // The successful query added a reference, so the object outlives this release and can still
    // refuse the query below.
    source->Release();
    EXPECT_EQ(status::kNoInterface, source->QueryInterface(iids::IZDropTarget, &out));
    // The variable still held the pointer from the first query, so null here proves that a refused
    // query clears it.
    EXPECT_EQ(nullptr, out);
    source->Release();
}

TEST(TextDropTarget, AnswersOnlyItsOwnInterfacesAndItsDrawerStandsAloneWithoutIt) {
    Obj<drawing::ZTextDropTarget>* target = nullptr;
    ASSERT_EQ(0, Obj<drawing::ZTextDropTarget>::CreateInstance(&target));
    IZDropTarget* drop = target;
    void* out = nullptr;
    EXPECT_EQ(0, drop->QueryInterface(iids::IZDropTarget, &out));
    EXPECT_EQ(static_cast<void*>(drop), out);
    // Each successful query is paired with a release, which keeps the count at the test's own 1
    // and makes the number read through the drawer below exact.
    drop->Release();
    EXPECT_EQ(0, drop->QueryInterface(iids::IUnknown, &out));
    drop->Release();
    EXPECT_EQ(status::kNoInterface, drop->QueryInterface(iids::IZMsgHandler, &out));
    // The drawer reaches the target's interfaces and counts with it.
    EXPECT_EQ(0, target->rubberDrawer()->QueryInterface(iids::IZDropTarget, &out));
    EXPECT_EQ(static_cast<void*>(drop), out);
    // The query through the drawer raised the target's count to 2, so releasing through the drawer
    // must answer 1. That shows both share one count.
    EXPECT_EQ(1u, target->rubberDrawer()->Release());
    // With a null owner there is no count to pass on to, so AddRef and Release both answer 1 and
    // the drawer can live on the stack.
    drawing::ZTextDropTarget::XIRubberDrawer alone(nullptr);
    EXPECT_EQ(status::kNotImpl, alone.QueryInterface(iids::IUnknown, &out));
    EXPECT_EQ(1u, alone.AddRef());
    EXPECT_EQ(1u, alone.Release());
    EXPECT_EQ(HRESULT(0xA000000Fu), alone.drawRubber(nullptr));
    drop->Release();
}

// A local tool that says in the host's log when it goes.
class LoggedTool : public ZMouseLocalUil {
public:
    // Runs when the last reference goes, so the place of this entry in the log tells when the tool
    // was let go. The pointer is null until a test sets it, hence the check.
    ~LoggedTool() override {
        if (log) log->add(QStringLiteral("local tool gone"));
    }
    HRESULT OnEnterUil(const VUX_HitTest&, VUX_MouseEvent, VUX_ShiftState, int, int) override { return 0; }
    hostsim::Log* log = nullptr;
};

// "text/plain" drawing transfer data of raw bytes.
std::unique_ptr<VuxMimeData> plainBytes(const QByteArray& bytes) {
    // Neither adds a terminator nor checks the size, so a test can build data that is empty or cut
    // short on purpose.
    auto data = std::make_unique<VuxMimeData>();
    VuxDataStream* stream = data->createFormatStream(QStringLiteral("text/plain"));
    uint32_t written = 0;
    if (stream) stream->Write(bytes.constData(), uint32_t(bytes.size()), &written);
    return data;
}

std::unique_ptr<VuxMimeData> plainText(const QString& text) {
    // Two bytes go in for each UTF-16 unit, then a zero unit as the end: "big " becomes 4 * 2 + 2
    // = 10 bytes.
    QByteArray bytes(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    bytes.append(2, '\0');
    return plainBytes(bytes);
}

// A text box "t" (frame 1500,1500 3000x1500, "Hello world", 180 layer
// units a character) being edited, and a second box "u" below it.
struct TextDrag : ::testing::Test {
    hostsim::Host host;
    int box = 0, other = 0;

    void SetUp() override {
        ASSERT_EQ(0, support::bringUpTextBox(host, &box));
        shape().text.setPlainText(QStringLiteral("Hello world"));
        hostsim::Shape s;
        s.name = QStringLiteral("u");
        s.type = hostsim::shapetype::kTextbox;
        s.frame = QRectF(1500, 4000, 3000, 1500);
        s.props.insert(QStringLiteral("textframe"), 1);
        s.text.setPlainText(QStringLiteral("Box"));
        other = host.model.add(s).id;
        // Called for its effect, the result being dropped: the frame's control, and with it the
        // filter, has to exist before the edit is entered.
        control();
        ASSERT_EQ(0, host.shapeRef(box)->shapeEx()->EnterTextEdit(nullptr, 0));
    }

    // Id 0 stands for the edited box. The result of find is dereferenced unchecked, so an id
    // passed here must belong to a shape in the model.
    hostsim::Shape& shape(int id = 0) { return *host.model.find(id ? id : box); }
    QString text(int id = 0) { return shape(id).text.plainText(); }
    hostsim::TextFrameLayer* layer() { return host.textServices.textFrameLayer(box); }
    LayerUilControl* control() { return host.textServices.frameControl(box); }
    drawing::ZTextEditFilter* filter() { return dynamic_cast<drawing::ZTextEditFilter*>(layer()->textEditFilter()); }
    IZDropTarget* target() { return layer()->dropTargets().target(); }
    // The end of the range is handed over first: select(0, 5) arrives as setRange(5, 0).
    void select(int32_t from, int32_t to) { layer()->textSelection().setRange(to, from); }

    // The device point of a layer point on the first text line of a frame
    // whose top is at y: `chars` characters in, a little right of their start.
    QPoint device(int chars, double top = 1500) {
        // device(6) is the layer point x = 1500 + 6 * 180 + 20 = 2600, y = 1600. The extra 20 is
        // far below half a character (90), so the nearest gap is still the one before character 6,
        // with some room for rounding to whole pixels.
        return host.view.layerToDevice(QPointF(1500 + 180 * chars + 20, top + 100)).toPoint();
    }
    // Enter, over and drop at the point; the drop's result and effect.
    HRESULT drop(const QMimeData* data, QPoint px, uint32_t allowed, uint8_t keys, uint32_t* effect) {
        // The effect goes in as the allowed set and comes out as the choice, so it is refilled
        // before each of the three calls; otherwise DragOver would be offered just what DragEnter
        // had chosen. The first two results are dropped, so a refused DragEnter still goes on to
        // Drop.
        VuxDropParam p;
        p.keyState = keys;
        p.x = px.x();
        p.y = px.y();
        *effect = allowed;
        p.effect = effect;
        target()->DragEnter(data, p);
        *effect = allowed;
        target()->DragOver(p);
        *effect = allowed;
        return target()->Drop(data, p);
    }
    void script(hostsim::DragHost::Step::Kind kind, QPoint px, uint8_t keys = 0) {
        // Scripting a step also switches the drag host on, so a test that wants no drag factory
        // must switch it off after scripting.
        host.dragHost.enabled = true;
        host.dragHost.script.push_back({kind, nullptr, px, keys});
    }
    void scriptDrop(QPoint px, uint8_t keys = 0) {
        using K = hostsim::DragHost::Step;
        // The same sequence as in drop(), but played by the drag host while the filter's own drag
        // is running.
        script(K::kEnter, px, keys);
        script(K::kOver, px, keys);
        script(K::kDrop, px, keys);
    }
    // The drag of the selection as the engine starts it.
    HRESULT dragSelection() {
        // Must come first, since it notes the selection as the dragged range. EXPECT is used
        // because ASSERT cannot return from a function that has a result.
        EXPECT_EQ(0, filter()->BeginOleDrop());
        return filter()->DoTextOleDrop(nullptr);
    }
};

TEST_F(TextDrag, EveryFilterRegistersOneTargetWithItsFramesLayer) {
    // Counted once the edit has begun, so neither making the filter nor entering may have
    // registered a second target.
    EXPECT_EQ(1, layer()->dropTargets().registrations());
    EXPECT_NE(nullptr, target());
}

TEST_F(TextDrag, OutsideTextDropsAtTheCharacterUnderThePoint) {
    auto data = plainText(QStringLiteral("big "));
    uint32_t effect = 0;
    EXPECT_EQ(0, drop(data.get(), device(6), kCopy | kMove, 0, &effect));
    EXPECT_EQ(kMove, effect);
    // Gap 6 lies between "Hello " and "world". The data comes from outside the frame, so even a
    // move just inserts here and deletes nothing.
    EXPECT_EQ(QStringLiteral("Hello big world"), text());
    // Into the second frame, under the point there.
    EXPECT_EQ(0, drop(data.get(), device(1, 4000), kCopy, 0, &effect));
    EXPECT_EQ(kCopy, effect);
    EXPECT_EQ(QStringLiteral("Bbig ox"), text(other));
    // Drop by itself ends the visit; no DragLeave follows it.
    EXPECT_FALSE(static_cast<drawing::ZTextDropTarget*>(target())->isEntered());
}

TEST_F(TextDrag, RefusedOrBrokenDataInsertsNothing) {
    // This does carry plain text, but in a bare Qt object and not in drawing transfer data.
    QMimeData foreign;
    foreign.setText(QStringLiteral("x"));
    // A terminator with nothing before it, so zero characters.
    const std::unique_ptr<VuxMimeData> empty = plainBytes(QByteArray(2, '\0'));
    // One byte is half a UTF-16 unit.
    const std::unique_ptr<VuxMimeData> lone = plainBytes(QByteArray(1, 'x'));
    VuxMimeData none;  // no "text/plain" at all
    uint32_t effect = 0;
    // Not taken at all: no effect, the drop only resets.
    VuxDropParam p;
    effect = kCopy | kMove;
    p.effect = &effect;
    EXPECT_EQ(status::kNotHandled, target()->DragEnter(&none, p));
    EXPECT_EQ(0u, effect);
    // Refilled so that the 0 checked below comes from Drop and not from the DragEnter before it.
    effect = kCopy | kMove;
    EXPECT_EQ(0, target()->Drop(&none, p));
    EXPECT_EQ(0u, effect);
    for (const QMimeData* data : {static_cast<const QMimeData*>(&foreign), static_cast<const QMimeData*>(empty.get()),
                                  static_cast<const QMimeData*>(lone.get())}) {
        // Point 2 lies inside the text, so the data alone is the cause of the failure. Data
        // without the format ends in a plain 0 from Drop, whereas these three must fail.
        EXPECT_TRUE(FAILED(drop(data, device(2), kCopy | kMove, 0, &effect)));
        EXPECT_EQ(QStringLiteral("Hello world"), text());
    }
}

TEST_F(TextDrag, ADropOnTheDraggedTextWithAMoveMovesNothing) {
    select(0, 5);  // "Hello"
    // Marks 0 to 5 as dragged without running a drag, so the drops can be made by hand against it.
    // ResetDragRange at the end clears the mark, as DoTextOleDrop is not run here.
    ASSERT_EQ(0, filter()->BeginOleDrop());
    auto data = plainText(QStringLiteral("Hello"));
    // Strictly inside and at both ends with a move; inside with a copy.
    struct Case {
        int at;
        uint8_t keys;
    } cases[] = {{2, 0}, {0, 0}, {5, 0}, {3, VuxDropParam::kCtrl}};
    // A refused drop leaves the text and the dragged range as they were, so the cases can follow
    // one another. The effect of 0 tells the source that nothing moved and nothing is to be
    // deleted.
    for (const Case& c : cases) {
        uint32_t effect = 0;
        EXPECT_EQ(dragdrop::kCancel, drop(data.get(), device(c.at), kCopy | kMove, c.keys, &effect)) << c.at;
        EXPECT_EQ(0u, effect);
        EXPECT_EQ(QStringLiteral("Hello world"), text());
    }
    // A copy at an end is carried out.
    uint32_t effect = 0;
    EXPECT_EQ(0, drop(data.get(), device(5), kCopy | kMove, VuxDropParam::kCtrl, &effect));
    EXPECT_EQ(kCopy, effect);
    EXPECT_EQ(QStringLiteral("HelloHello world"), text());
    filter()->ResetDragRange();
}

TEST_F(TextDrag, AMoveIsOneDragAndDropStepThatDeletesTheSource) {
    select(0, 6);  // "Hello "
    scriptDrop(device(11));
    EXPECT_EQ(0, dragSelection());
    // "Hello " goes in at 11, giving "Hello worldHello ", and then the source at 0 to 6 is
    // deleted. Both changes must land in a single undo step.
    EXPECT_EQ(QStringLiteral("worldHello "), text());
    ASSERT_EQ(1, host.transactions.undoStack().size());
    EXPECT_EQ("DRAWING2_DRAG_DROP", host.transactions.undoStack().last().key);
    EXPECT_TRUE(filter()->GetDragRangeVec()->empty());
    const QStringList log = host.log.lines();
    EXPECT_TRUE(log.contains(QStringLiteral("drag exec allowed=3 default=2")));
    EXPECT_TRUE(log.contains(QStringLiteral("drag drop self effect=2")));
}

TEST_F(TextDrag, CtrlCopiesAndAMoveIntoASecondFrameDeletesTheSource) {
    select(6, 11);  // "world"
    scriptDrop(device(0), VuxDropParam::kCtrl);
    EXPECT_EQ(0, dragSelection());
    // The copy goes in at 0 and the original, now at 11 to 16, stays.
    EXPECT_EQ(QStringLiteral("worldHello world"), text());
    scriptDrop(device(3, 4000));
    select(0, 5);  // the copy
    EXPECT_EQ(0, dragSelection());
    // The move takes away the copy at 0 to 5 and puts it behind "Box" at gap 3. The source is
    // deleted although the drop landed in another frame.
    EXPECT_EQ(QStringLiteral("Hello world"), text());
    EXPECT_EQ(QStringLiteral("Boxworld"), text(other));
    ASSERT_EQ(2, host.transactions.undoStack().size());
    EXPECT_EQ("DRAWING2_DRAG_DROP", host.transactions.undoStack().last().key);
}

TEST_F(TextDrag, ADragWithoutADropOrRefusedBeforeItStartsLeavesNoStep) {
    select(0, 5);
    script(hostsim::DragHost::Step::kOver, device(8));
    EXPECT_EQ(0, dragSelection());
    host.drag.textDragVetoed = true;
    scriptDrop(device(8));
    EXPECT_EQ(0, dragSelection());
    // Still 1 from the first drag: the vetoed one never got as far as running.
    EXPECT_EQ(1, host.dragHost.execs);
    host.drag.textDragVetoed = false;
    // Has to come after scriptDrop, which switches the drag host on.
    host.dragHost.enabled = false;  // no drag factory
    EXPECT_EQ(0, dragSelection());
    EXPECT_EQ(QStringLiteral("Hello world"), text());
    EXPECT_TRUE(host.transactions.undoStack().isEmpty());
    EXPECT_TRUE(filter()->GetDragRangeVec()->empty());
}

TEST_F(TextDrag, TheLocalToolIsHeldForTheDragSaveInOneApplication) {
    struct Case {
        const char* app;
        bool heldThroughTheDrag;
    } cases[] = {{"wpp", true}, {"hoz", true}, {"duv", false}};
    // The application name is kept in one process-wide object, so it is put back after the loop
    // for the tests that follow.
    const QString before = hostsim::Runtime::instance().appName;
    for (const Case& c : cases) {
        hostsim::Runtime::instance().appName = QLatin1String(c.app);
        Obj<LoggedTool>* tool = nullptr;
        ASSERT_EQ(0, Obj<LoggedTool>::CreateInstance(&tool));
        tool->log = &host.log;
        ASSERT_EQ(0, control()->EnterLocalUil(tool));
        tool->Release();  // the control's reference is the only one left
        // Cleared so that the positions looked up below belong to this round.
        host.log.clear();
        select(0, 5);
        // A copy at 8 leaves the first five characters alone: "Hello world" becomes "Hello
        // woHellorld", and the next round can select "Hello" again.
        scriptDrop(device(8), VuxDropParam::kCtrl);
        EXPECT_EQ(0, dragSelection());
        const QStringList log = host.log.lines();
        const int gone = log.indexOf(QStringLiteral("local tool gone"));
        const int exec = log.indexOf(QStringLiteral("drag exec allowed=3 default=2"));
        // indexOf answers -1 for a missing line, and the comparison below would then give a result
        // that means nothing.
        ASSERT_GE(gone, 0) << c.app;
        ASSERT_GE(exec, 0) << c.app;
        EXPECT_EQ(c.heldThroughTheDrag, gone > exec) << c.app;
    }
    hostsim::Runtime::instance().appName = before;
}

TEST_F(TextDrag, ADropGoneOverTheEditedFrameShowsTheCaretLineThere) {
    auto data = plainText(QStringLiteral("x"));
    auto* t = static_cast<drawing::ZTextDropTarget*>(target());
    VuxDropParam p;
    uint32_t effect = kCopy | kMove;
    p.effect = &effect;
    const QPoint px = device(2);
    p.x = px.x();
    p.y = px.y();
    ASSERT_EQ(0, target()->DragEnter(data.get(), p));
    EXPECT_EQ(0, target()->DragOver(p));
    EXPECT_TRUE(t->isHovering());
    EXPECT_NE(t->caretTop(), t->caretBottom());
    EXPECT_EQ(t->caretTop().x(), t->caretBottom().x());
    // Serves only as a paint device; the test reads the recorded calls, not the pixels.
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    auto caretBounds = [&](double ratio) {
        hostsim::Runtime::instance().devicePixelRatio = ratio;
        hostsim::RecordingPainter painter(&image, QTransform(), 1.0);
        // The caret is drawn even though the answer is "not handled", so this result says nothing
        // about whether something was painted.
        EXPECT_EQ(status::kNotHandled, t->drawCaret(&painter));
        const QStringList lines = painter.calls().filter(QStringLiteral("invertDrawPath"));
        return lines.isEmpty() ? QString() : lines.last();
    };
    const QString plain = caretBounds(1.0), doubled = caretBounds(2.0);
    hostsim::Runtime::instance().devicePixelRatio = 1.0;
    // Drawn with no transform, in device pixels: "invertDrawPath 2 X,Y,W,H" doubles at ratio 2.
    ASSERT_FALSE(plain.isEmpty());
    // Section 2 onwards skips the call's name and its first argument and leaves "X,Y,W,H" to be
    // split at the commas.
    const QStringList a = plain.section(QLatin1Char(' '), 2).split(QLatin1Char(','));
    const QStringList b = doubled.section(QLatin1Char(' '), 2).split(QLatin1Char(','));
    ASSERT_EQ(4, a.size());
    ASSERT_EQ(4, b.size());
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(2 * a[i].toDouble(), b[i].toDouble()) << plain.toStdString();
    // Zeros would pass the doubling check as well, so the height must be shown to be real.
    EXPECT_NE(0.0, a[3].toDouble());
    // Over the second frame: it is the target, without a caret of the edited frame's.
    const QPoint below = device(1, 4000);
    p.x = below.x();
    p.y = below.y();
    effect = kCopy | kMove;
    EXPECT_EQ(0, target()->DragOver(p));
    // The hit object moves on to the second frame, while the text edit is cleared because that
    // frame is not being edited.
    EXPECT_EQ(nullptr, t->dropInfo().textEdit);
    EXPECT_NE(nullptr, t->dropInfo().hitObject);
    EXPECT_EQ(0, target()->DragLeave());
    EXPECT_FALSE(t->isHovering());
    EXPECT_EQ(nullptr, t->dropInfo().hitObject);
}

}  // namespace
