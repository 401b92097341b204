// The base that every drag tool of the drawing layer enters and leaves through.
#include <gtest/gtest.h>

#include <vector>

#include "frame/dg_local_uil_base.h"
#include "hostsim/hostsim.h"
#include "support/bring_up.h"
#include "module/exports.h"

namespace {

// A drag tool on the common base that enters the way every such tool does and
// keeps what it was given.
class ZProbeTool : public ZDgLocalUilBase {
public:
    // Passes the entry on untouched, so what the tests see after entering is the work of the
    // base's shared entry step and not of the probe.
    HRESULT OnEnterUil(const VUX_HitTest& hit, VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) override {
        return enterUilCommon(hit, ev, ss, x, y);
    }
    // Counts every call, so a test can tell a shape that was never handed over (0 calls) from one
    // handed over twice. Only the shape's id is kept, so the probe holds no pointer to the shape
    // after the call.
    void addHitShape(oldapi::VuxShape* shape) override {
        ++hitShapeCalls;
        hitShapeId = hostsim::Host::shapeIdOf(shape);
    }
    // Records the event before choosing an answer, so refused drag queries and unhandled presses
    // still show up in `events`. It does not call the base's OnMouse; a test that wants the base's
    // point tracking has to call that one by its qualified name.
    HRESULT OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) override {
        events.push_back({ev, ss, QPoint(x, y)});
        if (ev == mouse::kDragQuery) return dragQueryAnswer;
        return ev == mouse::kLButtonDown ? pressAnswer : status::S_OK_;
    }
    using ZDgLocalUilBase::setDragging;

    struct Event {
        VUX_MouseEvent ev;
        VUX_ShiftState ss;
        QPoint pt;
    };
    std::vector<Event> events;
    int hitShapeCalls = 0;
    int hitShapeId = 0;
    // By default the probe accepts the drag and takes the press; a test sets these two before
    // sending events to try the other paths.
    HRESULT dragQueryAnswer = status::kAcceptDrag;
    HRESULT pressAnswer = status::S_OK_;
};
using Probe = zbase::ZComObject<ZProbeTool>;

// With a null host the probe stays unbound, which is enough for tests that touch no layer. With a
// host, the one layer object fills both roles, so the two Init calls get the same pointer.
zv_comptr<Probe> makeProbe(hostsim::Host* host) {
    Probe* raw = nullptr;
    EXPECT_EQ(0, Probe::CreateInstance(&raw));
    if (host) {
        raw->Init(&host->layer);
        raw->InitShapeTreeCtrl(&host->layer);
    }
    // Takes over the reference that came with the new object without adding another, so a fresh
    // probe has a count of 1.
    return zv_comptr<Probe>::adopt(raw);
}

struct LocalTools : ::testing::Test {
    hostsim::Host host;
    int shapeId = 0;
    // Has to stay equal to the corner of the frame set in SetUp, or the probe's entry point no
    // longer falls on the handle.
    const QPoint topLeft{1500, 1500};  // the shape's top-left resize handle

    void SetUp() override {
        hostsim::Shape s;
        s.frame = QRectF(1500, 1500, 3000, 3000);
        shapeId = host.model.add(s).id;
        // The shape must be selected: the hit hook below looks for handles only on the shapes in
        // the selection.
        host.model.selection = {shapeId};
        // The layer's raw hit sees the selection's handles, as a host's does.
        host.handleHitTest = [this](double x, double y, VuxHitTest* out) {
            *out = host.handleHitAt(QPointF(x, y), host.model.selection, host.view.zoom());
            // Family 0 means that no handle lies under the point, and it is reported as a miss.
            return out->family != 0;
        };
    }
    void bringUp() { ASSERT_EQ(0, support::bringUpLayer(host, support::BringUp::kHandlers)); }
    hostsim::LocalUils* registry() { return host.uil.localUils(); }
    IZMouseLocalUil* toolAt(uint32_t code) { return registry()->toolFor(code); }

    // A probe that owns the resize handles' first code.
    zv_comptr<Probe> probeAtResizeHandle() {
        auto probe = makeProbe(&host);
        // The last hex digit of the code is the handle: a tool entered through 0x5000A later
        // reports hitHandle() as 0xA. Registering must also succeed when the code is already
        // taken, since the button-family test comes here once per row.
        EXPECT_EQ(0, registry()->RegisterLocalUil(0x5000A, probe.get()));
        return probe;
    }
    // Enters at the selected shape's corner, so the hit test leads to the code the probe is
    // registered under.
    HRESULT enterProbe(Probe* probe, VUX_MouseEvent ev, VUX_ShiftState ss = 0) {
        return probe->_vux_EnterLocalUil(ev, ss, topLeft.x(), topLeft.y());
    }
};

}  // namespace

TEST_F(LocalTools, ATestToolEnteredAtAResizeHandleGetsTheHitShapeAndTheViewport) {
    bringUp();
    auto probe = probeAtResizeHandle();
    // Taken after the probe is registered, so the later difference of one counts only the
    // reference gained by entering.
    const int32_t workspaceRefs = host.workspaceObject.refCount();

    ASSERT_EQ(0, enterProbe(probe.get(), mouse::kLButtonDown, shift::kShift));
    EXPECT_EQ(probe.get(), host.uil.localTool());
    EXPECT_EQ(1, probe->hitShapeCalls);
    EXPECT_EQ(shapeId, probe->hitShapeId);
    EXPECT_EQ(0xA, probe->hitHandle());
    EXPECT_TRUE(host.view.viewportCaptured);
    EXPECT_EQ(topLeft, host.view.capturePoint);
    EXPECT_EQ(workspaceRefs + 1, host.workspaceObject.refCount());
    // On entry the start and current points are both the press point, and the previous and current
    // shift states are both the press's.
    EXPECT_EQ(topLeft, probe->startPoint());
    EXPECT_EQ(topLeft, probe->curPoint());
    EXPECT_EQ(mouse::kLButtonDown, probe->enteringEvent());
    EXPECT_EQ(shift::kShift, probe->prevShiftState());
    EXPECT_EQ(shift::kShift, probe->curShiftState());

    // The driver tracks a move of the gesture.
    EXPECT_EQ(0, probe->ZDgLocalUilBase::OnMouse(mouse::kMove, shift::kCtrl, 1800, 1900));
    // Each move shifts the current values into the previous ones first: (1500, 1500) becomes the
    // previous point and (1800, 1900) the current one, while the shift state goes from kShift to
    // kCtrl.
    EXPECT_EQ(topLeft, probe->prevPoint());
    EXPECT_EQ(QPoint(1800, 1900), probe->curPoint());
    EXPECT_EQ(shift::kShift, probe->prevShiftState());
    EXPECT_EQ(shift::kCtrl, probe->curShiftState());

    // Both are switched on by hand so that the checks after EndDrag prove a reset and do not pass
    // on values that were off all along.
    probe->setDragging(true);
    host.layer.setAutoScrollRepeat(true);
    EXPECT_EQ(0, probe->EndDrag());
    EXPECT_FALSE(probe->isDragging());
    // Handle -1 stands for no handle, as 0 would not be distinct from a handle code's low digit.
    EXPECT_EQ(-1, probe->hitHandle());
    EXPECT_EQ(QPoint(0, 0), probe->curPoint());
    EXPECT_EQ(nullptr, probe->workspace());
    // The reference taken at entry is given back here; a tool that kept it would leave the count
    // one too high.
    EXPECT_EQ(workspaceRefs, host.workspaceObject.refCount());
    EXPECT_FALSE(host.view.viewportCaptured);
    EXPECT_FALSE(host.layer.autoScrollRepeat);
}

TEST_F(LocalTools, WithoutAWorkspaceTheToolDoesNotEnter) {
    bringUp();
    auto probe = probeAtResizeHandle();
    // The workspace is obtained before anything else becomes visible: when that fails, no tool is
    // current, no shape is handed over and the viewport is not captured.
    host.faults.fail("getOpWorkSpace");
    EXPECT_EQ(status::kFail, enterProbe(probe.get(), mouse::kLButtonDown));
    EXPECT_EQ(nullptr, host.uil.localTool());
    EXPECT_EQ(0, probe->hitShapeCalls);
    EXPECT_FALSE(host.view.viewportCaptured);
    // kMove is the entering event of a tool that has not entered, so the failed press left no
    // trace in the session.
    EXPECT_EQ(mouse::kMove, probe->enteringEvent());
}

TEST_F(LocalTools, EventsOfTheEnteringButtonFamilyAreTheSameFamily) {
    bringUp();
    struct Case {
        VUX_MouseEvent entering;  // 0: never entered
        VUX_MouseEvent event;
        bool same;
    };
    // A tool that never entered has kMove as its entering event, which is why kMove matches in the
    // first row. Once a button has entered, a plain move belongs to neither family, while kDragEnd
    // counts with the left button.
    constexpr Case cases[] = {
        {0, mouse::kMove, true},
        {0, mouse::kLButtonDown, false},
        {mouse::kLButtonDown, mouse::kLButtonUp, true},
        {mouse::kLButtonDown, mouse::kDragEnd, true},
        {mouse::kLButtonDown, mouse::kRButtonDown, false},
        {mouse::kLButtonDown, mouse::kRButtonUp, false},
        {mouse::kLButtonDown, mouse::kMove, false},
        {mouse::kRButtonDown, mouse::kRButtonUp, true},
        {mouse::kRButtonDown, mouse::kLButtonUp, false},
    };
    for (const Case& c : cases) {
        auto probe = probeAtResizeHandle();
        if (c.entering) {
            ASSERT_EQ(0, enterProbe(probe.get(), c.entering));
        }
        EXPECT_EQ(c.same, probe->session().isSameFamily(c.event)) << std::hex << c.entering << " " << c.event;
        // EndDrag resets the tool and LeaveLocalUil frees the control's slot for the next row's
        // probe. Both also run for the rows that never entered.
        probe->EndDrag();
        host.uil.LeaveLocalUil(0);
    }
}

TEST(LocalToolBase, TouchGesturesReplayAsMouseEvents) {
    using V = std::vector<VUX_MouseEvent>;
    struct Case {
        const char* name;
        uint32_t kind, phase;
        bool dragging;
        // In these rows 2 lets the drag start and 1 refuses it. A refusal drops only kDragStart;
        // the move itself is still sent.
        HRESULT dragQueryAnswer;
        V events;
        HRESULT result;
    };
    // Differs from 0, so the press row shows that the tool's answer is passed back, whereas the
    // move and release rows of kind 0 answer 0.
    constexpr HRESULT kPress = status::kNotHandled;  // what the probe answers to the press
    // Whether a move is the first depends on `dragging` alone: false gives query, start and move,
    // true gives just the move. Kind 1 sends no event for a move and reports it unhandled, yet
    // both its end and its cancel release the button.
    const Case cases[] = {
        {"press", 0, 1, false, 2, {mouse::kLButtonDown}, kPress},
        {"first move", 0, 2, false, 2, {mouse::kDragQuery, mouse::kDragStart, mouse::kMove}, 0},
        {"first move, drag refused", 0, 2, false, 1, {mouse::kDragQuery, mouse::kMove}, 0},
        {"later move", 0, 2, true, 2, {mouse::kMove}, 0},
        {"kind 3 move", 3, 2, false, 2, {mouse::kDragQuery, mouse::kDragStart, mouse::kMove}, 0},
        {"release", 0, 3, true, 2, {mouse::kDragEnd, mouse::kLButtonUp}, 0},
        {"other phase", 0, 4, true, 2, {}, 0},
        {"kind 1 move", 1, 2, false, 2, {}, status::kNotHandled},
        {"kind 1 end", 1, 3, false, 2, {mouse::kLButtonUp}, 0},
        {"kind 1 cancel", 1, 4, false, 2, {mouse::kLButtonUp}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto probe = makeProbe(nullptr);
        probe->setDragging(c.dragging);
        probe->dragQueryAnswer = c.dragQueryAnswer;
        probe->pressAnswer = kPress;
        tagVUX_TouchGesture g;
        g.kind = c.kind;
        g.phase = c.phase;
        g.x = 300;
        g.y = 450;
        EXPECT_EQ(c.result, probe->OnTouchGesture(g));
        V got;
        for (const auto& e : probe->events) {
            got.push_back(e.ev);
            // The replayed events share one fixed shift state and the gesture's own point,
            // including the query and start that are inserted before a first move.
            EXPECT_EQ(0x208u, e.ss);
            EXPECT_EQ(QPoint(300, 450), e.pt);
        }
        EXPECT_EQ(c.events, got);
    }
}

TEST(LocalToolBase, AnswersAsALocalToolThatTakesTheDrag) {
    auto probe = makeProbe(nullptr);
    EXPECT_TRUE(probe->HitControlHandleTypeUil(mouse::kLButtonDown, 0, QPointF()));
    EXPECT_EQ(status::kAcceptDrag, probe->OnDragQueryHook());
    for (const GUID& iid : {iids::IUnknown, iids::IZMsgHandler, iids::IZMouseLocalUil}) {
        void* out = nullptr;
        EXPECT_EQ(0, probe->QueryInterface(iid, &out));
        ASSERT_NE(nullptr, out);
        // Balances the reference added by QueryInterface; the final count of 1 depends on it.
        static_cast<IUnknown*>(out)->Release();
    }
    // Starts out non-null, so the null check below proves that a refused query clears the pointer.
    void* out = &out;
    EXPECT_EQ(status::kNoInterface, probe->QueryInterface(iids::IZSharedMsgHandler, &out));
    EXPECT_EQ(nullptr, out);
    EXPECT_EQ(1, probe->refCount());
}

TEST_F(LocalTools, ThePressedShapeIsHandedToTheWorkspaceOnlyWhenAloneOrAHandedOverGroup) {
    bringUp();
    auto probe = makeProbe(&host);
    ASSERT_EQ(0, registry()->RegisterLocalUil(0x50000, probe.get()));
    // Without the hook no resize handle is found, so the press resolves to the body code 0x50000
    // even when the shape is selected.
    host.handleHitTest = nullptr;  // bodies only
    // The middle of the shape, whose frame runs from 1500 to 4500 both ways.
    const QPoint body(3000, 3000);

    // The only shape of the workspace joins the selection.
    host.model.selection.clear();
    ASSERT_EQ(0, probe->_vux_EnterLocalUil(mouse::kLButtonDown, 0, body.x(), body.y()));
    EXPECT_EQ(QVector<int>{shapeId}, host.model.selection);
    probe->EndDrag();
    host.uil.LeaveLocalUil(0);

    // With a second shape on the page a pressed shape is left to the tool.
    hostsim::Shape other;
    // Lies well away from the press point: its mere presence on the page changes the outcome, not
    // its position.
    other.frame = QRectF(9000, 9000, 1000, 1000);
    host.model.add(other);
    host.model.selection.clear();
    ASSERT_EQ(0, probe->_vux_EnterLocalUil(mouse::kLButtonDown, 0, body.x(), body.y()));
    EXPECT_TRUE(host.model.selection.isEmpty());
    probe->EndDrag();
    host.uil.LeaveLocalUil(0);

    // A pressed group goes to the workspace when the control asks for it.
    hostsim::Shape group;
    group.type = hostsim::shapetype::kGroup;
    // Spans 12000 to 14000 by 1000 to 3000, so the press at (13000, 2000) lands in its middle.
    group.frame = QRectF(12000, 1000, 2000, 2000);
    host.model.add(group);
    // Three shapes are on the page by now, so only this setting can explain the group joining the
    // empty selection.
    host.layer.groupHandOver = 1;
    ASSERT_EQ(0, probe->_vux_EnterLocalUil(mouse::kLButtonDown, 0, 13000, 2000));
    EXPECT_EQ(1, host.model.selection.size());
    probe->EndDrag();
}
