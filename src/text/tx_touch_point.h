// The touch selection handles of edited text: a ball hanging from a short
// line at each end of the selection (one at the caret), dragged with a
// finger, and the touch gestures that place the caret, select words and
// paragraphs and show the menu. The helper learns everything about the text
// through an info getter, so that other kinds of text can reuse it.
#pragma once
#include <QHash>
#include <QImage>
#include <QLine>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QTransform>

#include "host/com.h"
#include "host/events.h"
#include "host/fwd.h"

struct IDataPump;

// A handle's place in the text.
struct ZTxTouchPointGCP {
    enum HitInfo : int32_t { Hit_None = 0, Hit_Caret = 1, Hit_CaretLineEnd = 2, Hit_RangeStart = 3, Hit_RangeEnd = 4 };
    int32_t pos = -1;
    HitInfo hitInfo = Hit_None;
    bool insertPoint = false;
    QPoint top, bottom;  // the caret line there, layout units
    bool lineEnd = false;
};

// One handle.
struct TouchSelectorInfo {
    QLine line;           // the handle line, view coordinates
    QRect ball;           // the ball
    QRect bounds;         // bounding rectangle of the hot region
    QLine mappedLine;     // the line as mapped from the layout
    QRegion hot;          // hot line rectangle plus hot ball rectangle
    QRect hotBall;
    int32_t side = 0;     // 0 below, 1 left, 2 above, 3 right: where the ball hangs
    ZTxTouchPointGCP gcp;

    void reset();
};

// What the handles need of the text. The defaults suit a text that keeps
// no special rules; a text frame answers the geometry and the gestures.
class ZTxTouchPointInfoGetter {
public:
    virtual ~ZTxTouchPointInfoGetter() = default;
    // The caret line at a handle's position (layout units) and the side its ball hangs on.
    virtual bool getSelectorGeometry(const ZTxTouchPointGCP& gcp, bool endHandle, QPoint* top, QPoint* bottom,
                                     int32_t* side) {
        (void)gcp, (void)endHandle, (void)top, (void)bottom, (void)side;
        return false;
    }
    // View units per device pixel.
    virtual double getPixelScale() { return 1.0; }
    // Layout units to view coordinates.
    virtual QTransform getLayoutTransform() { return QTransform(); }
    virtual void invalidateRect(const QRect& rect) { (void)rect; }
    // The selection's two positions, ordered; with rangeInfo the hit infos are
    // 3 and 4, else those of the selection's kind.
    virtual bool getSelectionEnds(ZTxTouchPointGCP* start, ZTxTouchPointGCP* end, bool rangeInfo) {
        (void)start, (void)end, (void)rangeInfo;
        return false;
    }
    virtual bool hitTestPoint(const QPoint& viewPoint, ZTxTouchPointGCP* out) {
        (void)viewPoint, (void)out;
        return false;
    }
    virtual bool setCaret(const ZTxTouchPointGCP& at) {
        (void)at;
        return false;
    }
    // False when the selection stays as it was.
    virtual bool setRange(const ZTxTouchPointGCP& start, const ZTxTouchPointGCP& end) {
        (void)start, (void)end;
        return false;
    }
    virtual void beginTouch() {}
    virtual void endTouch() {}
    virtual bool onDoubleTap(const QPoint& viewPoint) {
        (void)viewPoint;
        return false;
    }
    virtual bool onTripleTap(const QPoint& viewPoint) {
        (void)viewPoint;
        return false;
    }
    virtual bool onPressAndHold(const QPoint& viewPoint) {
        (void)viewPoint;
        return false;
    }
    virtual bool hasLayout() { return false; }
    virtual bool canActivateByTap() { return false; }
    virtual bool applyFormatPainter() { return false; }
    virtual bool isHandledCommandGroup(const GUID& group) {
        (void)group;
        return false;
    }
    virtual QString contextName() { return QString(); }
    virtual void showTouchMiniToolBar(int32_t handle) { (void)handle; }
    virtual void postHitNotification(int32_t code) { (void)code; }
    virtual bool isTouching() { return false; }
    // Whether the host takes the end of a double or triple tap.
    virtual bool queryNotification() { return false; }

    // Operations a text frame leaves as they are.
    virtual QString showEventName() { return QStringLiteral("touch_cursor_show"); }
    virtual QString dragEventName() { return QStringLiteral("touch_cursor_drag"); }
    virtual bool isPenMode() { return false; }
    virtual void onActivated(bool active) { (void)active; }
    // Shows a change of state (2: a range drag ended); false when nothing is shown.
    virtual bool showStateChange(int32_t code) {
        (void)code;
        return false;
    }
    virtual void selectorChanged(int32_t handle) { (void)handle; }
    virtual bool acceptsHandleMove(int32_t handle) {
        (void)handle;
        return true;
    }
    virtual bool canActivateAt(const QPoint& viewPoint) {
        (void)viewPoint;
        return true;
    }
    virtual bool takesSelectionOnPan() { return true; }
    virtual bool keepsActiveOnTap() { return false; }
    virtual bool allowsPressOnText() { return true; }
    virtual void setPressPending(bool pending) { (void)pending; }
    virtual void dragEnded() {}
    virtual void finalEnd(const ZTxTouchPointGCP& end) { (void)end; }
    virtual bool isVisible() { return true; }
    virtual bool isVisibleOnDesktop() { return true; }
    virtual bool scaleWithDpi() { return true; }
    virtual bool scaleBallWithDpi() { return true; }
};

class ZTxTouchPointHelper {
public:
    enum TouchSelectState : int32_t { State_Idle = 0, State_DragCaret = 1, State_DragRange = 2 };

    // Reads the "touch" settings.
    ZTxTouchPointHelper();
    ZTxTouchPointHelper(const ZTxTouchPointHelper&) = delete;
    ZTxTouchPointHelper& operator=(const ZTxTouchPointHelper&) = delete;

    void Init(IZTouchContext* shell, ZTxTouchPointInfoGetter* getter);
    // 0 when the gesture was used, 0x20001 otherwise.
    HRESULT OnTouchGesture(const tagVUX_TouchGesture& g);
    HRESULT OnCommand(const GUID& group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump);
    void Draw(zpt::PainterExt* painter);
    void SetActived(bool active, bool force);
    // The handles from the selection (ReInitSelection()) or with given hit infos.
    void ReInitSelection();
    void ReInitSelection(ZTxTouchPointGCP::HitInfo start, ZTxTouchPointGCP::HitInfo end);
    void ForceUpdateSelector(int32_t code = 0);
    void InvalidateOldSelector();

    TouchSelectState GetState() const { return m_state; }
    bool IsActived() const { return m_active; }
    bool IsOnTouchGesture() const { return m_onGesture; }
    QPoint GetLastTouchPoint() const { return m_lastPoint; }
    bool isInsertPointType() const { return m_handles[0].gcp.pos == m_handles[1].gcp.pos; }
    QRegion GetTouchBallRegion() const { return m_handles[0].hot.united(m_handles[1].hot); }
    // 0 start handle, 1 end handle, -1 neither: by the ball, and by the hot region.
    int32_t HitTestTouchBall(const QPoint& pt) const;
    int32_t HitTestTouchSelector(const QPoint& pt) const;

    const TouchSelectorInfo& selector(int32_t i) const { return m_handles[i & 1]; }
    int32_t draggedHandle() const { return m_dragged; }
    int32_t hotLineWidth() const { return m_hotLineWidth; }
    int32_t hotBallWidth() const { return m_hotBallWidth; }
    int32_t hotBallHeight() const { return m_hotBallHeight; }
    int32_t hotBallLineBreakHeight() const { return m_hotBallLineBreakHeight; }
    bool showsHotBounds() const { return m_showHotBounds; }
    double pixelWidth() const { return m_pixelWidth; }
    const QImage& ballPixmap() const { return m_ballPixmap; }

private:
    void UpdatePixelWidth();
    void UpdateSelectorInfo(int32_t i);
    void InitRangeSelector(ZTxTouchPointGCP start, ZTxTouchPointGCP end, bool forceRange);
    void SetInsertPointSelector(const QPoint& pt, bool dragging);
    void MoveTouchSelector(int32_t i);
    bool TrySetActived(const QPoint& pt);
    bool TryStartDragTouchSelector(const QPoint& pt);
    bool DoDragTouchSelector(QPoint pt);
    bool EndDragTouchSelector();
    void DrawTouchSelector(zpt::PainterExt* painter);
    void UpdateTouchBallPixmap();
    void _invalidateHandle(int32_t i);
    void _sendUsage(const QString& name, const QString& status);
    HRESULT _tap(const tagVUX_TouchGesture& g, bool* endedItself);
    HRESULT _pressAndDrag(const tagVUX_TouchGesture& g);
    void _takeSelection(bool rangeInfo);

    TouchSelectState m_state = State_Idle;
    int32_t m_dragged = 0;
    QImage m_ballPixmap;
    TouchSelectorInfo m_handles[2];
    QPoint m_lastPoint;
    IZTouchContext* m_shell = nullptr;
    ZTxTouchPointInfoGetter* m_getter = nullptr;
    double m_pixelWidth = 1.0;
    int32_t m_hotLineWidth = 32;
    int32_t m_hotBallWidth = 32;
    int32_t m_hotBallHeight = 38;
    int32_t m_hotBallLineBreakHeight = 30;
    int32_t m_ballSize = 12;
    int32_t m_dpi = 96;
    int32_t m_dragOffset = 0;
    int32_t m_lastBallSide = -1;
    bool m_busy = false;
    bool m_beyondLine = false;
    bool m_scaleWithDpi = false;
    bool m_scaleBallWithDpi = false;
    bool m_onGesture = false;
    bool m_dragFromPress = false;
    bool m_active = false;
    bool m_showHotBounds = false;
    ZTxTouchPointGCP m_pressAnchor;  // where a press-and-drag range began
};
