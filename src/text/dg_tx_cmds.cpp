#include "text/dg_tx_cmds.h"

#include <array>

#include "host/drawing_extension.h"
#include "host/layer_uil_control.h"
#include "host/text_frame_layer.h"
#include "host/text_range.h"

namespace {

using Getter = ZDgTxCmd* (ZDgTxCmds::*)();

struct TxRegistration {
    uint32_t id;
    std::array<uint32_t, 4> kinds;  // in registration order; 0 ends the list
    Getter getter;
};

using cmdkind::kExec;
using cmdkind::kState;
using cmdkind::kText;
using cmdkind::kToggle;
using cmdkind::kValue;

// Rows in the order of each command's first registration.
constexpr TxRegistration kCommonRegistrations[] = {
    {44016, {kExec, kState}, &ZDgTxCmds::GetCmdChangeFontSize},
    {44017, {kExec, kState}, &ZDgTxCmds::GetCmdChangeFontSize},
    {42023, {kState, kExec, kText, kValue}, &ZDgTxCmds::GetCmdBasicFont},
    {42024, {kState, kExec, kValue}, &ZDgTxCmds::GetCmdBasicFont},
    {42025, {kExec, kToggle}, &ZDgTxCmds::GetCmdBasicFont},
    {42026, {kExec, kToggle}, &ZDgTxCmds::GetCmdBasicFont},
    {42027, {kExec, kToggle}, &ZDgTxCmds::GetCmdBasicFont},
    {44013, {kExec, kToggle}, &ZDgTxCmds::GetCmdBasicFont},
    {42032, {kExec, kValue}, &ZDgTxCmds::GetCmdBasicFont},
    {42103, {kExec, kValue}, &ZDgTxCmds::GetCmdBasicFont},
    {42104, {kExec, kValue}, &ZDgTxCmds::GetCmdBasicFont},
    {42084, {kExec, kValue}, &ZDgTxCmds::GetCmdBasicFont},
    {42031, {kExec, kValue}, &ZDgTxCmds::GetCmdBasicFont},
    {44023, {kExec, kToggle}, &ZDgTxCmds::GetCmdBasicFont},
    {44024, {kExec, kToggle}, &ZDgTxCmds::GetCmdBasicFont},
    {44003, {kExec, kToggle, kValue}, &ZDgTxCmds::GetCmdAlignment},
    {44004, {kExec, kToggle, kValue}, &ZDgTxCmds::GetCmdAlignment},
    {44005, {kExec, kToggle, kValue}, &ZDgTxCmds::GetCmdAlignment},
    {44006, {kExec, kToggle, kValue}, &ZDgTxCmds::GetCmdAlignment},
    {44007, {kExec, kToggle, kValue}, &ZDgTxCmds::GetCmdAlignment},
    {44039, {kExec, kToggle, kValue}, &ZDgTxCmds::GetCmdAlignment},
    {44008, {kExec, kValue}, &ZDgTxCmds::GetCmdFontAlignment},
    {44022, {kExec, kValue}, &ZDgTxCmds::GetCmdBaseLineAlignment},
    {44025, {kState, kExec, kValue}, &ZDgTxCmds::GetCmdLineSpacingNumber},
    {44020, {kExec, kValue}, &ZDgTxCmds::GetCmdTextDirection},
    {44018, {kExec}, &ZDgTxCmds::GetCmdChangeSpace},
    {44019, {kExec}, &ZDgTxCmds::GetCmdChangeSpace},
    {44027, {kExec}, &ZDgTxCmds::GetCmdChangeIndent},
    {44028, {kExec}, &ZDgTxCmds::GetCmdChangeIndent},
    {44014, {kExec, kToggle}, &ZDgTxCmds::GetCmdNumbering},
    {44015, {kExec, kToggle}, &ZDgTxCmds::GetCmdNumbering},
    {44021, {kState, kExec}, &ZDgTxCmds::GetCmdExitEdit},
    {44001, {kExec, kState}, &ZDgTxCmds::GetCmdFontDlg},
    {45003, {kExec}, &ZDgTxCmds::GetCmdFontDlg},
    {44033, {kExec}, &ZDgTxCmds::GetCmdClearWordArt},
    {44034, {kExec, kValue}, &ZDgTxCmds::GetCmdCharacterSpacing},
    {44035, {kExec}, &ZDgTxCmds::GetCmdCharacterSpacingCustom},
    {44036, {kState, kExec, kToggle}, &ZDgTxCmds::GetCmdTextDirectionHorizontal},
    {44037, {kState, kExec, kToggle}, &ZDgTxCmds::GetCmdTextDirectionHorizontal},
    {41279, {kExec, kToggle}, &ZDgTxCmds::GetCmdBasicFont},
};

// Only the text-frame layer, where text is being edited, selects all and opens
// the paragraph dialog.
constexpr TxRegistration kEditRegistrations[] = {
    {43003, {kExec}, &ZDgTxCmds::GetCmdSelectAll},
    {44031, {kExec, kState}, &ZDgTxCmds::GetCmdParagraphDlg},
};

template <size_t N>
constexpr int _registrationCount(const TxRegistration (&rows)[N]) {
    int n = 0;
    for (const TxRegistration& r : rows)
        for (uint32_t k : r.kinds) n += k ? 1 : 0;
    return n;
}
static_assert(_registrationCount(kCommonRegistrations) == 85, "the common text registrations are 85 pairs");
static_assert(_registrationCount(kEditRegistrations) == 3, "a text-frame layer adds 3 pairs");

template <size_t N>
void _register(ZDgTxCmds* set, ICommandDispatcher* dispatcher, const TxRegistration (&rows)[N]) {
    for (const TxRegistration& r : rows) {
        ZDgTxCmd* handler = (set->*r.getter)();
        for (uint32_t kind : r.kinds)
            if (kind) dispatcher->Register(r.id, kind, handler, 0);
    }
}

}  // namespace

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

template <class T>
ZDgTxCmd* ZDgTxCmds::_lazy(ZDgTxCmd*& field) {
    if (!field) field = new T();
    field->SetCmds(this);
    return field;
}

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
    _register(this, dispatcher, kEditRegistrations);
}

void ZDgTxCmds::RegisterTo_Common(ICommandDispatcher* dispatcher) {
    if (dispatcher) _register(this, dispatcher, kCommonRegistrations);
}

bool ZDgTxCmds::isEnable(AbstractLayerControl*, uint32_t) { return true; }

bool ZDgTxCmds::isEnable(AbstractLayerControl* layer) { return layer != nullptr; }

HRESULT ZDgTxCmds::syncDataBeforeStartTrans(AbstractLayerControl*) { return status::S_OK_; }

HRESULT ZDgTxCmds::syncDataBeforeCommitTrans(AbstractLayerControl*) { return status::S_OK_; }

bool ZDgTxCmds::isSingleSmartart(AbstractLayerControl*) const { return false; }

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
    auto* control = dynamic_cast<drawing::TextFrameLayerControl*>(layer);
    if (!control) return status::kFail;
    const HRESULT hr = control->getTextFrame2(out);
    if (SUCCEEDED(hr) && !*out) return status::kFail;
    return hr;
}

HRESULT ZDgTxCmds::GetTextRange(AbstractLayerControl* layer, oldapi::VuxTextRange2** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    zv_comptr<oldapi::VuxTextFrame2> frame;
    HRESULT hr = GetTextFrame(layer, frame.put());
    if (FAILED(hr)) return hr;
    if (!frame) return status::kFail;
    QVector<drawing::TextSelRange> selection;
    auto* control = dynamic_cast<drawing::TextFrameLayerControl*>(layer);
    if (control && control->getCurrentSelection(selection) && !selection.isEmpty())
        hr = control->createTextRange(selection.constData(), int32_t(selection.size()), out);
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
