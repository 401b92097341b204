#pragma once
#include <QRectF>
#include <QString>
#include <QVariant>
#include <QVector>

#include "../src/host/ink.h"
#include "../src/host/shape.h"
#include "text_story.h"

namespace hostsim {

// Host shape type numbers used by the sandbox's shape kinds.
namespace shapetype {
constexpr int kRect = 1;
constexpr int kEllipse = 3;
constexpr int kLine = 20;
constexpr int kPicture = 75;
constexpr int kTextbox = 202;
constexpr int kFreeform = 0;   // host: custom geometry
constexpr int kConnector = 32;
constexpr int kGroup = -1;     // a group has no geometry type of its own
}  // namespace shapetype

// A freeform's vertex, in the shape's own coordinates (layer units from its
// frame's top-left): code 0 the start, 1 a straight segment's end, 3 a cubic
// segment's two control points and its end; kind 1 at node ends, 0 at
// control points.
struct Vertex {
    QPointF pt;
    int code = 0;
    int kind = 1;
    bool operator==(const Vertex& o) const { return pt == o.pt && code == o.code && kind == o.kind; }
};

struct Shape {
    int id = 0;                 // unique, stable across undo
    QString name;
    int type = shapetype::kRect;
    QRectF frame;               // layer units
    double rot = 0.0;           // degrees, clockwise
    bool flipH = false, flipV = false;
    TextStory text;             // the text frame's story (text_story.h)
    QVariantMap props;          // stand-in properties (lock, kind, verb, adj, marked, ...)
    QVector<int> children;      // ids, for groups
    int parent = 0;             // id of the group holding it, 0 at top level
    // Connector ends: the connected shape's id (0: not connected) and its site.
    int beginShape = 0, beginSite = 0;
    int endShape = 0, endSite = 0;
    QVector<Vertex> vertices;   // a freeform's geometry (empty: none)
    drawing::ink::Ink ink;      // an ink shape's brushes and traces
    bool operator==(const Shape& o) const;
};

}  // namespace hostsim
