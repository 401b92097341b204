#pragma once
#include <QMap>
#include <QPoint>
#include <QRectF>
#include <cstdint>

#include "host_notifier.h"

namespace hostsim {

class Host;
class ShapeRef;

struct DragServices {
    explicit DragServices(Host* host) : documentNotifier(host), appNotifier(host) {}

    HostNotifier documentNotifier;  // IZDocument::getNotifier
    HostNotifier appNotifier;       // IZApplication::getNotifier
    int32_t rangeKind = 4;          // every range's kind: an ordinary selection
    QMap<int32_t, int32_t> rangeProperties{{9, 1}};  // 9: copying with Ctrl allowed
    int32_t dragOutMode = 0;        // the shape-tree control's drag-out mode
    QRectF dragArea;                // null: the visible part of the view
    bool pendingState = false;      // the application's pending state
    int pendingResolved = 0;        // resolvePendingState calls
    bool localUilTracked = false;   // the shape-tree control's answer
    int localUilEntered = 0, localUilLeft = 0;  // the layer control's notes
    int selectionUpdates = 0;       // IZOpWorkSpace::OnSelectionUpdated calls
    int trackedMoves = 0;           // IZOpWorkSpace::TrackMove calls
    // How far the workspace moves the point a move tool hands it while
    // dragging (TrackMove) and where it puts the drag down (AdjustMovePoint).
    QPoint trackShift, adjustShift;
    // How far the layer's insertData moves the point it is given (the position it used).
    QPoint insertShift;
    // A text drag: the application's veto refuses it; where the pointer holds the dragged image.
    bool textDragVetoed = false;
    QPoint textHotSpot;
};

// The stand-in's transfer data: the shapes of a range with everything inside them.
extern const char* const kShapesMimeType;

// A shape with the property `placement` offers a placement check that answers
// the property's value; other shapes offer none (0x80004002).
HRESULT queryPlacementCheck(ShapeRef* shape, void** out);

// A shape with the property `shapeex=0` answers no shape extension.
bool refusesShapeEx(const ShapeRef* shape);

}  // namespace hostsim
