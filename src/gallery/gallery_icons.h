// The gallery's icons: one SVG file per item in a light and a dark variant,
// found through the host's resource paths and loaded once per process.
#pragma once
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVector>
#include <cstdint>
#include <memory>

class QSvgRenderer;

namespace gallery_icons {

// Where a group's icons live: "tempRes/FOLDER/PREFIX-N.svg" (light) and
// "tempResDark/FOLDER/PREFIX-N.svg" (dark), N = 1 .. count for the items in order.
struct IconFolder {
    const char* folder;
    const char* prefix;
    int count;
};

constexpr int kGroupCount = 9;
constexpr IconFolder kIconFolders[kGroupCount] = {
    {"line", "line", 12},         {"rectangle", "rect", 9},       {"BasicShape", "bs", 43},
    {"arrows", "arr", 27},        {"formula", "formula", 6},      {"flowchart", "fc", 28},
    {"starAndflag", "sf", 20},    {"callout", "callout", 16},     {"actionButton", "ab", 12},
};
constexpr const char* kLightRoot = "tempRes";
constexpr const char* kDarkRoot = "tempResDark";

// The resource path kind under which the host finds the library's own files.
constexpr int32_t kResourcePathKind = 4;
constexpr uint32_t kPathCapacity = 260;  // wide characters, the terminator included

// The relative path of the item's icon; empty outside the table.
QString iconPath(int group, int item, bool dark);

// Nine group lists in group order, each holding the group's renderers in
// item order. A renderer is deleted when its last reference goes.
using IconList = QVector<QVector<std::shared_ptr<QSvgRenderer>>>;

// Fills list (light or dark) from its path table: every item gets a renderer,
// one whose file is missing or unreadable renders nothing.
void buildGalleryIcons(IconList& list, bool dark);

// The process-wide list of the variant; empty until its first paint.
IconList& galleryIcons(bool dark);

// The target rectangle narrowed to the icon's aspect and centred in it.
// Computed in single precision and truncated to whole units; an empty view
// box leaves the rectangle as it is.
QRectF fitIconRect(const QSizeF& viewBox, int32_t left, int32_t top, int32_t right, int32_t bottom);

}  // namespace gallery_icons
