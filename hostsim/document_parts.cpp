/*
 * Decides between a test's settings and the host's defaults; the pointers go out without an added
 * reference.
 */
#include "document_parts.h"

#include "../src/host/layer.h"
#include "host.h"

namespace hostsim {

AbstractLayerControl* DocumentPart::layerControlAtCurrentPosition() {
    if (!hasLayerControl) return nullptr;
    return layerControl ? layerControl : &m_host->layer;
}

IZDocumentPart* DocumentParts::getPart(int32_t kind) {
    return kind == docpart::kDrawing && hasDrawingPart ? &drawing : nullptr;
}

}  // namespace hostsim
