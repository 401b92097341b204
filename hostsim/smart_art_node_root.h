#pragma once
#include "../src/host/visual.h"

namespace hostsim {

class Host;

// The root group of a SmartArt node layer: its one child is the graphic's
// node group (none while the layer has no graphic or the group is gone).
class SmartArtNodeRoot final : public drawing::GroupShape {
public:
    explicit SmartArtNodeRoot(Host* host) : m_host(host) {}
    void setGroup(int groupOf) { m_graphicShape = groupOf; }
    int32_t id() const override { return 0; }
    int32_t shapeType() const override { return 6; }
    drawing::AbstractShape* parent() const override { return nullptr; }
    drawing::GroupShape* toGroupShape() override { return this; }
    drawing::ShapeVisual* getVisual(AbstractContext*) override { return nullptr; }
    int32_t getShapeKind() const override { return 0; }
    bool queryState(uint32_t) const override { return false; }
    bool hasChart() const override { return false; }
    bool isChartShape() const override { return false; }
    bool hasSmartArt() const override { return false; }
    bool IsCommentShape() const override { return false; }
    bool isDiagramElement() const override { return false; }
    bool hasLockedCanvas() const override { return false; }
    bool isWebExtHostShape() const override { return false; }
    bool isXQFlagShape() const override { return false; }
    bool isLocked() const override { return false; }
    uint32_t locks() const override { return 0; }
    bool isConnector() const override { return false; }
    bool hasStartConnection() const override { return false; }
    bool hasEndConnection() const override { return false; }
    IZDataSync* getSmartArtChildTxFrameDataSync() override { return nullptr; }
    int32_t childCount() const override;                     // smart_art_shape_tree_layer.cpp
    drawing::AbstractShape* childAt(int32_t index) const override;
    bool hasSmartArtChildShape() const override { return true; }

private:
    Host* m_host;
    int m_graphicShape = 0;  // the host shape whose node group is the child
};

}  // namespace hostsim
