// The selection handler on a brought-up drawing layer: hover cursors, the
// press that hands a gesture to a local tool, the pure hit-test query, the ink
// eraser, the waiting OLE verb and the right button.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QStringList>
#include <cstring>

#include "frame/shape_edit.h"
#include "frame/uil_bases.h"
#include "hostsim/hostsim.h"
#include "module/exports.h"
#include "support/bring_up.h"

namespace {

using hostsim::Shape;

// Turns a class such as TakingTool, which implements the calls, into a reference-counted object
// that can be created.
template <class T>
using Obj = zbase::ZComObject<T, zbase::ZMultiThreadModel>;

// A hit code is this base plus the handle number: rotation, handle 2, gives 0x50002, and the
// top-left resize handle, 0xA, gives 0x5000A. The body adds nothing.
constexpr uint32_t kBody = 0x50000;
constexpr uint32_t kNoHandle = 0xFFFF;  // the body, in the tables below

// A selection handler whose activation verb a test can arm, as the double
// click on an OLE object does.
class ArmableEdit : public ZShapeEdit {
public:
    // Takes a reference before storing the object and does not release it here. The value stored
    // is 1 while the tests expect the log to read "verb ole 0", so do not take the number in the
    // log for this field.
    void arm(IVuxShapeEx* object) {
        object->AddRef();
        pendingVerbObject = object;
        pendingVerb = 1;
    }
    double nudgeTime() const { return lastNudgeTime; }
};

// A local tool that takes every gesture it is handed and leaves at the release.
class TakingTool : public ZMouseLocalUil {
public:
    // Notes what the press handed over and accepts it with success. The shape is kept as an id
    // rather than a pointer, so tests can compare it later without holding the object.
    HRESULT OnEnterUil(const VUX_HitTest& hit, VUX_MouseEvent ev, VUX_ShiftState, int, int) override {
        enteredCode = hit.code;
        enteredShape = hostsim::Host::shapeIdOf(hit.object);
        enteredEvent = ev;
        return status::S_OK_;
    }
    // The press arrives twice, once through OnEnterUil and again here, so a plain click leaves two
    // events in the list: button down and button up.
    HRESULT OnMouse(VUX_MouseEvent ev, VUX_ShiftState, int, int) override {
        events.push_back(ev);
        // Leaving at the release gives the mouse back to the selection handler. Without it
        // IsInLocalUil() would stay true and later events would still come here.
        if (ev == mouse::kLButtonUp) GetUilControl()->LeaveLocalUil(0);
        return status::S_OK_;
    }
    // Zero means that the tool was never entered; several tests rely on that to prove that no
    // gesture was handed over.
    uint32_t enteredCode = 0;
    int enteredShape = 0;
    VUX_MouseEvent enteredEvent = 0;
    std::vector<VUX_MouseEvent> events;
};

// A share-info record that is active from the start.
class ActiveRecord : public DefaultFilterShareInfo {
public:
    // Sets the flag of the base class at construction, so a test does not have to switch the
    // record on.
    explicit ActiveRecord(uint32_t type) : m_type(type) { m_active = true; }
    // Offers no interface at all, and clears the result so that a caller is not left with an old
    // pointer.
    HRESULT QueryInterface(const GUID&, void** out) override {
        *out = nullptr;
        return status::kNoInterface;
    }
    uint32_t type() const override { return m_type; }

private:
    uint32_t m_type;
};

// Answers the hover of shapes with an application extension.
class ExtensionHandler : public IZShapeEventHandler {
public:
    // The given status decides the outcome: 0 takes the hover, kNotHandled lets the handler go on
    // to set its cursor.
    explicit ExtensionHandler(HRESULT answer) : answer(answer) {}
    HRESULT OnMouseMove(drawing::ShapeTreeControl* control, uint32_t hitCode, VUX_ShiftState ss,
                        drawing::AbstractShape* shape) override {
        ++calls;
        seenControl = control;
        seenCode = hitCode;
        seenShift = ss;
        // An id of 0 stands for a call without a shape.
        seenShape = shape ? shape->id() : 0;
        return answer;
    }
    HRESULT answer;
    int calls = 0;
    drawing::ShapeTreeControl* seenControl = nullptr;
    uint32_t seenCode = 0;
    VUX_ShiftState seenShift = 0;
    int seenShape = 0;
};

class ShapeEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(0, support::bringUpLayer(host, support::BringUp::kHandlers));
        host.log.take();
    }

    // The frame has no default here because most tests aim at points derived from it. Other
    // properties are set afterwards through shape().
    int add(const char* name, QRectF frame, int type = hostsim::shapetype::kRect, double rot = 0.0) {
        Shape s;
        s.name = QString::fromLatin1(name);
        s.type = type;
        s.frame = frame;
        s.rot = rot;
        return host.model.add(s).id;
    }
    // find() answers null for an id that is no longer there, so use this just for shapes that are
    // still in the model.
    Shape& shape(int id) { return *host.model.find(id); }

    // A handle's point in layer units (10..17 resize, 2 rotation, 3/4
    // connector ends, 5..9 adjustment handles); kNoHandle: the frame's centre.
    QPointF at(int id, uint32_t handle) {
        // Works out where to press from the host's own geometry instead of fixed numbers. The
        // points come in the shape's coordinates and are mapped to the layer, so a turned or
        // flipped shape yields the place where its handle really is.
        const Shape& s = shape(id);
        const QTransform t = hostsim::shapeToLayer(s);
        if (handle == kNoHandle) return t.map(s.frame.center());
        const QVector<QPointF> pts = hostsim::shapeHandlePoints(s, host.unitsPerPixel());
        // The handle number becomes an index from the first resize handle, 10: 0xA gives 0 and 0xB
        // gives 1. Index 8, after the eight resize points, is the rotation handle.
        if (handle >= hit::kResizeFirst && handle <= hit::kResizeLast) return t.map(pts[int(handle - hit::kResizeFirst)]);
        if (handle == hit::kRotate) return t.map(pts[8]);
        for (const hostsim::ExtraHandle& e : hostsim::extraHandlePoints(s))
            if (e.handle == handle) return t.map(e.point);
        // An ASSERT cannot be used in a function that returns a value, so this records the failure
        // and returns the origin.
        ADD_FAILURE() << "no handle " << handle;
        return QPointF();
    }

    // Goes straight to OnMouse, past the host's mouse, so the status can be checked and no click
    // sequence is tracked. Coordinates are rounded, since mapped handle points need not be whole
    // numbers.
    HRESULT send(VUX_MouseEvent ev, QPointF p, VUX_ShiftState ss = 0) {
        return host.uil.OnMouse(ev, ss, qRound(p.x()), qRound(p.y()));
    }

    // Cursor lines only, from the log since the last take.
    QStringList cursors() {
        // The whole log is taken, so menu, verb or other lines since the last call are dropped
        // along with it.
        QStringList out;
        for (const QString& l : host.log.take())
            if (l.startsWith(QLatin1String("cursor "))) out << l;
        return out;
    }

    ZShapeEdit* edit() { return dynamic_cast<ZShapeEdit*>(host.uil.selectionHandler()); }

    // Replaces the installed handler with one whose verb the test can arm.
    ArmableEdit* installArmable() {
        // A handler installed anew also starts without state from the earlier one, which the table
        // tests use to begin each row with nothing waiting.
        ArmableEdit* e = support::installSelectionHandler<ArmableEdit>(host);
        EXPECT_TRUE(e);
        return e;
    }

    // A tool that takes the gesture, registered under a hit code.
    TakingTool* registerTakingTool(uint32_t hitCode) {
        Obj<TakingTool>* t = nullptr;
        EXPECT_EQ(0, Obj<TakingTool>::CreateInstance(&t));
        // The tool is given its layer before it is registered, so it is complete when the first
        // press can reach it.
        t->Init(&host.layer);
        host.uil.localUils()->RegisterLocalUil(hitCode, t);
        t->Release();  // the registry keeps it
        // The caller gets a borrowed pointer: it stays good as long as the registry holds the
        // tool, and must not be released.
        return t;
    }

    IVuxShapeEx* shapeEx(int id) { return host.shapeRef(id)->shapeEx(); }

    hostsim::Host host;
};

// Clear of the shapes in these tests, the furthest of which ends at 7500 in both directions.
const QPointF kEmpty(14000, 11000);

// ---- hover ---------------------------------------------------------------------

struct HoverCase {
    const char* what;
    int type;
    QRectF frame;
    double rot;
    bool flipH;
    const char* prop;  // KEY=VALUE or null
    // Used to find the point through at(), so the row names a handle and not a position that would
    // change with the frame or rotation.
    uint32_t handle;   // kNoHandle: the body
    VUX_ShiftState mods;
    int cursor;
};

const QRectF kBox(1500, 1500, 3000, 1500);
// Square, so a connector across it runs at exactly 45 degrees: falling as it is, rising once
// flipped.
const QRectF kDiagonal(1500, 1500, 3000, 3000);
constexpr int kRect = hostsim::shapetype::kRect;
constexpr int kConnector = hostsim::shapetype::kConnector;

// The rows with 22 and 23 degrees stand on either side of 22.5, half of a 45 degree step. At 22
// the top-left handle keeps cursor 15, at 23 it moves one step on to 13, and at 90, two steps, it
// shows 16. The vertical and horizontal connectors have a frame of zero width or height, which
// must still be hit.
const HoverCase kHoverCases[] = {
    {"body", kRect, kBox, 0, false, nullptr, kNoHandle, 0, 1},
    {"body with Ctrl", kRect, kBox, 0, false, nullptr, kNoHandle, shift::kCtrl, 4},
    {"move-locked body", kRect, kBox, 0, false, "lock=16", kNoHandle, 0, 3},
    {"rotation handle", kRect, kBox, 0, false, nullptr, hit::kRotate, 0, 11},
    {"adjustment handle", kRect, kBox, 0, false, "adj0=5400", hit::kAdjust0, 0, 10},
    {"connector start, falling", kConnector, kDiagonal, 0, false, nullptr, hit::kConnectorStart, 0, 15},
    {"connector end, falling", kConnector, kDiagonal, 0, false, nullptr, hit::kConnectorEnd, 0, 15},
    {"connector start, rising", kConnector, kDiagonal, 0, true, nullptr, hit::kConnectorStart, 0, 16},
    {"vertical connector", kConnector, QRectF(1500, 1500, 0, 3000), 0, false, nullptr, hit::kConnectorEnd, 0, 13},
    {"horizontal connector", kConnector, QRectF(1500, 1500, 3000, 0), 0, false, nullptr, hit::kConnectorEnd, 0, 14},
    {"top-left resize, upright", kRect, kBox, 0, false, nullptr, 0xA, 0, 15},
    {"top-left resize, 22 degrees", kRect, kBox, 22, false, nullptr, 0xA, 0, 15},
    {"top-left resize, 23 degrees", kRect, kBox, 23, false, nullptr, 0xA, 0, 13},
    {"top-left resize, 90 degrees", kRect, kBox, 90, false, nullptr, 0xA, 0, 16},
    {"top resize, 90 degrees", kRect, kBox, 90, false, nullptr, 0xB, 0, 14},
};

TEST_F(ShapeEditTest, HoverShowsTheCursorOfWhatLiesUnderThePointer) {
    for (const HoverCase& c : kHoverCases) {
        SCOPED_TRACE(c.what);
        // Each row starts from an empty model, so the shape of the row before cannot lie under the
        // pointer.
        host.model = hostsim::Model();
        const int id = add("s", c.frame, c.type, c.rot);
        shape(id).flipH = c.flipH;
        if (c.prop) {
            // "lock=16" becomes the property lock with the number 16.
            const QStringList kv = QString::fromLatin1(c.prop).split(QLatin1Char('='));
            shape(id).props.insert(kv[0], kv[1].toInt());
        }
        host.model.selection = {id};
        host.log.take();
        host.mouse.move(at(id, c.handle), c.mods);
        // Expects a single cursor line: setting the right cursor after a wrong one would fail as
        // well.
        EXPECT_EQ(QStringList{QStringLiteral("cursor %1").arg(c.cursor)}, cursors());
    }
}

TEST_F(ShapeEditTest, HoverOverEmptyPageShowsTheArrowAndKeepsThePoint) {
    add("a", kBox);
    host.mouse.move(kEmpty, 0);
    EXPECT_EQ(QStringList{"cursor 0"}, cursors());
    // The position is kept even where nothing was hit.
    EXPECT_EQ(QPoint(14000, 11000), edit()->curPoint());
}

struct ExtensionCase {
    const char* what;
    bool extension;
    HRESULT answer;
    int handlerCalls;
    // The status of the mouse event as a whole, not of the extension. It is 0 in all three rows,
    // so only the cursor tells whether the handler went on.
    HRESULT result;
    bool cursorSet;
};
const ExtensionCase kExtensionCases[] = {
    {"extension taken", true, 0, 1, 0, false},
    {"extension passed on", true, status::kNotHandled, 1, 0, true},
    {"no extension", false, 0, 0, 0, true},
};

TEST_F(ShapeEditTest, ShapesWithAnExtensionOfferTheirHoverToTheApplicationFirst) {
    for (const ExtensionCase& c : kExtensionCases) {
        SCOPED_TRACE(c.what);
        host.model = hostsim::Model();
        const int id = add("x", kBox);
        if (c.extension) shape(id).props.insert(QStringLiteral("ext"), 1);
        ExtensionHandler handler(c.answer);
        // The host is given the address of a local object. The list is therefore cleared at the
        // end of each round, before the handler goes out of scope.
        host.shapeEventHandlers = {&handler};
        host.log.take();
        // Shift is held just to have a modifier whose arrival at the extension can be checked.
        EXPECT_EQ(c.result, send(mouse::kMove, at(id, kNoHandle), shift::kShift));
        EXPECT_EQ(c.handlerCalls, handler.calls);
        EXPECT_EQ(c.cursorSet, !cursors().isEmpty());
        if (c.handlerCalls) {
            EXPECT_EQ(&host.layer, handler.seenControl);
            EXPECT_EQ(kBody, handler.seenCode);
            EXPECT_EQ(shift::kShift, handler.seenShift);
            EXPECT_EQ(id, handler.seenShape);
        }
        host.shapeEventHandlers.clear();
    }
}

// ---- the pure hit-test query ----------------------------------------------------------

TEST_F(ShapeEditTest, AHitTestQueryAnswersWhetherAShapeIsThereAndChangesNothing) {
    const int a = add("a", kBox);
    add("b", QRectF(6000, 6000, 1500, 1500));
    host.model.selection = {a};
    // Registered so that a press wrongly handed on would leave a trace in enteredCode.
    TakingTool* tool = registerTakingTool(kBody);
    const hostsim::Model before = host.model;
    // Covers presses and releases as well as the plain move, because the modifier has to win over
    // what each event normally does: select, hand over, drop a verb or open a menu.
    constexpr VUX_MouseEvent kEvents[] = {mouse::kMove, mouse::kLButtonDown, mouse::kRButtonDown,
                                          mouse::kLDoubleClick, mouse::kRButtonUp};
    for (VUX_MouseEvent ev : kEvents) {
        SCOPED_TRACE(ev);
        // Success means that there is a shape at the point, kNotHandled that there is none.
        EXPECT_EQ(0, send(ev, at(a, kNoHandle), shift::kHitTestOnly));
        EXPECT_EQ(status::kNotHandled, send(ev, kEmpty, shift::kHitTestOnly));
    }
    // Compares the full model with the copy taken before, selection included.
    EXPECT_EQ(before, host.model);
    EXPECT_TRUE(host.log.take().isEmpty());
    EXPECT_FALSE(host.uil.IsInLocalUil());
    EXPECT_EQ(0u, tool->enteredCode);
}

// ---- the press --------------------------------------------------------------------

TEST_F(ShapeEditTest, AClickOnEmptyPageClearsTheSelection) {
    const int a = add("a", kBox);
    const int b = add("b", QRectF(6000, 6000, 1500, 1500));
    host.model.selection = {a, b};
    // The click clears the selection and is still passed on, so do not read kNotHandled as
    // "nothing was done".
    EXPECT_EQ(status::kNotHandled, send(mouse::kLButtonDown, kEmpty));
    EXPECT_TRUE(host.model.selection.isEmpty());
    EXPECT_EQ(2, host.model.shapes.size());
    // Clearing a selection is not an edit and must leave nothing to undo.
    EXPECT_TRUE(host.transactions.undoStack().isEmpty());
}

TEST_F(ShapeEditTest, APressMarkedNotToSelectKeepsTheSelection) {
    const int a = add("a", kBox);
    host.model.selection = {a};
    // Just the difference from the ordinary click is fixed here; the exact status is left open.
    EXPECT_NE(status::kNotHandled, send(mouse::kLButtonDown, kEmpty, shift::kNoSelect));
    EXPECT_EQ(QVector<int>{a}, host.model.selection);
}

struct HandOverCase {
    const char* what;
    double rot;
    uint32_t handle;      // where the press lands
    uint32_t registered;  // the hit code of the tool that takes it
};
// The last row is turned by 90 degrees, where hovering shows the cursor of another corner, 16
// instead of 15. The tool still gets the code of the handle itself, 0x5000A.
const HandOverCase kHandOverCases[] = {
    {"body", 0, kNoHandle, kBody},
    {"rotation handle", 0, hit::kRotate, 0x50002},
    // The press hands over the untransformed code; only cursors are turned.
    {"top-left resize of a turned shape", 90, 0xA, 0x5000A},
};

TEST_F(ShapeEditTest, APressHandsTheGestureToTheToolOfItsHitCodeWithoutSelecting) {
    for (const HandOverCase& c : kHandOverCases) {
        SCOPED_TRACE(c.what);
        host.model = hostsim::Model();
        const int a = add("a", kBox, kRect, c.rot);
        host.model.selection = {a};
        TakingTool* tool = registerTakingTool(c.registered);
        const QPointF p = at(a, c.handle);
        // The rows press shortly after each other on the same mouse. Without this the next press
        // could count as the second half of a double click and never reach the tool.
        host.mouse.breakDoubleClick();
        host.mouse.press(p, false, 0);
        host.mouse.release(p, false, 0);
        EXPECT_EQ(c.registered, tool->enteredCode);
        EXPECT_EQ(a, tool->enteredShape);
        EXPECT_EQ(mouse::kLButtonDown, tool->enteredEvent);
        // One press and one release, with no stray move or double click in between.
        EXPECT_EQ((std::vector<VUX_MouseEvent>{mouse::kLButtonDown, mouse::kLButtonUp}), tool->events);
        EXPECT_EQ(QVector<int>{a}, host.model.selection);
        EXPECT_FALSE(host.uil.IsInLocalUil());
    }
}

TEST_F(ShapeEditTest, TheFirstMoveAfterAPressOnABodyGivesTheArrowBack) {
    const int a = add("a", kBox);
    // Some tool has to take the press, since the gesture ends when that tool leaves at the
    // release.
    registerTakingTool(kBody);
    const QPointF p = at(a, kNoHandle);
    host.mouse.press(p, false, 0);
    host.mouse.release(p, false, 0);
    host.log.take();
    host.mouse.move(p + QPointF(15, 0), shift::kCtrl);
    host.mouse.move(p + QPointF(30, 0), shift::kCtrl);
    // Ctrl is held for both moves, yet the first shows the plain body cursor 1. The copy cursor 4
    // appears from the second move on.
    EXPECT_EQ((QStringList{"cursor 1", "cursor 4"}), cursors());
}

TEST_F(ShapeEditTest, APressEndsARunningFormatPainter) {
    host.filterMgr.registerShareInfoFactory(0x20005, [] { return new ActiveRecord(0x20005); });
    host.filterMgr.registerShareInfoFactory(0x40005, [] { return new ActiveRecord(0x40005); });
    // Both records are fetched before the press, so both are active when it comes.
    host.filterMgr.getShareInfo(0x20005);
    host.filterMgr.getShareInfo(0x40005);
    send(mouse::kLButtonDown, kEmpty);
    // The group is the upper half of the type: 0x20005 belongs to 2 and 0x40005 to 4. The press
    // ends the record of group 2 and must leave group 4 running.
    EXPECT_FALSE(host.filterMgr.isActive(2));
    EXPECT_TRUE(host.filterMgr.isActive(4));
}

TEST_F(ShapeEditTest, APressOnAShapeIsRecordedForAutomatedTests) {
    const int a = add("a", kBox);
    host.autoTestRecorder.recording = true;
    send(mouse::kLButtonDown, at(a, kNoHandle));
    // A press that hits nothing adds no record, hence one record for two presses.
    send(mouse::kLButtonDown, kEmpty);
    ASSERT_EQ(1, host.autoTestRecorder.records.size());
    const QByteArray r = host.autoTestRecorder.records.first();
    // Layout in bytes: the hit code at 0, the object pointer from 4, three 32-bit numbers from 20
    // to the end at 32. What lies between the pointer and 20 is not checked.
    ASSERT_EQ(32, r.size());
    uint32_t code = 0;
    IUnknown* object = nullptr;
    int32_t tail[3] = {};
    std::memcpy(&code, r.constData(), 4);
    // Copied rather than read through a cast pointer, because offset 4 is not aligned for an
    // 8-byte pointer.
    std::memcpy(&object, r.constData() + 4, sizeof(object));
    std::memcpy(tail, r.constData() + 20, sizeof(tail));
    EXPECT_EQ(kBody, code);
    EXPECT_EQ(a, hostsim::Host::shapeIdOf(object));
    EXPECT_EQ(-1, tail[0]);
    EXPECT_EQ(0, tail[1]);
    EXPECT_EQ(-1, tail[2]);
}

// ---- handles offered to the host ---------------------------------------------------------

TEST_F(ShapeEditTest, HandlesAreOfferedUnlessTheHostOrACreationToolHasTheMouse) {
    const int a = add("a", kBox);
    host.model.selection = {a};
    const QPointF handle = at(a, 0xA), body = at(a, kNoHandle);
    EXPECT_TRUE(edit()->HitControlHandleTypeUil(mouse::kLButtonDown, 0, handle));
    // A body is no handle, so this one is refused even while nothing else holds the mouse.
    EXPECT_FALSE(edit()->HitControlHandleTypeUil(mouse::kLButtonDown, 0, body));

    // The same handle as above, so the input mode alone causes the refusal. It is set back
    // afterwards to keep the next check independent of it.
    host.layer.inputMode = 1;
    EXPECT_FALSE(edit()->HitControlHandleTypeUil(mouse::kLButtonDown, 0, handle));
    host.layer.inputMode = 0;

    // An active record of group 4 stands for a creation tool at work. It is never ended, which is
    // fine as the last step of the test.
    host.filterMgr.registerShareInfoFactory(0x40003, [] { return new ActiveRecord(0x40003); });
    host.filterMgr.getShareInfo(0x40003);
    EXPECT_FALSE(edit()->HitControlHandleTypeUil(mouse::kLButtonDown, 0, handle));
}

// ---- the ink eraser --------------------------------------------------------------------

struct EraserCase {
    const char* what;
    const char* kind;
    int64_t mode;     // the notification's last argument
    uint32_t handle;  // where the pointer moves
    bool erased;
};
// The first row erases. The others each change one thing, the place, the kind of shape or the
// mode, and each change alone must keep the shape.
const EraserCase kEraserCases[] = {
    {"ink body", "ink", 1, kNoHandle, true},
    {"ink handle", "ink", 1, 0xA, false},
    {"plain shape", "", 1, kNoHandle, false},
    {"eraser off", "ink", 0, kNoHandle, false},
};

TEST_F(ShapeEditTest, TheEraserDeletesAnInkShapeUnderThePointerInOneUndoStep) {
    for (const EraserCase& c : kEraserCases) {
        SCOPED_TRACE(c.what);
        host.model = hostsim::Model();
        // The checks below compare the stack with 0 or 1, so steps of earlier rows have to go.
        host.transactions.clear();
        const int ink = add("ink", kBox);
        shape(ink).props.insert(QStringLiteral("kind"), QString::fromLatin1(c.kind));
        host.model.selection = {ink};
        // Sent in every row, also to switch the eraser off: the host is shared by the rows, and
        // the last one would otherwise inherit the running eraser.
        EXPECT_EQ(0, host.uil.OnNotify(836, 0, c.mode));
        // A mere move erases; no button is pressed.
        host.mouse.move(at(ink, c.handle), 0);
        EXPECT_EQ(!c.erased, host.model.find(ink) != nullptr);
        // An ASSERT, because the checks below read the first entry of the stack.
        ASSERT_EQ(c.erased ? 1 : 0, host.transactions.undoStack().size());
        EXPECT_EQ(0, host.transactions.depth());
        if (c.erased) {
            EXPECT_EQ("DgUil_Clear", host.transactions.undoStack().first().key);
            EXPECT_EQ("Clear", host.transactions.undoStack().first().text);
            EXPECT_TRUE(host.transactions.undo());
            // Undo brings the shape back under its old id.
            EXPECT_NE(nullptr, host.model.find(ink));
        }
    }
}

TEST_F(ShapeEditTest, AFailedEraseLeavesTheShapeAndNoTransaction) {
    const int ink = add("ink", kBox);
    shape(ink).props.insert(QStringLiteral("kind"), QStringLiteral("ink"));
    host.uil.OnNotify(836, 0, 1);
    host.faults.fail("Delete");
    // The failure of the deletion is the answer of the mouse move itself.
    EXPECT_EQ(status::kFail, send(mouse::kMove, at(ink, kNoHandle)));
    EXPECT_NE(nullptr, host.model.find(ink));
    EXPECT_TRUE(host.transactions.undoStack().isEmpty());
    // The transaction opened for the deletion must be closed again on failure, or later edits
    // would be nested in it.
    EXPECT_EQ(0, host.transactions.depth());
}

// ---- the waiting OLE verb -----------------------------------------------------------

struct VerbCase {
    const char* what;
    // Used twice: the shape's verb is set to return it, and the press is expected to answer with
    // it unchanged.
    int32_t verbStatus;
    bool message;
};
// 0x80040154 is COM's "class not registered", the one failure here that is explained to the user.
// 0x80004005 is the general failure and stays without a message.
const VerbCase kVerbCases[] = {
    {"verb runs", 0, false},
    {"server missing", int32_t(0x80040154), true},
    {"other failure", int32_t(0x80004005), false},
};

TEST_F(ShapeEditTest, AWaitingVerbRunsOnTheNextLeftPressWithoutSelecting) {
    for (const VerbCase& c : kVerbCases) {
        SCOPED_TRACE(c.what);
        host.model = hostsim::Model();
        const int ole = add("ole", kBox);
        shape(ole).props.insert(QStringLiteral("kind"), QStringLiteral("ole"));
        shape(ole).props.insert(QStringLiteral("verb"), c.verbStatus);
        const int other = add("other", QRectF(6000, 6000, 1500, 1500));
        // The press lands on this other shape. The verb must still run on the OLE object, so the
        // waiting object counts and not the one under the pointer.
        host.model.selection = {other};
        ArmableEdit* e = installArmable();
        e->arm(shapeEx(ole));
        TakingTool* tool = registerTakingTool(kBody);
        host.log.take();

        EXPECT_EQ(c.verbStatus, send(mouse::kLButtonDown, at(other, kNoHandle)));
        QStringList want{"verb ole 0"};
        if (c.message) want << "message DgUil_Prompt_DoVerbREGDB_E_CLASSNOTREG";
        EXPECT_EQ(want, host.log.take());
        EXPECT_EQ(QVector<int>{other}, host.model.selection);
        // The press is used up by the verb: the tool that waits for a body press is not entered.
        EXPECT_EQ(0u, tool->enteredCode);

        // The verb ran once: the next press on empty page is an ordinary one.
        send(mouse::kLButtonDown, kEmpty);
        // The failing rows are included, so a verb that went wrong is not tried again either.
        EXPECT_FALSE(host.log.take().contains("verb ole 0"));
        EXPECT_TRUE(host.model.selection.isEmpty());
    }
}

TEST_F(ShapeEditTest, TheRightButtonDropsAWaitingVerb) {
    // Press and release are tested apart, since either one alone has to drop the verb.
    constexpr VUX_MouseEvent kDroppers[] = {mouse::kRButtonDown, mouse::kRButtonUp};
    for (VUX_MouseEvent ev : kDroppers) {
        SCOPED_TRACE(ev);
        host.model = hostsim::Model();
        const int ole = add("ole", kBox);
        shape(ole).props.insert(QStringLiteral("kind"), QStringLiteral("ole"));
        ArmableEdit* e = installArmable();
        e->arm(shapeEx(ole));
        send(ev, kEmpty);
        // Drops what the right button caused, so the check below concerns the left press alone.
        host.log.take();
        send(mouse::kLButtonDown, kEmpty);
        EXPECT_FALSE(host.log.take().contains("verb ole 0"));
    }
}

// ---- the right button and security marking ----------------------------------------------

TEST_F(ShapeEditTest, ARightReleaseOnASecurityMarkedShapeOpensNoMenu) {
    const int plain = add("plain", kBox);
    const int marked = add("marked", QRectF(6000, 6000, 1500, 1500));
    shape(marked).props.insert(QStringLiteral("marked"), 1);
    // Marked: the hit test's own status ends the event here.
    EXPECT_EQ(0, send(mouse::kRButtonUp, at(marked, kNoHandle)));
    // The plain shape is hit but not selected, so there is nothing to build a menu for and the
    // event is passed on. The differing answer shows that the marked shape was stopped earlier.
    EXPECT_EQ(status::kNotHandled, send(mouse::kRButtonUp, at(plain, kNoHandle)));
}

TEST_F(ShapeEditTest, SecurityMarkingOfShapesAndOfTheDocument) {
    const int plain = add("plain", kBox);
    const int marked = add("marked", QRectF(6000, 6000, 1500, 1500));
    shape(marked).props.insert(QStringLiteral("marked"), 1);
    // adopt() takes over the reference that the new range starts with. The range lives to the end
    // of the full expression, long enough for the call it is passed to.
    auto range = [&](QVector<int> ids) { return zv_comptr<oldapi::VuxShapeRange>::adopt(new hostsim::ShapeRange(&host, ids)); };
    EXPECT_FALSE(edit()->hasSelectXQFlagShape(range({plain}).get()));
    // One marked shape among several is enough.
    EXPECT_TRUE(edit()->hasSelectXQFlagShape(range({plain, marked}).get()));
    EXPECT_FALSE(edit()->isSecurityXQDoc());
    host.securityInfo.xqMarked = true;
    EXPECT_TRUE(edit()->isSecurityXQDoc());
    // The document's mark is still set, so the answer must turn to false merely because there is
    // no document to ask.
    host.hasDocument = false;
    EXPECT_FALSE(edit()->isSecurityXQDoc());
}

// ---- state, painting, preview -------------------------------------------------------------

TEST_F(ShapeEditTest, TheNudgeClockStartsAtTheHostsMonotonicTime) {
    // Set before the handler is installed, because the handler takes its starting time then. The
    // value has an exact binary form, so the two doubles can be compared for equality.
    hostsim::Runtime::instance().clock = 4321.25;
    EXPECT_EQ(4321.25, installArmable()->nudgeTime());
}

TEST_F(ShapeEditTest, PaintingLetsTheControlPaintTheSelectionAndPassesOn) {
    tagVUX_PaintStruct ps;
    EXPECT_EQ(status::kNotHandled, edit()->OnPaint(nullptr, &ps));
    // Painting is left to the layer and happens once. The event is still passed on, so others can
    // paint as well.
    EXPECT_EQ(1, host.layer.selectionPaints);
}

TEST_F(ShapeEditTest, AnOpenPreviewIsClosedOnce) {
    host.previewOpen = true;
    EXPECT_TRUE(edit()->checkOpenPreview());
    EXPECT_FALSE(host.previewOpen);
    // The answer tells whether there was a preview to close, so the second call says no and adds
    // no line to the log.
    EXPECT_FALSE(edit()->checkOpenPreview());
    EXPECT_EQ(QStringList{"preview closed"}, host.log.take());
}

}  // namespace
