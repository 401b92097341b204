#pragma once
#include <QPair>
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QVector>
#include <cstdint>
#include <functional>
#include <map>

#include "../src/host/resize.h"

#include "bounded_list.h"

namespace hostsim {

struct Shape;

struct ResizeServices {
    ResizeServices() = default;
    ResizeServices(const ResizeServices&) = delete;
    ResizeServices& operator=(const ResizeServices&) = delete;

    // Workspace: every drag reported, the offset added to a drop point, the
    // bounds frames are clipped to (null: none, GetBounds answers 1).
    struct Drag {
        QPoint from, to;
        int shapeId = 0;
    };
    BoundedList<Drag> drags;
    QPoint dropOffset;
    QRectF bounds;

    // Document: its kind (2 keeps no backup of tool changes) and whether rubber
    // bands are clipped to the workspace.
    int32_t documentKind = 0;
    bool clipNeeded = false;

    // None unless a test installs them (not owned).
    IZResizeObserver* observer = nullptr;
    IZOperationDelegate* operationDelegate = nullptr;
    std::map<int, IZShapeResizeHook*> hooks;  // shape id -> hook
    // The visuals' frame hook; none: the frame as it is given.
    std::function<QRectF(const Shape& shape, const QRectF& frame)> frameHook;

    // What the shapes were told, in order.
    struct LayerFrame {
        int shapeId = 0;
        QRectF frame;
        bool keepTopLeft = false;
        int32_t flags = 0;
    };
    BoundedList<LayerFrame> layerFrames;       // setLayerFrame
    BoundedList<QPair<int, QRect>> backupFrames;  // NoteBackupFrame
    BoundedList<int> updates;                  // UpdateShape(0, 1): the shape ids
};

}  // namespace hostsim
