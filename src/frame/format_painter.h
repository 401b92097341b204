// The format painter: a hook filter armed by its share-info record. A click
// on a shape gives it the format picked up by the arming command (all the
// selected shapes when the shape is one of them), a band from empty space
// gives it to every shape wholly inside; each application is one undo step.
// The painter ends after one application unless its record is locked. The
// band is the painter's answers to its gesture driver.
#pragma once
#include <QPoint>
#include <QRect>
#include <memory>

#include "frame/fmt_painter_share_info.h"
#include "frame/gesture_driver.h"
#include "frame/zmsg_handler.h"
#include "frame/uil_base.h"
#include "host/workspace.h"

class ZFormatPainter : public ZMsgHandler<IZSharedMsgHandler>, public ZLegacyUilBase, public ZGestureAnswers {
public:
    // The queries of the arming command's checked state (Format Painter asked under kinds 0x203 and 0x204).
    static constexpr uint32_t kCheckedQueries[] = {33793068, 33858604};
    // Those queries answered on (1 to out, 0); any other: 0x20001. The text
    // format painter answers them the same way.
    static HRESULT answerCheckedQuery(uint32_t id, void* out);

    ZFormatPainter();
    ~ZFormatPainter() override;

    // Also answers the rubber drawer.
    HRESULT _InternalQueryInterface(const GUID& iid, void** out);

    bool HitControlHandleTypeUil(VUX_MouseEvent ev, VUX_ShiftState ss, const QPointF& pt) override;
    HRESULT OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) override;
    HRESULT OnKeyboard(VUX_KeyEvent ev, uint32_t key, VUX_ShiftState ss) override;
    HRESULT OnWideChar(uint32_t ch) override;
    HRESULT OnCommand(const GUID& group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump) override;
    HRESULT Get(const GUID& group, uint32_t id, void* reserved, void* out) override;
    HRESULT OnTouchGesture(const tagVUX_TouchGesture& gesture) override;
    HRESULT Reset() override;

    // Non-zero: the hit shape starts a band as empty space would.
    virtual HRESULT IsInvalidFmtShapeAndExitFilter(oldapi::VuxShape* shape);
    // Non-zero for shapes the painter leaves to the host.
    virtual HRESULT IsIgnoreHitShape(oldapi::VuxShape* shape);

    HRESULT OnLButtonDown(VUX_ShiftState ss, int x, int y);
    HRESULT OnLButtonUp(VUX_ShiftState ss, int x, int y);
    HRESULT OnMouseMove(VUX_ShiftState ss, int x, int y);
    HRESULT OnLButtonDragQuery() { return status::S_OK_; }
    // The shape a press paints: the outermost group of a group member,
    // unless the group lets its children be addressed. Out with a reference.
    HRESULT GetShapeAt(int x, int y, oldapi::VuxShape** out);
    // Ends the painter, locked or not, and gives back what a band holds.
    void ExitFilter();
    FmtPainterShareInfo* getFmtPainterShareInfo();

    // ---- the driver's answers -------------------------------------------------------

    // The left press and the double click paint or start a band; the right
    // button's events are answered 0.
    HRESULT gesturePress(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) override;
    HRESULT gestureOther(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) override;
    // The painter tracks the band itself (2); the right query is answered 0.
    HRESULT gestureQuery(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) override;
    HRESULT gestureDrag(VUX_ShiftState ss, const QPoint& pt) override;
    HRESULT gestureHover(VUX_ShiftState ss, const QPoint& pt) override;
    // The end of a band: the shapes wholly inside take the format in one
    // step, then the painter ends (not banding: 0x20001).
    GestureDrop gestureDrop(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt, bool dragged) override;
    // A band's drop redraws the handles once its step is ended and leaves the filter.
    HRESULT gestureDropped(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt, HRESULT settled) override;
    HRESULT gestureRelease(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) override;
    // The band, dashed.
    HRESULT gesturePaint(zpt::PainterExt* painter) override;

    bool banding() const { return m_session.dragging(); }
    bool emptyPress() const { return m_emptyPress; }

private:
    bool _isActive();
    // The one shape alone, in a step that also makes it the selection.
    HRESULT _paintShape(oldapi::VuxShape* shape, IZOpWorkSpace* workspace);
    // Every shape of range, in one step.
    HRESULT _paintRange(oldapi::VuxShapeRange* range);
    // The band's writes in the step it opens; select: the last selection's status.
    GestureDrop _paintBand(const QRect& band, oldapi::VuxShapeRange* range, int32_t count, HRESULT* select);
    void _notifyPainted();
    oldapi::VuxShapeRange* _selectedRange();
    IZOpWorkSpace* _workspaceAt(int x, int y);

    bool m_emptyPress = false;
    // What a band's drop keeps for after its step: the handles' area before
    // the paint, at the view's scale, and the status of the selection.
    struct BandDrop {
        double scale = 1.0;
        QRect before;
        HRESULT select = status::S_OK_;
    };
    std::unique_ptr<BandDrop> m_band;
    // The band: press point, workspace, captures, drawing (dragging while it runs).
    ZGestureDriver m_session{*this, *this, this};
    FmtPainterShareInfo* m_record = nullptr;  // the filter manager's
    bool m_registered = false;
    bool m_done = false;
};
