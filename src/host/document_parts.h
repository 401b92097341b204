// The parts a document is made of (its body, headers, notes ...), each with
// the layer controls of its drawings.
#pragma once
#include "com.h"
#include "fwd.h"

namespace docpart {
// The part whose layer takes new drawing objects at the document's current position.
constexpr int32_t kDrawing = 7;
}  // namespace docpart

struct IZDocumentPart {
    virtual ~IZDocumentPart() = default;
    // The part's layer control at the document's current position; null when none.
    virtual AbstractLayerControl* layerControlAtCurrentPosition() = 0;
};

struct IZDocumentParts {
    virtual ~IZDocumentParts() = default;
    // Not referenced: the container owns its parts. Null for a kind it does not hold.
    virtual IZDocumentPart* getPart(int32_t kind) = 0;
};
