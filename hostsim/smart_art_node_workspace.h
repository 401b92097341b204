#pragma once
#include "../src/host/layer.h"
#include "../src/host/shape.h"
#include "../src/host/workspace.h"

namespace hostsim {

class Host;
class SmartArtGraphic;

// The operation workspace of a SmartArt graphic's node layer: its shapes are
// the graphic's nodes, its selection the selected nodes; selecting a node
// selects it in the graphic (a replace makes it the only one); its area is
// the host shape's frame at the origin. Faults SmartArt.workspace (the
// layer gives none) and SmartArt.GetVuxShape. It is also the container that
// gives a node's automation shape.
class SmartArtNodeWorkspace final : public IZOpWorkSpace, public IVuxShapeContainer {
public:
    SmartArtNodeWorkspace(Host* host, SmartArtGraphic* graphic, drawing::ShapeTreeControl* layer)
        : m_host(host), m_graphic(graphic), m_layer(layer) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override { return uint32_t(--m_ref); }
    HRESULT GetShapeRange(oldapi::VuxShapeRange** out) override;
    HRESULT ConvertToShape(IVuxShapeEx* object, oldapi::VuxShape** out) override;
    HRESULT GetHandleTester(IZHandleTester** out) override;
    HRESULT GetTextFrameTester(IZTextFrameTester** out) override;
    HRESULT GetWorkSpaceRect(QRect& out) override;
    IZTransactionTool* GetTransactionTool() override;
    HRESULT SelectShape(oldapi::VuxShape* shape, oldapi::VuxTriState replace) override;
    HRESULT GetSelectedShapeRange(oldapi::VuxShapeRange** out) override;
    HRESULT GetVuxShape(drawing::AbstractShape* shape, oldapi::VuxShape** out) override;
    drawing::ShapeTreeControl* GetShapeTreeControl() override { return m_layer; }
    // References held by the library (the layer keeps the object).
    int references() const { return m_ref; }

private:
    Host* m_host;
    SmartArtGraphic* m_graphic;
    drawing::ShapeTreeControl* m_layer;
    int m_ref = 0;
};

}  // namespace hostsim
