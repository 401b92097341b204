/*
 * Turns mouse, touch and key input into ink strokes or erasing while an ink mode is on, and
 * carries out the pen tab's commands. A command goes through OnCommand and a table to a handler,
 * which changes m_toolMode and the settings object together. Mouse and touch input meet in
 * _onInput and go on to m_session; the gesture methods then drive the creator of the current pen
 * kind, or erase. m_strokeActive marks an open stroke and must be cleared by a drop or a cancel
 * before the mode changes. init has to come first, since the settings are reached through the view
 * it stores.
 */
#include "ink/draw_ink_filter.h"

#include <iterator>

#include "frame/dg_trans_caption.h"
#include "frame/select_tool_share_info.h"
#include "host/command_ids.h"
#include "host/feature_state.h"
#include "host/filter_mgr.h"
#include "host/layer.h"
#include "host/layer_uil_control.h"
#include "host/usage_collector.h"
#include "host/zrt.h"
#include "ink/ink_creator.h"

namespace drawing {
namespace ink {

namespace {

// _onInput turns these two events away before any other test, so they are answered as not handled
// even during an open stroke.
constexpr VUX_MouseEvent kHostQuery1 = 0xFFFF0108u, kHostQuery2 = 0xFFFF0109u;
// A press must carry this bit in its shift state, or gesturePress starts no stroke.
constexpr VUX_ShiftState kStrokeButton = 0x8;
// Touch input is replayed as mouse events with this state: the stroke bit gets it past
// gesturePress, and the touch bit lets gestureDropped report the device as touch.
constexpr VUX_ShiftState kGestureState = shift::kTouch | kStrokeButton;
constexpr int kPenCursor = 0x108, kEraserCursor = 0x109, kLeftCursor = -2;
constexpr uint32_t kTouchFeature = 0x2000025;
constexpr uint32_t kPenModeNotify = 0x331;
constexpr uint32_t kTouchGestureDraw = 0;
enum Phase : uint32_t { kBegin = 1, kUpdate = 2, kEnd = 3 };
// Only this value turns touch drawing on; any other stored number leaves m_touchDrawing false.
constexpr int32_t kTouchDrawOn = 1;

// The button word of a pen kind on the pen tab; null for a kind it does not show.
const char* _penButton(int32_t kind) {
    // Indexed by pen kind, so the order must follow the numbering of the kinds, and pen::isKnown
    // must accept no kind past the last word. The last three kinds share one button.
    static const char* const kWords[] = {"ballpoint", "watercolor", "highlight", "shape", "shape", "shape"};
    return pen::isKnown(kind) ? kWords[kind] : nullptr;
}

// The pen word of a drawn stroke.
const char* _penWord(int32_t kind) {
    // Same indexing as in _penButton, but here the shape kinds are told apart.
    static const char* const kWords[] = {"ballpoint", "watercolor", "highlight", "shape-line", "shape-wave",
                                         "shape-frame"};
    return pen::isKnown(kind) ? kWords[kind] : nullptr;
}

QString _device(bool touch) { return touch ? QStringLiteral("touch") : QStringLiteral("mouse"); }

}  // namespace

ZDrawInkFilter::ZDrawInkFilter() = default;

ZDrawInkFilter::~ZDrawInkFilter() {
    // An open stroke goes before its creator does.
    if (m_strokeActive) _dropStroke();
    // The filter owns the creators that _selectCreator made. An entry may be null where none could
    // be created, which delete accepts.
    for (ZInkCreator* creator : m_creators) delete creator;
    m_creators.clear();
}

// Keeps a copy of the touch-drawing setting in m_touchDrawing, so that input tests need not ask
// the settings; _cmdShow and _cmdTouch write both to keep them equal. With a null view there are
// no settings and the flag keeps its value.
void ZDrawInkFilter::init(IZView* view, IZInkHost* host) {
    m_view = view;
    m_services = view ? view->getApplication() : nullptr;
    m_host = host;
    if (IZInkSettings* settings = _settings()) {
        m_touchDrawing = settings->touchDraw() == kTouchDrawOn;
        settings->Release();
    }
}

// The caller owns a reference and must Release it on every path. Null without a view or when the
// service query fails, so each use has to test for it.
IZInkSettings* ZDrawInkFilter::_settings() {
    void* out = nullptr;
    if (!m_view || FAILED(m_view->queryService(iids::IZInkSettings, &out))) return nullptr;
    return static_cast<IZInkSettings*>(out);
}

IZApplication* ZDrawInkFilter::_application() const { return m_services; }

drawing::ShapeTreeControl* ZDrawInkFilter::getShapeTreeControl() { return inkShapeTreeControl(m_host); }

// ---- claiming input --------------------------------------------------------------------------

bool ZDrawInkFilter::HitControlHandleTypeUil(VUX_MouseEvent, VUX_ShiftState, const QPointF&) {
    // While the view's pen-input flag is set, input is claimed only if touch drawing or the touch
    // feature is on.
    if (m_view && m_view->penInputFlag() && !m_touchDrawing && !_vux_QueryFeatureState(kTouchFeature)) return false;
    if (hasLocalOrCaptureUilState(m_view)) return false;
    if (IZInkSettings* settings = _settings()) {
        // The value is read out first so that the settings are released whichever way the test
        // goes.
        const bool passes = settings->passThrough() == 1;
        settings->Release();
        if (passes) return false;
    }
    return m_toolMode != kNone;
}

// ---- modes -----------------------------------------------------------------------------------

void ZDrawInkFilter::_toolStateChanged() {
    if (m_host) m_host->toolStateChanged();
}

// Creators are made on first use, one for each kind, and then reused. entry is a reference into
// m_creators, so assigning to it stores the new creator. Colour and width are loaded again on
// every selection, so values stored while another kind was current take effect.
void ZDrawInkFilter::_selectCreator(IZInkSettings* settings, int32_t kind) {
    ZInkCreator*& entry = m_creators[kind];
    if (!entry) entry = createInkCreator(kind, m_host, this);
    m_current = entry;
    if (!m_current || !settings) return;
    m_current->setColor(QColor::fromRgba(settings->penColor(m_current->kind())));
    m_current->setWidth(settings->penWidth(m_current->kind()));
}

// The host is told last, when m_toolMode, the creator and the settings already agree on the new
// mode.
void ZDrawInkFilter::_enterPenMode(IZInkSettings* settings, int32_t kind) {
    m_toolMode = kPen;
    _selectCreator(settings, kind);
    settings->setPenKind(kind);
    settings->setToolMode(kPen);
    _toolStateChanged();
}

// Goes back to the pen kind still held in the settings; used when the eraser or the select tool is
// switched off.
void ZDrawInkFilter::_resumePenMode(IZInkSettings* settings) {
    m_toolMode = kPen;
    _selectCreator(settings, settings->penKind());
    settings->setToolMode(kPen);
    _toolStateChanged();
}

// An open stroke is cancelled first because gestureDrop goes by the mode at release: a pen stroke
// carried into eraser mode would end as erasing, and its creator would never get endStroke.
void ZDrawInkFilter::_switchEraserOn(IZInkSettings* settings) {
    if (m_strokeActive) _dropStroke();
    m_toolMode = kEraser;
    settings->setToolMode(kEraser);
    _toolStateChanged();
    sendPenTabClick(QStringLiteral("eraser"));
}

// The pen kind in the settings is left alone, so that _resumePenMode can return to it later.
void ZDrawInkFilter::_leaveInkMode(IZInkSettings* settings) {
    if (!settings) return;
    // A stroke still open when the mode ends would keep the pointer captured.
    if (m_strokeActive) _dropStroke();
    m_toolMode = kNone;
    settings->setToolMode(kNone);
    SetCursor(kLeftCursor);
}

void ZDrawInkFilter::_setPenModeFlag(bool on) {
    void* out = nullptr;
    if (!m_view || FAILED(m_view->queryService(iids::IZInkPenMode, &out)) || !out) return;
    auto* mode = static_cast<IZInkPenMode*>(out);
    // The view is notified only when the flag really changes; setting the same value again posts
    // nothing.
    if (mode->penModeFlag() != on) {
        mode->setPenModeFlag(on);
        mode->postViewNotify(kPenModeNotify, 0, 0);
    }
    mode->Release();
}

// Rectangle, line and wave share their width and colour: a value written for any one of them goes
// to all three. A width set for the line pen calls write three times, one set for the ballpoint
// pen once.
template <class F>
void ZDrawInkFilter::_forPenKinds(int32_t kind, F write) {
    if (pen::isShapeKind(kind)) {
        for (int32_t k : {pen::kRectangle, pen::kLine, pen::kWave}) write(k);
    } else {
        write(kind);
    }
}

// ---- commands ----------------------------------------------------------------------------------


const ZDrawInkFilter::CommandRow* ZDrawInkFilter::_row(uint32_t id) {
    using Z = ZDrawInkFilter;
    // Static, so the row pointer handed out stays valid after the return. An id without a row
    // gives null, which OnCommand answers with kNotHandled.
    static constexpr CommandRow kCommandRows[] = {
    {cmdid::kHostEndsInk[0], &Z::_cmdLeave},      {cmdid::kHostEndsInk[1], &Z::_cmdLeave},
    {cmdid::kHostEndsInk[2], &Z::_cmdLeave},      {cmdid::kHostEndsInk[3], &Z::_cmdLeave},
    {cmdid::kHostEndsInk[4], &Z::_cmdLeave},      {cmdid::kHostEndsInk[5], &Z::_cmdLeave},
    {cmdid::kPenTabShow, &Z::_cmdShow},           {cmdid::kPenTabSelect, &Z::_cmdSelect},
    {cmdid::kPenTabPen, &Z::_cmdPen},             {cmdid::kPenTabEraser, &Z::_cmdEraser},
    {cmdid::kPenTabWidth, &Z::_cmdWidth},         {cmdid::kPenTabColor, &Z::_cmdColor},
    {cmdid::kPenTabTouch, &Z::_cmdTouch},         {cmdid::kPenTabClose, &Z::_cmdClose},
    {cmdid::kPenTabRefresh, &Z::_cmdRefresh},     {cmdid::kPenTabFreehand, &Z::_cmdFreehand},
    {cmdid::kPenTabShapes, &Z::_cmdShapes},       {cmdid::kPenTabSelectTool, &Z::_cmdSelectTool},
};
    // The rows above name the entries one by one, so an entry added to the array would otherwise
    // compile without getting a row.
    static_assert(std::size(cmdid::kHostEndsInk) == 6, "one row per host command that ends ink mode");
    for (const CommandRow& row : kCommandRows)
        if (row.id == id) return &row;
    return nullptr;
}

// Holds the one settings reference for the whole command: handlers get a non-null pointer and must
// not release it. Without settings no command is handled.
HRESULT ZDrawInkFilter::OnCommand(const GUID&, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump) {
    IZInkSettings* settings = _settings();
    if (!settings) return status::kNotHandled;
    const CommandRow* row = _row(id);
    const HRESULT hr = row ? (this->*row->run)(settings, opt, pump) : status::kNotHandled;
    settings->Release();
    return hr;
}

// Ends ink mode but answers kNotHandled, so the command itself remains open for others to carry
// out.
HRESULT ZDrawInkFilter::_cmdLeave(IZInkSettings* settings, OLECMDEXECOPT, IDataPump*) {
    _leaveInkMode(settings);
    return status::kNotHandled;
}

// Showing the tab starts from a fixed state whatever was used before: ballpoint pen, touch drawing
// off. Touch drawing is reset in the settings and in m_touchDrawing before the host is notified.
HRESULT ZDrawInkFilter::_cmdShow(IZInkSettings* settings, OLECMDEXECOPT, IDataPump*) {
    m_toolMode = kPen;
    _selectCreator(settings, pen::kBallpoint);
    settings->setPenKind(pen::kBallpoint);
    settings->setToolMode(kPen);
    settings->setTouchDraw(0);
    m_touchDrawing = false;
    _toolStateChanged();
    sendPenTabShow();
    _setPenModeFlag(true);
    return status::S_OK_;
}

HRESULT ZDrawInkFilter::_cmdSelect(IZInkSettings* settings, OLECMDEXECOPT, IDataPump*) {
    _leaveInkMode(settings);
    sendPenTabClick(QStringLiteral("select"));
    return status::S_OK_;
}

HRESULT ZDrawInkFilter::_cmdPen(IZInkSettings* settings, OLECMDEXECOPT, IDataPump*) {
    const int32_t kind = settings->penKind();
    _enterPenMode(settings, kind);
    // A kind without a button word still enters pen mode; only the usage event is left out.
    if (const char* word = _penButton(kind)) sendPenTabClick(QLatin1String(word));
    return status::S_OK_;
}

// Without a pump the eraser is switched on. With one, the wanted state is read from the command's
// value (opt 1) or else from "arg1". If neither gives a state the eraser is switched on; if the
// wanted state already holds, nothing happens. With the eraser on, a value of 0 resumes the pen,
// while a value of 1 changes nothing and sends no usage event.
HRESULT ZDrawInkFilter::_cmdEraser(IZInkSettings* settings, OLECMDEXECOPT opt, IDataPump* pump) {
    if (!pump) {
        _switchEraserOn(settings);
        return status::S_OK_;
    }
    bool known = false, want = false;
    if (opt == 1) {
        QVariant value;
        if (pump->GetData(nullptr, 0, 0, &value) == status::S_OK_ && value.isValid()) {
            known = true;
            want = value.toLongLong() != 0;
        }
    }
    if (!known) {
        QVariant arg;
        // Only a real boolean counts here; a number under this name is treated as no answer.
        if (pump->GetNamedData(QStringLiteral("arg1"), &arg) == status::S_OK_ && arg.type() == QVariant::Bool) {
            known = true;
            want = arg.toBool();
        }
    }
    const bool on = settings->toolMode() == kEraser;
    if (!known || (want && !on)) {
        _switchEraserOn(settings);
    } else if (!want && on) {
        _resumePenMode(settings);
    }
    return status::S_OK_;
}

// The new width is expected in the settings already, under the stored pen kind; the pump is not
// read. It goes to the current creator and back to the settings for every kind that shares it. A
// width of 0 or less is ignored.
HRESULT ZDrawInkFilter::_cmdWidth(IZInkSettings* settings, OLECMDEXECOPT, IDataPump*) {
    const int32_t width = settings->penWidth(settings->penKind());
    if (width <= 0 || !m_current) return status::S_OK_;
    m_current->setWidth(width);
    _forPenKinds(m_current->kind(), [&](int32_t k) { settings->setPenWidth(k, width); });
    return status::S_OK_;
}

HRESULT ZDrawInkFilter::_cmdColor(IZInkSettings* settings, OLECMDEXECOPT, IDataPump*) {
    if (!m_current) return status::S_OK_;
    // Taken opaque: the pen's colour button sets no transparency.
    const QColor stored = QColor::fromRgba(settings->penColor(m_current->kind()));
    // Building the colour from rgb() alone drops the alpha: a stored 0x80FF0000 becomes
    // 0xFFFF0000, and that is what is written back below.
    const QColor color = stored.isValid() ? QColor(stored.rgb()) : QColor();
    if (color.isValid()) {
        m_current->setColor(color);
        _forPenKinds(m_current->kind(), [&](int32_t k) { settings->setPenColor(k, color.rgba()); });
    }
    sendPenTabClick(QStringLiteral("color"));
    return status::S_OK_;
}

// The number from the pump is stored as it comes, but only 1 turns drawing on: a 2 is kept in the
// settings while m_touchDrawing becomes false. If the pump has no value both stay as they were.
HRESULT ZDrawInkFilter::_cmdTouch(IZInkSettings* settings, OLECMDEXECOPT, IDataPump* pump) {
    if (pump) {
        QVariant value(0);
        if (pump->GetData(&cmdgroup::kHost5, pumpkey::value(cmdid::kPenTabTouch), 0, &value) == status::S_OK_) {
            const int32_t t = value.toInt();
            settings->setTouchDraw(t);
            m_touchDrawing = t == kTouchDrawOn;
        }
    }
    sendPenTabClick(QStringLiteral("touch"));
    return status::S_OK_;
}

namespace {
// Goes from the application over the filter manager to the select tool's shared record. Gives null
// as soon as one link is missing, so callers must test the result.
SelecttoolShareInfo* _selectToolRecord(IZApplication* app) {
    GlobalFilterMgr* mgr = app ? app->getGlobalFilterMgr() : nullptr;
    IFilterShareInfo* info = mgr ? mgr->getShareInfo(SelecttoolShareInfo::kType) : nullptr;
    void* found = nullptr;
    if (!info || FAILED(info->QueryInterface(SelecttoolShareInfo::kIid, &found))) return nullptr;
    return static_cast<SelecttoolShareInfo*>(found);
}
}  // namespace

HRESULT ZDrawInkFilter::_cmdClose(IZInkSettings* settings, OLECMDEXECOPT, IDataPump*) {
    _leaveInkMode(settings);
    // The flag is set when _cmdSelectTool turns the select tool on in place of an ink mode;
    // without it, closing the tab leaves the tool's record as it is.
    if (m_selectToolArmedByInk) {
        SelecttoolShareInfo* record = _selectToolRecord(_application());
        if (record && record->isActive()) {
            m_selectToolArmedByInk = false;
            record->setActive(false);
        }
    }
    _setPenModeFlag(false);
    sendPenTabClick(QStringLiteral("close"));
    return status::S_OK_;
}

// Notifies the host again while a mode is on and changes nothing else; the command still counts as
// not handled.
HRESULT ZDrawInkFilter::_cmdRefresh(IZInkSettings*, OLECMDEXECOPT, IDataPump*) {
    if (m_toolMode != kNone) _toolStateChanged();
    return status::kNotHandled;
}

HRESULT ZDrawInkFilter::_cmdFreehand(IZInkSettings* settings, OLECMDEXECOPT, IDataPump*) {
    int32_t kind = settings->penKind();
    // Relies on the freehand kinds being numbered in one run from ballpoint to highlighter. A
    // stored shape kind, such as wave, falls back to ballpoint.
    if (kind < pen::kBallpoint || kind > pen::kHighlighter) kind = pen::kBallpoint;
    _enterPenMode(settings, kind);
    return status::S_OK_;
}

HRESULT ZDrawInkFilter::_cmdShapes(IZInkSettings* settings, OLECMDEXECOPT, IDataPump*) {
    int32_t kind = settings->penKind();
    // The counterpart of _cmdFreehand: a stored shape kind is kept, while a freehand one such as
    // highlighter gives way to the line.
    if (!pen::isShapeKind(kind)) kind = pen::kLine;
    _enterPenMode(settings, kind);
    return status::S_OK_;
}

// A toggle with three cases: from an ink mode the select tool takes over; with no ink mode and the
// tool active, the tool goes off and the pen returns; with neither, the tool goes on.
HRESULT ZDrawInkFilter::_cmdSelectTool(IZInkSettings* settings, OLECMDEXECOPT, IDataPump*) {
    // Read before _leaveInkMode, which sets the stored mode to kNone; the choice below needs the
    // mode as it was.
    const int32_t mode = settings->toolMode();
    if (mode != kNone) _leaveInkMode(settings);
    SelecttoolShareInfo* record = _selectToolRecord(_application());
    if (!record) return status::kNotHandled;
    if (mode != kNone) {
        m_selectToolArmedByInk = true;
        record->setActive(true);
    } else if (record->isActive()) {
        record->setActive(false);
        _resumePenMode(settings);
    } else {
        record->setActive(true);
    }
    return status::S_OK_;
}

// ---- pointer input -----------------------------------------------------------------------------

HRESULT ZDrawInkFilter::OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) {
    // Mouse events that arrive during a touch stroke are swallowed, so that they cannot add points
    // to it or end it.
    if (m_touchStroke) return status::S_OK_;
    // A mouse event brings no pressure, so -1.0 goes in its place.
    return _onInput(ev, ss, x, y, -1.0);
}

// Replays a drawing gesture as left button down, move and up, so that touch and mouse share one
// path. Only the beginning passes on the answer of _onInput; later phases always count as handled.
HRESULT ZDrawInkFilter::OnTouchGesture(const tagVUX_TouchGesture& g) {
    if (g.kind != kTouchGestureDraw) return status::kNotHandled;
    // Pen contact may always draw; other touches need touch drawing or the touch feature to be on.
    if (!g.pen && !m_touchDrawing && !_vux_QueryFeatureState(kTouchFeature)) return status::kNotHandled;
    switch (g.phase) {
    case kBegin:
        m_touchStroke = true;
        return _onInput(mouse::kLButtonDown, kGestureState, g.x, g.y, g.pressure);
    case kUpdate:
        _onInput(mouse::kMove, kGestureState, g.x, g.y, g.pressure);
        return status::S_OK_;
    case kEnd:
        m_touchStroke = false;
        _onInput(mouse::kLButtonUp, kGestureState, g.x, g.y, g.pressure);
        return status::S_OK_;
    default:
        return status::S_OK_;
    }
}

HRESULT ZDrawInkFilter::_onInput(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y, double pressure) {
    if (ev == kHostQuery1 || ev == kHostQuery2) return status::kNotHandled;
    // Pass-through is looked at only between strokes. Were it tested during one, switching it on
    // midway would keep the release from reaching the session and leave the stroke open.
    if (!m_strokeActive) {
        if (IZInkSettings* settings = _settings()) {
            const bool passes = settings->passThrough() == 1;
            settings->Release();
            if (passes) return status::kNotHandled;
        }
    }
    if (m_toolMode == kNone) return status::kNotHandled;
    // A mere hit test is claimed without touching the cursor or the session.
    if (ss & shift::kHitTestOnly) return status::S_OK_;
    SetCursor(m_toolMode == kPen ? kPenCursor : kEraserCursor);
    // The gesture methods have no pressure parameter, so the value is left here for them before
    // the session is called.
    m_eventPressure = pressure;
    m_session.route(ev, ss, x, y);
    return status::S_OK_;
}

// Keeps the last position and pressure for a drop by Escape, which has no pointer event of its
// own.
void ZDrawInkFilter::_remember(const QPoint& pt) {
    m_last = pt;
    m_lastPressure = m_eventPressure;
}

HRESULT ZDrawInkFilter::gesturePress(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) {
    // A second press during a stroke is ignored, as is a press without the stroke bit.
    if (ev != mouse::kLButtonDown || !(ss & kStrokeButton) || m_strokeActive) return status::S_OK_;
    if (m_toolMode == kPen && !m_current) return status::S_OK_;
    m_session.begin(ev, ss, pt);
    m_strokeActive = true;
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    // Without a shape tree or its control the stroke still runs, only without the capture state.
    if (LayerUilControl* uil = ctl ? ctl->getUilControl() : nullptr) m_session.enterCaptureState(uil);
    _remember(pt);
    if (m_toolMode == kPen) {
        m_current->beginStroke(pt.x(), pt.y(), m_eventPressure);
        m_session.beginPaint();
    } else if (m_toolMode == kEraser) {
        // Erasing begins at the press, so a click without any movement erases too.
        eraseAt(pt.x(), pt.y(), kStrokeButton);
    }
    return status::S_OK_;
}

HRESULT ZDrawInkFilter::gestureQuery(VUX_MouseEvent, VUX_ShiftState, const QPoint&) { return status::S_OK_; }

HRESULT ZDrawInkFilter::gestureDrag(VUX_ShiftState ss, const QPoint& pt) { return gestureHover(ss, pt); }

// Extends an open stroke; gestureDrag comes here as well, so both kinds of movement are treated
// alike. Without an open stroke the movement has no effect.
HRESULT ZDrawInkFilter::gestureHover(VUX_ShiftState ss, const QPoint& pt) {
    if (!m_strokeActive) return status::S_OK_;
    _remember(pt);
    if (m_toolMode == kPen && m_current) {
        m_current->moveStroke(pt.x(), pt.y(), m_eventPressure);
        doRubber();
    } else if (m_toolMode == kEraser) {
        eraseAt(pt.x(), pt.y(), ss);
    }
    return status::S_OK_;
}

GestureDrop ZDrawInkFilter::gestureDrop(VUX_MouseEvent ev, VUX_ShiftState, const QPoint& pt, bool) {
    // Cleared first, so that a drop which ends nothing cannot make gestureDropped report an
    // earlier stroke again.
    m_ended = Ended::Nothing;
    // The left release ends the stroke where it is; Escape (a key drop) where the pointer last was.
    const bool byKey = ev == ZGestureDriver::kKeyDrop;
    if ((!byKey && ev != mouse::kLButtonUp) || !m_strokeActive) return GestureDrop::unchanged();
    // A release replaces the remembered pressure, a key drop keeps it: after a last move at 0.4,
    // Escape ends the stroke with 0.4, while a release at 0.2 ends it with 0.2.
    if (!byKey) _remember(pt);
    m_strokeActive = false;
    if (m_toolMode == kPen && m_current) {
        m_ended = Ended::PenStroke;
        m_session.endPaint();
        m_current->endStroke(pt.x(), pt.y(), m_lastPressure);
        return m_current->insertInk();
    }
    m_ended = m_toolMode == kEraser ? Ended::Erasing : Ended::Stroke;
    return GestureDrop::unchanged();
}

// Second half of the drop: takes the result that gestureDrop left in m_ended and clears it, so
// each stroke is reported and concluded once.
HRESULT ZDrawInkFilter::gestureDropped(VUX_MouseEvent, VUX_ShiftState ss, const QPoint&, HRESULT) {
    const Ended ended = m_ended;
    m_ended = Ended::Nothing;
    if (ended == Ended::Nothing) return status::S_OK_;
    const bool touch = (ss & shift::kTouch) != 0;
    if (ended == Ended::PenStroke)
        sendPenTabDraw(touch);
    else if (ended == Ended::Erasing)
        sendEraserDraw(touch);
    m_session.conclude();
    return status::S_OK_;
}

// Gives the open stroke up without inserting it, since insertInk is called only in gestureDrop.
// The flag goes first, so a gesture call made during the cancelling finds no stroke to extend or
// end.
void ZDrawInkFilter::_dropStroke() {
    m_strokeActive = false;
    m_session.endPaint();
    m_session.cancel();
}

HRESULT ZDrawInkFilter::openInsertStep() {
    return m_session.openStep(ZDgTransCaption::tr("vux_dguil", "DgUil_InsertInk", "Insert Ink"), VuxCommitTransMode(0));
}

HRESULT ZDrawInkFilter::_InternalQueryInterface(const GUID& iid, void** out) {
    // The session is asked first; interfaces it does not answer for go to the base class.
    if (m_session.answersDrawer(iid, out)) return status::S_OK_;
    return ZFilterUil::_InternalQueryInterface(iid, out);
}

HRESULT ZDrawInkFilter::gesturePaint(zpt::PainterExt* painter) {
    if (!m_current || !painter) return status::S_OK_;
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    // The view readies the painter before the creator draws with it; without a view the creator
    // paints on the painter as it came.
    if (IZView* view = ctl ? ctl->getView() : nullptr) view->preparePainter(painter);
    m_current->paint(painter);
    return status::S_OK_;
}

// ---- keyboard ------------------------------------------------------------------------------------

HRESULT ZDrawInkFilter::OnKeyboard(VUX_KeyEvent ev, uint32_t key, VUX_ShiftState ss) {
    if (m_toolMode == kNone) return status::kNotHandled;
    IZInkSettings* settings = _settings();
    if (!settings) return status::S_OK_;
    HRESULT hr = status::kNotHandled;
    // Escape going down is the only key handled; all others are passed on even while an ink mode
    // is on.
    if (ev == keyev::kKeyDown && key == vk::kEscape) {
        // The stroke drawn so far is kept.
        if (m_strokeActive) m_session.dropBy(ZGestureDriver::kKeyDrop, ss, m_last);
        sendPenTabClick(QStringLiteral("select"));
        // Has to follow the drop above: with a stroke still open, _leaveInkMode would cancel it
        // instead of keeping it.
        _leaveInkMode(settings);
        hr = status::S_OK_;
    }
    settings->Release();
    return hr;
}

// ---- usage ---------------------------------------------------------------------------------------

void ZDrawInkFilter::_sendUsage(const QString& name, const QList<QPair<QString, QString>>& values) {
    IZApplication* app = _application();
    IZUsageCollector* collector = nullptr;
    if (!app || FAILED(app->getUsageCollector(&collector)) || !collector) return;
    // The component pair comes ahead of the caller's values in every event.
    QList<QPair<QString, QString>> all{{QStringLiteral("component"), zrt::applicationName()}};
    all += values;
    collector->Send(name, all);
    collector->Release();
}

void ZDrawInkFilter::sendPenTabShow() {
    _sendUsage(QStringLiteral("pen_tab_show"), {{QStringLiteral("source"), QStringLiteral("entrance")}});
}

void ZDrawInkFilter::sendPenTabClick(const QString& button) {
    IZApplication* app = _application();
    // This switch silences click events only; show and draw events go straight to _sendUsage.
    if (app && app->suppressesUsageEvents() != 0) return;
    _sendUsage(QStringLiteral("pen_tab_click"), {{QStringLiteral("button"), button}});
}

void ZDrawInkFilter::sendPenTabDraw(bool touch) {
    if (!m_current) return;
    QList<QPair<QString, QString>> values;
    // A kind without a word is reported without a type, still with colour and device.
    if (const char* word = _penWord(m_current->kind())) values.append({QStringLiteral("type"), QLatin1String(word)});
    // QColor::name() writes the colour as #rrggbb, so opaque red is sent as "#ff0000" and any
    // alpha is left out.
    values.append({QStringLiteral("color"), m_current->color().name()});
    values.append({QStringLiteral("device"), _device(touch)});
    _sendUsage(QStringLiteral("pen_tab_draw"), values);
}

void ZDrawInkFilter::sendEraserDraw(bool touch) {
    // Erasing shares the event name of drawn strokes and is told apart by its type; it has no
    // colour.
    _sendUsage(QStringLiteral("pen_tab_draw"),
               {{QStringLiteral("type"), QStringLiteral("eraser")}, {QStringLiteral("device"), _device(touch)}});
}

}  // namespace ink
}  // namespace drawing
