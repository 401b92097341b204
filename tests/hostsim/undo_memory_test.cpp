// What the stand-in holds after a gesture is proportional to what the
// gesture changed, not to the page or to the number of steps: on a page of
// 50,000 shapes a long drag holds no more than a short one, and a move of one
// shape keeps copies of that shape only.
#include <gtest/gtest.h>

#include <memory>

#include "hostsim/hostsim.h"
#include "support/bring_up.h"
#include "support/gesture.h"

namespace {

using hostsim::Host;
using hostsim::ModelDelta;
using hostsim::Shape;

// The page: rows of 250 shapes, the first 37 columns inside the view.
constexpr int kPageShapes = 50000;
constexpr int kColumns = 250;
constexpr double kPitch = 400.0;  // layer units from one shape to the next
constexpr double kSide = 300.0;   // 20 device pixels: a press at the centre hits the body
// The first row's: no selected shape's handle reaches the press from above.
constexpr int kSelected = 101;

QRectF cell(int i) { return QRectF(100 + (i % kColumns) * kPitch, 100 + (i / kColumns) * kPitch, kSide, kSide); }

class UndoMemory : public ::testing::Test {
protected:
    // A fresh host with the drawing layer brought up on a full page.
    static std::unique_ptr<Host> pageHost() {
        auto host = std::make_unique<Host>();
        EXPECT_EQ(0, support::bringUpLayer(*host));
        // The page, the workspace and the grid area hold every shape (the view
        // shows a corner).
        const QRectF page(0, 0, kColumns * kPitch, (kPageShapes / kColumns) * kPitch);
        host->pageRect = host->workspaceRect = host->gridAreaRect = page;
        host->model.shapes.reserve(kPageShapes);
        for (int i = 0; i < kPageShapes; ++i) {
            Shape s;
            s.frame = cell(i);
            host->model.add(s);
        }
        return host;
    }
    static int64_t pageBytes(const Host& host) {
        int64_t n = 0;
        for (const Shape& s : host.model.shapes) n += ModelDelta::heldBytes(s);
        return n;
    }
    static int64_t held(const Host& host) { return host.transactions.bytes() + host.recordBytes(); }

    // What the host holds after a drag of the selected shapes in the steps.
    static int64_t afterDrag(int steps) {
        std::unique_ptr<Host> host = pageHost();
        for (int i = 0; i < kSelected; ++i)
            host->model.selection.append(host->model.shapes[i].id);
        const hostsim::Model before = host->model;
        const QPointF from = cell(5).center();
        const QPointF by(900, 600);
        support::Gesture(*host).drag(from, from + by, 0, steps);

        EXPECT_EQ(1, host->transactions.undoStack().size());
        for (int id : before.selection)
            EXPECT_EQ(before.find(id)->frame.translated(by), host->model.find(id)->frame) << "shape " << id;
        EXPECT_TRUE(before.shapes.last() == host->model.shapes.last());
        const int64_t bytes = held(*host);
        EXPECT_LT(bytes * 100, pageBytes(*host));
        host->transactions.undo();
        EXPECT_TRUE(host->model == before);
        return bytes;
    }
};

TEST_F(UndoMemory, ALongDragHoldsNoMoreThanAShortOne) {
    const int64_t shortDrag = afterDrag(100);
    const int64_t longDrag = afterDrag(10000);
    EXPECT_LE(longDrag, shortDrag);
}

TEST_F(UndoMemory, OneShapeMoveStepsKeepCopiesOfThatShapeOnly) {
    std::unique_ptr<Host> host = pageHost();
    const int id = host->model.shapes[kColumns + 5].id;
    host->model.selection = {id};
    QVector<hostsim::Model> states{host->model};
    support::Gesture gesture(*host);
    for (int i = 0; i < 10; ++i) {
        const QPointF at = host->model.find(id)->frame.center();
        // Back and forth, clear of the neighbours: each press hits the shape.
        gesture.drag(at, at + QPointF(i % 2 ? -150 : 150, 0), 0, 3);
        states.append(host->model);
    }
    ASSERT_EQ(10, host->transactions.undoStack().size());
    const int64_t shapeBytes = ModelDelta::heldBytes(*host->model.find(id));
    // Each step: the shape before and after, the selection's id, the caption.
    EXPECT_GE(host->transactions.bytes(), 10 * 2 * shapeBytes);
    EXPECT_LE(host->transactions.bytes(), 4 * 10 * 2 * shapeBytes);
    EXPECT_LT(host->transactions.bytes() * 1000, pageBytes(*host));
    const int64_t steps = host->transactions.bytes();
    for (int i = 9; i >= 0; --i) {
        ASSERT_TRUE(host->transactions.undo());
        EXPECT_TRUE(host->model == states[i]) << "undo to step " << i;
    }
    // The steps moved to the redo stack, and are counted there.
    EXPECT_EQ(steps, host->transactions.bytes());
}

}  // namespace
