#include "smartart/smart_art_text_edit_filter.h"

#include "host/command.h"
#include "host/smartart_layers.h"
#include "host/smartart_text_frame.h"
#include "smartart/smart_art_text_filter_helper.h"

namespace drawing::smartart {

namespace {

constexpr VUX_MouseEvent kLeftDown = 0x101;
constexpr VUX_MouseEvent kRightDown = 0x10101;
constexpr VUX_MouseEvent kLeftUp = 0x102;
constexpr VUX_MouseEvent kDragStart = 0x10A;
constexpr VUX_MouseEvent kRightDragStart = 0x1010A;
constexpr VUX_MouseEvent kMove = 0xFFFF0103u;
constexpr VUX_ShiftState kShiftOrCtrl = shift::kShift | shift::kCtrl;
// The command-state query the graphic's text answers "off".
constexpr uint32_t kTextStateQuery = 42028;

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

SmartArt* SmartArtTextEditFilter::getSmartArt() {
    AbstractTextframeVisual* visual = textframeVisual();
    auto* frame = visual ? dynamic_cast<SmartArtTextFrame*>(visual->textFrame()) : nullptr;
    return frame ? frame->getSmartart() : nullptr;
}

HRESULT SmartArtTextEditFilter::enterFilter(const QPoint* point) { return ZTextEditFilter::enterFilter(point); }

HRESULT SmartArtTextEditFilter::leaveFilter(int force, int* a, int* b) {
    return ZTextEditFilter::leaveFilter(force, a, b);
}

void SmartArtTextEditFilter::setAutoSizeText() {}

void SmartArtTextEditFilter::removeAuoSizeText() {}

}  // namespace drawing::smartart
