// The rotate tool: the drag of the rotation handle of a selected shape. Every
// selected shape that may rotate turns about its own centre by the angle the
// pointer sweeps about the hit shape's centre; Shift turns in steps of 15
// degrees and results near an axis land on it. The release commits one
// "Rotate Object" step.
#pragma once
#include "tools/rotate_base.h"

class ZShapeRotate : public ZRotateBase<ZMouseLocalUil> {
public:
    ZShapeRotate();
    ~ZShapeRotate() override;

    void OnLeaveUIL() override;
    void OnModelRemoved(AbstractModel* model) override;
    HRESULT OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) override;
    HRESULT OnKeyboard(VUX_KeyEvent ev, uint32_t key, VUX_ShiftState ss) override;
    HRESULT OnTouchGesture(const tagVUX_TouchGesture& g) override;
    HRESULT OnEnterUil(const VUX_HitTest& hit, VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) override;

    void endRotate() override;
    bool isRotateHandleHit() override;
    HRESULT getShapeCentre(VUX_ShiftState ss, oldapi::VuxShape* shape, QPointF* out) override;
    void finishRotate() override;

protected:
    // Arms the rotation on a shape hit at the press: 0x20001 and the tool left
    // for any other hit, 0x80004005 without a workspace.
    HRESULT enterRotate(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y);
    // Esc, a button up, a model removal: the rubber goes and nothing changes.
    void cancelRotate();

    // ---- the driver's answers (the turn itself is the base's) ------------------
    // The registry's enter took the press; later presses change nothing.
    HRESULT gestureRelease(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) override;
};
