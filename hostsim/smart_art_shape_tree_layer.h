#pragma once
#include "../src/host/smartart_layers.h"
#include <memory>

#include "smart_art_node_root.h"
#include "smart_art_node_workspace.h"
#include "sub_layer.h"

namespace hostsim {

class SmartArtGraphic;

// The layer of a SmartArt graphic's node shapes (kind 5). Its nodes take
// interaction unless a test says no; it keeps the operate helper it is handed.
// Bound to a graphic it shows the graphic's node group in the graphic's own
// coordinates: it hit-tests the handles of the selected nodes, then the node
// bodies, topmost first, as the page does; its host transform is the
// translation to the host shape's frame.
class SmartArtShapeTreeLayer final : public SubLayer<drawing::smartart::SmartArtShapeTreeControl> {
public:
    explicit SmartArtShapeTreeLayer(Host* host) : SubLayer(host, 5), m_root(host) {}
    bool supportUil() override { return uilSupported; }
    void setShapeOperateHelper(drawing::smartart::IZSmartArtShapeOperateHelper* helper) override {
        operateHelper = helper;
    }
    drawing::smartart::IZSmartArtShapeOperateHelper* getShapeOperateHelper() override { return operateHelper; }

    // smart_art_shape_tree_layer.cpp
    void bind(SmartArtGraphic* graphic);
    drawing::smartart::SmartArt* getSmartArt() override;
    drawing::smartart::SmartArtShapeTree* getSmartArtShapeTree() override;
    drawing::GroupShape* getRootGroup() override;
    HRESULT hitTest(double x, double y, int depth, VuxHitTest* out) override;
    HRESULT hitTestHandle(const QPointF& pt, VuxHitTest* out) override;
    HRESULT clearSelection() override;  // logged `smartart clear NAME`
    HRESULT setCursor(int cursorCode) override;  // logged as the view's cursor
    HRESULT paint(zpt::PainterExt* painter) override;
    void updateLocalUil() override;  // logged `smartart tool-started NAME`
    // The node workspace (smart_art_node_workspace.h), with a reference;
    // none while unbound or under fault SmartArt.workspace.
    HRESULT getOpWorkSpace(const QPointF& pt, IZOpWorkSpace** out) override;
    SmartArtNodeWorkspace* workspace() const { return m_workspace.get(); }
    // The graphic's selected nodes.
    HRESULT getSelectedShapeRange(oldapi::VuxShapeRange** out) override;
    // The host page's snap grid (with its guide lines) and smart guides: the
    // nodes snap where the graphic puts them on the page.
    IVuxSnapGrid* getSnapGrid() override;
    ISmartGuidesService* getSmartGuidesService() override;
    // The host's rubber service (none while hasRubberService is false) and
    // painter source: a node tool's band is drawn as on the page.
    IZRubberService* getRubberService() override;
    bool hasRubberService = true;
    HRESULT getPainterSource(IZPainterSource** out) override;
    drawing::smartart::IZSmartArtCoordConverter* getCoordConverter() override { return coordConverter; }
    drawing::smartart::IZSmartArtCoordConverter* coordConverter = nullptr;  // none unless a test gives one
    IZDocument* getDocument() override;
    IZApplication* getApplication() override;
    AbstractLayerControl* parentLayer() override { return parent; }

    bool uilSupported = true;
    drawing::smartart::IZSmartArtShapeOperateHelper* operateHelper = nullptr;  // not owned
    AbstractLayerControl* parent = nullptr;
    SmartArtGraphic* graphic() const { return m_graphic; }

private:
    SmartArtGraphic* m_graphic = nullptr;  // not owned
    SmartArtNodeRoot m_root;
    std::unique_ptr<SmartArtNodeWorkspace> m_workspace;
};

}  // namespace hostsim
