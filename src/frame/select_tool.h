// The select-objects mode of a drawing layer: a hook filter switched on and
// off through its share-info record. While it is on, a press on free page (or
// over text) draws a band whose release selects the shapes it covers; a press
// on a handle or a shape body still goes to the layer's local tools. The
// gesture driver runs the tool's button sequence from press to release: the
// band is the tool's answers to it.
#pragma once
#include <QColor>
#include <QPoint>
#include <cstdint>

#include "frame/gesture_driver.h"
#include "frame/zmsg_handler.h"
#include "frame/uil_base.h"
#include "host/hit_test.h"

class SelecttoolShareInfo;

class TextFmtPainterShareInfo;

class ZSelectTool : public ZMsgHandler<IZSharedMsgHandler>, public ZLegacyUilBase, public ZGestureAnswers {
public:
    ZSelectTool();
    ~ZSelectTool() override;

    // For zbase::ZComObject: the tool itself and its rubber drawer.
    HRESULT _InternalQueryInterface(const GUID& iid, void** out);

    bool HitControlHandleTypeUil(VUX_MouseEvent ev, VUX_ShiftState ss, const QPointF& pt) override;
    void OnLeaveUIL() override;
    HRESULT OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) override;
    HRESULT OnKeyboard(VUX_KeyEvent ev, uint32_t key, VUX_ShiftState ss) override;
    HRESULT OnWideChar(uint32_t ch) override;
    HRESULT OnCommand(const GUID& group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump) override;
    HRESULT Reset() override;

    // Three values, in order: pass on input, cancel by user, pass on drag moves.
    HRESULT setOptions(const int32_t* options);

    uint32_t passOnInput() const { return m_passOnInput; }
    uint32_t cancelByUser() const { return m_cancelByUser; }
    uint32_t passOnDragMoves() const { return m_passOnDragMoves; }
    bool dragging() const { return m_session.dragging(); }

    // The filter manager's record, found on first use; registers the tool
    // with it while it is on. Not referenced.
    SelecttoolShareInfo* getShareInfo();
    // The band's outline and fill, read from the host once.
    void rubberColours(QColor* border, QColor* fill);
    // ---- the driver's answers -------------------------------------------------------

    HRESULT gesturePress(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) override;
    HRESULT gestureQuery(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) override;
    HRESULT gestureDrag(VUX_ShiftState ss, const QPoint& pt) override;
    HRESULT gestureHover(VUX_ShiftState ss, const QPoint& pt) override;
    // The band's selection is made at the left release.
    HRESULT gestureRelease(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) override;
    // The double click.
    HRESULT gestureOther(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) override;
    // The band, dashed, in the host's colours.
    HRESULT gesturePaint(zpt::PainterExt* painter) override;

protected:
    virtual HRESULT OnMouseMove(VUX_ShiftState ss, int x, int y);
    virtual HRESULT OnButtonDown(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y, bool noBand);
    virtual HRESULT OnLButtonUp(VUX_ShiftState ss, int x, int y);
    virtual HRESULT OnLButtonDragQuery(VUX_ShiftState ss, int x, int y);
    virtual HRESULT OnRButtonDragQuery(VUX_ShiftState ss, int x, int y);
    virtual HRESULT OnLButtonEndDrag(VUX_ShiftState ss, int x, int y);

private:
    bool _isOn();
    // The text format painter's record; null when the manager has none.
    TextFmtPainterShareInfo* _textPainterRecord();
    // Someone else holds the mouse: events go past the tool. Its own capture
    // (a band, or the drag query's) does not count.
    bool _capturedByOther();
    bool _inputModeTakes(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y);
    // The tool's hit record at the point; shape with a reference (or null).
    HRESULT _hitTest(VUX_ShiftState ss, int x, int y, oldapi::VuxShape** shape, VUX_HitTest* hit);
    // No object under the point, and the container is this layer's.
    bool _onEmptyOwnLayer(const VUX_HitTest& hit);
    // Hands the press to the local tool of the hit; false without a registry.
    bool _enterLocalTool(const VUX_HitTest& hit, VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y,
                         HRESULT* result);
    HRESULT _hover(VUX_ShiftState ss, int x, int y);
    // Ends the band and switches the tool off.
    HRESULT _cancel();
    void _setCaptureState(bool on);
    // The band, and the button sequence with it.
    void _dropGesture();
    // A press the tool answered without a band still holds its button until
    // its release.
    void _holdButton(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y);

    // The press's button sequence: the band's workspace, points, capture and drawing.
    ZGestureDriver m_session{*this, *this, this};
    bool m_filterRegistered = false;
    QPoint m_lastMousePos;
    int32_t m_cursorSaved = 0;
    int32_t m_pressedInside = 0;
    uint32_t m_passOnInput = 1;      // band presses and hovers also go on to the host
    uint32_t m_cancelByUser = 1;     // Esc, a typed character and a double click cancel
    uint32_t m_passOnDragMoves = 0;  // moves during a band also go on
    SelecttoolShareInfo* m_shareInfo = nullptr;  // the filter manager's
    bool m_coloursLoaded = false;
    QColor m_bandBorderColour;
    QColor m_bandFillColour;
};
