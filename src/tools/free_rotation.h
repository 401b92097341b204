// The free-rotation mode: a modal filter the free-rotate command pushes. Each
// selected shape that may rotate freely shows round handles at its corners;
// dragging one turns every selected shape about its centre (with Ctrl, about
// the corner opposite the dragged one) in one "Rotate Object" step, and the
// mode stays for the next turn. Esc while no drag runs, a press off the
// shapes, typing, another command or a co-operative switch end it. Other
// presses on a shape go to the layer's local tools (a side handle moves the
// shape rather than resizing it).
#pragma once
#include "tools/rotate_base.h"

class ZFreeRotation : public ZRotateBase<ZFilterUil> {
public:
    ZFreeRotation();
    ~ZFreeRotation() override;

    // Called once after the push: the drawer stays for the whole mode.
    HRESULT Initialize();

    HRESULT OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) override;
    // The driver's answers: a press on a corner arms the turn (the turn is
    // the base's); a right release shows the mode's menu.
    HRESULT gesturePress(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) override;
    HRESULT gestureRelease(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) override;
    HRESULT OnKeyboard(VUX_KeyEvent ev, uint32_t key, VUX_ShiftState ss) override;
    HRESULT OnWideChar(uint32_t ch) override;
    HRESULT OnCommand(const GUID& group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump) override;
    HRESULT OnNotify(int code, uint64_t w, int64_t l) override;
    // The free-rotate command's toggle query: checked while the mode is on.
    HRESULT Get(const GUID& group, uint32_t id, void* reserved, void* item) override;
    void EnterCoopFilterUil() override;
    void LeaveCoopFilterUil() override;
    // The host switches co-operative editing: the mode ends.
    void OnCoopSwitch();

    void endRotate() override;
    bool isRotateHandleHit() override;
    // The centre of the shape's frame; with Ctrl the corner opposite the
    // pressed one, on the page (0x80004005 for a handle that is no corner).
    HRESULT getShapeCentre(VUX_ShiftState ss, oldapi::VuxShape* shape, QPointF* out) override;
    void finishRotate() override;
    void onRotateStateChanged(int32_t value) override;
    // While rotating the turned shapes, else the handles of the selection.
    HRESULT gesturePaint(zpt::PainterExt* painter) override;

    // A corner of the shape's unrotated rectangle r as the shape shows it:
    // mirrored by its flips, then turned by its rotation about r's centre.
    static QPointF cornerTransform(oldapi::VuxShape* shape, const QPointF& corner, const QRect& r);

    bool menuShown() const { return m_menuShown != 0; }
    bool modeEnded() const { return m_ended; }

protected:
    HRESULT pressFreeRotate(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y);

private:
    // Ends the mode once: the filter removes itself; its status.
    HRESULT _endMode();
    // After a removal the host refused the ended mode passes every event on,
    // asking for its removal again each time (which may release it): 0x20001.
    HRESULT _retryRemoval();
    HRESULT _showMenu(int x, int y, int flag);
    HRESULT _keyboardMenu();

    int32_t m_menuShown = 0;
    int32_t m_coopAllowed = 0;
    int32_t m_lastBlock = 0;
    bool m_ended = false;
};
