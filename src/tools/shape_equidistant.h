// The equal-spacing move: the local tool of the spacing markers between the
// shapes of a row (hit handle 0x30) or a column (0x31). Dragging a marker
// widens or narrows every gap of the row by the same amount: the first shape
// stays, shape i moves by 2 i times the step, and the grabbed marker follows
// the pointer. The release moves the shapes in one "Move Object" step.
#pragma once
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <memory>
#include <vector>

#include "frame/dg_local_uil_base.h"
#include "host/com.h"
#include "host/rubber_record.h"
#include "tools/connector_rubber_helper.h"

class ZShapeEquidistant : public ZDgLocalUilBase {
public:
    // One shape of the row, made at the drag start.
    struct Item {
        QRectF frame;  // layer units
        drawing::ShapeVisual* visual = nullptr;
        VuxRubberStruct rubber;
        zv_comptr<oldapi::VuxShape> shape;
    };

    ZShapeEquidistant();
    ~ZShapeEquidistant() override;


    void OnLeaveUIL() override;
    // Always 0.
    HRESULT OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) override;
    // Keys and commands that reach the tool are swallowed.
    HRESULT OnKeyboard(VUX_KeyEvent, uint32_t, VUX_ShiftState) override { return status::S_OK_; }
    HRESULT OnCommand(const GUID&, uint32_t, OLECMDEXECOPT, IDataPump*) override { return status::S_OK_; }
    // 1 and nothing done with 0x40 among the modifiers; else the common entry's status.
    HRESULT OnEnterUil(const VUX_HitTest& hit, VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) override;
    void addHitShape(oldapi::VuxShape*) override {}

    // 0x20001 when no drag runs, else 0 after drawing.
    HRESULT gesturePaint(zpt::PainterExt* painter) override;

    void prepareSpacing(int x, int y);
    void drawSpacingRubber(zpt::PainterExt* painter, VUX_ShiftState ss, const QPoint& cur);
    void drawSpacingGuides(zpt::PainterExt* painter);
    // The shapes moved in the step opened for them.
    GestureDrop applySpacing(VUX_ShiftState ss);
    HRESULT finishSpacing(int32_t flag);

    // ---- the driver's answers ----------------------------------------------------
    HRESULT gestureQuery(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) override;
    HRESULT gestureBegin(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) override;
    HRESULT gestureDrag(VUX_ShiftState ss, const QPoint& pt) override;
    GestureDrop gestureDrop(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt, bool dragged) override;
    HRESULT gestureRelease(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) override;

    // The step of one gap at the current point; (0, 0) without a gap.
    QPoint step() const;
    // Item i's move at the current point.
    QPoint itemOffset(size_t i) const;

    uint16_t spacingKind() const { return m_kind; }
    int32_t grabbedGap() const { return m_grabbed; }
    int32_t minimumStep() const { return m_minStep; }
    const std::vector<std::unique_ptr<Item>>& items() const { return m_items; }
    const std::vector<QPointF>& markers() const { return m_markers; }
    const std::vector<QRectF>& gaps() const { return m_gaps; }

private:
    bool _isRow() const { return m_kind != hit::kEqualSpacingColumn; }
    void _drawItemRubber(zpt::PainterExt* painter, drawing::ShapeVisual* visual, const VuxRubberStruct& rubber);

    std::vector<std::unique_ptr<Item>> m_items;  // sorted along the spacing axis
    std::vector<QPointF> m_markers;              // one per gap, at the drag start
    std::vector<QRectF> m_gaps;
    uint16_t m_kind = 0xFFFF;
    int32_t m_grabbed = -1;
    int32_t m_minStep = 0;
    // Asked of the host once per drag: each paint costs the same on a page of any size.
    AttachedConnectors m_attached;
};
