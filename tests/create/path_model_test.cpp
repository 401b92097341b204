// The point editor's path model: a vertex inserted on a line and on a cubic,
// a vertex deleted from either end, the middle and a closed path's start,
// and a closed path cut open at a segment.
#include <gtest/gtest.h>

#include <QStringList>

#include "create/path_model.h"

namespace {

// "x,y:code:kind ..." as the scenario transcripts write paths.
PathModel parse(const char* text) {
    PathModel path;
    for (const QString& item : QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList parts = item.split(QLatin1Char(':'));
        const QStringList xy = parts[0].split(QLatin1Char(','));
        path.insertPoint(path.size(), QPoint(xy[0].toInt(), xy[1].toInt()), uint8_t(parts[1].toInt()),
                         uint8_t(parts[2].toInt()));
    }
    return path;
}

QString print(const PathModel& path) {
    QStringList items;
    for (int i = 0; i < path.size(); ++i)
        items << QStringLiteral("%1,%2:%3:%4")
                     .arg(path.points[i].x())
                     .arg(path.points[i].y())
                     .arg(path.codes[i])
                     .arg(path.kinds[i]);
    return items.join(QLatin1Char(' '));
}

const char* const kPolyline = "0,0:0:1 1000,0:1:1 1000,1000:1:1 0,1000:1:1";
const char* const kCubic = "0,0:0:1 300,0:3:0 700,0:3:0 1000,0:3:1";
const char* const kTriangle = "0,0:0:1 1000,0:1:1 1000,1000:1:1 0,0:129:1";
const char* const kSquare = "0,0:0:1 1000,0:1:1 1000,1000:1:1 0,1000:1:1 0,0:129:1";

TEST(PathModel, AVertexIsInsertedOnTheSegmentEndingAtThePoint) {
    struct Case {
        const char* name;
        const char* path;
        int at;
        QPoint pt;
        bool inserted;
        const char* expected;
    };
    const Case cases[] = {
        {"on a line", kPolyline, 1, {500, 0}, true, "0,0:0:1 500,0:1:1 1000,0:1:1 1000,1000:1:1 0,1000:1:1"},
        {"before the start", kPolyline, 0, {-500, 0}, true,
         "-500,0:0:1 0,0:1:1 1000,0:1:1 1000,1000:1:1 0,1000:1:1"},
        // The cubic is cut in two: the old controls move to a sixth of the way
        // to the new vertex, which gets controls a sixth of the segment either side.
        {"on a cubic", kCubic, 3, {500, 0}, true,
         "0,0:0:1 83,0:3:0 333,0:3:0 500,0:3:1 667,0:3:0 917,0:3:0 1000,0:3:1"},
        {"on a cubic without its controls", "0,0:0:1 300,0:3:0 700,0:3:1", 2, {500, 0}, false,
         "0,0:0:1 300,0:3:0 700,0:3:1"},
        {"past the path", kPolyline, 9, {500, 0}, false, kPolyline},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PathModel path = parse(c.path);
        EXPECT_EQ(c.inserted, path.insertVertex(c.at, c.pt, PathModel::kKindCorner));
        EXPECT_EQ(QString::fromLatin1(c.expected), print(path));
    }
}

TEST(PathModel, AVertexIsDeletedWithItsSegment) {
    struct Case {
        const char* name;
        const char* path;
        int vertex;
        bool deleted;
        const char* expected;
    };
    const Case cases[] = {
        {"the first", kPolyline, 0, true, "1000,0:0:1 1000,1000:1:1 0,1000:1:1"},
        {"a middle one", kPolyline, 1, true, "0,0:0:1 1000,1000:1:1 0,1000:1:1"},
        {"the last", kPolyline, 3, true, "0,0:0:1 1000,0:1:1 1000,1000:1:1"},
        // Between two cubics: its controls go with it.
        {"between cubics", "0,0:0:1 83,0:3:0 333,0:3:0 500,0:3:1 667,0:3:0 917,0:3:0 1000,0:3:1", 3, true,
         "0,0:0:1 83,0:3:0 917,0:3:0 1000,0:3:1"},
        // A line into a cubic: the two become one segment of the line's kind.
        {"before a cubic", "0,0:0:1 500,0:1:1 600,0:3:0 900,0:3:0 1000,0:3:1", 1, true, "0,0:0:1 1000,0:1:1"},
        // A closed path's start and end go together; it closes on its next vertex.
        {"a closed path's start", kSquare, 0, true, "1000,0:0:1 1000,1000:1:1 0,1000:1:1 1000,0:129:1"},
        {"a closed path's end", kSquare, 4, true, "1000,0:0:1 1000,1000:1:1 0,1000:1:1 1000,0:129:1"},
        {"past the path", kPolyline, 4, false, kPolyline},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PathModel path = parse(c.path);
        EXPECT_EQ(c.deleted, path.deleteVertex(c.vertex));
        EXPECT_EQ(QString::fromLatin1(c.expected), print(path));
    }
}

TEST(PathModel, CuttingAClosedPathsSegmentOpensItThere) {
    struct Case {
        const char* name;
        const char* path;
        int end;
        PathModel::Cut cut;
        const char* expected;  // the path after the cut (the rotated one for an inner segment)
    };
    const Case cases[] = {
        {"the first segment", kSquare, 1, PathModel::Cut::InPlace, "1000,0:0:1 1000,1000:1:1 0,1000:1:1 0,0:1:1"},
        {"the closing segment", kSquare, 4, PathModel::Cut::InPlace, "0,0:0:1 1000,0:1:1 1000,1000:1:1 0,1000:1:1"},
        {"an inner segment", kSquare, 2, PathModel::Cut::Rotated, "1000,1000:0:1 0,1000:1:1 0,0:1:1 1000,0:1:1"},
        {"of a triangle", kTriangle, 3, PathModel::Cut::InPlace, "0,0:0:1 1000,0:1:1 1000,1000:1:1"},
        {"past the path", kSquare, 7, PathModel::Cut::Failed, kSquare},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PathModel path = parse(c.path);
        PathModel rotated;
        EXPECT_EQ(c.cut, path.deleteSegment(c.end, &rotated));
        if (c.cut == PathModel::Cut::Rotated) {
            EXPECT_EQ(QString::fromLatin1(c.expected), print(rotated));
            EXPECT_EQ(QString::fromLatin1(c.path), print(path));  // the model itself stays
        } else {
            EXPECT_EQ(QString::fromLatin1(c.expected), print(path));
        }
    }
}

TEST(PathModel, VerticesAreFoundAcrossAClosedPathsEnds) {
    const PathModel square = parse(kSquare);
    EXPECT_TRUE(square.isClosed());
    EXPECT_EQ(5, square.vertexCount());  // the closing point counts
    EXPECT_EQ(1, square.nextVertex(4));   // past the end: from the start
    EXPECT_EQ(3, square.prevVertex(0));   // before the start: from the end
    const PathModel cubic = parse(kCubic);
    EXPECT_FALSE(cubic.isClosed());
    EXPECT_EQ(3, cubic.nextVertex(0));    // the controls are skipped
    EXPECT_EQ(4, cubic.nextVertex(3));    // none: the size
    EXPECT_EQ(-1, cubic.prevVertex(0));
    EXPECT_EQ(1, cubic.vertexOrdinal(3));
    QPoint handle;
    EXPECT_TRUE(cubic.controlHandlePos(3, 1, &handle, nullptr));
    EXPECT_EQ(QPoint(300, 0), handle);
    EXPECT_TRUE(parse(kPolyline).controlHandlePos(1, 1, &handle, nullptr));
    EXPECT_EQ(QPoint(333, 0), handle);  // a line's handle: a third of the way
}

}  // namespace
