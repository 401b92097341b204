#include "smartart/smart_art_text_edit_filter.h"

#include "host/command.h"
#include "host/events.h"
#include "host/smartart_layers.h"
#include "host/smartart_shape.h"
#include "host/smartart_text_frame.h"
#include "host/visual.h"
#include "smartart/smart_art_text_filter_helper.h"

namespace drawing::smartart {

namespace {

// The host's codes, named for what they mean to a node's text.
constexpr VUX_MouseEvent kLeftDown = mouse::kLButtonDown;
constexpr VUX_MouseEvent kRightDown = mouse::kRButtonDown;
constexpr VUX_MouseEvent kLeftUp = mouse::kLButtonUp;
constexpr VUX_MouseEvent kDragStart = mouse::kDragQuery;
constexpr VUX_MouseEvent kRightDragStart = mouse::kRDragQuery;
constexpr VUX_MouseEvent kMove = mouse::kMove;
constexpr VUX_ShiftState kShiftOrCtrl = shift::kShift | shift::kCtrl;
// The command-state query the graphic's text answers "off".
constexpr uint32_t kTextStateQuery = 42028;
// The frame's automatic sizing that shrinks the text on overflow.
constexpr int32_t kShrinkTextOnOverflow = 2;

}  // namespace

// A drag that starts outside text editing, and the host's drag start on the
// selected text, belong to the graphic's layer below; the text engine starts
// its own text drag from the moves.
HRESULT SmartArtTextEditFilter::OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) {
    TextSelection* selection = textSelection();
    const bool editing = selection && selection->isActive();
    const bool onSelection = selection && selection->isPitch();
    switch (ev) {
    case kDragStart:
        if (!editing) {
            m_swallowNextMove = true;
            return status::kNotHandled;
        }
        if (onSelection) return status::kNotHandled;
        break;
    case kMove:
        if (m_swallowNextMove) {
            m_swallowNextMove = false;
            return status::kNotHandled;
        }
        break;
    case kLeftUp:
        if (!editing) return status::kNotHandled;
        break;
    case kRightDragStart:
        if (onSelection) return status::kNotHandled;
        break;
    case kLeftDown:
    case kRightDown:
        if (ss & kShiftOrCtrl) return status::kNotHandled;
        break;
    default:
        break;
    }
    return ZTextEditFilter::OnMouse(ev, ss, x, y);
}

HRESULT SmartArtTextEditFilter::Get(const GUID&, uint32_t id, void*, void* value) {
    if (id == cmdkind::packed(cmdkind::kExec, kTextStateQuery)) {
        if (value) *static_cast<int32_t*>(value) = 0;
        return status::S_OK_;
    }
    return status::kNotHandled;
}

bool SmartArtTextEditFilter::trySelectByGesture() {
    selectCurrentLayer(false);
    return true;
}

HRESULT SmartArtTextEditFilter::createTextFilterHelper(IZTextHost* host, IZTxFilterHelper** out) {
    return _makeTextEngine<ZSmartArtTextFilterHelper>(host, out);
}

SmartArtTextFrame* SmartArtTextEditFilter::_nodeFrame() {
    AbstractTextframeVisual* visual = textframeVisual();
    return visual ? dynamic_cast<SmartArtTextFrame*>(visual->textFrame()) : nullptr;
}

SmartArt* SmartArtTextEditFilter::getSmartArt() {
    SmartArtTextFrame* frame = _nodeFrame();
    return frame ? frame->getSmartart() : nullptr;
}

// The graphic is laid out and its node's text point made before editing
// starts; the node's text then shrinks to fit unless it has a size of its own.
HRESULT SmartArtTextEditFilter::enterFilter(const QPoint* point) {
    SmartArt* smartArt = getSmartArt();
    SmartArtTextEditing* editing = textEditingOf(smartArt);
    if (smartArt && smartArt->needRelayout()) smartArt->layout();
    SmartArtTextFrame* frame = _nodeFrame();
    const int32_t pointId = frame ? frame->getRefPointId() : 0;
    if (editing && editing->needCompleteTextPointWhenEditText(pointId)) editing->completeTextPoint(pointId);
    setAutoSizeText();
    const HRESULT hr = ZTextEditFilter::enterFilter(point);
    if (smartArt && !(editing && editing->inLayoutProcess()))
        smartArt->synSelectionDataFromShapeTree(smartArt->selectionKey(m_layer ? m_layer->getView() : nullptr));
    return hr;
}

// Leaving a node that was not being edited changes nothing of its frame.
HRESULT SmartArtTextEditFilter::leaveFilter(int force, int* a, int* b) {
    AbstractTextframeVisual* visual = textframeVisual();
    const bool editing = visual && visual->isTextEdit();
    if (editing) removeAuoSizeText();
    const HRESULT hr = ZTextEditFilter::leaveFilter(force, a, b);
    SmartArtTextEditing* graphic = editing ? textEditingOf(getSmartArt()) : nullptr;
    if (graphic && graphic->hasViewSelection()) graphic->invalidateView(QRectF2Rect(graphic->visualBoundingRect()), 1);
    return hr;
}

void SmartArtTextEditFilter::setAutoSizeText() {
    SmartArtTextFrame* frame = _nodeFrame();
    SmartArtTextEditing* editing = textEditingOf(getSmartArt());
    if (!frame || !editing || editing->hasCustomFontSize(QString::number(frame->getRefPointId()))) return;
    {
        TransactionLockGuard guard(m_layer, true);
        frame->setAutoSizeMode(kShrinkTextOnOverflow);
    }
    if (editing->inLayoutProcess()) return;
    if (AbstractTextframeVisual* visual = textframeVisual()) visual->refreshLayout();
}

void SmartArtTextEditFilter::removeAuoSizeText() {
    SmartArtTextFrame* frame = _nodeFrame();
    if (!frame) return;
    TransactionLockGuard guard(m_layer, true);
    frame->resetAutoSize();
}

}  // namespace drawing::smartart
