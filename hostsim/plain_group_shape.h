/*
 * Answers questions about a shape with fixed values, so code that expects a group can be given one
 * with no model entry behind it. It holds no state, and its answers depend on neither argument nor
 * call order. The null parent ends a walk up the tree here, and the group type goes together with
 * a group cast that succeeds.
 */
#pragma once
#include "../src/host/visual.h"
#include "shape.h"

namespace hostsim {

// A group that is no shape of the model (a layer's root group): id 0, no
// visual, and the neutral answer to every question about a shape.
class PlainGroupShape : public drawing::GroupShape {
public:
    int32_t id() const override { return 0; }
    int32_t shapeType() const override { return shapetype::kGroup; }
    drawing::AbstractShape* parent() const override { return nullptr; }
    // The one pointer answer here that isn't null: a caller can go on to use the object as a
    // group.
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
};

}  // namespace hostsim
