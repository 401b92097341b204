/*
 * Turns the input of a layer into calls on its web extension: pointer positions are scaled to the
 * extension's pixels, while keys, characters, edit commands and IME text go on only in edit state,
 * with one key as the exception. The handler has no fields of its own, so the visual, the
 * extension and the pointer capture are looked up again for each event. A press can enter edit
 * state and take the capture, and the release or a wheel the extension took gives it back. While
 * the capture is held, IME messages are not passed on.
 */
#include "webext/osr_msg_handler.h"

#include <cmath>

#include "host/command_ids.h"
#include "host/filter_mgr.h"
#include "host/ime.h"
#include "webext/osr_ime_handler.h"
#include "webext/osr_share_info.h"

namespace drawing {

namespace {

// The host's edit commands, which an extension being edited takes as the
// Ctrl keys it knows them by (virtual-key codes of the letters).
struct EditKeyRow {
    uint32_t command;
    uint32_t key;
};
// OnCommand takes the first row whose command matches, so several ids may share a key but an id
// should have one row. Both 42013 and 42029 end as Ctrl+Z.
constexpr EditKeyRow kEditKeys[] = {
    {42013, 'Z'}, {42029, 'Z'},  // undo
    {42014, 'Y'}, {42030, 'Y'},  // redo
    {43000, 'X'},                // cut
    {43001, 'C'},                // copy
    {43002, 'V'},                // paste
    {cmdid::kSelectAll, 'A'},
};

// The key that reaches an extension outside edit state, with Alt.
constexpr uint32_t kDevToolsKey = vk::kF1 + 11;

namespace notify {
constexpr int kStartComposition = 810;
constexpr int kComposition = 812;
constexpr int kEndComposition = 813;
constexpr int kImeNotify = 814;
}  // namespace notify

// Two constants of the same value, compared with different fields: the gesture's kind and its
// phase.
constexpr uint32_t kTapGesture = 1;
constexpr uint32_t kGestureBegin = 1;
// A tap reaches the extension as a click from touch input.
constexpr VUX_ShiftState kTapShift = shift::kTouch | shift::kTouchReplay;

// The wheel arrives under the number the drag query has.
constexpr VUX_MouseEvent kWheel = mouse::kDragQuery;

// An ordinary release of the pointer.
constexpr uint32_t kReleaseDone = 1;

// Cuts toward zero on both sides of the origin: 15 at factor 1.5 is 22.5 and gives 22, -3 gives
// -4.
int _scaled(int v, double factor) { return int(std::trunc(double(v) * factor)); }

}  // namespace

// The cast gives null for a missing layer and for a layer of another type, so callers test the
// result.
WebExtensionLayerControl* ZOsrMsgHandler::_webLayer() const {
    return dynamic_cast<WebExtensionLayerControl*>(layer());
}

WebExtensionOsrVisual* ZOsrMsgHandler::_visual() const {
    WebExtensionLayerControl* web = _webLayer();
    return web ? web->getOsrVisual() : nullptr;
}

// A free function because the text command also needs it, for its own context layer rather than a
// handler's.
IZWebExtension* webExtensionOf(AbstractLayerControl* layer) {
    auto* web = dynamic_cast<WebExtensionLayerControl*>(layer);
    WebExtensionLayer* object = web ? web->getWebExtensionLayer() : nullptr;
    return object ? object->GetWebExtension() : nullptr;
}

IZWebExtension* ZOsrMsgHandler::GetWebExtension() { return webExtensionOf(layer()); }

// A layer without a host object counts as unlocked; OnMouse still stops there, as it then finds no
// extension.
bool ZOsrMsgHandler::_locked() const {
    WebExtensionLayerControl* web = _webLayer();
    WebExtensionLayer* object = web ? web->getWebExtensionLayer() : nullptr;
    return object && object->isLocked();
}

// The pointer is cleared after a failed query, so a non-null result can be used without looking at
// the HRESULT.
zv_comptr<IZUilCapture> ZOsrMsgHandler::_capture() const {
    zv_comptr<IZUilCapture> capture;
    LayerUilControl* control = GetUilControl();
    if (control && FAILED(control->GetInterface(iids::IZUilCapture, capture.putVoid()))) capture.reset();
    return capture;
}

bool ZOsrMsgHandler::_captured() const {
    zv_comptr<IZUilCapture> capture = _capture();
    return capture && capture->IsCaptureUil();
}

// Asks for the capture first, so a release without an earlier capture does nothing.
void ZOsrMsgHandler::_releaseCapture() const {
    zv_comptr<IZUilCapture> capture = _capture();
    if (capture && capture->IsCaptureUil()) capture->ReleaseCaptureUil(kReleaseDone);
}

// True implies that GetWebExtension() is not null. OnWideChar and OnCommand use the extension
// unchecked on the strength of this, so an override has to keep it.
bool ZOsrMsgHandler::IsEditState() {
    WebExtensionOsrVisual* visual = _visual();
    IZWebExtension* ext = visual && visual->isEditState() ? GetWebExtension() : nullptr;
    return ext && ext->acceptsKeyboardInput();
}

void ZOsrMsgHandler::SetEditState(bool on) {
    WebExtensionOsrVisual* visual = _visual();
    if (!visual) return;
    if (on)
        visual->enterEditState();
    else
        visual->leaveEditState();
}

void ZOsrMsgHandler::OnFocusLeave() { SetEditState(false); }

// The pointer is borrowed from the filter manager: callers must not release it or keep it longer
// than the manager does.
OsrShareInfo* ZOsrMsgHandler::GetOsrShareInfo() {
    OsrShareInfo* info = OsrShareInfo::from(layer() ? layer()->getGlobalFilterMgr() : nullptr);
    // The manager owns the record; the query's reference is not kept.
    if (info) info->Release();
    return info;
}

bool ZOsrMsgHandler::CheckStateForIme() { return !_captured(); }

HRESULT ZOsrMsgHandler::OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) {
    if (_locked()) return status::kNotHandled;
    WebExtensionOsrVisual* visual = _visual();
    IZWebExtension* ext = visual ? GetWebExtension() : nullptr;
    if (!ext) return status::kNotHandled;
    const QRect view = visual->viewRect();
    const QRect pixels = RECT2QRect(ext->pixelSize());
    // Both sizes are needed for the scale, and an empty view would make the divisions below divide
    // by zero.
    if (view.isEmpty() || pixels.isEmpty()) return status::kNotHandled;
    // A view 200 wide over 300 extension pixels gives 1.5, so x = 15 becomes 22.
    const double sx = double(pixels.width()) / view.width();
    const double sy = double(pixels.height()) / view.height();

    bool wasFocused = false;
    switch (ev) {
    case mouse::kLButtonDown: {
        // Taken before preparePress, because isActive() is asked again after it: a press that
        // activates the extension is told apart from one on an extension already in use.
        wasFocused = ext->isClickFocused() && ext->isActive() != 0;
        visual->preparePress(0);
        if (ext->isActive() != 0 && !wasFocused) {
            if (!ext->isEditLocked() && ext->acceptsKeyboardInput()) visual->enterEditState();
            // From here CheckStateForIme() is false until the capture is given back.
            if (zv_comptr<IZUilCapture> capture = _capture()) capture->SetCaptureUil(this);
        }
        break;
    }
    case mouse::kLButtonUp:
        _releaseCapture();
        break;
    case kWheel:
        // The host scrolls as well when the extension took the wheel.
        if (ext->wantsWheel() && SUCCEEDED(ext->sendWheel(ev, ss, x, y))) {
            _releaseCapture();
            return status::kNotHandled;
        }
        break;
    default:
        break;
    }

    const int ex = _scaled(x, sx), ey = _scaled(y, sy);
    HRESULT hr = ext->sendMouse(ev, ss, ex, ey, false);
    // A focused extension gets the whole click at once, and the pointer leaves it.
    if (wasFocused) {
        ext->sendMouse(mouse::kLButtonUp, ss, ex, ey, false);
        ext->sendMouse(mouse::kMove, 0, ex, ey, true);
        // Replaces the result of the press. The flag is set for kLButtonDown alone, so other
        // events keep theirs.
        hr = status::kNotHandled;
    }
    return hr;
}

HRESULT ZOsrMsgHandler::OnKeyboard(VUX_KeyEvent ev, uint32_t key, VUX_ShiftState ss) {
    if (_locked()) return status::kNotHandled;
    // In edit state every key passes. Otherwise it has to be F12 (kF1 + 11) with Alt held.
    if (!IsEditState() && !(key == kDevToolsKey && (ss & shift::kAlt))) return status::kNotHandled;
    IZWebExtension* ext = GetWebExtension();
    return ext ? ext->sendKey(ev, key, ss) : status::kNotHandled;
}

HRESULT ZOsrMsgHandler::OnWideChar(uint32_t ch) {
    if (_locked() || !IsEditState()) return status::kNotHandled;
    return GetWebExtension()->sendChar(ch);
}

HRESULT ZOsrMsgHandler::OnCommand(const GUID&, uint32_t id, OLECMDEXECOPT, IDataPump*) {
    if (_locked() || !IsEditState()) return status::kNotHandled;
    for (const EditKeyRow& row : kEditKeys) {
        if (row.command != id) continue;
        // The command counts as handled whatever sendKey returns. Command 43001, for instance,
        // arrives as key-down C with Ctrl.
        GetWebExtension()->sendKey(keyev::kKeyDown, row.key, shift::kCtrl);
        return status::S_OK_;
    }
    return status::kNotHandled;
}

HRESULT ZOsrMsgHandler::OnNotify(int code, uint64_t w, int64_t l) {
    if (_locked() || !IsEditState()) return status::kNotHandled;
    switch (code) {
    case notify::kStartComposition: return 1;
    case notify::kComposition: return OnImeComposition(code, w, l);
    case notify::kEndComposition: return OnImeEndComposition(code, w, l);
    case notify::kImeNotify: return status::S_OK_;
    default: return status::kNotHandled;
    }
}

HRESULT ZOsrMsgHandler::OnTouchGesture(const tagVUX_TouchGesture& g) {
    // Other phases of the same tap are refused, so one tap makes one click.
    if (g.kind != kTapGesture || g.phase != kGestureBegin) return status::kNotHandled;
    const HRESULT hr = OnMouse(mouse::kLButtonDown, kTapShift, g.x, g.y);
    // A failing press ends the tap with its own error, and no release is sent.
    if (FAILED(hr)) return hr;
    return OnMouse(mouse::kLButtonUp, kTapShift, g.x, g.y);
}

HRESULT ZOsrMsgHandler::OnImeComposition(int, uint64_t, int64_t l) {
    if (!CheckStateForIme()) return 1;
    WebExtensionLayerControl* web = _webLayer();
    IIme* ime = web ? web->getIme() : nullptr;
    IZWebExtension* ext = GetWebExtension();
    QString result;
    // One message can carry finished text and a new composition. The finished text goes first, so
    // that it lands before the text still being composed.
    if ((l & ime::kResultStr) && ZOsrImeHandler::GetResult(ime, l, &result)) ext->sendImeResult(result);
    QString text;
    int32_t cursor = 0;
    std::vector<OsrImeClause> clauses;
    // With no composition to read, the extension is told that it ended and does not go on showing
    // the old one.
    if (ZOsrImeHandler::GetComposition(ime, l, &text, &cursor, &clauses))
        ext->sendImeComposition(text, cursor, cursor + int32_t(text.size()), clauses);
    else
        ext->sendImeEndComposition();
    return 1;
}

HRESULT ZOsrMsgHandler::OnImeEndComposition(int, uint64_t, int64_t) {
    if (!CheckStateForIme()) return 1;
    IZWebExtension* ext = GetWebExtension();
    if (ext) ext->sendImeEndComposition();
    return status::S_OK_;
}

}  // namespace drawing
