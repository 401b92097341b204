// Move records and the shape-change recorder over the stand-in's workspace,
// callouts and incremental-backup recorder.
#include <gtest/gtest.h>

#include <QtEndian>
#include <cstring>
#include <memory>
#include <optional>

#include "hostsim/hostsim.h"
#include "support/shape_host_test.h"
#include "tools/shape_change_recorder.h"
#include "tools/shape_move_records.h"

using namespace hostsim;

namespace {

// Each tool test adds a shape to the simulated host, builds a move tool for it and applies an
// offset in layer units. The result is read in two places: the shape's frame in the model, and the
// call records, seen both as log lines and as entries held by the incremental recorder. Recording
// happens on the way to the move, so several tests break or switch off the recorder and check that
// the frame still changes. The last tests call the flip, unit conversion and serialising helpers
// directly, without a tool.
constexpr int kCalloutType = 41;

class MoveRecords : public support::ShapeHostTest {
protected:
    // Recording is on from the start, so a test that expects no record has to switch it off or
    // make it fail itself.
    void SetUp() override { host.recorder = true; }
    using ShapeHostTest::add;
    // A shape turned by rot degrees.
    int add(int type, QRectF frame, QVariantMap props, double rot) {
        // This overload would hide the inherited ones of the same name, which is why the
        // using-declaration above brings them back into scope.
        Shape s = shapeOf(type, frame, props);
        s.rot = rot;
        return add(s);
    }
    // The factory returns a raw pointer that the caller owns; wrapping it here frees the tool at
    // the end of the statement or scope that uses it.
    std::unique_ptr<ShapeMoveTool> tool(int id, bool allowCallout = true) {
        return std::unique_ptr<ShapeMoveTool>(createShapeMoveTool(host.shapeRef(id), &host.layer, allowCallout, 0, 0));
    }
    // The id must belong to a shape in the model, because the result of find is dereferenced
    // unchecked.
    QRectF frame(int id) { return host.model.find(id)->frame; }
    // Taking the log also empties it, so in a loop each case sees just the lines written since the
    // previous call.
    QStringList records() { return host.log.take().filter(QStringLiteral("record ")); }
};

TEST_F(MoveRecords, ApplyMovesByTheOffsetAndRecordsEachNonZeroAxisInPoints) {
    struct Case { int dx, dy; QStringList expected; };
    // Twenty layer units make a point: 1440 / 20 = 72, -300 / 20 = -15 and 150 / 20 = 7.5. The
    // value 9999999 is recorded undivided, although the frame still moves by that many units.
    const Case cases[] = {
        {1440, 0, {"record VuxShape.IncrementLeft 72"}},
        {0, 1440, {"record VuxShape.IncrementTop 72"}},
        {-300, 150, {"record VuxShape.IncrementLeft -15", "record VuxShape.IncrementTop 7.5"}},
        {0, 0, {}},
        {9999999, 0, {"record VuxShape.IncrementLeft 9999999"}},
    };
    for (const Case& c : cases) {
        // A new shape for each case keeps the offsets from adding up, so the expected frame can be
        // worked out from 1000, 2000.
        const int id = add(shapetype::kRect, QRectF(1000, 2000, 600, 300));
        ASSERT_EQ(0, tool(id)->apply(&host.workspaceObject, c.dx, c.dy, 0));
        EXPECT_EQ(QRectF(1000 + c.dx, 2000 + c.dy, 600, 300), frame(id)) << c.dx << "," << c.dy;
        EXPECT_EQ(c.expected, records()) << c.dx << "," << c.dy;
    }
}

TEST_F(MoveRecords, ARecordCarriesTheShapeStateBeforeTheMoveAndOneFloat) {
    const int id = add(shapetype::kRect, QRectF(1000, 2000, 600, 300));
    ASSERT_EQ(0, tool(id)->apply(&host.workspaceObject, 1440, 0, 0));
    ASSERT_EQ(1, host.incRecorder.records.size());
    const IncRecorder::Record& r = host.incRecorder.records[0];
    EXPECT_EQ("VuxShape", r.className);
    EXPECT_EQ("lf", r.signature);
    // There is one kind entry for the one argument; the flip test below gets a 2 here for its
    // integer.
    EXPECT_EQ(QList<int32_t>{4}, r.kinds);
    EXPECT_EQ(id, r.shapeId);
    // The counted stream first: one interned string (the name) ...
    const QByteArray& b = r.bytes;
    // The reads below use fixed positions: a 2-byte count at the front and 40 bytes of main data
    // at the end. Stopping here on a shorter buffer keeps them in bounds.
    ASSERT_GE(b.size(), 2 + 40);
    EXPECT_EQ(1, qFromLittleEndian<quint16>(b.constData()));
    const QString name = host.model.find(id)->name;
    // The string's length follows the 2-byte count as 32 bits and counts UTF-16 units, as
    // QString::size does.
    EXPECT_EQ(uint32_t(name.size()), qFromLittleEndian<quint32>(b.constData() + 2));
    // ... then the main data: the frame as it was.
    EXPECT_EQ(1000.0, qFromLittleEndian<double>(b.constData() + b.size() - 40));
    // A record that was begun but not finished would still be pending after apply returns.
    EXPECT_EQ(0, host.incRecorder.pendingCount());
}

TEST_F(MoveRecords, WithoutATakingRecorderNothingIsSerialisedOrRecordedButTheShapeMoves) {
    struct Case { bool on, present; };
    // The recorder is first present but switched off, then switched on but absent; either one
    // alone must stop the recording.
    const Case cases[] = {{false, true}, {true, false}};
    for (const Case& c : cases) {
        host.recorder = c.on;
        host.incRecorder.present = c.present;
        const int id = add(shapetype::kRect, QRectF(0, 0, 100, 100));
        ASSERT_EQ(0, tool(id)->apply(&host.workspaceObject, 1440, 20, 0));
        EXPECT_EQ(QPointF(1440, 20), frame(id).topLeft());
        EXPECT_TRUE(records().isEmpty());
        // The counters run on over both cases, so zero here also shows that no shape was
        // serialised merely to have its bytes thrown away.
        EXPECT_EQ(0, host.incRecorder.serializations);
        EXPECT_EQ(0, host.incRecorder.begins);
    }
}

TEST_F(MoveRecords, TheRecordersCurrentObjectIsNotSerialisedAgain) {
    const int id = add(shapetype::kRect, QRectF(0, 0, 100, 100));
    // The recorder already holds bytes for this very shape. They must go into the record as they
    // are, which the recognisable text and the zero serialisation count show together.
    host.incRecorder.currentObjectId = id;
    host.incRecorder.currentObjectBytes = QByteArrayLiteral("held bytes");
    ASSERT_EQ(0, tool(id)->apply(&host.workspaceObject, 20, 0, 0));
    ASSERT_EQ(1, host.incRecorder.records.size());
    EXPECT_EQ(QByteArrayLiteral("held bytes"), host.incRecorder.records[0].bytes);
    EXPECT_EQ(0, host.incRecorder.serializations);
}

TEST_F(MoveRecords, ADeclinedOrUnserialisableRecordIsDroppedAndTheShapeStillMoves) {
    for (int declined = 0; declined < 2; ++declined) {
        // The first pass makes Serialize fail with a willing recorder. The second lets Serialize
        // pass again and has the recorder decline, so each pass tests one cause by itself.
        host.incRecorder.declineRecords = declined;
        if (declined)
            host.faults.pass("Serialize");
        else
            host.faults.fail("Serialize");
        const int id = add(shapetype::kRect, QRectF(0, 0, 100, 100));
        ASSERT_EQ(0, tool(id)->apply(&host.workspaceObject, 20, 40, 0));
        EXPECT_EQ(QPointF(20, 40), frame(id).topLeft());
        EXPECT_TRUE(records().isEmpty());
        EXPECT_EQ(0, host.incRecorder.pendingCount());
    }
}

TEST_F(MoveRecords, AFailingWorkspaceMoveIsReturnedAndMovesNothing) {
    const int id = add(shapetype::kRect, QRectF(0, 0, 100, 100));
    host.faults.fail("MoveShapeTo");
    EXPECT_EQ(status::kFail, tool(id)->apply(&host.workspaceObject, 20, 40, 0));
    EXPECT_EQ(QPointF(0, 0), frame(id).topLeft());
    // A missing workspace object is reported with the same status as a failed move.
    EXPECT_EQ(status::kFail, tool(id)->apply(nullptr, 20, 40, 0));
}

// The stand-in's control keeps a moved frame inside the workspace (0..15000 wide).
TEST_F(MoveRecords, OnlyAnUnrotatedRubberGoesThroughTheFrameAdjustmentTheAppliedFrameAlways) {
    host.layer.keepInWorkspace = true;
    struct Case { double rot; int rubberX; };
    // Moving 14000 by 1000 gives 15000, and a 600 wide frame has to start at 15000 - 600 = 14400
    // to stay inside. The turned shape's rubber shows the raw 15000, yet its applied frame is
    // still 14400.
    const Case cases[] = {{0, 14400}, {30, 15000}};
    for (const Case& c : cases) {
        const int id = add(shapetype::kRect, QRectF(14000, 100, 600, 300), {}, c.rot);
        auto record = tool(id);
        const VuxRubberStruct* rubber = record->rubberFor(1000, 50, 0);
        EXPECT_EQ(rubberflag::kFrame, rubber->flags);
        EXPECT_EQ(QRect(c.rubberX, 150, 600, 300), rubber->frame) << c.rot;
        ASSERT_EQ(0, record->apply(&host.workspaceObject, 1000, 50, 0));
        EXPECT_EQ(QRectF(14400, 150, 600, 300), frame(id)) << c.rot;
    }
}

TEST_F(MoveRecords, AZeroOffsetRecordsNothingAndStillPlacesTheShapeAtItsAdjustedFrame) {
    host.layer.keepInWorkspace = true;
    // The right edge starts at 14800 + 600 = 15400, so placing the frame pulls it left by 400 even
    // though the requested offset is zero.
    const int id = add(shapetype::kRect, QRectF(14800, 100, 600, 300));
    ASSERT_EQ(0, tool(id)->apply(&host.workspaceObject, 0, 0, 0));
    EXPECT_EQ(QRectF(14400, 100, 600, 300), frame(id));
    // Records follow the requested offset, not the distance the shape really travelled.
    EXPECT_TRUE(records().isEmpty());
}

TEST_F(MoveRecords, TheFactoryMakesCalloutRecordsOnlyForCalloutsWhenAllowed) {
    struct Case { int type; bool allow, callout; };
    const Case cases[] = {
        {kCalloutType, true, true}, {kCalloutType, false, false}, {shapetype::kRect, true, false}};
    for (const Case& c : cases) {
        // The rectangle gets callout points as well, so the last case shows that the shape's type
        // decides and not the property.
        const int id = add(c.type, QRectF(0, 0, 100, 100), {{"callout", "0,0 50,150"}});
        auto record = tool(id, c.allow);
        EXPECT_EQ(c.callout, dynamic_cast<CalloutMoveTool*>(record.get()) != nullptr) << c.type << c.allow;
        EXPECT_TRUE(record->moves());
        EXPECT_FALSE(record->redrawAll());
    }
    // Without a shape there is no tool, so callers have to check the result for null.
    EXPECT_EQ(nullptr, createShapeMoveTool(nullptr, &host.layer, true, 0, 0));
}

TEST_F(MoveRecords, ACalloutPlacesItsLastPointInLayerUnits) {
    const int id = add(kCalloutType, QRectF(1000, 1000, 400, 200), {{"callout", "0,0 100,50 -200,300"}});
    auto record = tool(id);
    auto* callout = dynamic_cast<CalloutMoveTool*>(record.get());
    ASSERT_NE(nullptr, callout);
    ASSERT_NE(nullptr, callout->callout());
    // The index counts from 0, so the last of three points is 2. Its position is relative to the
    // frame's top-left corner: 1000 - 200 = 800 and 1000 + 300 = 1300.
    EXPECT_EQ(2u, callout->pointerIndex());
    EXPECT_EQ(QPoint(800, 1300), callout->pointer());
}

TEST_F(MoveRecords, SmallCalloutsMoveThemselvesUnrecordedLargeOnesAndCtrlMovesAsShapes) {
    struct Case { const char* points; VUX_ShiftState shift; bool ownPath; };
    // Up to four points take the callout's own path and five do not. Ctrl sends even a small
    // callout along the ordinary shape path.
    const Case cases[] = {
        {"0,0 -200,300", 0, true},
        {"0,0 1,1 2,2 -200,300", 0, true},
        {"0,0 1,1 2,2 3,3 -200,300", 0, false},  // five points
        {"0,0 -200,300", shift::kCtrl, false},
        {"", 0, false},                          // no point to place
    };
    for (const Case& c : cases) {
        const int id = add(kCalloutType, QRectF(1000, 1000, 400, 200), {{"callout", c.points}});
        auto record = tool(id);
        const VuxRubberStruct* rubber = record->rubberFor(300, -100, c.shift);
        EXPECT_EQ(QRect(1300, 900, 400, 200), rubber->frame) << c.points;
        // Both paths give the same frame, so this flag is what tells them apart before apply.
        EXPECT_EQ(c.ownPath, bool(rubber->flags & rubberflag::kAdjust)) << c.points;
        ASSERT_EQ(0, record->apply(&host.workspaceObject, 300, -100, c.shift));
        EXPECT_EQ(QRectF(1300, 900, 400, 200), frame(id)) << c.points;
        // The points are stored relative to the frame, so moving the frame must leave them alone.
        EXPECT_EQ(QString(c.points), host.model.find(id)->props.value("callout").toString());
        // Both axes are non-zero, so the ordinary path writes two records, one per axis, and the
        // callout path writes none.
        EXPECT_EQ(c.ownPath ? 0 : 2, records().size()) << c.points;
    }
}

TEST_F(MoveRecords, AFlipIsRecordedWithItsIntegerArgument) {
    const int id = add(shapetype::kRect, QRectF(0, 0, 100, 100));
    {
        // The helper fills this optional, and its destruction at the closing brace finishes the
        // record. A caller therefore keeps it alive across the change being recorded.
        std::optional<ApiCallRecordScope> scope;
        recordFlipForIncBackup(scope, host.shapeRef(id), &host.document, "VuxShape", "Flip", 1);
        EXPECT_TRUE(records().isEmpty());  // finished when the scope ends
    }
    EXPECT_EQ(QStringList{"record VuxShape.Flip 1"}, records());
    ASSERT_EQ(1, host.incRecorder.records.size());
    EXPECT_EQ("lTTE_VuxFlipCmd", host.incRecorder.records[0].signature);
    EXPECT_EQ(QList<int32_t>{2}, host.incRecorder.records[0].kinds);
}

TEST(OffsetToPoints, TwipsAreTwentiethsOfAPointExceptTheUnscaledValue) {
    struct Case { double twips; float points; };
    // The last row drops its fraction before the comparison with 9999999; converted straight to
    // float, 9999999.6 would round to 10000000.
    const Case cases[] = {{1440, 72.0f}, {15, 0.75f}, {-20, -1.0f}, {9999999, 9999999.0f}, {9999999.6, 9999999.0f}};
    for (const Case& c : cases) EXPECT_EQ(c.points, offsetToPoints(c.twips)) << c.twips;
}

TEST_F(MoveRecords, SerialisingLeavesTheWriterEmptyAndReturnsTheShapesFailure) {
    const int id = add(shapetype::kRect, QRectF(0, 0, 100, 100));
    // The success pass comes first because the fault, once set, stays in force.
    for (const bool fail : {false, true}) {
        if (fail) host.faults.fail("Serialize");
        binary_rw::StreamHolder out;
        const HRESULT hr = serializeShapeForIncBackup(host.shapeRef(id), out);
        EXPECT_EQ(fail ? status::kFail : 0, hr);
        EXPECT_EQ(fail ? 0u : 1u, uint32_t(out.owns));
        // The writer is shared between calls, so anything left in it, even after a failure, would
        // end up in the next shape's bytes. Empty means the position is back just behind the space
        // kept for the count.
        const binary_rw::BinWriter& w = shapeSerializeWriter();
        EXPECT_EQ(binary_rw::BinWriter::kCountBytes, w.position());
        EXPECT_EQ(0u, w.mainDataLength());
        EXPECT_EQ(0, w.internedCount());
        // On success the buffer passes to the caller, who releases it with free.
        if (out.owns) std::free(out.data);
    }
}

}  // namespace
