// Helpers the SmartArt handlers share: the scope guards around the graphic's
// locks, the lookups from a node shape into the graphic's model, the frame
// of a node laid out at a right angle, and the document queries that switch
// node interaction off.
#pragma once
#include <QRectF>

#include "frame/gesture_session.h"
#include "host/com.h"
#include "host/export_macro.h"
#include "host/fwd.h"
#include "host/smartart_layers.h"

namespace drawing::smartart {

// Holds the graphic's node-tool lock for its lifetime.
class DGUIL_EXPORT SmartArtLocalUilLock {
public:
    explicit SmartArtLocalUilLock(SmartArt* smartArt);
    ~SmartArtLocalUilLock();
    SmartArtLocalUilLock(const SmartArtLocalUilLock&) = delete;
    SmartArtLocalUilLock& operator=(const SmartArtLocalUilLock&) = delete;

private:
    SmartArt* m_smartArt;
};

// Holds the graphic's relayout lock; a guard inside another leaves the
// unlock to the outermost one.
class DGUIL_EXPORT SmartArtRelayoutLock {
public:
    explicit SmartArtRelayoutLock(SmartArt* smartArt);
    ~SmartArtRelayoutLock();
    SmartArtRelayoutLock(const SmartArtRelayoutLock&) = delete;
    SmartArtRelayoutLock& operator=(const SmartArtRelayoutLock&) = delete;

private:
    bool m_wasLocked = false;
    SmartArt* m_smartArt;
};

// The presentation node of a node shape; null for anything else.
DGUIL_EXPORT Node* getNodePresNode(IUnknown* shapeIface);
// The same for a drawing shape.
DGUIL_EXPORT Node* presNodeOfShape(drawing::AbstractShape* shape);
// The property set that keeps a node's manual edits: its data point's, a
// twin pair's second point's, or the data of the node it moves with.
DGUIL_EXPORT PropertySet* getNodePropertySet(IUnknown* shapeIface);
// The frame of a node laid out at 90 or 270 degrees has its width and height
// exchanged about its centre; any other frame comes back as it is.
DGUIL_EXPORT QRectF swapRectForNodeAngle(IUnknown* shapeIface, const QRectF& r);
// The deepest chain of parents a walk up a node's ancestors follows: a host
// tree that leads back into itself ends the walk there.
constexpr int kMaxNodeDepth = 128;
// Whether a manual edit may move, size or turn a node: false for one an
// algorithm of type 1 places; a shape of no node (null) answers otherwise.
DGUIL_EXPORT bool nodeTakesManualEdit(Node* node, bool otherwise);
// The end of a node tool's drop: once a node passed the tool's filter the
// graphic is laid out again and the step stands, also when no node took a
// change (a failed layout takes it back); otherwise nothing was done.
DGUIL_EXPORT GestureDrop nodeToolDrop(SmartArt* smartArt, bool passed);
// True while the document's service says node edits may not be committed.
DGUIL_EXPORT bool isNodeEditBlocked(IZDocument* doc);
// True while the document's flag switches mouse interaction with SmartArt off.
DGUIL_EXPORT bool isSmartArtDocFlagSet(IZDocument* doc);

}  // namespace drawing::smartart
