// The drag of the adjustment handles of a selected shape (hit codes 0x50005
// to 0x50009, handles 0 to 4): of its own geometry, or of its text frame's
// control points when the press lies on one of those. While it drags, the
// shape is shown at half opacity as it would look with the handle at the
// pointer; the drop writes the adjustment in one "Adjust Object" step. No
// snapping, and no modifier changes the drag.
#pragma once
#include <QPoint>
#include <QPointF>
#include <QTransform>

#include "frame/dg_local_uil_base.h"
#include "host/com.h"

class ZControlHandleDrag : public ZDgLocalUilBase {
public:
    static constexpr int32_t kAdjustHandles = 5;

    ZControlHandleDrag();
    ~ZControlHandleDrag() override;


    void OnLeaveUIL() override;
    void OnModelRemoved(AbstractModel* model) override;
    HRESULT OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) override;
    HRESULT OnKeyboard(VUX_KeyEvent ev, uint32_t key, VUX_ShiftState ss) override;
    // Commands reaching the tool while it owns the drag do nothing.
    HRESULT OnCommand(const GUID& group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump) override;
    // The failure of the common entry, or 0x80070057 for a hit code that names
    // no adjustment handle: the tool then stays idle.
    HRESULT OnEnterUil(const VUX_HitTest& hit, VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) override;
    void addHitShape(oldapi::VuxShape* shape) override;

    // The rubber drawer's paint: 0x20001, as every drawer answers.
    HRESULT gesturePaint(zpt::PainterExt* painter) override;
    void drawAdjustRubber(zpt::PainterExt* painter, VUX_ShiftState ss);
    // Writes the adjustment at the pointer in its step: 0 when it stands; 1
    // when the shape has no visual; the refusal of the workspace, of the step
    // or of the write, nothing changed. The arguments are not looked at.
    HRESULT commitAdjust(VUX_ShiftState ss, int x, int y);

    // ---- the driver's answers ----------------------------------------------------
    HRESULT gestureBegin(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) override;
    HRESULT gestureDrag(VUX_ShiftState ss, const QPoint& pt) override;
    GestureDrop gestureDrop(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt, bool dragged) override;
    HRESULT gestureRelease(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) override;
    // Leaves the tool: 0x20001.
    HRESULT endAdjust(VUX_ShiftState ss, int x, int y);

    // ---- state -----------------------------------------------------------------

    int32_t adjustIndex() const { return m_adjustIndex; }
    QPoint handleStart() const { return m_handleStart; }
    const QTransform& layerTransform() const { return m_layerTransform; }
    oldapi::VuxShape* heldShape() const { return m_shape.get(); }
    // The handle's position in the visual's own coordinates: the start plus
    // the pointer's way since the press, taken back through the layer transform.
    QPointF handleAt() const;

private:
    drawing::ShapeVisual* _visual();
    // The handle is one of the text frame's control points: the press lies on
    // one of them and the frame has a point at the adjustment index.
    bool _onTextFrame(drawing::ShapeVisual* visual);
    bool _indexValid() const;
    // The visual's bounds in the layer, widened by the commit's margin.
    QRectF _dirtyArea(drawing::ShapeVisual* visual, double margin) const;
    static QRect _integral(const QRectF& area);
    void _leave();
    // The drop: the adjustment written in its step (commitAdjust without the settling).
    GestureDrop writeAdjust(VUX_ShiftState ss, int x, int y);

    zv_comptr<oldapi::VuxShape> m_shape;
    int32_t m_adjustIndex = 0;
    QTransform m_layerTransform;
    QPoint m_handleStart;
};
