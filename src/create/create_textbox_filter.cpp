/*
 * Draws a text box frame by drag, click or key and makes the box through the layer's shape factory
 * in one undo step. A press opens m_session and prepares the factory; moves and modifier keys
 * recompute m_rect from the session's start and current points. The drop passes m_rect to
 * CreateTextbox, and gestureDropped then leaves through ExitFilter, which cancels the session and
 * clears the record unless it is locked. Most handlers first ask whether the record is valid and
 * the session open, since their answer differs when idle and while drawing.
 */
#include "create/create_textbox_filter.h"

#include <algorithm>
#include <cstdlib>

#include "create/create_line_filter.h"
#include "frame/dg_trans_caption.h"
#include "frame/shape_helpers.h"
#include "host/command.h"
#include "host/cursor_codes.h"
#include "host/layer.h"
#include "host/layer_uil_control.h"
#include "host/layer_units.h"
#include "host/painter.h"
#include "host/popup_shape.h"
#include "host/shape.h"
#include "host/shape_factory.h"
#include "host/text_frame.h"
#include "host/visual.h"
#include "host/workspace.h"

namespace {

constexpr char kContext[] = "vux_dguil";
constexpr VUX_ShiftState kResetCursorShift = 0x8;
// The cursor once the box is made.
constexpr int kMadeCursor = 3;
// Frame kinds of a click's box: its width set, or its height.
constexpr int32_t kWidthFrameKind = 2;
constexpr int32_t kHeightFrameKind = 4;
// The body grows with its text.
constexpr int32_t kGrowWithText = 1;

// v no nearer to anchor than extent, on its own side.
int64_t atLeast(int64_t v, int64_t anchor, int extent) {
    // With anchor 100 and extent 10, 89 stays, 95 becomes 90 and 105 becomes 110. A value equal to
    // the anchor has no side and goes up, to 110.
    if (std::abs(v - anchor) > extent) return v;
    return v < anchor ? anchor - extent : anchor + extent;
}

// A success that brings no pointer is turned into kNoInterface, so callers may use the result
// after checking the status alone.
template <class T>
HRESULT queryNonNull(IUnknown* from, const GUID& iid, T** out) {
    *out = nullptr;
    const HRESULT hr = from->QueryInterface(iid, reinterpret_cast<void**>(out));
    if (FAILED(hr)) return hr;
    return *out ? hr : status::kNoInterface;
}

}  // namespace

ZCreateTextboxFilter::ZCreateTextboxFilter() = default;

ZCreateTextboxFilter::~ZCreateTextboxFilter() { m_session.cancel(); }

HRESULT ZCreateTextboxFilter::_InternalQueryInterface(const GUID& iid, void** out) {
    if (m_session.answersDrawer(iid, out)) return status::S_OK_;
    return ZMsgHandler<IZSharedMsgHandler>::_InternalQueryInterface(iid, out);
}

// The point test is the line filter's, so both tools claim the same places.
bool ZCreateTextboxFilter::HitControlHandleTypeUil(VUX_MouseEvent, VUX_ShiftState, const QPointF& pt) {
    return _checkShareInfoValid() && ZCreateLineFilter::hitsWorkspace(*this, pt);
}

// ---- mouse -------------------------------------------------------------------------------

HRESULT ZCreateTextboxFilter::OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) {
    // A release the host refused is asked for again once the drawing is over.
    m_session.releaseKeptGrab();
    if (!_checkShareInfoValid()) return status::kNotHandled;
    SetCursor(cursorcode::kCross);
    return m_session.route(ev, ss, x, y);
}

HRESULT ZCreateTextboxFilter::gestureHover(VUX_ShiftState ss, const QPoint& pt) {
    if (!m_session.isOpen()) return status::S_OK_;
    _followAutoScroll(pt.x(), pt.y());
    adjustTextboxRect(ss);
    return status::S_OK_;
}

GestureDrop ZCreateTextboxFilter::gestureDrop(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint&, bool) {
    m_boxMade = false;
    // A key drop keeps the frame as last drawn; a release computes it anew and tells a click from
    // a drag.
    const HRESULT hr = ev == ZGestureDriver::kKeyDrop ? _createByKey() : _onRelease(ss);
    // Compared with S_OK, not tested with SUCCEEDED: _onRelease answers S_FALSE when no session is
    // open, and then no box was made.
    m_boxMade = hr == status::S_OK_;
    return GestureDrop::ofWrite(hr);
}

HRESULT ZCreateTextboxFilter::gestureDropped(VUX_MouseEvent, VUX_ShiftState, const QPoint&, HRESULT settled) {
    if (m_boxMade) {
        m_boxMade = false;
        // The captures go as soon as the box's step is ended.
        m_session.conclude();
        if (SUCCEEDED(settled)) SetCursor(kMadeCursor);
    }
    // Reached with or without a box, so a failed drop also closes the gesture and clears an
    // unlocked record.
    return ExitFilter();
}

HRESULT ZCreateTextboxFilter::gesturePress(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) {
    // Asked before begin, so a refused press opens no session.
    if (create_document::refusesCreation(boundLayer())) return ExitFilter();
    // A press while a box is drawn changes nothing.
    if (m_session.isOpen()) return status::S_OK_;
    m_session.begin(ev, ss, pt);
    autoTest_UilTool_Record(kPressRecordAction);
    IZOpWorkSpace* workspace = m_session.workspaceAt(pt);
    // The session takes over the workspace reference, so there is no Release here. A null one is
    // passed on too, and ExitFilter then cancels the session just begun.
    m_session.holdWorkspace(workspace);
    if (!workspace) return ExitFilter();
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();

    m_session.beginPaint();
    m_session.capture(ZGestureSession::kMouseCapture, pt.x(), pt.y());
    ResetSnapTool(pt.x(), pt.y(), VuxShapeIdSet());
    m_session.capture(ZGestureSession::kMouseGrab, pt.x(), pt.y());
    // An empty frame makes gesturePaint draw nothing until the first move, and tells _createByKey
    // that it must compute one.
    m_rect = QRect();

    zv_comptr<IUnknown> layerShape;
    zv_comptr<IZShapeFactory> factory;
    // Stays kFail when there is no tree control or no layer shape to ask for the factory.
    HRESULT hr = status::kFail;
    if (ctl && SUCCEEDED(ctl->getLayerShape(layerShape.put())) && layerShape) {
        hr = queryNonNull(layerShape.get(), iids::IZShapeFactory, factory.put());
        if (SUCCEEDED(hr)) hr = factory->PrepareConnectorInsert();
    }
    m_session.enterCaptureState(GetUilControl());
    return hr;
}

HRESULT ZCreateTextboxFilter::_onRelease(VUX_ShiftState ss) {
    if (!m_session.isOpen()) return status::S_FALSE_;
    const QPoint press = m_session.start();
    const QPoint cur = m_session.cur();
    m_clickCreated = 0;
    m_rect = layerunit::rect(std::min(press.x(), cur.x()), std::min(press.y(), cur.y()),
                             std::abs(int64_t(press.x()) - cur.x()), std::abs(int64_t(press.y()) - cur.y()));
    adjustTextboxRect(ss);

    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    QPointF mapped[2] = {QPointF(press), QPointF(cur)};
    // A click is judged on the mapped points, by the sum of both offsets: 1 across and 2 down
    // count as 3 against kClickDistance. If the mapping fails, the gesture counts as a drag.
    if (ctl && SUCCEEDED(ctl->mapOverlayPoints(mapped, 2)) &&
        std::abs(mapped[0].x() - mapped[1].x()) + std::abs(mapped[0].y() - mapped[1].y()) <= kClickDistance) {
        // The top left corner stays. The flag set next is passed to the factory and makes
        // CreateTextbox call _fitClickBox.
        m_rect.setSize(QSize(kClickSize, kClickSize));
        m_clickCreated = 1;
    } else {
        // Each side is handled on its own, and the top left corner stays: setWidth moves the right
        // edge and setHeight the bottom one.
        if (std::abs(int64_t(press.x()) - cur.x()) < kMinWidth) m_rect.setWidth(kMinWidth);
        if (std::abs(int64_t(press.y()) - cur.y()) < kMinHeight) m_rect.setHeight(kMinHeight);
    }
    SetScrollRepeat(false);
    return CreateTextbox();
}

// Recomputes the frame from the session's unsnapped points on each call, so snapping and modifiers
// don't build up from move to move. The order matters: snap, square, centre, then the minimum
// size.
void ZCreateTextboxFilter::adjustTextboxRect(VUX_ShiftState ss) {
    QPoint start = m_session.start();
    QPoint end = m_session.cur();
    // Set on each call, so letting Alt go takes effect at the next adjustment.
    m_snapTool.SetOverridingSetting((ss & shift::kAlt) != 0);
    m_snapTool.AdjustPoint(start, nullptr, nullptr, 0);
    // The end is adjusted with the already snapped start as its reference, so the start has to
    // come first.
    m_snapTool.AdjustPoint(end, &start, nullptr, 0);
    // With Shift and Ctrl, a snapped start of (100,100) and end of (160,130) give dx 60 and dy 30:
    // the end becomes (160,160), the start is mirrored to (40,40), and the frame is 120 by 120.
    // Squaring first keeps the centred frame square.
    const int64_t dx = int64_t(end.x()) - start.x(), dy = int64_t(end.y()) - start.y();
    // Shift: square, on the longer side.
    if (ss & shift::kShift) {
        // The longer side's length is used with the shorter side's own sign; a shorter side of
        // zero grows right or down. Equal sides fall to the other branch, which changes nothing.
        if (std::abs(dy) < std::abs(dx))
            end = layerunit::clampPoint(end.x(), start.y() + (dy < 0 ? -std::abs(dx) : std::abs(dx)));
        else
            end = layerunit::clampPoint(start.x() + (dx < 0 ? -std::abs(dy) : std::abs(dy)), end.y());
    }
    // Ctrl: the press point is the frame's centre.
    if (ss & shift::kCtrl) start = layerunit::clampPoint(2LL * start.x() - end.x(), 2LL * start.y() - end.y());
    // Comes after Ctrl because that moves the start, which is the anchor here. The sums are done
    // in 64 bits so that they can't overflow before clampPoint takes them.
    end = layerunit::clampPoint(atLeast(end.x(), start.x(), kMinDragExtent), atLeast(end.y(), start.y(), kMinDragExtent));
    // The smaller coordinates become the corner, so a drag to the left or upwards still gives
    // positive sizes.
    m_rect = layerunit::rect(std::min(start.x(), end.x()), std::min(start.y(), end.y()),
                             std::abs(int64_t(end.x()) - start.x()), std::abs(int64_t(end.y()) - start.y()));
    // Moves that leave the frame as it was, within one snap step for example, cause no repaint.
    if (m_rect != m_lastRect) doRubber();
    m_lastRect = m_rect;
}

// ---- the box --------------------------------------------------------------------------------

HRESULT ZCreateTextboxFilter::CreateTextbox() {
    TextBoxCreateShareInfo* record = _shareInfo();
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    if (!record || !ctl || !m_session.isOpen()) return status::kFail;
    zv_comptr<IUnknown> layerShape;
    HRESULT hr = ctl->getLayerShape(layerShape.put());
    if (FAILED(hr)) return hr;
    if (!layerShape) return status::kFail;
    zv_comptr<IZShapeFactory> factory;
    hr = queryNonNull(layerShape.get(), iids::IZShapeFactory, factory.put());
    if (FAILED(hr)) return hr;
    // Opened only once the factory is at hand, so the failures above leave no step behind. A
    // failure below returns with the step open; gestureDrop reports the status and the step is not
    // kept.
    hr = m_session.openStep(ZDgTransCaption::tr(kContext, "Insert Text Box", "DgUil_VUX_Cmd_AddTextbox"),
                            VuxCommitTrans_Normal);
    if (FAILED(hr)) return hr;

    zv_comptr<IZPopupShape> item(record->getPopupShape());  // held for the call
    zv_comptr<IUnknown> box;
    // A record holding a popup shape makes its gallery item, named by group and item id; one
    // without makes the box from its command id.
    hr = item ? factory->AddGalleryItem(record->getGrpId(), record->getItemId(), 0, item.get(), 1, nullptr, box.put())
              : factory->AddByCommand(record->getCmdId(), m_clickCreated, box.put());
    if (FAILED(hr)) return hr;
    if (!box) return status::kFail;
    const VuxTextOrientation orientation = record->getTextOrientation();
    hr = factory->SetupTextbox(box.get(), orientation, m_rect, m_clickCreated, 1);
    if (FAILED(hr)) return hr;
    if (m_clickCreated && m_session.workspace()) {
        hr = _fitClickBox(box.get(), orientation);
        if (FAILED(hr)) return hr;
    }
    return status::S_OK_;
}

// Gives a click's box the extent the workspace reports: as its width when the text is horizontal,
// otherwise as its height. With an extent of 5000, a horizontal box becomes 5000 wide and keeps
// its height.
HRESULT ZCreateTextboxFilter::_fitClickBox(IUnknown* box, VuxTextOrientation orientation) {
    const bool horizontal = orientation == textorientation::kHorizontal;
    int32_t extent = 0;
    // Without an extent the box keeps its inch.
    if (FAILED(m_session.workspace()->GetTextboxExtent(horizontal, extent)) || extent <= 0) return status::S_OK_;
    zv_comptr<IVuxDrawingObject> drawingObject;
    HRESULT hr = queryNonNull(box, iids::IVuxDrawingObject, drawingObject.put());
    if (FAILED(hr)) return hr;
    drawing::AbstractShape* core = drawingObject->getAbstractShape();
    // A shape without a core or a text frame skips this step and is still resized.
    if (drawing::TextFrame* body = core ? core->getTextFrame() : nullptr) {
        hr = body->setSizingOption(kGrowWithText);
        if (FAILED(hr)) return hr;
    }
    zv_comptr<IVuxShapeEx> ex;
    hr = queryNonNull(box, iids::IVuxShapeEx, ex.put());
    if (FAILED(hr)) return hr;
    QRect frame;
    // The frame is read from the shape itself, after the sizing option is set, rather than taken
    // from m_rect.
    hr = ex->GetShapeRect(frame);
    if (FAILED(hr)) return hr;
    if (horizontal) {
        frame.setWidth(extent);
        return ex->SetRect(frame, kWidthFrameKind);
    }
    frame.setHeight(extent);
    return ex->SetRect(frame, kHeightFrameKind);
}

// The common way out of drops, refused presses, keys and commands. A locked record survives it, so
// the next press can draw another box; callers that must disarm a locked tool call unLock first.
HRESULT ZCreateTextboxFilter::ExitFilter() {
    m_session.endPaint();
    // Uncommitted unless the driver kept the box's step; the grab and the captures go with it.
    m_session.cancel();
    TextBoxCreateShareInfo* record = _shareInfo();
    if (record && !record->isLock()) record->clear();
    return status::S_OK_;
}

HRESULT ZCreateTextboxFilter::gesturePaint(zpt::PainterExt* painter) {
    if (!painter) return status::kPointer;
    if (!m_session.isOpen() || m_rect.isEmpty()) return status::S_FALSE_;
    // Held in a named variable so that the scope lasts until the rectangle is drawn.
    const RubberScope rubber = _rubberScope(painter);
    painter->setPen(ZCreateLineFilter::rubberPen());
    const QRectF frame(m_rect);
    painter->drawRects(&frame, 1);
    return status::kNotHandled;
}

// ---- keyboard, characters, commands, touch ------------------------------------------------------

HRESULT ZCreateTextboxFilter::OnKeyboard(VUX_KeyEvent, uint32_t key, VUX_ShiftState ss) {
    // A release the host refused is asked for again once the drawing is over.
    m_session.releaseKeptGrab();
    if (!_checkShareInfoValid()) return status::kNotHandled;
    const bool drawing = m_session.isOpen();
    switch (key) {
    case vk::kBack:
    case vk::kDelete:
        if (drawing) return status::S_OK_;
        // The tool is off and the key goes on.
        ExitFilter();
        return status::kNotHandled;
    case vk::kShift:
    case vk::kControl:
    case vk::kMenu:
        if (drawing) {
            // Stored before the frame is recomputed, because a later key drop reads the modifiers
            // from the session. The frame follows the key without a mouse move.
            m_session.trackModifiers(ss);
            adjustTextboxRect(ss);
        }
        return status::S_OK_;
    case vk::kEscape:
        // Mid-drag Esc drops the frame but keeps a locked tool armed.
        if (!drawing) {
            // Without this, ExitFilter would keep a locked record and the idle tool would stay
            // armed.
            if (TextBoxCreateShareInfo* record = _shareInfo()) record->unLock();
        }
        ExitFilter();
        return status::S_OK_;
    default:
        return status::S_OK_;
    }
}

HRESULT ZCreateTextboxFilter::OnWideChar(uint32_t ch) {
    if (!_checkShareInfoValid()) return status::kNotHandled;
    if (!m_session.isOpen()) return status::kNotHandled;
    if (ch == uint32_t(vk::kReturn) || ch == uint32_t(vk::kSpace)) {
        // Enter or Space drops at the last pointer position; the drop reaches _createByKey through
        // gestureDrop. Other characters are swallowed while drawing.
        m_session.dropBy(ZGestureDriver::kKeyDrop, m_session.modifiers(), m_session.cur());
    }
    return status::S_OK_;
}

// Enter pressed before the pointer has moved gives a frame of kMinDragExtent on both sides, to the
// right of and below the snapped press point.
HRESULT ZCreateTextboxFilter::_createByKey() {
    // Before any move nothing is drawn yet: the frame is the press point's.
    if (m_rect.isEmpty()) adjustTextboxRect(m_session.modifiers());
    return CreateTextbox();
}

HRESULT ZCreateTextboxFilter::OnCommand(const GUID&, uint32_t id, OLECMDEXECOPT opt, IDataPump*) {
    if (!_checkShareInfoValid()) return status::kNotHandled;
    if (m_session.isOpen()) return status::S_OK_;
    TextBoxCreateShareInfo* record = _shareInfo();
    if (opt == cmdopt::kKeepArmed) {
        // A locked record is not cleared by ExitFilter, so boxes can be drawn one after another.
        record->lock();
        return status::S_OK_;
    }
    // Choosing the armed command again turns the tool off; another one runs.
    const bool armed = id == record->getCmdId();
    // The command id is compared before this point because ExitFilter clears the record. Unlocking
    // has to come first for that clearing to happen.
    record->unLock();
    ExitFilter();
    return armed ? status::S_OK_ : status::kNotHandled;
}

HRESULT ZCreateTextboxFilter::Get(const GUID&, uint32_t id, void*, void* out) {
    if (!out || !_checkShareInfoValid()) return status::kNotHandled;
    // Only the low 16 bits of the id count: 0x30012 matches a command id of 0x12. On no match the
    // output is left as it was, and the query is passed on either way.
    if ((id & 0xFFFF) == _shareInfo()->getCmdId()) *static_cast<int32_t*>(out) = 1;
    return status::kNotHandled;
}

HRESULT ZCreateTextboxFilter::OnTouchGesture(const tagVUX_TouchGesture& gesture) {
    if (!_checkShareInfoValid()) return status::kNotHandled;
    return m_session.routeTouch(this, TouchReplay::TextBoxPan, gesture);
}

// ---- reset ---------------------------------------------------------------------------------------

HRESULT ZCreateTextboxFilter::Reset() {
    // Disarmed while drawing: no transaction, capture or band is left behind.
    if (m_session.isOpen()) {
        m_session.endPaint();
        m_session.cancel();
    }
    m_clickCreated = 0;
    m_lastRect.setSize(QSize(1, 1));
    if (_unregisterFilter()) ResetMouseCursor(kResetCursorShift, m_session.cur().x(), m_session.cur().y());
    return status::S_OK_;
}
