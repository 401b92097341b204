// The text engine's part in the touch selection handles: it makes them when
// the view takes touch input, hands them the gestures, keys, commands and
// view notifications, and draws them over the text.
#include "host/layer.h"
#include "host/text_frame.h"
#include "host/touch_context.h"
#include "host/zrt.h"
#include "text/tx_filter_helper.h"
#include "text/tx_touch_point.h"
#include "text/tx_touch_point_text_frame.h"

namespace {

constexpr int kSelectorNotifications[] = {835, 777, 778};
constexpr int kViewChanged = 802;
constexpr VUX_ShiftState kHandleHitTest = shift::kHitTestOnly;

}  // namespace

// Without a host, view or touch context, or with touch switched off, no helper is made; the other
// methods here test m_touchPoints for that reason.
void ZTxFilterHelper::_initTouchPoints() {
    IZView* view = m_host ? m_host->TxGetView() : nullptr;
    IZTouchContext* context = view ? view->touchContext() : nullptr;
    if (!context || !context->isTouchEnabled()) return;
    // The helper goes first: it holds the getter it is given.
    m_touchPoints = std::make_unique<ZTxTouchPointHelper>();
    m_touchInfo = std::make_unique<ZTxTextFrameTouchInfoGetter>(this);
    // Init reads the scale settings from the getter at once, so the getter has to exist by now.
    m_touchPoints->Init(context, m_touchInfo.get());
}

// The handles are left showing while a transaction runs.
void ZTxFilterHelper::_DeactiveTouchPoint() {
    if (m_touchPoints && m_touchPoints->IsActived() && !_IsInTransaction()) m_touchPoints->SetActived(false, false);
}

// Prepares the selection when a gesture begins, passes the gesture to the helper, and lets go of
// the mouse capture when a handled gesture ends.
HRESULT ZTxFilterHelper::OnTouchGesture(const tagVUX_TouchGesture& g) {
    if (g.phase == 1 && m_selection) {
        EndCacheTrans();
        // Asked after EndCacheTrans and before the selection is used again: with the host
        // destroyed, the gesture stops here as handled.
        if (m_host && m_host->IsDestroyed()) return status::S_OK_;
        m_selection->releaseTempFont();
    }
    if (!m_touchPoints) return status::kNotHandled;
    tagVUX_TouchGesture handed = g;
    if (m_touchPoints->IsActived() && g.kind == 1 && g.phase == 2 && g.count == 1) {
        // A double tap while the handles show is a tap that moves the caret handle.
        handed.phase = 1;
        // Count 0 with phase 1 leads the helper's _tap into its caret branch instead of the double
        // tap one.
        handed.count = 0;
    } else if (IsNeedDoubleToTap() && !m_touchPoints->IsActived() && m_visual && m_visual->isTextEdit()) {
        // This gesture is used up by showing the handles at the current selection; the helper does
        // not receive it.
        return OnEnterEditUpdateTouchpoint();
    }
    const HRESULT r = m_touchPoints->OnTouchGesture(handed);
    if (r != 0) return r;
    // Only a gesture the helper answered with 0 gets this far, so an unhandled one keeps its
    // capture and drag state.
    if (g.phase == 3 && m_selection) {
        m_selection->setInvertedReference(-1);
        if (m_selection->isCapture()) {
            _releaseSelectionCapture();
            m_selection->setDrag(false);
        }
    }
    return r;
}

bool ZTxFilterHelper::IsTouchDraging() {
    return m_touchPoints && m_touchPoints->IsActived() && m_touchPoints->GetState() != ZTxTouchPointHelper::State_Idle;
}

// A running handle drag claims every event. Otherwise the answer is true just for a left button
// press with the hit test flag set, on a visible handle's touch area.
bool ZTxFilterHelper::HitControlHandleTypeUil(VUX_MouseEvent ev, VUX_ShiftState ss, const QPointF& pt) {
    if (!m_touchPoints) return false;
    if (m_touchPoints->GetState() != ZTxTouchPointHelper::State_Idle) return true;
    return m_touchPoints->IsActived() && ev == mouse::kLButtonDown && (ss & kHandleHitTest) &&
           m_touchPoints->HitTestTouchSelector(pt.toPoint()) != -1;
}

HRESULT ZTxFilterHelper::OnEnterEditUpdateTouchpoint() {
    if (!m_touchPoints) return status::S_OK_;
    m_touchPoints->SetActived(true, false);
    m_touchPoints->ReInitSelection();
    return status::S_OK_;
}

void ZTxFilterHelper::_touchKeyDown(unsigned long key) {
    if (!m_touchPoints) return;
    m_touchPoints->SetActived(false, false);
    if (key >= vk::kLeft && key <= vk::kDown && m_touchPoints->IsActived()) {
        if (zrt::isMobileMode())
            m_touchPoints->SetActived(false, true);
        else
            m_touchReinitPending = true;
    }
}

void ZTxFilterHelper::_touchKeyUp() {
    if (m_touchPoints) m_touchPoints->SetActived(false, false);
}

void ZTxFilterHelper::_touchOnNotify(int code) {
    if (!m_touchPoints || !m_touchPoints->IsActived()) return;
    for (int c : kSelectorNotifications)
        if (code == c) m_touchPoints->ForceUpdateSelector(code);
    if (code == kViewChanged) {
        // Edits and data changes merely set the pending flag; the handles are placed anew here,
        // once for however many changes came before.
        if (m_touchReinitPending || _IsZoomChanged()) m_touchPoints->ReInitSelection();
        m_touchReinitPending = false;
    }
}

void ZTxFilterHelper::_touchOnCommand(const GUID& group, unsigned long id, OLECMDEXECOPT opt, IDataPump* pump) {
    if (m_touchPoints) m_touchPoints->OnCommand(group, uint32_t(id), opt, pump);
}

// The area of the old handles is repainted now, while their new place waits for the kViewChanged
// notification. Nothing happens during formula editing.
void ZTxFilterHelper::_touchOnTextEditNotify() {
    if (!m_touchPoints || !m_touchPoints->IsActived() || _IsOMathEditing()) return;
    m_touchReinitPending = true;
    m_touchPoints->InvalidateOldSelector();
}

void ZTxFilterHelper::_touchFocusLeave() { _DeactiveTouchPoint(); }

void ZTxFilterHelper::_touchAfterDataChange() {
    if (!m_touchPoints || !m_touchPoints->IsActived()) return;
    // The mobile shell places the handles at once, and the pending flag is set in either case, so
    // the next kViewChanged places them again.
    if (_IsShellMobile()) m_touchPoints->ReInitSelection();
    m_touchReinitPending = true;
}

void ZTxFilterHelper::_drawTouchPoints(zpt::PainterExt* painter) {
    if (m_touchPoints && m_touchPoints->IsActived()) m_touchPoints->Draw(painter);
}

