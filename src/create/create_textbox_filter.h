// The text-box creation filter. A hook filter armed by its share-info record:
// a drag draws the box's frame (Shift: square; Ctrl: from its centre), a click
// makes a one-inch box that then takes the extent its workspace offers; the
// box is made at the release, or at Enter or Space typed mid-drag, as one
// undo step.
#pragma once
#include <QPoint>
#include <QPointF>
#include <QRect>

#include "create/create_filter_base.h"
#include "create/text_box_create_share_info.h"

class ZCreateTextboxFilter : public ZCreateFilterBase<TextBoxCreateShareInfo> {
public:
    // The smallest frame a drag draws, per axis.
    static constexpr int kMinDragExtent = 119;
    // A click's box, and the smallest box a short drag makes.
    static constexpr int kClickSize = 1440;
    static constexpr int kMinWidth = 241;
    static constexpr int kMinHeight = 330;
    // Press and release at most this far apart (device pixels, |dx| + |dy|) are a click.
    static constexpr int kClickDistance = 10;

    ZCreateTextboxFilter();
    ~ZCreateTextboxFilter() override;

    // Also answers the rubber drawer.
    HRESULT _InternalQueryInterface(const GUID& iid, void** out);

    bool HitControlHandleTypeUil(VUX_MouseEvent ev, VUX_ShiftState ss, const QPointF& pt) override;
    HRESULT OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) override;
    HRESULT OnKeyboard(VUX_KeyEvent ev, uint32_t key, VUX_ShiftState ss) override;
    HRESULT OnWideChar(uint32_t ch) override;
    HRESULT OnCommand(const GUID& group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump) override;
    // Always 0x20001; writes 1 for the armed command.
    HRESULT Get(const GUID& group, uint32_t id, void* reserved, void* out) override;
    HRESULT OnTouchGesture(const tagVUX_TouchGesture& gesture) override;
    HRESULT Reset() override;

    // The driver's answers: the press starts the frame, every move while it
    // is drawn adjusts it, the release makes the box.
    HRESULT gesturePress(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) override;
    HRESULT gestureHover(VUX_ShiftState ss, const QPoint& pt) override;
    HRESULT gestureDrag(VUX_ShiftState ss, const QPoint& pt) override { return gestureHover(ss, pt); }
    GestureDrop gestureDrop(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt, bool dragged) override;
    // Once the driver has ended the box's step: the gesture's end and the tool's exit.
    HRESULT gestureDropped(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt, HRESULT settled) override;

    // The frame from the press point and the current point.
    void adjustTextboxRect(VUX_ShiftState ss);
    // Makes the box in the frame, in the gesture's step: 0 when it was made;
    // the driver keeps the step then, and on a failure nothing is kept.
    HRESULT CreateTextbox();
    HRESULT ExitFilter();

    QRect frame() const { return m_rect; }
    bool clickCreated() const { return m_clickCreated != 0; }

    // The nested rubber drawer's drawing: the frame.
    HRESULT gesturePaint(zpt::PainterExt* painter) override;

protected:
    void _exitTool(int) override { ExitFilter(); }

private:
    // The release's frame and box; see CreateTextbox.
    HRESULT _onRelease(VUX_ShiftState ss);
    // Enter's or Space's box (a key drop).
    HRESULT _createByKey();
    // A click's box takes the extent the workspace offers.
    HRESULT _fitClickBox(IUnknown* box, VuxTextOrientation orientation);

    QRect m_lastRect{0, 0, 1, 1};
    QRect m_rect;
    int32_t m_clickCreated = 0;
    bool m_boxMade = false;  // by the drop, for its after-drop part
};
