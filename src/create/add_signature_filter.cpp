/*
 * Turns one press and its release into a request to place a signature. While the share-info record
 * is valid, OnMouse routes events into m_session, and the gesture methods carry them on to
 * OnLRButtonDown and OnLRButtonUp. The press stores its snapped point in the session and the
 * release reads it back from there. Both a refused press and a finished one end in ExitFilter,
 * which cancels the session before it touches the record.
 */
#include "create/add_signature_filter.h"

#include "create/create_line_filter.h"
#include "host/cursor_codes.h"
#include "host/layer.h"
#include "host/layer_uil_control.h"
#include "host/layer_units.h"
#include "host/notifier.h"
#include "host/workspace.h"

namespace {

constexpr VUX_ShiftState kResetCursorShift = 0x8;

}  // namespace

// A filter destroyed during a press still has to give up its open session.
ZAddSignatureFilter::~ZAddSignatureFilter() { m_session.cancel(); }

bool ZAddSignatureFilter::HitControlHandleTypeUil(VUX_MouseEvent, VUX_ShiftState, const QPointF& pt) {
    return _checkShareInfoValid() && ZCreateLineFilter::hitsWorkspace(*this, pt);
}

// Without a layer or a notifier the message is dropped, and the caller is not told.
void ZAddSignatureFilter::_post(int32_t code, const QRectF& rect) {
    AbstractLayerControl* layer = boundLayer();
    if (IZNotifier* notifier = layer ? layer->getNotifier() : nullptr)
        notifier->postNotify(vuxInsertNotify(code, notifier, 0, rect));
}

// ---- mouse -------------------------------------------------------------------------------

HRESULT ZAddSignatureFilter::OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) {
    if (!_checkShareInfoValid()) return status::kNotHandled;
    // A hit test is answered before the cursor or the session is touched.
    if (ss & shift::kHitTestOnly) return status::S_OK_;
    SetCursor(cursorcode::kCross);
    return m_session.route(ev, ss, x, y);
}

HRESULT ZAddSignatureFilter::gestureHover(VUX_ShiftState, const QPoint& pt) {
    if (m_session.isOpen()) _followAutoScroll(pt.x(), pt.y());
    return status::S_OK_;
}

HRESULT ZAddSignatureFilter::gesturePress(VUX_MouseEvent, VUX_ShiftState ss, const QPoint& pt) {
    // A second press changes nothing.
    if (m_session.isOpen()) return status::S_OK_;
    return OnLRButtonDown(ss, pt.x(), pt.y());
}

GestureDrop ZAddSignatureFilter::gestureDrop(VUX_MouseEvent, VUX_ShiftState ss, const QPoint& pt, bool) {
    return GestureDrop::unchanged(OnLRButtonUp(ss, pt.x(), pt.y()));
}

HRESULT ZAddSignatureFilter::OnLRButtonDown(VUX_ShiftState, int x, int y) {
    IZOpWorkSpace* workspace = m_session.workspaceAt(QPoint(x, y));
    m_session.holdWorkspace(workspace);
    // A press outside a workspace, or in a layer that refuses creation, lets go of the workspace
    // and ends the tool before anything is captured.
    if (!workspace || create_document::refusesCreation(boundLayer())) {
        m_session.holdWorkspace(nullptr);
        return ExitFilter(true);
    }
    m_session.capture(ZGestureSession::kMouseCapture, x, y);
    ResetSnapTool(x, y, VuxShapeIdSet());
    QPoint press(x, y);
    m_snapTool.AdjustPoint(press, nullptr, nullptr, 0);
    // The signature goes where the snapped press is.
    m_session.beginAt(press, ZGestureDriver::PressPlaces::StartAndCurrent);
    m_session.enterCaptureState(GetUilControl());
    return status::S_OK_;
}

HRESULT ZAddSignatureFilter::OnLRButtonUp(VUX_ShiftState, int, int) {
    if (!m_session.isOpen()) return status::S_OK_;
    // Only the press point counts: where the button comes up does not move the placement.
    const QPoint press = m_session.start();
    // The placement is posted before ExitFilter posts the end of the tool. The point was copied
    // from the session beforehand, because ExitFilter cancels it.
    _post(kPlaceNotify, QRectF(press.x(), press.y(), -1.0, -1.0));
    m_session.holdWorkspace(nullptr);
    SetScrollRepeat(false);
    return ExitFilter(true);
}

HRESULT ZAddSignatureFilter::ExitFilter(bool post) {
    // Nothing was opened to keep: the gesture ends as it is.
    m_session.cancel();
    SignatureAddShareInfo* record = _shareInfo();
    // A locked record is left as it is, so the tool stays armed for the next press.
    if (record && !record->isLock()) record->clear();
    if (post) _post(kEndedNotify, QRectF());
    return status::S_OK_;
}

// ---- keyboard, characters, commands ---------------------------------------------------------

HRESULT ZAddSignatureFilter::OnKeyboard(VUX_KeyEvent ev, uint32_t key, VUX_ShiftState) {
    if (!_checkShareInfoValid()) return status::kNotHandled;
    // Escape acts when the key comes up; its press is swallowed like other keys.
    if (key == vk::kEscape && ev == keyev::kKeyUp) _cancelTool();
    // An armed tool keeps every key from the selection.
    return status::S_OK_;
}

HRESULT ZAddSignatureFilter::OnWideChar(uint32_t) {
    if (!_checkShareInfoValid()) return status::kNotHandled;
    // A character typed with no press open ends the tool unless it is locked. During a press it is
    // only swallowed.
    if (!m_session.isOpen()) ExitFilter(true);
    return status::S_OK_;
}

HRESULT ZAddSignatureFilter::OnCommand(const GUID&, uint32_t id, OLECMDEXECOPT, IDataPump*) {
    if (!_checkShareInfoValid()) return status::kNotHandled;
    // While a press is open, commands are swallowed and the record stays untouched.
    if (m_session.isOpen()) return status::S_OK_;
    SignatureAddShareInfo* record = _shareInfo();
    // The signature command again keeps the tool; another one turns it off and runs.
    if (id == record->getCmdId()) return status::S_OK_;
    record->clear();
    return status::kNotHandled;
}

// ---- reset ---------------------------------------------------------------------------------------

HRESULT ZAddSignatureFilter::Reset() {
    m_session.cancel();
    // The cursor reset and the end message depend on _unregisterFilter answering true.
    if (_unregisterFilter()) {
        ResetMouseCursor(kResetCursorShift, m_session.cur().x(), m_session.cur().y());
        _post(kEndedNotify, QRectF());
    }
    return status::S_OK_;
}
