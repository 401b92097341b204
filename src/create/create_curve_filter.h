// The curve creation filter. A hook filter armed by its share-info record:
// the first press on a workspace places the first point, each click another;
// the rubber band is a smooth curve through them and the pointer. A click
// near the first point closes the curve; Enter, Esc (which also unlocks the
// tool) or a press outside the drawing area end it at the pointer. A curve of
// two points or more is made through the host's freeform builder as one undo
// step.
#pragma once
#include <QPoint>
#include <QVector>

#include "create/curve_create_share_info.h"
#include "create/freeform_create_filter_base.h"

class ZCreateCurveFilter : public ZFreeformCreateFilterBase<CurveCreateShareInfo> {
public:
    ZCreateCurveFilter();
    ~ZCreateCurveFilter() override;

    // Also answers the rubber drawer.
    HRESULT _InternalQueryInterface(const GUID& iid, void** out);

    HRESULT OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) override;
    HRESULT OnKeyboard(VUX_KeyEvent ev, uint32_t key, VUX_ShiftState ss) override;
    // The host's release notification ends the curve at the pointer.
    HRESULT OnNotify(int code, uint64_t w, int64_t l) override;
    HRESULT Reset() override;

    // The driver's answers: presses and releases place the points, moves draw the band.
    HRESULT gesturePress(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) override;
    HRESULT gestureHover(VUX_ShiftState ss, const QPoint& pt) override { return OnMouseMove(ss, pt.x(), pt.y()); }
    HRESULT gestureDrag(VUX_ShiftState ss, const QPoint& pt) override { return OnMouseMove(ss, pt.x(), pt.y()); }
    // The releases place points; the one that closes the curve, or any drop
    // of a press, a key or the host's notice, ends it.
    GestureDrop gestureDrop(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt, bool dragged) override;
    HRESULT gestureDropped(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt, HRESULT settled) override;

    virtual HRESULT OnMouseMove(VUX_ShiftState ss, int x, int y);
    // Places a point.
    virtual HRESULT OnLRButtonDown(VUX_ShiftState ss, int x, int y);
    virtual HRESULT OnLRButtonUp(VUX_ShiftState ss, int x, int y);

    // endMode 1: the curve ends at the pointer with a straight segment. Made
    // when two points or more are placed, as the gesture's drop.
    void finishCurve(int32_t endMode);
    // The drop's write.
    GestureDrop CreateCurve(int32_t endMode);
    HRESULT ExitFilter();

    bool isStarted() const { return m_session.isOpen(); }
    const QVector<QPoint>& points() const { return m_points; }

    // The nested rubber drawer's drawing: the curve through the points and the pointer.
    HRESULT gesturePaint(zpt::PainterExt* painter) override;
    // The rubber curve of placed points of types (1 curved, 0 straight) to
    // cur; ctrl: the segment to cur is straight.
    static QPainterPath rubberPath(const QVector<QPoint>& placed, const QVector<int32_t>& types, const QPoint& cur,
                                   bool ctrl);

protected:
    void _exitTool(int) override { ExitFilter(); }

private:
    bool _isNearFirstPoint(const QPoint& pt) const { return m_points.size() >= 3 && isNear(m_points.first(), pt); }
    void _append(const QPoint& pt, int32_t type);
    // The drop that ends the curve: made when two points or more are placed.
    GestureDrop _endCurve(int32_t endMode);
    // Ends the gesture with nothing made and nothing kept.
    void _discard();

    bool m_firstPress = false;    // the press of the first point is not released yet
    bool m_endOnRelease = false;  // the last press asked that its release end the curve
    bool m_closing = false;       // the point placed closes the curve
    bool m_ending = false;        // the drop being answered ends the curve
    bool m_exitAfterDrop = false;  // the tool is left once the drop's step is ended
    int32_t m_endMode = 0;        // the end a press, a key or the host's notice asked for
    QPoint m_placing;  // the point the pointer would place: the event's, adjusted
    QVector<QPoint> m_points;
    QVector<int32_t> m_types;  // per point: the segment ending there, 1 curved, 0 straight
};
