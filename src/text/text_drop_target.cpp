/*
 * Follows a text drag over a frame being edited and hands the dropped text to the frame's drag
 * service. DragEnter asks the service whether it takes the data and registers the rubber drawer,
 * DragOver hit-tests and moves the caret line which that drawer paints, and Drop either refuses a
 * drop onto the dragged text itself or passes the text on. The hit edit, the caret points and the
 * rubber registration live across these calls and are cleared together by _reset, on leaving,
 * dropping, unbinding and destruction.
 */
#include "text/text_drop_target.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <QPen>

#include "data/vux_mime_data.h"
#include "host/layer.h"
#include "host/text_frame_layer.h"
#include "host/painter.h"
#include "host/text_drag.h"
#include "host/zrt.h"
#include "text/text_drag_source.h"

namespace drawing {

namespace {
constexpr unsigned long kEscape = 27;
constexpr HRESULT kNoTarget = HRESULT(0xA000000Fu);

// Dropped text comes only from drawing transfer data, whose reader takes
// whole UTF-16 characters up to a NUL or the end.
bool droppedText(const QMimeData* data, QString* out) {
    // The cast also covers null data: it gives null, and the drop then counts as having no text.
    // Empty text is refused in the same way at the end.
    const auto* vux = dynamic_cast<const VuxMimeData*>(data);
    if (!vux) return false;
    *out = vux->streamData(QStringLiteral("text/plain"), QVariant::String).toString();
    return !out->isEmpty();
}
}  // namespace

ZTextDropTarget::~ZTextDropTarget() { _reset(); }

HRESULT ZTextDropTarget::_InternalQueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid == iids::IUnknown) {
        *out = static_cast<IUnknown*>(static_cast<ZMouseLocalUil*>(this));
    } else if (iid == iids::IZDropTarget) {
        *out = static_cast<IZDropTarget*>(this);
    } else {
        return status::kNoInterface;
    }
    return status::S_OK_;
}

void ZTextDropTarget::bind(AbstractLayerControl* layer, IZTextDropHelper* helper) {
    m_control = layer;
    m_helper = helper;
    Init(layer);
}

void ZTextDropTarget::unbind() {
    // Must run before m_control is cleared, because the rubber service is reached through it;
    // afterwards the drawer could no longer be removed.
    _reset();
    m_control = nullptr;
    m_helper = nullptr;
    Init(nullptr);
}

// Overwrites the caller's allowed mask with the chosen effect, so a later call on the same param
// sees that choice as the allowed set. A null effect pointer counts as nothing allowed.
uint32_t ZTextDropTarget::_effect(VuxDropParam& param) {
    const uint32_t allowed = param.effect ? *param.effect : 0;
    const uint32_t effect = textDropEffect(allowed, param.keyState, m_accepting != 0);
    if (param.effect) *param.effect = effect;
    return effect;
}

bool ZTextDropTarget::_viewToLayer(const VuxDropParam& param, QPoint* out) {
    QPointF p(param.x, param.y);
    IZTextDragService* service = _service();
    // floor keeps points left of or above the origin on their own side: -0.5 becomes -1, where a
    // plain cast would give 0.
    if (!service || !service->viewToFrame(&p)) return false;
    *out = QPoint(int(std::floor(p.x())), int(std::floor(p.y())));
    return true;
}

IZTextDragService* ZTextDropTarget::_service() {
    // The cast gives null both for no control and for a layer that is no text frame, so callers
    // need only test the service.
    auto* frame = dynamic_cast<TextFrameLayerControl*>(m_control);
    return frame ? frame->getTextDragService() : nullptr;
}

IZRubberService* ZTextDropTarget::_rubberService() {
    IZTextDragService* service = _service();
    return service ? service->rubberService() : nullptr;
}

void ZTextDropTarget::_clearInfo() {
    m_dropInfo.hitObject = nullptr;
    if (IZTextEdit* edit = m_dropInfo.textEdit) {
        // Cleared before the Release, so code run by the release cannot find the old edit here.
        // The hit object is only forgotten, not released.
        m_dropInfo.textEdit = nullptr;
        edit->Release();
    }
}

void ZTextDropTarget::_endRubber() {
    // The flag makes this harmless to call again, as happens when OnLeaveUIL comes before _reset.
    if (!m_rubbering) return;
    m_rubbering = false;
    IZRubberService* rubber = _rubberService();
    if (rubber) rubber->removeRubberDrawer(&m_rubber);
}

void ZTextDropTarget::_reset() {
    m_hovering = 0;
    m_entered = 0;
    _clearInfo();
    m_caretTop = m_caretBottom = QPoint();
    _endRubber();
}

HRESULT ZTextDropTarget::DragEnter(const QMimeData* data, VuxDropParam& param) {
    IZTextDragService* service = _service();
    m_accepting = service && data && service->acceptsData(data) ? 1 : 0;
    _effect(param);
    if (!m_accepting) return status::kNotHandled;
    m_entered = 1;
    if (IZRubberService* rubber = _rubberService()) {
        // The flag is set only when the service took the drawer, so _endRubber removes just what
        // was added, and a repeated enter does not add it twice.
        if (!m_rubbering && SUCCEEDED(rubber->addRubberDrawer(&m_rubber))) m_rubbering = true;
    }
    return status::S_OK_;
}

HRESULT ZTextDropTarget::DragOver(VuxDropParam& param) {
    // Tells Drop that a hit test has already been tried for this drag.
    m_hovering = 1;
    if (_effect(param) == dropeffect::kNone || !m_helper) return status::S_OK_;
    QPoint pt;
    if (!_viewToLayer(param, &pt)) return status::S_OK_;
    m_helper->SetOutScrollRepeat(m_helper->IsOutScrolling(pt.x(), pt.y()) ? 1 : 0);
    m_helper->ShowOutCaret(0);
    if (m_helper->DragHittest(pt, m_dropInfo) != 0) return status::S_OK_;
    // A hit without an edit gives the helper one chance to supply it; with none, the caret stays
    // where it was.
    if (!m_dropInfo.textEdit) m_helper->ResetDropTextEdit(m_dropInfo);
    if (!m_dropInfo.textEdit) return status::S_OK_;
    QPoint top, bottom;
    // The fields change only on success, so a failed query keeps the last good caret line.
    if (SUCCEEDED(m_dropInfo.textEdit->GetCaretPos(pt.x(), pt.y(), 0, &top, &bottom))) {
        m_caretTop = top;
        m_caretBottom = bottom;
    }
    if (IZRubberService* rubber = _rubberService()) rubber->doRubber();
    return status::S_OK_;
}

HRESULT ZTextDropTarget::DragLeave() {
    if (m_helper) m_helper->SetOutScrollRepeat(0);
    _reset();
    return status::S_OK_;
}

HRESULT ZTextDropTarget::Drop(const QMimeData* data, VuxDropParam& param) {
    // A drop with no hover before it still needs the hit edit in m_dropInfo, which only DragOver
    // fills.
    if (!m_hovering) DragOver(param);
    const uint32_t effect = _effect(param);
    if (m_helper) m_helper->SetOutCapture(0);
    if (!m_entered || !(effect & (dropeffect::kCopy | dropeffect::kMove)) || !m_helper || !m_control) {
        _reset();
        return status::S_OK_;
    }
    IZTextEdit* own = m_helper->GetOutTextEdit();
    if (m_helper->ShouldDeleteSelf() && own) own->OnKeyBoard(keyev::kKeyDown, kEscape, 0, 0);
    QPoint pt;
    const bool mapped = _viewToLayer(param, &pt);
    // The drop lands in the edit it was dragged from, so the caret position is compared with the
    // dragged ranges. GetCaretPos gives that position as its return value.
    if (own && m_dropInfo.textEdit == own && mapped) {
        own->OnKeyBoard(keyev::kKeyDown, kEscape, 0, 0);
        own->OnMouse(mouse::kLButtonUp, 0, 0, 0);
        const HRESULT pos = own->GetCaretPos(pt.x(), pt.y(), 0, nullptr, nullptr);
        const std::vector<IZTextRange*>* ranges = m_helper->GetDragRangeVec();
        for (IZTextRange* range : ranges ? *ranges : std::vector<IZTextRange*>()) {
            if (!range) continue;
            int32_t start = range->start(), end = start + range->length();
            if (start > end) std::swap(start, end);
            // A copy may land on either edge of the range, a move may not. For a range 5 to 10, a
            // move is refused at 5 through 10 but a copy only at 6 through 9.
            if (effect & dropeffect::kCopy) {
                ++start;
                --end;
            }
            if (start < end && pos >= start && pos <= end) {
                m_helper->InvalidateOutRect(nullptr);
                _reset();
                // Set after _effect wrote its choice, so the source learns that nothing was moved
                // or copied and keeps its text.
                if (param.effect) *param.effect = dropeffect::kNone;
                return dragdrop::kCancel;
            }
        }
    }
    HRESULT hr = status::kFail;
    IZTextDragService* service = _service();
    QString text;
    if (!droppedText(data, &text))
        hr = status::kInvalidArg;
    else if (service && mapped)
        hr = service->dropText(text, double(pt.x()), double(pt.y()));
    _reset();
    return HRESULT(uint32_t(hr));
}

HRESULT ZTextDropTarget::drawCaret(zpt::PainterExt* painter) {
    if (!painter) return status::kPointer;
    if (IZView* view = m_control ? m_control->getView() : nullptr) view->preparePainterIn(painter, VuxCoord_Layer);
    // Equal points mean no caret has been placed since the last _reset.
    if (m_caretTop == m_caretBottom) return 1;
    // The caret is drawn with no transform, so in the device's own pixels.
    const double ratio = zrt::devicePixelRatio();
    // The points go through the painter's transform first and the pixel ratio second: x 10 under a
    // scale of 2 and a ratio of 1.5 lands at 30.
    const QLineF line = (painter->transform() * QTransform::fromScale(ratio, ratio)).map(QLineF(m_caretTop, m_caretBottom));
    painter->save();
    painter->setTransform(QTransform(), false);
    painter->setRenderHints(QPainter::Antialiasing, true);
    QPen pen(Qt::white, 0, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin);
    // Width 0 and cosmetic keep the line one pixel wide at any zoom.
    pen.setCosmetic(true);
    painter->setPen(pen);
    painter->setBrush(QBrush(Qt::white, Qt::SolidPattern));
    QPainterPath path(line.p1());
    path.lineTo(line.p2());
    painter->invertDrawPath(path);
    painter->restore();
    return status::kNotHandled;
}

HRESULT ZTextDropTarget::XIRubberDrawer::QueryInterface(const GUID& iid, void** out) {
    if (!m_target) return status::kNotImpl;
    if (out && iid == iids::IRubberDrawer) {
        *out = static_cast<IRubberDrawer*>(this);
        // Counts on the target, since the drawer is a member of it: holding the drawer keeps the
        // target alive.
        AddRef();
        return status::S_OK_;
    }
    return static_cast<IZDropTarget*>(m_target)->QueryInterface(iid, out);
}

uint32_t ZTextDropTarget::XIRubberDrawer::AddRef() {
    return m_target ? static_cast<IZDropTarget*>(m_target)->AddRef() : 1;
}

uint32_t ZTextDropTarget::XIRubberDrawer::Release() {
    return m_target ? static_cast<IZDropTarget*>(m_target)->Release() : 1;
}

HRESULT ZTextDropTarget::XIRubberDrawer::drawRubber(zpt::PainterExt* painter) {
    return m_target ? m_target->drawCaret(painter) : kNoTarget;
}

}  // namespace drawing
