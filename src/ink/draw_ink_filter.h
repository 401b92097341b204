// The ink tool: the modal filter that turns a view into an ink canvas. The
// pen tab's commands act through the view's ink settings; a press records a
// stroke with the creator of the selected pen (the gesture driver runs the
// press-to-release), which on release becomes one ink shape in one step.
#pragma once
#include <QMap>
#include <QPoint>
#include <QString>

#include "frame/gesture_driver.h"
#include "frame/uil_base.h"
#include "frame/uil_bases.h"
#include "host/command.h"
#include "host/ink.h"

namespace drawing {
namespace ink {

class ZInkCreator;

class ZDrawInkFilter : public ZFilterUil, public ZUilBase, public ZGestureAnswers {
public:
    // Tool modes.
    enum Mode : int32_t { kNone = 0, kPen = 1, kEraser = 2 };

    ZDrawInkFilter();
    ZDrawInkFilter(const ZDrawInkFilter&) = delete;
    ZDrawInkFilter& operator=(const ZDrawInkFilter&) = delete;
    ~ZDrawInkFilter() override;

    // The view, its services and the ink host; the touch switch from the settings.
    void init(IZView* view, IZInkHost* host);

    bool HitControlHandleTypeUil(VUX_MouseEvent ev, VUX_ShiftState ss, const QPointF& pt) override;
    HRESULT OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) override;
    HRESULT OnKeyboard(VUX_KeyEvent ev, uint32_t key, VUX_ShiftState ss) override;
    HRESULT OnCommand(const GUID& group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump) override;
    HRESULT OnTouchGesture(const tagVUX_TouchGesture& g) override;

    // The shape-tree control of the ink host's layer.
    drawing::ShapeTreeControl* getShapeTreeControl() override;

    // The driver's drawer asks the tool through here.
    HRESULT _InternalQueryInterface(const GUID& iid, void** out);
    // The band's drawing: the current creator's live stroke.
    HRESULT gesturePaint(zpt::PainterExt* painter) override;
    // The insertion's step ("Insert Ink"), opened by the current creator.
    HRESULT openInsertStep();

    // Erasing (ink_eraser.cpp): at a layer point, with the kind of eraser the settings choose.
    void eraseAt(int x, int y, VUX_ShiftState ss);
    void eraseInkShape(int x, int y, VUX_ShiftState ss);
    void eraseInkPartly(int x, int y, VUX_ShiftState ss);
    // The shape under the point (with a reference) and its hit, as the whole-shape eraser sees them.
    bool hitTestInk(VUX_ShiftState ss, int x, int y, oldapi::VuxShape** shape, VUX_HitTest* hit);
    // A trace named prefix + counter ("br0"), with the forces when there are any.
    static Trace makeTrace(const QString& prefix, int32_t counter, const QVector<QPointF>& points,
                           const QVector<int32_t>& forces);

    // Usage events.
    void sendPenTabShow();
    void sendPenTabClick(const QString& button);
    void sendPenTabDraw(bool touch);
    void sendEraserDraw(bool touch);

    int32_t toolMode() const { return m_toolMode; }
    bool strokeActive() const { return m_strokeActive; }
    bool touchDrawing() const { return m_touchDrawing; }
    ZInkCreator* currentCreator() const { return m_current; }

    // ZGestureAnswers
    HRESULT gesturePress(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) override;
    HRESULT gestureQuery(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) override;
    HRESULT gestureDrag(VUX_ShiftState ss, const QPoint& pt) override;
    HRESULT gestureHover(VUX_ShiftState ss, const QPoint& pt) override;
    // The release (or Escape, the driver's key drop) ends the stroke and
    // inserts it as the drop; the usage event follows once the step is ended.
    GestureDrop gestureDrop(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt, bool dragged) override;
    HRESULT gestureDropped(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt, HRESULT settled) override;

    // One row of the command table: the command and what it does.
    struct CommandRow {
        uint32_t id;
        HRESULT (ZDrawInkFilter::*run)(IZInkSettings* settings, OLECMDEXECOPT opt, IDataPump* pump);
    };

private:
    // Commands.
    HRESULT _cmdLeave(IZInkSettings* settings, OLECMDEXECOPT opt, IDataPump* pump);
    HRESULT _cmdShow(IZInkSettings* settings, OLECMDEXECOPT opt, IDataPump* pump);
    HRESULT _cmdSelect(IZInkSettings* settings, OLECMDEXECOPT opt, IDataPump* pump);
    HRESULT _cmdPen(IZInkSettings* settings, OLECMDEXECOPT opt, IDataPump* pump);
    HRESULT _cmdEraser(IZInkSettings* settings, OLECMDEXECOPT opt, IDataPump* pump);
    HRESULT _cmdWidth(IZInkSettings* settings, OLECMDEXECOPT opt, IDataPump* pump);
    HRESULT _cmdColor(IZInkSettings* settings, OLECMDEXECOPT opt, IDataPump* pump);
    HRESULT _cmdTouch(IZInkSettings* settings, OLECMDEXECOPT opt, IDataPump* pump);
    HRESULT _cmdClose(IZInkSettings* settings, OLECMDEXECOPT opt, IDataPump* pump);
    HRESULT _cmdRefresh(IZInkSettings* settings, OLECMDEXECOPT opt, IDataPump* pump);
    HRESULT _cmdFreehand(IZInkSettings* settings, OLECMDEXECOPT opt, IDataPump* pump);
    HRESULT _cmdShapes(IZInkSettings* settings, OLECMDEXECOPT opt, IDataPump* pump);
    HRESULT _cmdSelectTool(IZInkSettings* settings, OLECMDEXECOPT opt, IDataPump* pump);
    static const CommandRow* _row(uint32_t id);

    // The view's settings, with a reference; null when it has none.
    IZInkSettings* _settings();
    void _enterPenMode(IZInkSettings* settings, int32_t kind);
    void _resumePenMode(IZInkSettings* settings);
    void _switchEraserOn(IZInkSettings* settings);
    void _selectCreator(IZInkSettings* settings, int32_t kind);
    void _leaveInkMode(IZInkSettings* settings);
    void _setPenModeFlag(bool on);
    void _toolStateChanged();
    // The shape pens share their colour and width.
    template <class F>
    void _forPenKinds(int32_t kind, F write);

    HRESULT _onInput(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y, double pressure);
    void _remember(const QPoint& pt);
    // A stroke cut off by a mode change: nothing inserted, the pointer given back.
    void _dropStroke();
    IZApplication* _application() const;
    void _sendUsage(const QString& name, const QList<QPair<QString, QString>>& values);

    int32_t m_toolMode = kNone;
    bool m_strokeActive = false;
    QMap<int32_t, ZInkCreator*> m_creators;  // owned
    ZInkCreator* m_current = nullptr;
    IZInkHost* m_host = nullptr;        // not owned
    IZApplication* m_services = nullptr;  // the view's application, not owned
    IZView* m_view = nullptr;            // not owned
    bool m_touchDrawing = false;
    bool m_touchStroke = false;
    QPoint m_last;
    double m_lastPressure = -1.0;
    bool m_selectToolArmedByInk = false;
    double m_eventPressure = -1.0;  // of the event being routed
    // What the drop ended, for its usage event.
    enum class Ended : uint8_t { Nothing, PenStroke, Erasing, Stroke };
    Ended m_ended = Ended::Nothing;
    // The release is the drop: a stroke has no drag end of its own.
    ZGestureDriver m_session{*this, *this, this, ZGestureDriver::DropAt::Release};
};

}  // namespace ink
}  // namespace drawing
