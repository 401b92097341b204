// The scribble creation filter. A hook filter armed by its share-info
// record: a press on a workspace starts the scribble, the pointer's path is
// sampled while it moves (a sample each 101 units on either axis, never
// snapped) and the release or Enter makes it, closed when it ends near its
// start, through the host's freeform builder as one undo step of curved
// segments. Esc discards it and unlocks the tool.
#pragma once
#include <QPoint>
#include <QVector>

#include "create/free_curve_create_share_info.h"
#include "create/freeform_create_filter_base.h"

class ZCreateFreeCurveFilter : public ZFreeformCreateFilterBase<FreeCurveCreateShareInfo> {
public:
    ZCreateFreeCurveFilter();
    ~ZCreateFreeCurveFilter() override;

    // Also answers the rubber drawer.
    HRESULT _InternalQueryInterface(const GUID& iid, void** out);

    HRESULT OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) override;
    HRESULT OnKeyboard(VUX_KeyEvent ev, uint32_t key, VUX_ShiftState ss) override;
    HRESULT OnWideChar(uint32_t ch) override;
    // The host's release notification ends the scribble.
    HRESULT OnNotify(int code, uint64_t w, int64_t l) override;
    HRESULT Reset() override;

    // The driver's answers: the press starts the scribble, moves sample it,
    // the release (or a drop of a key or the host's notice) makes it.
    HRESULT gesturePress(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) override;
    HRESULT gestureHover(VUX_ShiftState ss, const QPoint& pt) override { return OnMouseMove(ss, pt.x(), pt.y()); }
    HRESULT gestureDrag(VUX_ShiftState ss, const QPoint& pt) override { return OnMouseMove(ss, pt.x(), pt.y()); }
    GestureDrop gestureDrop(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt, bool dragged) override;
    HRESULT gestureDropped(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt, HRESULT settled) override;

    virtual HRESULT OnMouseMove(VUX_ShiftState ss, int x, int y);
    virtual HRESULT OnLRButtonDown(VUX_ShiftState ss, int x, int y);
    virtual HRESULT OnLRButtonUp(VUX_ShiftState ss, int x, int y);

    // Made when more than one point is sampled, as the gesture's drop.
    void finishScribble();
    // The drop's write.
    GestureDrop CreateScribble();
    HRESULT ExitFilter();

    bool isDrawing() const { return m_session.isOpen(); }
    const QVector<QPoint>& points() const { return m_points; }

    // The nested rubber drawer's drawing: the samples as a polyline.
    HRESULT gesturePaint(zpt::PainterExt* painter) override;

protected:
    void _exitTool(int) override { ExitFilter(); }

private:
    static constexpr int kSampleRecordAction = 4;

    QVector<QPoint> m_points;  // sampled, layer units
};
