// The move tool's drag-out and its layer's drop target, through the stand-in's
// scripted drag: the offsets a drag-out writes, the layout a drop into a
// second document keeps, the sources a move-drag deletes, a drag taken back
// into its own view, and what dropped data of other kinds give.
#include <gtest/gtest.h>

#include <QMimeData>
#include <QStringList>
#include <QUrl>
#include <memory>

#include "host/layer_units.h"
#include "hostsim/hostsim.h"
#include "support/bring_up.h"
#include "support/gesture.h"
#include "tools/shape_move.h"

namespace {

using hostsim::DragHost;
using hostsim::Shape;

// Two simulated hosts take part, one as the source of a drag and one as a second document. A press
// starts the move tool, and leaving the view turns the move into a drag-and-drop loop that plays
// the steps a test has scripted. Other tests skip the loop: they take the transfer data of one
// host's selection, sometimes replace its descriptor, and drop it straight on the other host's
// target. Positions in scripts and drops are view pixels, while frames and descriptor offsets are
// layer units. Results are read from both models, the undo keys and the returned drop effect.
constexpr double kPx = 15.0;  // layer units per device pixel at 100 %
const char* const kDescriptor = "Quillora Data Descriptor";

// Writes the low byte first. The cast to unsigned makes the shift well defined for negative
// values: -200 becomes 38 FF FF FF.
QByteArray le32(int32_t v) {
    QByteArray out;
    for (int shift = 0; shift < 32; shift += 8) out.append(char((uint32_t(v) >> shift) & 0xFF));
    return out;
}

// A record is a 2-byte tag, a 2-byte length and the payload, low bytes first; tag 0xA000 with 16
// bytes of payload starts 00 A0 10 00. A length of -1 means the payload's own size. The length
// field holds at most 65535.
QByteArray record(uint16_t tag, const QByteArray& payload, int length = -1) {
    const uint16_t n = uint16_t(length < 0 ? payload.size() : length);
    QByteArray out;
    out.append(char(tag & 0xFF)).append(char(tag >> 8)).append(char(n & 0xFF)).append(char(n >> 8));
    return out + payload;
}

class DragOutTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(0, support::bringUpLayer(host, support::BringUp::kHandlers));
        ASSERT_EQ(0, support::bringUpLayer(other, support::BringUp::kHandlers));
        // Both sides need the drag host, because the first one runs the loop and the second one
        // can receive the drop.
        host.dragHost.enabled = other.dragHost.enabled = true;
    }

    int add(hostsim::Host& h, const char* name, QRectF frame) {
        Shape s;
        s.name = QString::fromLatin1(name);
        s.type = hostsim::shapetype::kRect;
        s.frame = frame;
        return h.model.add(s).id;
    }
    // The keys show which steps were made and also that no extra one was.
    static QStringList undoKeys(const hostsim::Host& h) {
        QStringList keys;
        for (const hostsim::UndoEntry& e : h.transactions.undoStack()) keys << e.key;
        return keys;
    }
    // Press at grab, a drag of 40 pixels to the right, then the pointer leaves the view.
    void dragOut(QPointF grab) {
        // The gesture is never released here: the loop started by the notification takes over the
        // press. At 15 units a pixel the 40 pixels are 600 layer units.
        support::Gesture g(host);
        g.press(grab);
        g.moveTo(grab, grab + QPointF(40 * kPx, 0), 0, 2);
        host.uil.OnNotify(775, 0, 0);
    }
    // The stand-in's transfer data of the selected shapes of h.
    static std::unique_ptr<QMimeData> carried(hostsim::Host& h) {
        // Each step depends on the one before, and a failure at any of them gives a null pointer.
        // Callers therefore assert on the result before they use it.
        zv_comptr<oldapi::VuxShapeRange> range;
        h.selection.get_ShapeRange(range.put());
        zv_comptr<oldapi::IVuxShapeRangeEx> ex;
        if (range) range->QueryInterface(iids::IVuxShapeRangeEx, ex.putVoid());
        QMimeData* data = nullptr;
        if (ex) ex->getTransferData(&h.selection, &data);
        // The caller becomes the owner of the data that the range has handed out.
        return std::unique_ptr<QMimeData>(data);
    }
    // The effect goes in as the mask of allowed effects and comes back as the one chosen, 1 for
    // copy and 2 for move. The default of 3 allows both.
    uint32_t drop(hostsim::Host& h, const QMimeData* data, QPoint px, uint32_t allowed = 3, uint8_t keys = 0) {
        uint32_t effect = allowed;
        VuxDropParam param;
        param.keyState = keys;
        param.x = px.x();
        param.y = px.y();
        // The target writes its answer through this pointer to a local, so the parameter must not
        // outlive the call.
        param.effect = &effect;
        EXPECT_EQ(0, h.dropTargets.target()->Drop(data, param));
        return effect;
    }

    hostsim::Host host, other;
};

TEST_F(DragOutTest, TheDescriptorEndsWithEachShapesOffsetFromTheGrabPoint) {
    const int a = add(host, "a", QRectF(1000, 2000, 300, 300));
    const int b = add(host, "b", QRectF(1500, 2600, 300, 300));
    // Offsets are written in selection order, as pairs of x and y.
    host.model.selection = {a, b};
    dragOut(QPointF(1200, 2100));

    ASSERT_EQ(1, host.dragHost.execs);
    ASSERT_TRUE(host.dragHost.lastData);
    const QByteArray bytes = host.dragHost.lastData->data(QString::fromLatin1(kDescriptor));
    // The tag A000 and the length 16 cover two shapes of 8 bytes. Against the grab point 1200,
    // 2100 the first shape lies at 1000 - 1200 = -200 and 2000 - 2100 = -100, the second at 1500 -
    // 1200 = 300 and 2600 - 2100 = 500.
    const QByteArray tail = QByteArray::fromHex("00A01000") + le32(-200) + le32(-100) + le32(300) + le32(500);
    // Just the end is compared, so whatever the descriptor holds ahead of the offsets does not
    // matter here.
    EXPECT_TRUE(bytes.endsWith(tail)) << bytes.toHex().constData();
    EXPECT_TRUE(host.log.lines().contains("drag exec allowed=3 default=2"));
    // Nothing took the drag: the shapes stay and no step is made.
    EXPECT_EQ(QRectF(1000, 2000, 300, 300), host.model.find(a)->frame);
    EXPECT_TRUE(undoKeys(host).isEmpty());
    EXPECT_EQ(nullptr, host.uil.localTool());
}

TEST_F(DragOutTest, ARefusedDragOutEndsTheMoveBeforeAnythingIsWritten) {
    struct Case {
        const char* name;
        const char* firstProp;   // on the first dragged shape
        const char* secondProp;  // on the second
        bool copyable;
    };
    // The refusal comes from the first shape, from the second one or from the document, so a check
    // of the first shape alone would not be enough.
    const Case cases[] = {
        {"first shape refuses", "nodragout", nullptr, true},
        {"a marked shape", nullptr, "marked", true},
        {"copy-protected document", nullptr, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh model drops the properties set by the case before; otherwise an earlier refusal
        // would hide a later one.
        host.model = hostsim::Model();
        const int a = add(host, "a", QRectF(1000, 2000, 300, 300));
        const int b = add(host, "b", QRectF(1500, 2600, 300, 300));
        if (c.firstProp) host.model.find(a)->props.insert(QString::fromLatin1(c.firstProp), 1);
        if (c.secondProp) host.model.find(b)->props.insert(QString::fromLatin1(c.secondProp), 1);
        host.document.copyable = c.copyable;
        host.model.selection = {a, b};
        dragOut(QPointF(1200, 2100));
        // The count is not reset between cases, so zero means that no case so far has started a
        // drag loop.
        EXPECT_EQ(0, host.dragHost.execs);
        EXPECT_EQ(nullptr, host.uil.localTool());
        EXPECT_EQ(2, host.model.shapes.size());
    }
}

TEST_F(DragOutTest, ADropIntoASecondDocumentKeepsTheLayoutAndAMoveDeletesTheSources) {
    struct Case {
        const char* name;
        uint8_t keys;
        int32_t sourceDropMode;
        bool deleted;
    };
    const Case cases[] = {
        {"move", 0, 0, true},
        {"ctrl copies", VuxDropParam::kCtrl, 0, false},
        {"source mode keeps", 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.model = hostsim::Model();
        other.model = hostsim::Model();
        // Both undo stacks are emptied as well, because the keys are compared as whole lists
        // further down.
        host.transactions.clear();
        other.transactions.clear();
        // With 1 the source document keeps its shapes even though no key is held and the drop
        // itself is a move.
        host.document.dropModeAnswer = c.sourceDropMode;
        const int a = add(host, "a", QRectF(1000, 2000, 300, 300));
        const int b = add(host, "b", QRectF(1500, 2600, 300, 300));
        const int d = add(host, "c", QRectF(2000, 1800, 300, 300));
        host.model.selection = {a, b, d};
        const QPoint px(400, 300);  // layer (6000, 4500)
        // The keys are given again at each step, so Ctrl counts as held during the whole drag and
        // not just at the drop.
        host.dragHost.script = {{DragHost::Step::kEnter, &other, px, c.keys},
                                {DragHost::Step::kOver, &other, px, c.keys},
                                {DragHost::Step::kDrop, &other, px, c.keys}};
        dragOut(QPointF(1200, 2100));

        // Offsets -200,-100 / 300,500 / 800,-300: the leftmost lands at x 6000 - 200,
        // the topmost at y 4500 - 300.
        ASSERT_EQ(3, other.model.shapes.size());
        // The drop point is 400 * 15 = 6000 and 300 * 15 = 4500. Adding each offset gives 5800,
        // 4400, then 6300, 5000 and 6800, 4200.
        EXPECT_EQ(QPointF(5800, 4400), other.model.shapes[0].frame.topLeft());
        EXPECT_EQ(QPointF(6300, 5000), other.model.shapes[1].frame.topLeft());
        EXPECT_EQ(QPointF(6800, 4200), other.model.shapes[2].frame.topLeft());
        EXPECT_EQ(QStringList{"DgUil_MoveObject"}, undoKeys(other));
        EXPECT_EQ(c.deleted ? 0 : 3, host.model.shapes.size());
        // Each document gets its own undo step: the target for the inserted shapes, and the source
        // only when its shapes are deleted.
        EXPECT_EQ(c.deleted ? QStringList{"DgUil_Clear"} : QStringList{}, undoKeys(host));
        // A transaction left open would swallow the steps of whatever is done next.
        EXPECT_FALSE(host.transactions.IsInTrans());
        EXPECT_EQ(nullptr, host.uil.localTool());
    }
}

// Only the application whose identifier names it checks a drag of the one
// shape of its page (the workspace's shapes, not the selection).
TEST_F(DragOutTest, TheDragQueryLetsTheDragLeaveUnlessTheApplicationKeepsOneShapeIn) {
    struct Case {
        const char* name;
        const char* appId;
        bool shapeAsks;
        int32_t query1, query2;
        int onPage, selected;
        HRESULT answer;
    };
    // Each row that answers 2 changes one condition of the row that answers 1, so every condition
    // is shown to be needed. The second query has to be 0, unlike the first.
    const Case cases[] = {
        {"another application", "Sheets.Application.12", true, 1, 0, 1, 1, 2},
        {"no identifier", "", true, 1, 0, 1, 1, 2},
        {"the name without its dot", "PowerPoint.Application", true, 1, 0, 1, 1, 2},
        {"shape does not ask", "PowerPoint.Application.12", false, 1, 0, 1, 1, 2},
        {"kept in", "PowerPoint.Application.12", true, 1, 0, 1, 1, 1},
        {"first query 0", "PowerPoint.Application.12", true, 0, 0, 1, 1, 2},
        {"second query on", "PowerPoint.Application.12", true, 1, 1, 1, 1, 2},
        {"two shapes on the page, one selected", "PowerPoint.Application.12", true, 1, 0, 2, 1, 2},
        {"two shapes on the page, both selected", "PowerPoint.Application.12", true, 1, 0, 2, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.model = hostsim::Model();
        const int a = add(host, "a", QRectF(1500, 1500, 3000, 1500));
        const int b = c.onPage == 2 ? add(host, "b", QRectF(7500, 1500, 3000, 1500)) : 0;
        host.appId = QLatin1String(c.appId);
        host.dragHost.shapeAsks = c.shapeAsks;
        host.document.dragQuery1 = c.query1;
        host.document.dragQuery2 = c.query2;
        host.model.selection = c.selected == 1 ? QVector<int>{a} : QVector<int>{a, b};
        support::Gesture g(host);
        // The move tool exists only from the press on, so the query can be asked no earlier.
        g.press(QPointF(2000, 2000));
        auto* tool = dynamic_cast<ZShapeMove*>(host.uil.localTool());
        ASSERT_TRUE(tool);
        // An answer of 1 keeps the drag inside the view, and 2 lets it leave.
        EXPECT_EQ(c.answer, tool->OnMouseDragQuery(0, 2000, 2000));
        // The release ends the tool, so the next case replaces the model with no gesture still
        // running.
        g.release(QPointF(2000, 2000));
    }
}

TEST_F(DragOutTest, ADragTakenBackIntoItsOwnViewGoesOnAsAnOrdinaryMove) {
    // The drag-and-drop loop took the press: the release of either button ends the move.
    for (const bool right : {false, true}) {
        SCOPED_TRACE(right ? "ended by the right button" : "ended by the left button");
        host.model = hostsim::Model();
        host.transactions.clear();
        const int a = add(host, "a", QRectF(1500, 1500, 3000, 1500));
        host.model.selection = {a};
        // A null target means the view that the drag came from. Moving over it is what takes the
        // drag back, so the scripted drop is not what places the shape.
        host.dragHost.script = {{DragHost::Step::kEnter, nullptr, QPoint(300, 100), 0},
                                {DragHost::Step::kOver, nullptr, QPoint(300, 100), 0},
                                {DragHost::Step::kDrop, nullptr, QPoint(300, 100), 0}};
        const QPointF grab(2000, 2000);
        dragOut(grab);
        EXPECT_TRUE(host.log.lines().contains("drag in-view 1"));
        // The loop has returned, but the tool must still be there to follow the mouse moves below.
        ASSERT_NE(nullptr, host.uil.localTool()) << "the move goes on";

        support::Gesture g(host);
        // The distance counts from the original grab point and not from where the pointer came
        // back in: 60 * 15 = 900 and 30 * 15 = 450.
        const QPointF to = grab + QPointF(60 * kPx, 30 * kPx);
        g.moveTo(grab + QPointF(40 * kPx, 0), to, 0, 2);
        g.release(to, 0, right);
        EXPECT_EQ(QRectF(1500 + 900, 1500 + 450, 3000, 1500), host.model.find(a)->frame);
        EXPECT_EQ(QStringList{"DgUil_MoveObject"}, undoKeys(host));
        EXPECT_EQ(1, host.model.shapes.size());
        EXPECT_EQ(nullptr, host.uil.localTool());
    }
}

// Dropped onto its own view (not taken back while over it), the drag puts
// its shapes down around the drop point, each at its offset from the grab.
TEST_F(DragOutTest, ADragDroppedOntoItsOwnViewLandsAroundTheDropPoint) {
    const int a = add(host, "a", QRectF(1500, 1500, 3000, 1500));
    const int b = add(host, "b", QRectF(6000, 900, 600, 600));
    host.model.selection = {a, b};
    // The script goes from entering straight to the drop. The step over the view, which takes the
    // drag back in the test above, is left out on purpose.
    host.dragHost.script = {{DragHost::Step::kEnter, nullptr, QPoint(300, 100), 0},
                            {DragHost::Step::kDrop, nullptr, QPoint(300, 100), 0}};
    const QPointF grab(2000, 2000);
    dragOut(grab);
    // The drop point is (4500, 1500) in layer units.
    EXPECT_EQ(QRectF(4500 - 500, 1500 - 500, 3000, 1500), host.model.find(a)->frame);
    EXPECT_EQ(QRectF(4500 + 4000, 1500 - 1100, 600, 600), host.model.find(b)->frame);
    EXPECT_EQ(QStringList{"DgUil_MoveObject"}, undoKeys(host));
    // The shapes have been moved: a copy would leave four, and deleting them as sources would
    // leave none.
    EXPECT_EQ(2, host.model.shapes.size());
    EXPECT_EQ(nullptr, host.uil.localTool());
}

TEST_F(DragOutTest, AnInsertingDropLetsGoOfThePressItCameIn) {
    host.model.selection = {add(host, "a", QRectF(1500, 1500, 3000, 1500))};
    other.model.selection = {add(other, "b", QRectF(0, 0, 300, 300))};
    support::Gesture g(host);
    // This press starts an ordinary move in the receiving host, which is still running when the
    // foreign data is dropped.
    g.press(QPointF(2000, 2000));
    ASSERT_NE(nullptr, host.uil.localTool());
    std::unique_ptr<QMimeData> data = carried(other);
    ASSERT_TRUE(data);
    drop(host, data.get(), QPoint(300, 300), 3, VuxDropParam::kCtrl);
    ASSERT_EQ(2, host.model.shapes.size());
    // The press was made with the left button and the release comes from the right one. If the
    // tool still waited for its own button it would stay on here.
    g.release(QPointF(2000, 2000), 0, true);
    EXPECT_EQ(nullptr, host.uil.localTool()) << "a release of either button ends the tool";
}

// The drag goes on from where the insert put the dropped data, as the
// position the insert used.
TEST_F(DragOutTest, AnInsertingDropPutsTheDragWhereTheInsertPlacedTheData) {
    struct Case {
        const char* name;
        QPoint insert;
        QPoint landed;
    };
    const Case cases[] = {
        {"where the drop is", {}, {4500, 4500}},
        {"where the insert moved it", {150, -300}, {4650, 4200}},
    };
    // The data is made once for both cases, since a drop reads it without using it up.
    other.model.selection = {add(other, "b", QRectF(0, 0, 300, 300))};
    std::unique_ptr<QMimeData> data = carried(other);
    ASSERT_TRUE(data);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.model = hostsim::Model();
        host.model.selection = {add(host, "a", QRectF(1500, 1500, 3000, 1500))};
        // This makes the insert put the data somewhere other than at the drop point, as a host may
        // do when it adjusts the position.
        host.drag.insertShift = c.insert;
        support::Gesture g(host);
        g.press(QPointF(2000, 2000));
        auto* tool = dynamic_cast<ZShapeMove*>(host.uil.localTool());
        ASSERT_NE(nullptr, tool);
        drop(host, data.get(), QPoint(300, 300), 3, VuxDropParam::kCtrl);
        ASSERT_EQ(2, host.model.shapes.size());
        // The drop at pixel 300, 300 is 4500, 4500 in layer units; a shift of 150, -300 makes it
        // 4650, 4200.
        EXPECT_EQ(QPointF(c.landed), host.model.shapes[1].frame.topLeft());
        // Had the session kept the raw drop point, the next mouse move would make the shape jump
        // by the shift.
        EXPECT_EQ(c.landed, tool->session().cur());
        EXPECT_EQ(QStringList{"DgUil_MoveObject"}, undoKeys(host));
        g.release(QPointF(2000, 2000), 0, true);
        // The undo keys are compared as a whole list, so the step of this case must not reach the
        // next one.
        host.transactions.clear();
    }
}

TEST_F(DragOutTest, ATurnedShapeKeepsItsPlaceInTheDroppedLayout) {
    const int a = add(other, "a", QRectF(0, 0, 600, 300));
    const int b = add(other, "b", QRectF(1000, 0, 300, 300));
    // A quarter turn about the centre 300, 150 swaps the sides from 600 x 300 to 300 x 600. The
    // bounds therefore start at 300 - 150 = 150 and 150 - 300 = -150.
    other.model.find(a)->rot = 90;  // its bounds: 150, -150, 300 x 600
    other.model.selection = {a, b};
    std::unique_ptr<QMimeData> data = carried(other);
    ASSERT_TRUE(data);
    // Offsets are measured between bounds, not frames: the second shape lies at 1000 - 150 = 850
    // and 0 + 150 = 150 from the first one's bounds.
    data->setData(QString::fromLatin1(kDescriptor), record(0xA000, le32(0) + le32(0) + le32(850) + le32(150)));
    drop(host, data.get(), QPoint(100, 100));
    ASSERT_EQ(2, host.model.shapes.size());
    // The bounds' union keeps its shape: a's bounds at the drop point, b 850 right and 150 down.
    EXPECT_EQ(QPointF(1500 - 150, 1500 + 150), host.model.shapes[0].frame.topLeft());
    EXPECT_EQ(QPointF(1500 + 850, 1500 + 150), host.model.shapes[1].frame.topLeft());
}

TEST_F(DragOutTest, ADescriptorWhoseFirstRecordIsEmptyGivesNoOffsets) {
    const int a = add(other, "a", QRectF(0, 0, 300, 300));
    add(other, "b", QRectF(600, 900, 300, 300));
    // The 2 is the id of the second shape, which holds because the model is new and numbers its
    // shapes from 1.
    other.model.selection = {a, 2};
    std::unique_ptr<QMimeData> data = carried(other);
    ASSERT_TRUE(data);
    const QByteArray offsets = le32(5000) + le32(5000) + le32(5000) + le32(5000);
    // The second record is well formed and would push the shapes far away. That it has no effect
    // shows that reading stops at the empty record.
    data->setData(QString::fromLatin1(kDescriptor), record(0x1234, QByteArray(), 0) + record(0xA000, offsets));

    EXPECT_EQ(2u, drop(host, data.get(), QPoint(100, 100)));
    // Placed by the insert alone: the union's top-left at the drop point.
    ASSERT_EQ(2, host.model.shapes.size());
    EXPECT_EQ(QPointF(1500, 1500), host.model.shapes[0].frame.topLeft());
    // The second shape keeps its distance of 600, 900 from the first: 1500 + 600 = 2100 and 1500 +
    // 900 = 2400.
    EXPECT_EQ(QPointF(2100, 2400), host.model.shapes[1].frame.topLeft());
    EXPECT_TRUE(host.log.lines().contains("view make-visible 0 1"));
}

TEST_F(DragOutTest, OneShapeWithoutADescriptorLandsWithItsTopLeftAtTheDropPoint) {
    other.model.selection = {add(other, "a", QRectF(700, 800, 300, 300))};
    std::unique_ptr<QMimeData> data = carried(other);
    ASSERT_TRUE(data);
    EXPECT_EQ(2u, drop(host, data.get(), QPoint(200, 100)));
    ASSERT_EQ(1, host.model.shapes.size());
    // The place in the source document, 700, 800, plays no part: 200 * 15 = 3000 and 100 * 15 =
    // 1500.
    EXPECT_EQ(QRectF(3000, 1500, 300, 300), host.model.shapes[0].frame);
    // What has been dropped replaces the selection of the receiving document.
    EXPECT_EQ(QVector<int>{host.model.shapes[0].id}, host.model.selection);
}

TEST_F(DragOutTest, DroppedLocalFilesReportCopyWhateverTheirExtension) {
    struct Case {
        const char* name;
        const char* url;  // null: shapes only
        uint8_t keys;
        uint32_t effect;
    };
    // A local file turns the answer into copy even where a move is allowed, while a remote address
    // leaves it at move. The last two rows have no file, so there the Ctrl key decides.
    const Case cases[] = {
        {"picture", "file:///home/u/A.JPG", 0, 1},
        {"text with move allowed", "file:///home/u/notes.txt", 0, 1},
        {"remote file", "https://example.org/a.txt", 0, 2},
        {"shapes move", nullptr, 0, 2},
        {"shapes with ctrl", nullptr, VuxDropParam::kCtrl, 1},
    };
    other.model.selection = {add(other, "a", QRectF(0, 0, 300, 300))};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QMimeData> data = carried(other);
        ASSERT_TRUE(data);
        // The file address is added to data that still carries shapes, so the answer depends on
        // the address and not on the shapes being missing.
        if (c.url) data->setUrls({QUrl(QString::fromLatin1(c.url))});
        EXPECT_EQ(c.effect, drop(host, data.get(), QPoint(10, 10), 3, c.keys));
    }
}

TEST_F(DragOutTest, OffsetsThatWouldLeaveTheRangeMoveTheDropAsAWholeToItsEdge) {
    const int a = add(other, "a", QRectF(0, 0, 300, 300));
    const int b = add(other, "b", QRectF(600, 900, 300, 300));
    other.model.selection = {a, b};
    std::unique_ptr<QMimeData> data = carried(other);
    ASSERT_TRUE(data);
    const int32_t far = layerunit::kMax;
    data->setData(QString::fromLatin1(kDescriptor),
                  record(0xA000, le32(far) + le32(far) + le32(far) + le32(far)));
    drop(host, data.get(), QPoint(100, 100));
    ASSERT_EQ(2, host.model.shapes.size());
    const QRectF first = host.model.shapes[0].frame, second = host.model.shapes[1].frame;
    // The descriptor gives both shapes the same offset, so the distance of 600, 900 has to come
    // from the dropped shapes themselves.
    EXPECT_EQ(QPointF(600, 900), second.topLeft() - first.topLeft()) << "the arrangement is kept";
    // The second shape reaches furthest right, so its edge is the one that meets the limit. One
    // unit either way allows for rounding.
    EXPECT_LE(second.right(), double(layerunit::kMax) + 1);
    EXPECT_GE(second.right(), double(layerunit::kMax) - 1);
}

TEST_F(DragOutTest, AFailedInsertReportsCopyAndMakesNoStep) {
    QMimeData nothing;
    // Copy is the answer that makes a source keep its shapes, so a drop that inserted nothing
    // cannot cause them to be deleted.
    EXPECT_EQ(1u, drop(host, &nothing, QPoint(10, 10)));
    EXPECT_TRUE(host.model.shapes.isEmpty());
    EXPECT_TRUE(undoKeys(host).isEmpty());
    // The failed insert also has to close whatever transaction it opened.
    EXPECT_FALSE(host.transactions.IsInTrans());
}

}  // namespace
