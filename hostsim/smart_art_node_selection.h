#pragma once
#include "../src/host/selection.h"
#include "ref_counted.h"

namespace hostsim {

class Host;
class SmartArtGraphic;

// The selection of a SmartArt graphic's node layer: the selected node
// shapes, as they are when asked; no child range. Fault
// SmartArtSelection.get_ShapeRange.
class SmartArtNodeSelection final : public RefCounted<IZSelection> {
public:
    SmartArtNodeSelection(Host* host, SmartArtGraphic* graphic) : m_host(host), m_graphic(graphic) {}
    HRESULT get_ShapeRange(oldapi::VuxShapeRange** out) override;
    HRESULT get_ChildShapeRange(oldapi::VuxShapeRange** out) override;
    HRESULT get_HasChildShapeRange(oldapi::VuxTriState& v) override;

private:
    ~SmartArtNodeSelection() override = default;
    Host* m_host;
    SmartArtGraphic* m_graphic;  // not owned
};

}  // namespace hostsim
