/*
 * Copies the format of a frame's selected text into a record shared through the global filter
 * manager, then pastes it onto the text selected when a mouse button is released. PickupTextFormat
 * fills the record, and while it is active the handlers show the painting cursor and route the
 * button release to ApplyTextFormat. One paste ends painting unless the record is locked; Escape,
 * certain commands and a failed copy or paste end it too. While the record is inactive the event
 * handlers decline, so events go on to others. Init has to supply the frame before any of this can
 * work.
 */
#include "text/text_format_painter.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "frame/format_painter.h"
#include "host/command.h"
#include "host/command_ids.h"
#include "host/command_params.h"
#include "host/drawing_extension.h"
#include "host/events.h"
#include "host/feature_state.h"
#include "host/hit_test.h"
#include "host/pointer_window.h"
#include "host/text_range.h"
#include "text/dg_tx_cmds.h"

namespace {

constexpr int kPaintingCursor = 21;
constexpr int kTextCursor = -4;
constexpr int kSelectedTextCursor = 25;
constexpr uint16_t kTextFrameFamily = 7;
constexpr uint16_t kTextHit = 0x4000;
constexpr uint16_t kSelectedTextHit = 0x4001;

// The groups whose commands end painting and still go on to their handlers.
constexpr GUID kEndingGroups[] = {cmdgroup::kShape, cmdgroup::kMenuList, cmdgroup::kGroup3};

}  // namespace

// Only a painter that registered takes itself off the record, which would otherwise keep a pointer
// to a destroyed filter.
ZTextFormatPainter::~ZTextFormatPainter() {
    if (m_registered && m_shareInfo) m_shareInfo->unregisterFilter(this);
    _forgetSelection();
}

HRESULT ZTextFormatPainter::Init(drawing::TextFrameLayerControl* frame) {
    ZMsgHandler<IZSharedMsgHandler>::Init(frame);
    m_frame = frame;
    return status::S_OK_;
}

// ---- the record ------------------------------------------------------------------------

TextFmtPainterShareInfo* ZTextFormatPainter::getTextFmtPainterShareInfo() {
    // The lookup is repeated on each call until a record is found, so an early call without a
    // frame does no lasting harm.
    if (!m_shareInfo) {
        m_shareInfo = TextFmtPainterShareInfo::from(m_frame ? m_frame->getGlobalFilterMgr() : nullptr);
        // The record lives in the manager: the query's reference goes back at once.
        if (m_shareInfo) m_shareInfo->Release();
    }
    // Registration waits until the record is active and happens once; m_registered stays set until
    // Reset, after which the next call during active painting registers again.
    if (m_shareInfo && m_shareInfo->isActive() && !m_registered) {
        m_shareInfo->registerFilter(this);
        m_registered = true;
    }
    return m_shareInfo;
}

bool ZTextFormatPainter::_isActive() {
    TextFmtPainterShareInfo* info = getTextFmtPainterShareInfo();
    return info && info->isActive();
}

void ZTextFormatPainter::_clearShareInfo() {
    if (TextFmtPainterShareInfo* info = getTextFmtPainterShareInfo()) info->clear();
}

void ZTextFormatPainter::_forgetSelection() {
    m_rememberedSelection = nullptr;
    m_range = TxBeanGCPRange{-1, -1};
}

// ---- the frame's text ----------------------------------------------------------------------

HRESULT ZTextFormatPainter::GetCurrTextRange(oldapi::VuxTextRange2** out, TxBeanGCPRange* range, int remember) {
    if (!out || !range) return status::kPointer;
    *out = nullptr;
    if (!m_frame) return status::kFail;
    zv_comptr<oldapi::VuxTextFrame2> frame;
    HRESULT hr = m_frame->getTextFrame2(frame.put());
    if (FAILED(hr)) return hr;
    if (!frame) return status::kFail;
    // The caller owns the range written to out, and the callers here take it into a zv_comptr.
    hr = selectionTextRange(m_frame, frame.get(), out);
    if (FAILED(hr)) return hr;
    drawing::AbstractTextframeVisual* visual = m_frame->textframeVisual();
    drawing::TextSelection* selection = visual ? visual->textSelection() : nullptr;
    if (!selection) {
        *range = TxBeanGCPRange{-1, -1};
    } else if (selection->selectionType() != TxSel_None) {
        // The two ends may come in either order: insertion point 9 and reference point 5 give
        // start 5 and length 4, the same as 5 and 9. A caret gives length 0.
        const int32_t a = selection->insertionPoint(), b = selection->referencePoint();
        *range = TxBeanGCPRange{std::min(a, b), std::abs(a - b)};
    }
    // ApplyTextFormat asks for this so that it can restore the selection after pasting;
    // PickupTextFormat passes 0 and leaves the remembered one alone.
    if (remember == 1) {
        m_rememberedSelection = selection;
        m_range = *range;
    }
    return status::S_OK_;
}

HRESULT ZTextFormatPainter::PickupTextFormat() {
    zv_comptr<oldapi::VuxTextRange2> range;
    TxBeanGCPRange stretch;
    // Anything but S_OK ends painting: the cursor is restored and the record cleared.
    if (GetCurrTextRange(range.put(), &stretch, 0) != status::S_OK_) {
        SetCursor(true);
        _clearShareInfo();
        return status::kFail;
    }
    zv_comptr<oldapi::VuxTextRange2Ex> ex;
    tagFILTERMEDIUM medium;
    HRESULT hr = SUCCEEDED(range->QueryInterface(iids::VuxTextRange2Ex, ex.putVoid())) && ex
                     ? ex->CopyFormat(stretch.start, stretch.length, &medium)
                     : status::kFail;
    if (hr != status::S_OK_) {
        // A copy that failed holds no format: the record keeps none and the
        // failure is told, so no later paste applies a format never copied.
        releaseFilterMedium(medium);
        SetCursor(true);
        _clearShareInfo();
        // A success code other than S_OK also counts as a failed copy, so it is turned into kFail
        // for the caller.
        return FAILED(hr) ? hr : status::kFail;
    }
    TextFmtPainterShareInfo* info = getTextFmtPainterShareInfo();
    if (!info) {
        releaseFilterMedium(medium);
        return status::kFail;
    }
    // Once the medium is handed to the record it is no longer released here, unlike on the failing
    // paths above.
    info->setFilterMedium(&medium);
    return status::S_OK_;
}

// Pastes the recorded format onto each target of the current selection. A failed paste ends
// painting but returns S_OK, so the button release still counts as handled; an error comes back
// only when the text range cannot be had.
HRESULT ZTextFormatPainter::ApplyTextFormat() {
    zv_comptr<oldapi::VuxTextRange2> range;
    TxBeanGCPRange stretch;
    HRESULT result = GetCurrTextRange(range.put(), &stretch, 1);
    if (FAILED(result)) return result;
    TextFmtPainterShareInfo* info = getTextFmtPainterShareInfo();
    zv_comptr<oldapi::VuxTextRange2Ex> ex;
    if (!info || FAILED(range->QueryInterface(iids::VuxTextRange2Ex, ex.putVoid())) || !ex) {
        SetCursor(true);
        _clearShareInfo();
        return status::S_OK_;
    }
    // This one flag carries the outcome: no recorded format, no list of targets or one failed
    // paste turns it off, and the loop then stops.
    bool pasted = info->hasTextFormat();
    QVector<oldapi::VuxTextRange2*> targets;
    if (pasted && FAILED(ex->GetFormatTargets(&targets))) pasted = false;
    for (oldapi::VuxTextRange2* target : targets) {
        if (!pasted) break;
        zv_comptr<oldapi::VuxTextRange2Ex> targetEx;
        result = SUCCEEDED(target->QueryInterface(iids::VuxTextRange2Ex, targetEx.putVoid())) && targetEx
                     ? targetEx->PasteFormat(info->getFilterMedium())
                     : status::kFail;
        if (FAILED(result)) pasted = false;
    }
    // Done in a loop of its own so that targets skipped after a failure are released too.
    for (oldapi::VuxTextRange2* target : targets) target->Release();
    if (!pasted) {
        SetCursor(true);
        _clearShareInfo();
        return status::S_OK_;
    }
    IZApplication* app = m_frame->getApplication();
    if (IZCommandParamStore* store = app ? app->getCommandParamStore() : nullptr)
        // The store keeps its own reference: the record may drop the medium right after.
        store->setValues(cmdparam::kTextFormat, {CommandParamValue::ofApplication(app),
                                                 CommandParamValue::ofMedium(*info->getFilterMedium())});
    if (m_rememberedSelection) {
        // The selection is put back from its end to its start: start 5 and length 4 give
        // setRange(9, 5). A length of 0 is restored as a caret.
        m_rememberedSelection->setRange(m_range.start + m_range.length, m_range.start);
        m_rememberedSelection->setSelectionType(m_range.length != 0 ? TxSel_Range : TxSel_Caret);
    }
    // A locked record keeps its format and stays active, so the next button release pastes again.
    if (!info->isLocked()) {
        SetCursor(true);
        _clearShareInfo();
    }
    return result;
}

HRESULT ZTextFormatPainter::ExitUil() {
    SetCursor(true);
    _clearShareInfo();
    return status::S_OK_;
}

// ---- events ------------------------------------------------------------------------------------

HRESULT ZTextFormatPainter::OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) {
    // Hit-test-only events are declined before the point is stored, so m_lastPoint holds the
    // position of a real mouse event for SetCursor.
    if (!_isActive() || (ss & shift::kHitTestOnly)) return status::kNotHandled;
    m_lastPoint = QPointF(x, y);
    switch (ev) {
    case mouse::kMove: return OnMouseMove(ss, x, y);
    case mouse::kLButtonUp:
    case mouse::kRButtonUp: return OnLButtonUp(ev, ss, x, y);
    default: return status::kNotHandled;
    }
}

HRESULT ZTextFormatPainter::OnMouseMove(VUX_ShiftState, int, int) {
    TextFmtPainterShareInfo* info = getTextFmtPainterShareInfo();
    if (!info || info->getNoNeedResponse() || !_vux_PointerOverWindow()) return status::kNotHandled;
    IZView* view = m_frame ? m_frame->getView() : nullptr;
    IZViewHost* host = view ? view->getViewHost() : nullptr;
    if (host) host->setCursor(kPaintingCursor);
    return status::S_OK_;
}

// Serves the right button as well as the left, since OnMouse sends both here.
HRESULT ZTextFormatPainter::OnLButtonUp(VUX_MouseEvent, VUX_ShiftState ss, int x, int y) {
    TextFmtPainterShareInfo* info = getTextFmtPainterShareInfo();
    if (info && info->getNoNeedResponse()) {
        // The release that set the flag's gesture off applies nothing.
        info->setNoNeedResponse(false);
        SetCursor(false);
        // Replayed as a move now that the flag is off; OnMouseMove would have declined it before.
        return OnMouse(mouse::kMove, ss, x, y);
    }
    return ApplyTextFormat();
}

HRESULT ZTextFormatPainter::OnKeyboard(VUX_KeyEvent, uint32_t key, VUX_ShiftState) {
    if (!_isActive() || key != vk::kEscape) return status::kNotHandled;
    SetCursor(true);
    _clearShareInfo();
    // Escape also forces the frame out of text editing, after the record has been cleared.
    if (IZTextEditFilter* filter = m_frame ? m_frame->textEditFilter() : nullptr) filter->leaveFilter(1, nullptr, nullptr);
    return status::S_OK_;
}

HRESULT ZTextFormatPainter::OnCommand(const GUID& group, uint32_t id, OLECMDEXECOPT opt, IDataPump*) {
    if (!_isActive()) return status::kNotHandled;
    TextFmtPainterShareInfo* info = getTextFmtPainterShareInfo();
    // Tested before the format painter command below, so a command carrying this option locks
    // painting instead of ending it, provided the feature is available.
    if ((opt & cmdopt::kKeepArmed) && _vux_QueryFeatureState(featureid::kLockFormatPainter)) {
        info->setLocked(true);
        return status::S_OK_;
    }
    if (id == cmdid::kFormatPainter) {
        info->clear();
        return status::S_OK_;
    }
    if (std::find(std::begin(kEndingGroups), std::end(kEndingGroups), group) != std::end(kEndingGroups))
        info->clear();
    // Reached by commands of other kinds as well, so their own handlers still run whether or not
    // painting has just ended.
    return status::kNotHandled;
}

HRESULT ZTextFormatPainter::Get(const GUID&, uint32_t id, void*, void* out) {
    return _isActive() ? ZFormatPainter::answerCheckedQuery(id, out) : status::kNotHandled;
}

// Claims each move during painting so that the cursor can be set, but other events only over the
// selected text. Left and top edges count as inside, right and bottom do not: a rectangle from 10
// to 20 takes x = 10 and leaves x = 20.
bool ZTextFormatPainter::HitControlHandleTypeUil(VUX_MouseEvent ev, VUX_ShiftState, const QPointF& pt) {
    if (!_isActive()) return false;
    if (ev == mouse::kMove) return true;
    drawing::AbstractTextframeVisual* visual = m_frame ? m_frame->textframeVisual() : nullptr;
    drawing::TextSelection* selection = visual ? visual->textSelection() : nullptr;
    if (!selection) return false;
    const QRectF r = selection->textRect();
    return r.left() <= pt.x() && pt.x() < r.right() && r.top() <= pt.y() && pt.y() < r.bottom();
}

// With restore false the painting cursor is set; with true the cursor is chosen by what lies under
// the last mouse point, falling back to 0. Even a successful call returns kNotHandled, so the
// result does not tell callers that the cursor was set.
HRESULT ZTextFormatPainter::SetCursor(bool restore) {
    IZView* view = m_frame ? m_frame->getView() : nullptr;
    IZViewHost* host = view ? view->getViewHost() : nullptr;
    if (!host) return status::kFail;
    int cursor = kPaintingCursor;
    if (restore) {
        VuxHitTest hit;
        m_frame->hitTest(m_lastPoint.x(), m_lastPoint.y(), -1, &hit);
        cursor = 0;
        if (hit.family == kTextFrameFamily && hit.handle == kTextHit) cursor = kTextCursor;
        if (hit.family == kTextFrameFamily && hit.handle == kSelectedTextHit) cursor = kSelectedTextCursor;
    }
    host->setCursor(cursor);
    return status::kNotHandled;
}

// The cursor is reset only if this painter had registered, so one that took no part in painting
// leaves it alone. The shared record is not cleared here, and the remembered selection is dropped
// in either case.
HRESULT ZTextFormatPainter::Reset() {
    if (m_registered) {
        if (m_shareInfo) m_shareInfo->unregisterFilter(this);
        m_registered = false;
        IZView* view = m_frame ? m_frame->getView() : nullptr;
        if (IZViewHost* host = view ? view->getViewHost() : nullptr) host->setCursor(0);
    }
    _forgetSelection();
    return status::S_OK_;
}
