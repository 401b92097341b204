// The rubber record and the host's render model that paints a shape at it.
#include <gtest/gtest.h>

#include <vector>

#include "host/rubber_record.h"
#include "hostsim/hostsim.h"

namespace {

// Keeps, for every figure drawn, its rectangle and the transform it was drawn with.
class CapturePainter final : public zpt::PainterExt {
public:
    struct Figure {
        QRectF rect;
        QTransform transform;
    };
    std::vector<Figure> figures;
    // Saves minus restores; it must be back at 0 when painting ends.
    int depth = 0;

    void save() override {
        m_stack.push_back(m_transform);
        ++depth;
    }
    // Needs a matching save before it, since taking the last element of an empty stack is
    // undefined.
    void restore() override {
        m_transform = m_stack.back();
        m_stack.pop_back();
        --depth;
    }
    // Pens, brushes and opacity are dropped because these tests compare geometry only.
    void setPen(const QPen&) override {}
    void setBrush(const QBrush&) override {}
    void setOpacity(double) override {}
    // With `combine`, the new transform acts first and the current one after it. If the current
    // one doubles and `t` moves by (10, 0), the point (1, 0) goes to (11, 0) and then to (22, 0).
    void setTransform(const QTransform& t, bool combine) override { m_transform = combine ? t * m_transform : t; }
    QTransform transform() const override { return m_transform; }
    void drawLine(const QLineF& l) override { _add(QRectF(l.p1(), l.p2())); }
    void drawRect(const QRectF& r) override { _add(r); }
    void fillRect(const QRectF& r, const QBrush&) override { _add(r); }
    void drawEllipse(const QRectF& r) override { _add(r); }
    // Shapes other than rectangles are reduced to their bounding box in local coordinates, before
    // the transform is applied.
    void drawPolygon(const QPolygonF& p) override { _add(p.boundingRect()); }
    void drawPolyline(const QPolygonF& p) override { _add(p.boundingRect()); }
    void drawPath(const QPainterPath& p) override { _add(p.boundingRect()); }
    void invertDrawPath(const QPainterPath& p) override { _add(p.boundingRect()); }
    void drawImage(const QRectF& r, const QImage&) override { _add(r); }
    void drawText(const QRectF& r, const QString&) override { _add(r); }
    // A fixed value that does not follow the transform.
    double scale() const override { return 1.0 / 15.0; }

private:
    void _add(const QRectF& r) { figures.push_back({r, m_transform}); }
    QTransform m_transform;
    std::vector<QTransform> m_stack;
};

// The four corners of a figure as they land in the layer: top-left, top-right,
// bottom-right, bottom-left of the figure's own rectangle.
QPolygonF landed(const CapturePainter::Figure& f) {
    // Maps the corners one by one in a fixed order. A bounding box of the result would look the
    // same after a flip; the order of the corners does not.
    return f.transform.map(QPolygonF({f.rect.topLeft(), f.rect.topRight(), f.rect.bottomRight(), f.rect.bottomLeft()}));
}

QPolygonF corners(const hostsim::Shape& s) {
    const QRectF r = s.frame;
    // Uses the same corner order as landed(), so the two polygons can be compared index by index.
    return hostsim::shapeToLayer(s).map(QPolygonF({r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()}));
}

void expectSameCorners(const QPolygonF& want, const QPolygonF& got) {
    // Leaves the helper on a mismatch, before the loop could read past the end of the shorter
    // polygon.
    ASSERT_EQ(want.size(), got.size());
    for (int i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(want[i].x(), got[i].x(), 1e-6) << "corner " << i;
        EXPECT_NEAR(want[i].y(), got[i].y(), 1e-6) << "corner " << i;
    }
}

struct RubberRender : ::testing::Test {
    hostsim::Host host;
    hostsim::Shape shape;

    void SetUp() override {
        // The unequal sides, the rotation and the flip make a wrong turn or mirror move the
        // corners, which a plain square could hide.
        shape.frame = QRectF(1500, 1500, 3000, 1500);
        shape.rot = 30;
        shape.flipH = true;
        // Takes back the stored copy, because its id is what paint() and the model lookups use.
        shape = host.model.add(shape);
    }

    // Paints the live shape through a rubber model and returns what was drawn. Every test that
    // paints also gets the save and restore balance checked here.
    CapturePainter paint(const VuxRubberStruct& rubber) {
        drawing::ShapeVisual* visual = host.shapeRef(shape.id)->visual();
        CapturePainter painter;
        DelegateRubberRenderModel model(visual, &host.view, nullptr, rubber);
        model.paint(&painter, ZDrawingEnvParam());
        EXPECT_EQ(0, painter.depth) << "the painter is handed back as it was";
        return painter;
    }
};

}  // namespace

TEST(RubberRecord, ANewRecordChangesNothing) {
    const VuxRubberStruct r;
    EXPECT_EQ(0, r.flags);
    EXPECT_TRUE(r.frame.isNull());
    // A default size is invalid, not zero, so it cannot be mistaken for a size that was set.
    EXPECT_FALSE(r.size.isValid());
    for (const VuxRubberAdjust& a : r.adjust) EXPECT_EQ(0, a.present);
}

TEST_F(RubberRender, PaintsTheShapeAtTheRecordsGeometry) {
    struct Case {
        const char* name;
        // Decides which of the record's fields count. The first row fills in a frame and a
        // rotation with no flag set, and both must be ignored.
        int32_t flags;
        QRect frame;
        double rotation;
        QRectF wantFrame;
        double wantRot;
        bool wantFlipH, wantFlipV;
    };
    const QRectF f = QRectF(1500, 1500, 3000, 1500);
    // Rotation is added to the shape's own: 30 + 15 = 45. Flips toggle: the shape is already
    // flipped horizontally, so kFlipH turns that off, and kFlipV turns the vertical one on. A new
    // frame replaces the old one outright.
    const Case cases[] = {
        {"flags 0: unchanged", 0, QRect(0, 0, 600, 600), 45, f, 30, true, false},
        {"new frame", rubberflag::kFrame, QRect(3000, 600, 900, 450), 45, QRectF(3000, 600, 900, 450), 30, true,
         false},
        {"rotation change", rubberflag::kRotation, QRect(), 15, f, 45, true, false},
        {"horizontal flip undoes the shape's", rubberflag::kFlipH, QRect(), 0, f, 30, false, false},
        {"both flips", rubberflag::kFlipH | rubberflag::kFlipV, QRect(), 0, f, 30, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VuxRubberStruct r;
        r.flags = c.flags;
        r.frame = c.frame;
        r.rotation = c.rotation;
        r.flipH = (c.flags & rubberflag::kFlipH) ? 1 : 0;
        r.flipV = (c.flags & rubberflag::kFlipV) ? 1 : 0;
        const CapturePainter painter = paint(r);
        ASSERT_EQ(1u, painter.figures.size());
        // The expected corners come from a copy of the shape with the wanted values, placed by the
        // host's own shape-to-layer mapping.
        hostsim::Shape want = shape;
        want.frame = c.wantFrame;
        want.rot = c.wantRot;
        want.flipH = c.wantFlipH;
        want.flipV = c.wantFlipV;
        expectSameCorners(corners(want), landed(painter.figures[0]));
    }
    EXPECT_EQ(f, host.model.find(shape.id)->frame) << "painting changes no model";
}

TEST_F(RubberRender, BothFlipsMirrorTheShapeInsideItsOwnFrame) {
    // Changes the host's shape, which is the one painted. The fixture's copy keeps the old
    // rotation and flip, but its frame is still right for the check below.
    host.model.find(shape.id)->rot = 0;
    host.model.find(shape.id)->flipH = false;
    VuxRubberStruct r;
    r.flags = rubberflag::kFlipH | rubberflag::kFlipV;
    r.flipH = r.flipV = 1;
    const CapturePainter painter = paint(r);
    ASSERT_EQ(1u, painter.figures.size());
    const QPolygonF got = landed(painter.figures[0]);
    // The figure's top-left lands on the frame's bottom-right, and the other way round.
    const QRectF f = shape.frame;
    // Without rotation, two flips equal a half turn about the centre: the top-left (1500, 1500)
    // lands on (4500, 3000).
    expectSameCorners(QPolygonF({f.bottomRight(), f.bottomLeft(), f.topLeft(), f.topRight()}), got);
}
