#pragma once
#include <QPointF>
#include <QRectF>
#include <QVector>

#include "../src/host/layer.h"
#include "../src/host/shape.h"
#include "../src/host/visual.h"
#include "../src/host/workspace.h"

namespace hostsim {

class ShapeRef;

// The visual of a shape; one per shape (the stand-in has one view).
class ShapeVisualImpl final : public drawing::ShapeVisual {
public:
    explicit ShapeVisualImpl(ShapeRef* ref) : m_ref(ref) {}
    drawing::AbstractShape* shape() const override;
    double rotation() const override;
    bool isFlipH() const override;
    bool isFlipV() const override;
    QRectF boundingRect() const override;
    QTransform transform(unsigned kind) const override;
    QRectF clipBounds(unsigned kind) const override;
    bool checkState() const override;
    bool isSelectable() const override;  // key_services.cpp: prop unselectable
    // Selecting: a SmartArt node in its graphic's
    // node selection (prop nodesel), any other shape as the page's selection;
    // an owner keeps its children's selection through a Ctrl press with prop keepsel.
    bool select(bool add) override;
    bool isSelected() const override;
    bool keepsChildSelection() const override;
    int32_t kind() const override;
    bool isChildAddressable() const override;  // format_painter_services.cpp: prop childhit
    // Position and connection sites (connector_router.cpp)
    void setPosition(const QPointF& topLeft) override;
    int32_t connectionSiteCount() const override;
    QVector<drawing::ConnectionSite> connectionSites(double aspect) const override;
    // Resizing (resize_support.cpp): ResizeServices::frameHook, prop fixmask
    QRectF frameHook(const QRectF& frame) const override;
    bool acceptsChangeMask(int32_t mask, int32_t handle) const override;
    HRESULT setLayerFrame(const QRectF& frame, bool keepTopLeft, int32_t flags) override;
    HRESULT setShapeRect(const QRectF& frame, int32_t mode) override;
    // Adjustment handles (control_points.cpp): props adjI, tfpoints
    drawing::AbstractTextframeVisual* textFrameVisual() override;
    QPointF getControlPoint(int32_t index) const override;
    HRESULT updateAdjustValue(const QPointF& pt, int32_t index) override;

    // Cropping (picture_services.cpp): the flags kept, not logged
    void setPicCropState(bool on) override;
    void setPicCropDragging(bool on) override;
    QVector<drawing::PathItem> getPaths(const QRectF& frame) const override;
    HRESULT setBounds(const QRectF& frame) override;
    // Point editing (vertex_data.cpp): a freeform's vertex path, else the frame
    QVector<QPainterPath> geometryPaths() const override;
    bool cropState = false, cropDragging = false;
    // AbstractModel::markVisualGeometryDirty: counted and logged
    // `visual geometry-dirty NAME`.
    void markGeometryDirty();
    int geometryDirtyMarks = 0;

private:
    ShapeRef* m_ref;
};

}  // namespace hostsim
