// The selection handler's keyboard: delete, nudge, Esc, page keys, format
// copy and paste, entering text editing, Tab order and the context-menu keys.
#include "frame/dg_uil_trans_guard.h"
#include "frame/shape_edit.h"
#include "frame/shape_helpers.h"
#include "host/command.h"
#include "host/selection.h"
#include "host/shape.h"
#include "host/snap.h"
#include "host/zrt.h"

namespace {

constexpr uint32_t kKeyF2 = vk::kF1 + 1;
constexpr uint32_t kKeyF4 = vk::kF1 + 3;
constexpr uint32_t kKeyF5 = vk::kF1 + 4;
constexpr uint32_t kKeyF10 = vk::kF1 + 9;
constexpr VUX_ShiftState kModifierBits = shift::kShift | shift::kAlt | shift::kCtrl;
// The cursor reset after a delete is asked as for a replayed touch event.
constexpr VUX_ShiftState kAfterDeleteShift = shift::kTouchReplay;
// The application that handles F4 itself.
const char kF4Application[] = "hoz";

int32_t itemCount(oldapi::VuxShapeRange* range) {
    int32_t count = 0;
    if (!range || FAILED(range->get_Count(count))) return 0;
    return count;
}

}  // namespace

// ---- dispatch ------------------------------------------------------------------------

HRESULT ZShapeEdit::OnKeyboard(VUX_KeyEvent ev, uint32_t key, VUX_ShiftState ss) {
    if (key == vk::kControl) _refreshHoverCursor(ss);
    if (ev != keyev::kKeyDown) return status::kNotHandled;

    zv_comptr<IZSelection> selection = zv_comptr<IZSelection>::adopt(_selection());
    if (!selection) return status::kFail;
    zv_comptr<oldapi::VuxShapeRange> range;
    const HRESULT rangeStatus = GetShapeRange(range.put());
    if (FAILED(rangeStatus)) return rangeStatus;

    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    switch (key) {
    case vk::kDelete:
    case vk::kBack:
        return _OnDeleteKey(selection.get(), range.get());
    case vk::kEscape:
        return _OnEscapeKey(range.get());
    case kKeyF5:
        if (ss != shift::kShift) return rangeStatus;
        _OnEscapeKey(range.get());
        return status::kNotHandled;  // the host goes on with Shift+F5
    case vk::kPrior:
    case vk::kNext:
        return ctl && ctl->handlePageKey(key == vk::kNext, (ss & shift::kCtrl) != 0) ? status::kNotHandled
                                                                                     : rangeStatus;
    case kKeyF4:
        if ((ss & kModifierBits) == 0 && zrt::applicationName() == QLatin1String(kF4Application))
            return status::kNotHandled;
        return rangeStatus;
    default:
        return rangeStatus;
    }
}

void ZShapeEdit::_refreshHoverCursor(VUX_ShiftState ss) {
    // The host gives no pointer position with a key: the last hover point.
    const QPoint pt = curPoint();
    zv_comptr<oldapi::VuxShape> shape;
    VUX_HitTest hit, translated;
    if (FAILED(ZUilBase::HitTest(pt.x(), pt.y(), shape.put(), &hit, false))) return;
    SetMouseCursor(GetResizeHandle(_translate(hit, ss, &translated), shape.get()), ss, shape.get());
}

// ---- delete and Esc --------------------------------------------------------------------

HRESULT ZShapeEdit::_OnDeleteKey(IZSelection* selection, oldapi::VuxShapeRange* range) {
    const int32_t count = itemCount(range);
    if (count == 0) return status::kNotHandled;
    if (isSecurityXQDoc() && hasSelectXQFlagShape(range)) return status::kFail;
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    oldapi::VuxTriState hasChildren = oldapi::kVuxFalse;
    selection->get_HasChildShapeRange(hasChildren);
    if (!ctl || !ctl->canDeleteSelection(hasChildren == oldapi::kVuxTrue)) return status::kNotHandled;
    if (checkOpenPreview()) return status::kNotHandled;
    IZApplication* app = _application();
    if (app && app->isEditLocked()) return status::kNotHandled;

    // The guides forget the shapes that go.
    if (!guideLineObject()) InitGuideLine();
    if (IVuxGuideLine* guides = guideLineObject()) {
        for (int32_t i = 1; i <= count; ++i) {
            zv_comptr<oldapi::VuxShape> item;
            if (SUCCEEDED(range->Item(i, item.put()))) guides->ShapeChanged(-1, item.get());
        }
    }

    zv_comptr<oldapi::IVuxShapeRangeEx> ex;
    HRESULT hr = range->QueryInterface(iids::IVuxShapeRangeEx, ex.putVoid());
    if (FAILED(hr) || !ex) return FAILED(hr) ? hr : status::kNoInterface;
    ZDgUILTransGuard guard(ctl->getTransactionTool(), ZDgTransCaption::tr("vux_dguil", "Clear", "DgUil_Clear"));
    // Nothing is deleted that could not be undone.
    if (!guard.isOpen()) return FAILED(guard.startStatus()) ? guard.startStatus() : status::kFail;
    // The handles are asked for while their shapes still stand.
    InvalidateRangeHandle(range);
    hr = ex->Delete();
    if (SUCCEEDED(hr)) {
        guard.setCommit();
        ResetMouseCursor(kAfterDeleteShift, startPoint().x(), startPoint().y());
        recorderShapeDeleteEvent();
    }
    return hr;
}

HRESULT ZShapeEdit::_OnEscapeKey(oldapi::VuxShapeRange* range) {
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    const HRESULT hr = ctl ? ctl->clearSelection() : status::kFail;
    if (FAILED(hr)) return status::kNotHandled;
    InvalidateRangeHandle(range);
    return hr;
}
