// Every main gesture against every host call it makes that can fail: each call
// of the clean gesture is failed in turn, and the gesture must end in no
// change at all or in one undo step that undoes exactly, with nothing left
// open: no transaction, capture, tool, painter or rubber drawer.
#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <memory>

#include "commands/cmd_create_shape.h"
#include "hostsim/hostsim.h"
#include "support/bring_up.h"
#include "support/gesture.h"

namespace {

constexpr uint32_t kRectangleButton = cmdid::kInsertRectangle;
constexpr uint32_t kGalleryCommand = cmdid::kDynamicShape;

// The host operations a gesture may meet, as the stand-in names its failure points.
const char* const kOperations[] = {
    "CommitTrans", "ConvertToShape", "CreateDummyShape", "CreateGalleryDummyShape", "CreateShapeFromDummy",
    "EnterCaptureState", "EnterLocalUil", "FinishDummyShape", "Flip", "GetSelectedShapeRange", "GetSelection",
    "GetShapeRange", "MoveShapeTo", "RenameTrans", "Select", "SelectShape", "SetAdjustValues", "SetRect",
    "StartTrans", "TranslateHitTest", "addRubberDrawer", "clearSelection", "createShapeList", "flipTraceVec",
    "getOpWorkSpace", "getPainterSource", "getSelection", "getShareInfo", "getTransferData", "hitTest",
    "hitTestHandle", "insertData", "invalidateRect", "releasePainter", "releaseAltPainter", "setCapture",
    "setCursor", "setLayerFrame", "setShapeRect", "translateCursor", "unselectShape",
};

const QRectF kFirst(1500, 1500, 3000, 1500);
const QRectF kSecond(7500, 4500, 1500, 1500);

struct Walk {
    const char* name;
    // Readies the page; the shapes it adds are selected unless the walk says otherwise.
    bool selectBoth;
    std::function<void(hostsim::Host&, support::Gesture&)> gesture;
};

QPointF handlePoint(const hostsim::Host& host, int handle) {
    const hostsim::Shape& s = host.model.shapes.first();
    return hostsim::shapeToLayer(s).map(hostsim::shapeHandlePoints(s, host.view.unitsPerPixel())[handle - 10]);
}

std::vector<Walk> walks() {
    std::vector<Walk> out = {
        {"move", true, [](hostsim::Host&, support::Gesture& g) { g.drag(kFirst.center(), kFirst.center() + QPointF(900, 600)); }},
        {"shift move", true,
         [](hostsim::Host&, support::Gesture& g) {
             g.drag(kFirst.center(), kFirst.center() + QPointF(900, 300), shift::kShift);
         }},
        {"duplicate", true,
         [](hostsim::Host&, support::Gesture& g) {
             g.drag(kFirst.center(), kFirst.center() + QPointF(900, 600), shift::kCtrl);
         }},
        {"create drag", false,
         [](hostsim::Host& host, support::Gesture& g) {
             host.exec(kRectangleButton);
             g.drag({10000, 1000}, {12000, 2500});
         }},
        {"create click", false,
         [](hostsim::Host& host, support::Gesture& g) {
             host.exec(kRectangleButton);
             g.click({10000, 1000});
         }},
        {"gallery click", false,
         [](hostsim::Host& host, support::Gesture& g) {
             host.exec(kGalleryCommand, int((2u << 16) | 2u));
             g.click({10000, 1000});
         }},
    };
    static const char* const kHandles[] = {"resize 10", "resize 11", "resize 12", "resize 13",
                                           "resize 14", "resize 15", "resize 16", "resize 17"};
    for (int handle = 10; handle <= 17; ++handle)
        out.push_back({kHandles[handle - 10], true, [handle](hostsim::Host& host, support::Gesture& g) {
                           const QPointF from = handlePoint(host, handle);
                           g.drag(from, from + QPointF(600, 450));
                       }});
    return out;
}

// One run of a walk on a fresh host; the operation fails on its nth call (none for 0).
struct GestureRun {
    explicit GestureRun(const Walk& walk, const char* op = nullptr, int nth = 0) : gesture(host) {
        EXPECT_EQ(0, support::bringUpLayer(host));
        host.view.zoomPercent = 200;  // clear of the edge handles on the corners
        hostsim::Shape a, b;
        a.type = b.type = hostsim::shapetype::kRect;
        a.frame = kFirst;
        b.frame = kSecond;
        const int ia = host.model.add(a).id, ib = host.model.add(b).id;
        if (walk.selectBoth) host.model.selection = {ia, ib};
        before = host.model;
        host.faults.clear();
        if (op) host.faults.fail(QString::fromLatin1(op), nth);
        walk.gesture(host, gesture);
    }
    ~GestureRun() {
        getCmdCreateShape().SetContext(nullptr);
        host.faults.clear();
    }

    hostsim::Host host;
    support::Gesture gesture;
    hostsim::Model before;
};

void expectSound(GestureRun& run, const QString& what) {
    SCOPED_TRACE(what.toStdString());
    hostsim::Host& host = run.host;
    host.faults.clear();
    EXPECT_EQ(0, host.transactions.depth());
    EXPECT_EQ(nullptr, host.uil.localTool());
    EXPECT_FALSE(host.view.viewportCaptured);
    EXPECT_FALSE(host.uil.IsInCaptureState());
    EXPECT_EQ(nullptr, host.painterSource.painterOut());
    EXPECT_EQ(nullptr, host.painterSource.altPainterOut());
    EXPECT_TRUE(host.rubber.drawers().empty());
    const auto& undo = host.transactions.undoStack();
    if (host.model.shapes == run.before.shapes) {
        EXPECT_TRUE(undo.isEmpty());
        return;
    }
    // A change is one step, and undoing it gives the page back exactly.
    ASSERT_EQ(1, undo.size());
    const QVector<hostsim::Shape> after = host.model.shapes;
    ASSERT_TRUE(host.transactions.undo());
    EXPECT_TRUE(host.model.shapes == run.before.shapes);
    ASSERT_TRUE(host.transactions.redo());
    EXPECT_TRUE(host.model.shapes == after);
}

class FaultWalk : public ::testing::TestWithParam<Walk> {};

TEST_P(FaultWalk, EachFailingHostCallEndsInOneStepOrNone) {
    const Walk& walk = GetParam();
    std::vector<std::pair<const char*, int>> calls;
    {
        GestureRun clean(walk);
        for (const char* op : kOperations) calls.push_back({op, clean.host.faults.calls(QString::fromLatin1(op))});
        EXPECT_EQ(1, clean.host.transactions.undoStack().size()) << "the clean gesture makes one step";
        expectSound(clean, QStringLiteral("clean"));
    }
    for (const auto& [op, n] : calls) {
        for (int nth = 1; nth <= n; ++nth) {
            GestureRun faulted(walk, op, nth);
            expectSound(faulted, QStringLiteral("%1 call %2").arg(QLatin1String(op)).arg(nth));
        }
    }
}

void PrintTo(const Walk& walk, std::ostream* os) { *os << walk.name; }

std::string walkName(const ::testing::TestParamInfo<Walk>& info) {
    std::string name;
    for (const char* p = info.param.name; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Gestures, FaultWalk, ::testing::ValuesIn(walks()), walkName);

}  // namespace
