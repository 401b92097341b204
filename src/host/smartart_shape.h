// What a SmartArt graphic's drawing shape offers the shape commands: the
// layer of its node shapes, the lock that lets a change through on that
// layer, and writing the shape's edits back into the graphic's data before
// the undo step commits.
#pragma once
#include <cstdint>

#include "com.h"
#include "fwd.h"

namespace drawing::smartart {

class SmartArtShapeImpl {
public:
    // The shape-tree layer (kind 5) of the graphic; null when it has none.
    static AbstractLayerControl* shapeTreeLayer(drawing::AbstractShape* shape);
    static bool canEditShapeProperty(drawing::AbstractShape* shape);
    // propertyType: 0 the fill, 1 the shape's format.
    static HRESULT syncDataBeforeCommitTrans(drawing::AbstractShape* shape, int32_t propertyType);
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
