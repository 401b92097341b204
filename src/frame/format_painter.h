// The format painter: a hook filter armed by its share-info record. A click
// on a shape gives it the format picked up by the arming command (all the
// selected shapes when the shape is one of them), a band from empty space
// gives it to every shape wholly inside; each application is one undo step.
// The painter ends after one application unless its record is locked.
#pragma once
#include <QPoint>

#include "frame/fmt_painter_share_info.h"
#include "frame/gesture_session.h"
#include "frame/msg_handler.h"
#include "frame/uil_base.h"
#include "host/workspace.h"

class ZFormatPainter : public ZMsgHandler<IZSharedMsgHandler>, public ZLegacyUilBase {
public:
    // The queries of the arming command's checked state (Format Painter asked under kinds 0x203 and 0x204).
    static constexpr uint32_t kCheckedQueries[] = {33793068, 33858604};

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
    HRESULT OnLButtonEndDrag(VUX_ShiftState ss, int x, int y);
    HRESULT OnMouseMove(VUX_ShiftState ss, int x, int y);
    HRESULT OnLButtonDragQuery() { return status::S_OK_; }
    // The shape a press paints: the outermost group of a group member,
    // unless the group lets its children be addressed. Out with a reference.
    HRESULT GetShapeAt(int x, int y, oldapi::VuxShape** out);
    // Ends the painter, locked or not, and gives back what a band holds.
    void ExitFilter();
    FmtPainterShareInfo* getFmtPainterShareInfo();

    // The nested rubber drawer's drawing: the band, dashed.
    HRESULT drawRubber(zpt::PainterExt* painter);

    bool banding() const { return m_banding; }
    bool emptyPress() const { return m_emptyPress; }

private:
    bool _isActive();
    // The one shape alone, in a step that also makes it the selection.
    HRESULT _paintShape(oldapi::VuxShape* shape, IZOpWorkSpace* workspace);
    // Every shape of range, in one step.
    HRESULT _paintRange(oldapi::VuxShapeRange* range);
    HRESULT _paintBand(const QRect& band, oldapi::VuxShapeRange* range, int32_t count, bool* painted);
    void _notifyPainted();
    oldapi::VuxShapeRange* _selectedRange();
    IZOpWorkSpace* _workspaceAt(int x, int y);

    XIRubberDrawer<ZFormatPainter> m_rubberDrawer;
    bool m_banding = false;
    bool m_emptyPress = false;
    ZGestureSession m_session{*this};  // the band: press point, workspace, capture
    FmtPainterShareInfo* m_record = nullptr;  // the filter manager's
    bool m_registered = false;
    bool m_done = false;
};
