/*
 * Makes the text command handlers on demand, binds them to a layer's dispatcher and finds the text
 * they act on. Registration walks an order table and fetches the handler of each step through
 * kGetters, which creates it if its field is still null. A request for a font or a paragraph
 * format runs through GetTextRange, which in turn calls GetTextFrame. Both are virtual, so a
 * derived set that replaces only GetTextFrame redirects the whole chain. The handlers belong to
 * the set and point back to it, so it has to outlive their use.
 */
#include "text/dg_tx_cmds.h"

#include <iterator>

#include "host/drawing_extension.h"
#include "host/layer_uil_control.h"
#include "host/text_frame_layer.h"
#include "host/text_range.h"
#include "text/dg_tx_cmd_rows.h"

namespace {

using Getter = ZDgTxCmd* (ZDgTxCmds::*)();

// The set's getter of each handler, by the handler's name in the orders.
constexpr Getter kGetters[] = {
    &ZDgTxCmds::GetCmdChangeFontSize,    &ZDgTxCmds::GetCmdBasicFont,
    &ZDgTxCmds::GetCmdAlignment,         &ZDgTxCmds::GetCmdFontAlignment,
    &ZDgTxCmds::GetCmdBaseLineAlignment, &ZDgTxCmds::GetCmdLineSpacingNumber,
    &ZDgTxCmds::GetCmdTextDirection,     &ZDgTxCmds::GetCmdChangeSpace,
    &ZDgTxCmds::GetCmdChangeIndent,      &ZDgTxCmds::GetCmdNumbering,
    &ZDgTxCmds::GetCmdSelectAll,         &ZDgTxCmds::GetCmdExitEdit,
    &ZDgTxCmds::GetCmdFontDlg,           &ZDgTxCmds::GetCmdParagraphDlg,
    &ZDgTxCmds::GetCmdClearWordArt,      &ZDgTxCmds::GetCmdCharacterSpacing,
    &ZDgTxCmds::GetCmdCharacterSpacingCustom, &ZDgTxCmds::GetCmdTextDirectionHorizontal,
};
// Checks the number of entries, not their order. The array is indexed by txhandler::Handler, so
// two swapped entries would still compile and bind commands to the wrong handlers.
static_assert(std::size(kGetters) == txhandler::kCount, "one getter a handler");

// Each handler is fetched through the (virtual) getter just before its
// registration, so a derived set registers its own handler under the same IDs.
constexpr auto kTxCommonRows = cmdtable::stepRows(kTxCommonOrder, txRowsOf);
// Kept apart from the common rows so that a set overriding RegisterTo can call RegisterTo_Common
// alone and leave these commands out.
constexpr auto kTxEditRows = cmdtable::stepRows(kTxEditOrder, txRowsOf);

// N is deduced from both the order and the rows, so an order paired with rows of another length
// does not compile.
template <size_t N>
void _register(ZDgTxCmds* set, ICommandDispatcher* dispatcher, const TxStep (&order)[N],
               const cmdtable::StepRows<N>& rows) {
    cmdtable::registerSteps(dispatcher, order, rows,
                            [set](txhandler::Handler h) -> ICommandHandle* { return (set->*kGetters[h])(); });
}

}  // namespace

// The fields are raw owning pointers: a new handler field needs its own delete here, or its
// handler leaks. Handlers nobody asked for are still null, and deleting null does nothing.
ZDgTxCmds::~ZDgTxCmds() {
    delete m_textDirectionHorizontal;
    delete m_characterSpacingCustom;
    delete m_characterSpacing;
    delete m_clearWordArt;
    delete m_paragraphDlg;
    delete m_fontDlg;
    delete m_exitEdit;
    delete m_selectAll;
    delete m_numbering;
    delete m_changeIndent;
    delete m_changeSpace;
    delete m_textDirection;
    delete m_lineSpacingNumber;
    delete m_baseLineAlignment;
    delete m_fontAlignment;
    delete m_alignment;
    delete m_basicFont;
    delete m_changeFontSize;
}

// Repeated calls return the same handler and set its back pointer again. An override can pass the
// same protected field to _lazy with its own handler type, and the destructor still deletes the
// result.
ZDgTxCmd* ZDgTxCmds::GetCmdChangeFontSize() { return _lazy<ZDgTxCmdChangeFontSize>(m_changeFontSize); }
ZDgTxCmd* ZDgTxCmds::GetCmdBasicFont() { return _lazy<ZDgTxCmdBasicFont>(m_basicFont); }
ZDgTxCmd* ZDgTxCmds::GetCmdAlignment() { return _lazy<ZDgTxCmdAlignment>(m_alignment); }
ZDgTxCmd* ZDgTxCmds::GetCmdFontAlignment() { return _lazy<ZDgTxCmdFontAlignment>(m_fontAlignment); }
ZDgTxCmd* ZDgTxCmds::GetCmdBaseLineAlignment() { return _lazy<ZDgTxCmdBaseLineAlignment>(m_baseLineAlignment); }
ZDgTxCmd* ZDgTxCmds::GetCmdLineSpacingNumber() { return _lazy<ZDgTxCmdLineSpacingNumber>(m_lineSpacingNumber); }
ZDgTxCmd* ZDgTxCmds::GetCmdTextDirection() { return _lazy<ZDgTxCmdTextDirection>(m_textDirection); }
ZDgTxCmd* ZDgTxCmds::GetCmdChangeSpace() { return _lazy<ZDgTxCmdChangeSpace>(m_changeSpace); }
ZDgTxCmd* ZDgTxCmds::GetCmdChangeIndent() { return _lazy<ZDgTxCmdChangeIndent>(m_changeIndent); }
ZDgTxCmd* ZDgTxCmds::GetCmdNumbering() { return _lazy<ZDgTxCmdNumbering>(m_numbering); }
ZDgTxCmd* ZDgTxCmds::GetCmdSelectAll() { return _lazy<ZDgTxCmdSelectAll>(m_selectAll); }
ZDgTxCmd* ZDgTxCmds::GetCmdExitEdit() { return _lazy<ZDgTxCmdExitEdit>(m_exitEdit); }
ZDgTxCmd* ZDgTxCmds::GetCmdFontDlg() { return _lazy<ZDgTxCmdFontDlg>(m_fontDlg); }
ZDgTxCmd* ZDgTxCmds::GetCmdParagraphDlg() { return _lazy<ZDgTxCmdParagraph>(m_paragraphDlg); }
ZDgTxCmd* ZDgTxCmds::GetCmdClearWordArt() { return _lazy<ZDGTxCmdClearWordArt>(m_clearWordArt); }
ZDgTxCmd* ZDgTxCmds::GetCmdCharacterSpacing() { return _lazy<ZDGTxCmdCharacterSpacing>(m_characterSpacing); }
ZDgTxCmd* ZDgTxCmds::GetCmdCharacterSpacingCustom() {
    return _lazy<ZDGTxCmdCharacterSpacingCustom>(m_characterSpacingCustom);
}
ZDgTxCmd* ZDgTxCmds::GetCmdTextDirectionHorizontal() {
    return _lazy<ZDGTxCmdTextDirectionHorizontal>(m_textDirectionHorizontal);
}

void ZDgTxCmds::RegisterTo(LayerUilControl* control) {
    ICommandDispatcher* dispatcher = control ? control->getCmdDispatch() : nullptr;
    if (!dispatcher) return;
    RegisterTo_Common(dispatcher);
    _register(this, dispatcher, kTxEditOrder, kTxEditRows);
}

// Tests the dispatcher itself because derived sets call it directly. Do not call it from a base
// constructor: the virtual getters would not yet reach a derived set's overrides.
void ZDgTxCmds::RegisterTo_Common(ICommandDispatcher* dispatcher) {
    if (dispatcher) _register(this, dispatcher, kTxCommonOrder, kTxCommonRows);
}

// Lets every ID through. The font dialog's Get asks this overload as well as the one for the
// layer, so a derived set can block a single command here.
bool ZDgTxCmds::isEnable(AbstractLayerControl*, uint32_t) { return true; }

// Asks only for a layer; whether it has usable text shows later, when GetTextFrame succeeds or
// fails.
bool ZDgTxCmds::isEnable(AbstractLayerControl* layer) { return layer != nullptr; }

HRESULT ZDgTxCmds::syncDataBeforeStartTrans(AbstractLayerControl*) { return status::S_OK_; }

HRESULT ZDgTxCmds::syncDataBeforeCommitTrans(AbstractLayerControl*) { return status::S_OK_; }

// Font size stepping disables its item when an override answers true.
bool ZDgTxCmds::isSingleSmartart(AbstractLayerControl*) const { return false; }

// A null layer, or one without a text-frame interface, has type 0 and gets false.
bool ZDgTxCmds::canGetMathAlignment(AbstractLayerControl* layer) { return getLayerType(layer) == 8; }

drawing::AbstractTextFrame* ZDgTxCmds::getAbstractTextFrame(AbstractLayerControl* layer) {
    return layer ? layer->textFrameInterface() : nullptr;
}

int32_t ZDgTxCmds::getLayerType(AbstractLayerControl* layer) {
    drawing::AbstractTextFrame* frame = getAbstractTextFrame(layer);
    return frame ? frame->layerType() : 0;
}

HRESULT ZDgTxCmds::GetTextFrame(AbstractLayerControl* layer, oldapi::VuxTextFrame2** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    // A null layer casts to null as well, so it ends in the same failure as a layer of another
    // class.
    auto* control = dynamic_cast<drawing::TextFrameLayerControl*>(layer);
    if (!control) return status::kFail;
    const HRESULT hr = control->getTextFrame2(out);
    // Turns success without a frame into a failure, so a caller that has tested the HRESULT can
    // use the pointer.
    if (SUCCEEDED(hr) && !*out) return status::kFail;
    return hr;
}

HRESULT ZDgTxCmds::GetTextRange(AbstractLayerControl* layer, oldapi::VuxTextRange2** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    zv_comptr<oldapi::VuxTextFrame2> frame;
    HRESULT hr = GetTextFrame(layer, frame.put());
    if (FAILED(hr)) return hr;
    // Covers an override of GetTextFrame that reports success but hands out nothing.
    if (!frame) return status::kFail;
    // For a layer that is not a TextFrameLayerControl the cast gives null, and selectionTextRange
    // then takes the frame's whole text.
    return selectionTextRange(dynamic_cast<drawing::TextFrameLayerControl*>(layer), frame.get(), out);
}

HRESULT selectionTextRange(drawing::TextFrameLayerControl* layer, oldapi::VuxTextFrame2* frame,
                           oldapi::VuxTextRange2** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (!frame) return status::kFail;
    QVector<drawing::TextSelRange> selection;
    HRESULT hr = status::S_OK_;
    // An empty selection list counts as no selection and gives the whole text. Once there is a
    // selection, a failure of createTextRange is returned as it is: falling back to the whole text
    // would format more than the user selected.
    if (layer && layer->getCurrentSelection(selection) && !selection.isEmpty())
        hr = layer->createTextRange(selection.constData(), int32_t(selection.size()), out);
    else
        hr = frame->get_TextRange(out);
    if (SUCCEEDED(hr) && !*out) return status::kFail;
    return hr;
}

HRESULT ZDgTxCmds::GetFont(AbstractLayerControl* layer, oldapi::VuxFont2** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    zv_comptr<oldapi::VuxTextRange2> range;
    const HRESULT hr = GetTextRange(layer, range.put());
    if (FAILED(hr)) return hr;
    // The range is used without a null test because selectionTextRange never succeeds with a null
    // range. An override of GetTextRange has to keep that promise, here and in GetParagraphFormat.
    return range->get_Font(out);
}

HRESULT ZDgTxCmds::GetParagraphFormat(AbstractLayerControl* layer, oldapi::VuxParagraphFormat2** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    zv_comptr<oldapi::VuxTextRange2> range;
    const HRESULT hr = GetTextRange(layer, range.put());
    if (FAILED(hr)) return hr;
    return range->get_ParagraphFormat(out);
}
