// The touch handles' view of an edited text frame: geometry from the
// engine's render cache, the selection through the engine's range update,
// and the gestures as the engine's own mouse steps.
#pragma once
#include "host/render_cache.h"
#include "text/tx_touch_point.h"

class ZTxFilterHelper;

class ZTxTextFrameTouchInfoGetter : public ZTxTouchPointInfoGetter {
public:
    explicit ZTxTextFrameTouchInfoGetter(ZTxFilterHelper* engine) : m_engine(engine) {}

    bool getSelectorGeometry(const ZTxTouchPointGCP& gcp, bool endHandle, QPoint* top, QPoint* bottom,
                             int32_t* side) override;
    double getPixelScale() override;
    QTransform getLayoutTransform() override;
    void invalidateRect(const QRect& rect) override;
    bool getSelectionEnds(ZTxTouchPointGCP* start, ZTxTouchPointGCP* end, bool rangeInfo) override;
    bool hitTestPoint(const QPoint& viewPoint, ZTxTouchPointGCP* out) override;
    bool setCaret(const ZTxTouchPointGCP& at) override;
    bool setRange(const ZTxTouchPointGCP& start, const ZTxTouchPointGCP& end) override;
    void beginTouch() override { m_touching = true; }
    void endTouch() override { m_touching = false; }
    bool onDoubleTap(const QPoint& viewPoint) override;
    bool onTripleTap(const QPoint& viewPoint) override;
    bool onPressAndHold(const QPoint& viewPoint) override;
    bool hasLayout() override;
    bool canActivateByTap() override { return true; }
    bool applyFormatPainter() override;
    bool isHandledCommandGroup(const GUID& group) override;
    QString contextName() override { return QStringLiteral("textbox"); }
    void showTouchMiniToolBar(int32_t handle) override;
    void postHitNotification(int32_t code) override;
    bool isTouching() override { return m_touching; }
    bool queryNotification() override;

    // The height of the caret line at a located line: the line's own, with
    // the paragraph's space before on its first line.
    static int32_t lineHeight(const VuxRenderCache& cache, int32_t para, int32_t line);

private:
    // A handle point of the view in a mirrored frame's own terms.
    QPoint _unmirrored(const QPoint& viewPoint) const;
    IZTouchContext* _context() const;

    ZTxFilterHelper* m_engine;
    bool m_touching = false;
};
