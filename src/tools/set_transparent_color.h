// The set-transparent-colour tool: a modal filter the Set Transparent Color command pushes. A
// click on a picture makes every pixel of the clicked colour transparent (a
// colour-change effect on the picture's blip), Shift-click takes that away
// again, each in one "Format Object" step. Without the stay-on switch the
// tool ends at the button-up after one pick.
#pragma once
#include <QImage>

#include "frame/gesture_driver.h"
#include "frame/uil_base.h"
#include "frame/uil_bases.h"
#include "host/shape.h"

class ZSetTransparentColor : public ZFilterUil, public ZLegacyUilBase, public ZGestureAnswers {
public:
    static constexpr int kSampleMaxWidth = 640, kSampleMaxHeight = 480;

    ZSetTransparentColor();
    ZSetTransparentColor(const ZSetTransparentColor&) = delete;
    ZSetTransparentColor& operator=(const ZSetTransparentColor&) = delete;
    ~ZSetTransparentColor() override;

    HRESULT Initialize(int32_t stayOn);
    // Ends the tool; 0x20001.
    HRESULT ExitUIL();
    // After a removal the host refused the ended tool passes every event on,
    // asking for its removal again each time (which may release it): 0x20001.
    HRESULT _retryRemoval();
    HRESULT ApplyTransparentColor(oldapi::VuxShape* shape, VUX_ShiftState ss, int x, int y);
    void InvalidateShapeArea(oldapi::VuxShape* shape);

    bool HitControlHandleTypeUil(VUX_MouseEvent ev, VUX_ShiftState ss, const QPointF& pt) override;
    void OnFocusLeave() override;
    HRESULT OnPaint(zpt::PainterExt* painter, tagVUX_PaintStruct* ps) override;
    HRESULT OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) override;
    HRESULT OnKeyboard(VUX_KeyEvent ev, uint32_t key, VUX_ShiftState ss) override;
    HRESULT OnCommand(const GUID& group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump) override;
    HRESULT Get(const GUID& group, uint32_t id, void* reserved, void* item) override;
    HRESULT OnTouchGesture(const tagVUX_TouchGesture& g) override;

    // The driver's answers: the press picks, the release ends a one-pick
    // tool, moves show whether the pointer is over a picture it can pick.
    HRESULT gesturePress(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) override;
    HRESULT gestureQuery(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) override;
    HRESULT gestureDrag(VUX_ShiftState ss, const QPoint& pt) override;
    HRESULT gestureHover(VUX_ShiftState ss, const QPoint& pt) override;
    HRESULT gestureRelease(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) override;
    HRESULT gestureOther(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) override;

    bool stayOn() const { return m_stayOn != 0; }
    bool finished() const { return m_finished != 0; }
    const QImage& sample() const { return m_sample; }

private:
    // The picture rendered at most kSampleMax* device pixels; false without an image.
    bool _makeSample(oldapi::VuxShape* shape, IVuxShapeEx* ex, const QRect& rect);

    QImage m_sample;
    int32_t m_sampleWidth = 0;
    int32_t m_sampleHeight = 0;
    int32_t m_stayOn = 0;
    int32_t m_finished = 0;
    // Which picture the sample shows: each picture is sampled on its own.
    int32_t m_sampleShape = 0;
    bool m_exited = false;
    // The click's point and its one step.
    ZGestureDriver m_session{*this, *this};
};
