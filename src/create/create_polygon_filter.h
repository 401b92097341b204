// The freeform creation filter. A hook filter armed by its share-info
// record: the first press inside a workspace and the drawing area places the
// first vertex, each click another (snapped; with Shift in 15-degree steps),
// and a drag with the button held samples the pointer's path into further
// vertices. A press or release near the first vertex closes the freeform;
// Enter, Esc or a press outside the drawing area end it. A freeform of two
// distinct vertices or more is made of straight segments through the host's
// freeform builder as one undo step.
#pragma once
#include <QPoint>
#include <QVector>

#include "create/freeform_create_filter_base.h"
#include "create/polygon_create_share_info.h"

class ZCreatePolygonFilter : public ZFreeformCreateFilterBase<PolygonCreateShareInfo> {
public:
    ZCreatePolygonFilter();
    ~ZCreatePolygonFilter() override;

    // Also answers the rubber drawer.
    HRESULT _InternalQueryInterface(const GUID& iid, void** out);

    HRESULT OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) override;
    HRESULT OnKeyboard(VUX_KeyEvent ev, uint32_t key, VUX_ShiftState ss) override;
    // The host's release notification ends the freeform at the pointer.
    HRESULT OnNotify(int code, uint64_t w, int64_t l) override;
    HRESULT Reset() override;

    // The driver's answers: presses place the vertices, moves draw the band or
    // sample the pointer's path, and a release may close the freeform.
    HRESULT gesturePress(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) override;
    HRESULT gestureHover(VUX_ShiftState ss, const QPoint& pt) override;
    HRESULT gestureDrag(VUX_ShiftState ss, const QPoint& pt) override { return gestureHover(ss, pt); }
    // A release that closes the freeform, or any drop of a press, a key or
    // the host's notice, makes it.
    GestureDrop gestureDrop(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt, bool dragged) override;
    HRESULT gestureDropped(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt, HRESULT settled) override;

    virtual HRESULT OnMouseMove(VUX_ShiftState ss, int x, int y);
    // 0 when the press closed the freeform.
    virtual HRESULT OnLRButtonDown(VUX_ShiftState ss, int x, int y);
    virtual HRESULT OnLRButtonUp(VUX_ShiftState ss, int x, int y);

    // Makes what was drawn (a trailing duplicate vertex dropped), as the
    // gesture's drop, and disarms the tool unless it is locked.
    void finishFreeform();
    // The drop's write.
    GestureDrop CreateFreeform();

    bool isStarted() const { return m_session.isOpen(); }
    const QVector<QPoint>& points() const { return m_points; }

    // The nested rubber drawer's drawing: the vertices and the line to the pointer.
    HRESULT gesturePaint(zpt::PainterExt* painter) override;

protected:
    void _exitTool(int) override { finishFreeform(); }

private:
    static constexpr int kVertexRecordAction = 5;

    bool _isNearFirstVertex(const QPoint& pt) const { return m_points.size() >= 3 && isNear(m_points.first(), pt); }
    // A vertex after the first, with the type of the segment ending there.
    void _append(const QPoint& pt);
    // Ends the gesture, nothing more made.
    void _end();
    // The drop that ends the freeform.
    GestureDrop _endFreeform();

    bool m_endOnRelease = false;  // the last press asked that its release end the freeform
    bool m_closing = false;       // the vertex placed closes the freeform
    bool m_ending = false;        // the drop being answered ends the freeform
    QPoint m_placing;  // the point the pointer would place: the event's, adjusted
    QVector<QPoint> m_points;
    // Per vertex after the first: the segment ending there, always straight.
    QVector<int32_t> m_types;
};
