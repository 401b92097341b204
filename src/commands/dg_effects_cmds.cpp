/*
 * Makes the effect handlers, registers them on a dispatcher and answers their questions about a
 * layer's selection. A question fetches the range anew through the virtual getShapeRange and then
 * walks on to the formatting or extension interface it needs; a failure on the way becomes a plain
 * false. Each handler made here points back to the set, and the set deletes it, so a handler must
 * not be used once its set is gone.
 */
#include "commands/dg_effects_cmds.h"

#include "commands/cmd_shape_selection.h"
#include "commands/dg_effects_cmd_rows.h"
#include "commands/range_predicates.h"
#include "host/command_ids.h"
#include "host/drawing_extension.h"
#include "host/text_range.h"
#include "host/layer.h"
#include "host/layer_uil_control.h"
#include "host/selection.h"
#include "host/shape.h"

namespace {

// Goes through the virtual getShapeRange, so a derived set that overrides it changes the other
// answers too.
zv_comptr<oldapi::VuxShapeRange> _rangeOf(ZDgEffectsCmds* set, AbstractLayerControl* layer) {
    zv_comptr<oldapi::VuxShapeRange> range;
    if (FAILED(set->getShapeRange(layer, range.put()))) return {};
    return range;
}

// Accepts a null range, which lets callers pass the result of _rangeOf on without testing it.
zv_comptr<oldapi::IVuxRangeFormatting> _formattingOf(oldapi::VuxShapeRange* range) {
    zv_comptr<oldapi::IVuxRangeFormatting> formatting;
    if (!range || FAILED(range->QueryInterface(iids::IVuxRangeFormatting, formatting.putVoid()))) return {};
    return formatting;
}

zv_comptr<oldapi::IVuxDrawingExtension> _extensionOf(oldapi::VuxShapeRange* range) {
    zv_comptr<oldapi::IVuxDrawingExtension> extension;
    zv_comptr<oldapi::IVuxRangeFormatting> formatting = _formattingOf(range);
    if (!formatting || FAILED(formatting->get_DrawingExtension(extension.put()))) return {};
    return extension;
}

}  // namespace

// A slot that was never requested is still null, and deleting null does nothing. Deleting through
// the base pointer relies on the base's virtual destructor.
ZDgEffectsCmds::~ZDgEffectsCmds() {
    delete m_shapeColor;
    delete m_fontStyles;
    delete m_fontEffects;
    delete m_shapeStyles;
    delete m_shapeEffects;
}

void ZDgEffectsCmds::RegisterTo(LayerUilControl* control) {
    ICommandDispatcher* dispatcher = control ? control->getCmdDispatch() : nullptr;
    if (dispatcher) RegisterTo_Common(dispatcher);
}

namespace {
// Built from the same order and mapping that the registration below uses, so steps and rows stay
// matched.
constexpr auto kEffectsRows = cmdtable::stepRows(kEffectsOrder, fxRowsOf);
}  // namespace

void ZDgEffectsCmds::RegisterTo_Common(ICommandDispatcher* dispatcher) {
    // Each handler is fetched through the (virtual) getter just before its
    // registrations, so a derived set registers its own.
    cmdtable::registerSteps(dispatcher, kEffectsOrder, kEffectsRows, [this](fxhandler::Handler h) -> ICommandHandle* {
        switch (h) {
        case fxhandler::kShapeEffects: return GetCmdShapeEffects();
        case fxhandler::kShapeStyles: return GetCmdShapeStyles();
        case fxhandler::kFontEffects: return GetCmdFontEffects();
        case fxhandler::kFontStyles: return GetCmdFontStyles();
        case fxhandler::kShapeColor: return GetCmdShapeColor();
        // The format-pane commands go to a handler that this set neither makes nor deletes.
        case fxhandler::kShapeSelection: return &getCmdShapeSelection();
        }
        return nullptr;
    });
}

HRESULT ZDgEffectsCmds::getShapeRange(AbstractLayerControl* layer, oldapi::VuxShapeRange** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    auto* tree = dynamic_cast<drawing::ShapeTreeControl*>(layer);
    if (!tree) return status::kFail;
    zv_comptr<IZSelection> selection;
    const HRESULT hr = tree->getSelection(selection.put());
    // A success code without a selection object is turned into a failure, so callers can rely on
    // the result alone.
    if (FAILED(hr) || !selection) return FAILED(hr) ? hr : status::kFail;
    oldapi::VuxTriState hasChildren = oldapi::kVuxFalse;
    // Compared with false rather than true, so a mixed state also takes the child range. A failed
    // query falls through to the plain range.
    if (SUCCEEDED(selection->get_HasChildShapeRange(hasChildren)) && hasChildren != oldapi::kVuxFalse)
        return selection->get_ChildShapeRange(out);
    return selection->get_ShapeRange(out);
}

// The range, its formatting, the frame and the text range must all be there. The length of the
// text is not looked at.
bool ZDgEffectsCmds::hasTextFrame2(AbstractLayerControl* layer) {
    zv_comptr<oldapi::VuxShapeRange> range = _rangeOf(this, layer);
    zv_comptr<oldapi::IVuxRangeFormatting> formatting = _formattingOf(range.get());
    zv_comptr<oldapi::VuxTextFrame2> frame;
    if (!formatting || FAILED(formatting->get_TextFrame2(frame.put())) || !frame) return false;
    zv_comptr<oldapi::VuxTextRange2> text;
    return SUCCEEDED(frame->get_TextRange(text.put())) && text;
}

// A range that exists but is empty counts as having no shape.
bool ZDgEffectsCmds::hasShape(AbstractLayerControl* layer) {
    zv_comptr<oldapi::VuxShapeRange> range = _rangeOf(this, layer);
    int32_t count = 0;
    return range && SUCCEEDED(range->get_Count(count)) && count > 0;
}

bool ZDgEffectsCmds::hasTable(AbstractLayerControl* layer) {
    zv_comptr<oldapi::VuxShapeRange> range = _rangeOf(this, layer);
    return range && rangeHasShapeType19(range.get());
}

// With a table and a picture selected, hasTable is true while this is false.
bool ZDgEffectsCmds::isAllTableInSelectedShapes(AbstractLayerControl* layer) {
    zv_comptr<oldapi::VuxShapeRange> range = _rangeOf(this, layer);
    return range && isRangeAllShapeType19(range.get());
}

bool ZDgEffectsCmds::isInkShape(AbstractLayerControl* layer) {
    zv_comptr<oldapi::VuxShapeRange> range = _rangeOf(this, layer);
    zv_comptr<oldapi::IVuxRangeFormatting> formatting = _formattingOf(range.get());
    int32_t kind = 0;
    return formatting && SUCCEEDED(formatting->get_ShapeKind(kind)) && kind == oldapi::shapekind::kInk;
}

bool ZDgEffectsCmds::canSetShapeEffect(AbstractLayerControl* layer) {
    zv_comptr<oldapi::VuxShapeRange> range = _rangeOf(this, layer);
    zv_comptr<oldapi::IVuxDrawingExtension> extension = _extensionOf(range.get());
    return extension && extension->canSetShapeEffect();
}

bool ZDgEffectsCmds::canSetShapeStyles(AbstractLayerControl* layer) {
    zv_comptr<oldapi::VuxShapeRange> range = _rangeOf(this, layer);
    zv_comptr<oldapi::IVuxDrawingExtension> extension = _extensionOf(range.get());
    return extension && extension->canSetShapeStyles();
}

// Only the presence of a range is tested; the font handlers rule out tables and missing text
// frames with questions of their own.
bool ZDgEffectsCmds::canSetFontEffects(AbstractLayerControl* layer) { return bool(_rangeOf(this, layer)); }

bool ZDgEffectsCmds::canSetFontStyles(AbstractLayerControl* layer) { return bool(_rangeOf(this, layer)); }

// The slot is taken by reference, so the new handler lands in the set's own field, where the
// destructor finds it. SetCmds has to run before the handler is handed out, because its Get asks
// its questions through that pointer. A slot that is already filled, for instance by a derived set
// through shapeColorSlot, is returned as it stands.
template <class T>
ZDgEffectCmdBase* ZDgEffectsCmds::_lazy(ZDgEffectCmdBase*& field) {
    if (!field) {
        field = new T();
        field->SetCmds(this);
    }
    return field;
}

ZDgEffectCmdBase* ZDgEffectsCmds::GetCmdShapeEffects() { return _lazy<ZCmdShapeEffects>(m_shapeEffects); }
ZDgEffectCmdBase* ZDgEffectsCmds::GetCmdShapeStyles() { return _lazy<ZCmdShapeStyles>(m_shapeStyles); }
ZDgEffectCmdBase* ZDgEffectsCmds::GetCmdFontEffects() { return _lazy<ZCmdFontEffects>(m_fontEffects); }
ZDgEffectCmdBase* ZDgEffectsCmds::GetCmdFontStyles() { return _lazy<ZCmdFontStyles>(m_fontStyles); }
ZDgEffectCmdBase* ZDgEffectsCmds::GetCmdShapeColor() { return _lazy<ZCmdShapeColor>(m_shapeColor); }
