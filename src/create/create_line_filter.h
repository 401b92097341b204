// The line and arrow creation filter. A hook filter armed by its share-info
// record: a press on a workspace starts a rubber line, the drag moves its end
// (Shift: in 15-degree steps; Ctrl: the press point is its middle), and the
// release makes the line, flipped into the drag's direction, as one undo
// step. A press and release at one point make nothing.
#pragma once
#include <QPen>
#include <QPoint>
#include <QPointF>

#include "create/create_filter_base.h"
#include "create/line_create_share_info.h"
#include "host/com.h"
#include "host/shape.h"

class ZCreateLineFilter : public ZCreateFilterBase<LineCreateShareInfo> {
public:
    ZCreateLineFilter();
    ~ZCreateLineFilter() override;

    // Also answers the rubber drawer.
    HRESULT _InternalQueryInterface(const GUID& iid, void** out);

    // Over a workspace while armed: no handle tool may start there.
    bool HitControlHandleTypeUil(VUX_MouseEvent ev, VUX_ShiftState ss, const QPointF& pt) override;
    HRESULT OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) override;
    HRESULT OnKeyboard(VUX_KeyEvent ev, uint32_t key, VUX_ShiftState ss) override;
    HRESULT OnCommand(const GUID& group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump) override;
    // Always 0x20001; writes the checked state of the line and arrow buttons and the armed gallery item.
    HRESULT Get(const GUID& group, uint32_t id, void* reserved, void* out) override;
    HRESULT Reset() override;

    // The driver's answers: the press starts the line, every move draws it
    // and the release (the drop) makes it.
    HRESULT gesturePress(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) override;
    HRESULT gestureHover(VUX_ShiftState ss, const QPoint& pt) override { return OnMouseMove(ss, pt.x(), pt.y()); }
    HRESULT gestureDrag(VUX_ShiftState ss, const QPoint& pt) override { return OnMouseMove(ss, pt.x(), pt.y()); }
    GestureDrop gestureDrop(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt, bool dragged) override;
    // Once the driver has ended the line's step: the gesture's end, the
    // repaint of what changed and the tool's exit.
    HRESULT gestureDropped(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt, HRESULT settled) override;

    virtual HRESULT OnMouseMove(VUX_ShiftState ss, int x, int y);
    virtual HRESULT OnLRButtonDown(VUX_ShiftState ss, int x, int y);
    // The release's writes: see CreateLine.
    virtual HRESULT OnLRButtonUp(VUX_ShiftState ss, int x, int y);

    // Makes the line from lineStart to lineEnd in the gesture's step: 0 when
    // it was made (the driver keeps the step then); on a failure nothing is
    // kept and the status comes back (S_FALSE: nothing to make).
    HRESULT CreateLine();
    HRESULT ExitFilter();

    QPoint lineStart() const { return m_lineStart; }
    QPoint lineEnd() const { return m_lineEnd; }

    // The nested rubber drawer's drawing: the line as it would be made.
    HRESULT gesturePaint(zpt::PainterExt* painter) override;

    // What the creation filters of lines and text boxes share: whether a
    // point lies in the workspace there, and the pen of their rubber.
    static bool hitsWorkspace(ZUilBase& filter, const QPointF& pt);
    static QPen rubberPen();

protected:
    void _exitTool(int) override { ExitFilter(); }

private:
    // The line from the press point to pt: snapped, then Shift and Ctrl applied.
    void _adjustLine(VUX_ShiftState ss, const QPoint& pt);
    HRESULT _makeShape(IUnknown* layerShape, const QRectF& box, oldapi::VuxShape** out);
    HRESULT _setArrowheads(oldapi::VuxShape* shape);
    bool _isArmedItem(const GUID& group, uint32_t id, IDataPump* pump);

    QPoint m_lineStart, m_lineEnd;
    bool m_moved = false;  // a move since the press computed the line
    // What the drop did, for its after-drop part: the line made, and what
    // is repainted once it stands.
    enum class Dropped : uint8_t { Nothing, Released, ByKey };
    Dropped m_dropped = Dropped::Nothing;
    bool m_lineMade = false;
    zv_comptr<oldapi::VuxShapeRange> m_previousRange;
    zv_comptr<IVuxShapeEx> m_madeLine;
};
