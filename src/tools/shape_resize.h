// The resize tool: the drag of the eight resize handles of the selected
// shapes. Every selected shape is resized through the handle that corresponds
// to the dragged one on it, by the same proportion of its own size, so that
// shapes turned or mirrored against the dragged one follow the drag as the
// user sees it; a handle dragged across the opposite edge mirrors the shape.
// A dragged line is resized alone. One instance serves the eight handle codes
// of a layer; the release commits one "Resize Object" step.
//
// Layer coordinates are whole twips. Scales, the kept proportion and the new
// frame's centre are single precision, as the host computes them, so that a
// resize lands on the same twips as the host's own.
#pragma once
#include <QPoint>
#include <QRect>
#include <memory>
#include <vector>

#include "frame/dg_local_uil_base.h"
#include "host/rubber_record.h"
#include "host/snap.h"
#include "tools/connector_rubber_helper.h"
#include "tools/resize_shape_record.h"

class ZShapeResize : public ZDgLocalUilBase {
public:
    // Edge codes of resizeEdgeSigns: which edge of the unrotated frame a handle moves.
    enum ResizeEdge { kEdgeNone = 0, kEdgeRight = 1, kEdgeLeft = 2, kEdgeBottom = 3, kEdgeTop = 4 };
    struct HandleEdges {
        int horizontal = kEdgeNone;  // kEdgeRight, kEdgeLeft or none
        int vertical = kEdgeNone;    // kEdgeBottom, kEdgeTop or none
    };
    // Frames never get a side below this (lines: below 1).
    static constexpr int kMinSide = 120;

    ZShapeResize();
    ~ZShapeResize() override;


    void OnLeaveUIL() override;
    void OnModelRemoved(AbstractModel* model) override;
    HRESULT OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) override;
    HRESULT OnKeyboard(VUX_KeyEvent ev, uint32_t key, VUX_ShiftState ss) override;
    // Declines (1) a press that is not to start a drag (0x40).
    HRESULT OnEnterUil(const VUX_HitTest& hit, VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) override;
    void addHitShape(oldapi::VuxShape* shape) override;

    // Writes the resize the rubber showed last in the step it opens; the
    // point places the guides. The driver's settle ends the step.
    virtual GestureDrop applyResize(VUX_ShiftState ss, const QPoint& pt);

    // ---- the driver's answers ----------------------------------------------------
    HRESULT gestureBegin(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) override;
    HRESULT gestureDrag(VUX_ShiftState ss, const QPoint& pt) override;
    HRESULT gestureHover(VUX_ShiftState ss, const QPoint& pt) override;
    GestureDrop gestureDrop(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt, bool dragged) override;
    // The resize observer hears of a dragged resize once its step stands.
    HRESULT gestureDropped(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt, HRESULT settled) override;
    HRESULT gestureRelease(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) override;
    virtual bool isCentreResize(VUX_ShiftState ss);
    virtual bool canResize(oldapi::VuxShape* shape);

    // The rubber drawer's paint: 0x20001 and nothing drawn unless dragging.
    HRESULT gesturePaint(zpt::PainterExt* painter) override;

    // ---- the geometry ----------------------------------------------------------

    // The edges handle 10..17 moves; none for any other number.
    static HandleEdges resizeEdges(int handle);
    // +1 for the right and bottom edges, -1 for the left and top ones, 0 for none.
    static int resizeEdgeSigns(int edge);

    struct ResizeScale {
        double scaleX = 0.0, scaleY = 0.0;
        int32_t dirX = 0, dirY = 0;
    };
    // The displacement in the dragged shape's unrotated frame over its size;
    // dirX, dirY +1 when the handle's edge moved outward, -1 inward. Axes the
    // handle does not move keep the directions of scale.
    static void calcResizeScale(const ResizeShapeRecord& dragged, int handle, const QPoint& d, ResizeScale& scale);
    // The handle of target that corresponds to the dragged handle of dragged.
    static int mapResizeHandleCode(const ResizeShapeRecord& target, int handle, const ResizeShapeRecord& dragged);
    // The displacement of a shape's handle in its own frame for the scale.
    static QPoint calcShapeSize(const ResizeShapeRecord& record, const ResizeShapeRecord& dragged,
                                const ResizeScale& scale, int handle);
    // The new frame of a shape (the coordinates of its current frame) and
    // whether the drag crossed the opposite edge on each axis.
    static QRect calcResizeRect(const ResizeShapeRecord& record, QPoint size, int handle, bool centre, bool keep,
                                bool& flipH, bool& flipV);
    // Where the centre of the new frame lies in layer units when the edges
    // opposite the moved ones stay.
    static QPointF calcAnchorCentre(const ResizeShapeRecord& record, QPoint size, HandleEdges edges);
    // The rubber record of one shape's resize: frame (0x1) and flips (0x4, 0x8).
    static VuxRubberStruct calcResizedShapeFrame(const ResizeShapeRecord& record, QPoint size, int handle,
                                                 bool centre, bool keep);
    // The smart guides' view of a candidate pointer position.
    ZResizeInfoStruct resizeInfoAt(const QPointF& pt, bool keep, bool centre);

    // ---- state ---------------------------------------------------------------

    const std::vector<ResizeShapeRecord>& records() const { return m_records; }
    const ResizeScale& scale() const { return m_scale; }
    const QPoint* entryPoint() const { return m_entryPoint.get(); }

protected:
    // Records of the selection, snapping prepared without the resized shapes.
    void beginResize(int x, int y);
    GestureDrop dropResize();
    void endResize(uint32_t leave);
    HRESULT drawResizeRubber(zpt::PainterExt* painter, VUX_ShiftState ss, const QPoint& pt);
    // The snapped pointer; paintGuides when a smart guide took part.
    QPoint snapPoint(VUX_ShiftState ss, const QPoint& pt, zpt::PainterExt* painter, bool& paintGuides);
    void drawShapeRubber(ResizeShapeRecord& record, zpt::PainterExt* painter, QPoint size, int handle, bool centre,
                         bool keep, VuxRubberStruct& rubber);
    // S_FALSE when the shape was left as it was; a failed write's status.
    HRESULT resizeShape(ResizeShapeRecord& record, IZOpWorkSpace* workspace, QPoint size, int handle, bool centre,
                        bool keep);
    // S_FALSE when the route left the connector's frame and flips as they were.
    HRESULT rerouteFreeConnector(drawing::AbstractShape* connector, const VuxRubberStruct& rubber);
    // The permission of a shape extension (canResize asks it too).
    static bool isResizeAllowed(IVuxShapeEx* shapeEx);

private:
    // A move with or without the drag: the workspace is told, the rubber follows.
    HRESULT _onMouseMove(int x, int y);
    // The drawn line's displacement kept on its slope.
    QPoint _constrainToLine(const ResizeShapeRecord& line, QPoint d) const;
    // The lock-aspect-ratio setting of the dragged shape.
    bool _lockAspect() const;
    int32_t _draggedType() const;
    // The document of the layer; null without one.
    IZDocument* _document();
    // Guide offset the guide-line object measures from.
    QPoint _guideOffset() const;
    // Whether the guide-line object takes part: it exists, Alt is not held and
    // exactly one shape is resized besides the dragged one.
    bool _guidesApply(VUX_ShiftState ss) const;
    // The guide object's move ends with the resize, made or not; hr passes through.
    HRESULT _endGuides(HRESULT hr);
    VuxResizeFrames _framesBefore() const;
    VuxResizeFrames _framesDrawn() const;

    ResizeScale m_scale;
    std::vector<ResizeShapeRecord> m_records;
    std::unique_ptr<QPoint> m_entryPoint;
    // The connectors of the resized shapes, asked once per drag for its paints.
    AttachedConnectors m_attached;
    // The shapes each paint draws, for the connectors' preview.
    ConnectorPreviewLists m_paint;
    // The frames before the drag and as drawn, taken at a dragged drop for
    // the observer, which hears of them only once the step is kept.
    struct DropFrames {
        VuxResizeFrames before, drawn;
    };
    std::unique_ptr<DropFrames> m_dropFrames;
};
