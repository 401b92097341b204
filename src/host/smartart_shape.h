// What a SmartArt graphic's drawing shape offers the shape commands: the
// layer of its node shapes, the lock that lets a change through on that
// layer, and writing the shape's edits back into the graphic's data before
// the undo step commits.
#pragma once
#include <cstdint>

#include "com.h"
#include "fwd.h"

namespace drawing::smartart {

class PresPoint;
class SmartArt;

class SmartArtShapeImpl {
public:
    // The shape-tree layer (kind 5) of the graphic; null when it has none.
    static AbstractLayerControl* shapeTreeLayer(drawing::AbstractShape* shape);
    static bool canEditShapeProperty(drawing::AbstractShape* shape);
    // propertyType: 0 the fill, 1 the shape's format.
    static HRESULT syncDataBeforeCommitTrans(drawing::AbstractShape* shape, int32_t propertyType);
    // The node shape's fill becomes the picture of a blip atom, stretched
    // over the shape or not.
    static HRESULT setPictureFill(drawing::AbstractShape* shape, int32_t blipAtom, bool stretched);
    // The node no longer shows its empty picture placeholder.
    static HRESULT removePicturePlaceholder(drawing::AbstractShape* shape);

    // A node shape (type 8): its presentation point (null when none);
    // whether it is one of a twin pair, whether its text follows the data.
    static PresPoint* getRefPresPoint(drawing::AbstractShape* shape);
    static bool isTwinsShape(drawing::AbstractShape* shape);
    static bool bTextAlg(drawing::AbstractShape* shape);
    // The node's text: whether it may be edited, its length, and the text
    // selection of its frame for a view's selection key (null when none; not owned).
    static bool canEditText(drawing::AbstractShape* shape);
    static int32_t textLength(drawing::AbstractShape* shape);
    static drawing::TextSelection* getTextSelection(drawing::AbstractShape* shape, int32_t key);
};

// What a node shape (type 8) tells of its graphic.
class SmartArtShape {
public:
    // Null when the shape belongs to no graphic.
    static SmartArt* getSmartArt(drawing::AbstractShape* shape);
    // The data point the shape refers to; 0 when none.
    static int32_t getRefPointId(drawing::AbstractShape* shape);
    // The object that owns the node shape in the tree; null when none.
    static drawing::AbstractShape* getOwner(drawing::AbstractShape* shape);
};

// Holds a layer's transaction lock for its lifetime.
class TransactionLockGuard {
public:
    TransactionLockGuard(AbstractLayerControl* layer, bool locked);
    ~TransactionLockGuard();
    TransactionLockGuard(const TransactionLockGuard&) = delete;
    TransactionLockGuard& operator=(const TransactionLockGuard&) = delete;

private:
    AbstractLayerControl* m_layer;
    bool m_locked;
};

}  // namespace drawing::smartart
