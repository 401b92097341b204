#pragma once
#include "../src/host/document_parts.h"

namespace hostsim {

class Host;

// The document's drawing part (kind 7): its layer at the current position is
// the host's drawing layer unless a test names another or none.
class DocumentPart final : public IZDocumentPart {
public:
    explicit DocumentPart(Host* host) : m_host(host) {}
    AbstractLayerControl* layerControlAtCurrentPosition() override;
    AbstractLayerControl* layerControl = nullptr;  // null: Host::layer (not owned)
    bool hasLayerControl = true;

private:
    Host* m_host;
};

// The document's part container: it holds the drawing part alone.
class DocumentParts final : public IZDocumentParts {
public:
    explicit DocumentParts(Host* host) : drawing(host) {}
    IZDocumentPart* getPart(int32_t kind) override;
    DocumentPart drawing;
    bool hasDrawingPart = true;
};

}  // namespace hostsim
