/*
 * Answers the state queries of the effect, style, font and colour commands, while the actions are
 * left to the host. The two shape handlers first ask the owning set about the bound layer, and
 * only a yes leads on to the checks of the active view's selection. The font handlers stop at the
 * set's answers, and the colour handler works from its command table alone. A gallery handler that
 * has no set yet reports its item as disabled.
 */
#include "commands/dg_effect_cmd_base.h"

#include "commands/dg_effects_cmd_rows.h"
#include "commands/dg_effects_cmds.h"
#include "frame/shape_helpers.h"
#include "host/drawing_extension.h"
#include "host/layer.h"
#include "host/selection.h"
#include "host/shape.h"
#include "host/visual.h"

namespace {

// The selection of the active view, for the host's own checks: its child
// range when it reports one, else its range. Null without a view, a
// selection or a range: the layer's answer then stands.
zv_comptr<oldapi::VuxShapeRange> _viewRange(IZApplication* app, IZDocument** document) {
    *document = nullptr;
    // The view is only tested for being there; the selection itself is read from the document.
    if (!app || !app->getActiveView()) return {};
    IZDocument* doc = app->getActiveDocument();
    zv_comptr<IZSelection> selection;
    if (!doc || FAILED(doc->GetSelection(selection.put())) || !selection) return {};
    zv_comptr<oldapi::VuxShapeRange> range;
    oldapi::VuxTriState hasChildren = oldapi::kVuxFalse;
    if (SUCCEEDED(selection->get_HasChildShapeRange(hasChildren)) && hasChildren != oldapi::kVuxFalse)
        selection->get_ChildShapeRange(range.put());
    else
        selection->get_ShapeRange(range.put());
    // The document is handed out only together with a range, so a caller that has tested the range
    // may use both.
    if (range) *document = doc;
    return range;
}

// A range without formatting or drawing extension counts as not locked, so a missing answer does
// not disable the command.
bool _stylesLocked(oldapi::VuxShapeRange* range) {
    zv_comptr<oldapi::IVuxRangeFormatting> formatting;
    zv_comptr<oldapi::IVuxDrawingExtension> extension;
    if (FAILED(range->QueryInterface(iids::IVuxRangeFormatting, formatting.putVoid())) || !formatting ||
        FAILED(formatting->get_DrawingExtension(extension.put())) || !extension)
        return false;
    return extension->isStylesLocked();
}

int32_t _shapeKind(oldapi::VuxShapeRange* range) {
    zv_comptr<oldapi::IVuxRangeFormatting> formatting;
    int32_t kind = 0;
    if (FAILED(range->QueryInterface(iids::IVuxRangeFormatting, formatting.putVoid())) || !formatting ||
        FAILED(formatting->get_ShapeKind(kind)))
        return 0;
    return kind;
}

// The layer's own selection holds one top-level shape, a canvas.
bool _layerHoldsOneCanvas(AbstractLayerControl* layer) {
    // The cast also turns a null layer into null, so callers need not test it.
    auto* tree = dynamic_cast<drawing::ShapeTreeControl*>(layer);
    zv_comptr<IZSelection> selection;
    if (!tree || FAILED(tree->getSelection(selection.put())) || !selection) return false;
    // The top-level range is read here even when child shapes are selected, unlike in _viewRange,
    // which prefers the child range.
    zv_comptr<oldapi::VuxShapeRange> range;
    int32_t count = 0;
    if (FAILED(selection->get_ShapeRange(range.put())) || !range || FAILED(range->get_Count(count)) || count != 1)
        return false;
    zv_comptr<oldapi::VuxShape> shape;
    if (FAILED(range->Item(1, shape.put())) || !shape) return false;
    const drawing::AbstractShape* core = getCoreShape(shape.get());
    return core && core->getShapeKind() == oldapi::shapekind::kCanvas;
}

}  // namespace

HRESULT ZDgEffectCmdBase::Exec(const GUID*, uint32_t, OLECMDEXECOPT, IDataPump*, IZApplication*) {
    return status::S_OK_;
}

HRESULT ZCmdShapeEffects::Get(uint32_t, void*, IZApplication* app, ICommandItem* item) {
    if (!item) return status::kFail;
    // The order of the tests matters: m_cmds is checked before it is used, and the effect question
    // is put only when there is a shape.
    bool enabled = m_cmds && m_cmds->hasShape(m_context) && m_cmds->canSetShapeEffect(m_context);
    IZDocument* doc = nullptr;
    zv_comptr<oldapi::VuxShapeRange> range = enabled ? _viewRange(app, &doc) : zv_comptr<oldapi::VuxShapeRange>();
    if (range) {
        enabled = IsCommandEnable(doc, range.get()) && !hasDiagramShape(range.get()) &&
                  !IsDiagramElement(range.get()) && !dg_Uilhelper::hasLockedCanvas(range.get()) &&
                  !range->HasDocumentBarcode();
    }
    item->setEnabled(enabled);
    return status::S_OK_;
}

HRESULT ZCmdShapeStyles::Get(uint32_t, void*, IZApplication* app, ICommandItem* item) {
    if (!item) return status::kFail;
    bool enabled = m_cmds && m_cmds->hasShape(m_context) && m_cmds->canSetShapeStyles(m_context);
    IZDocument* doc = nullptr;
    zv_comptr<oldapi::VuxShapeRange> range = enabled ? _viewRange(app, &doc) : zv_comptr<oldapi::VuxShapeRange>();
    if (range) {
        // A canvas chosen whole takes no style.
        const bool wholeCanvas =
            _shapeKind(range.get()) == oldapi::shapekind::kCanvas && _layerHoldsOneCanvas(m_context);
        // Two canvases selected together do not count as a whole canvas, because the layer must
        // hold exactly one shape; the lock and the host's check then decide.
        enabled = !wholeCanvas && !_stylesLocked(range.get()) && IsCommandEnable(doc, range.get());
    }
    item->setEnabled(enabled);
    return status::S_OK_;
}

HRESULT ZCmdFontEffects::Get(uint32_t, void*, IZApplication*, ICommandItem* item) {
    if (!item) return status::kFail;
    // One table in the range is enough to disable the item, even when other shapes have text.
    item->setEnabled(m_cmds && !m_cmds->hasTable(m_context) && m_cmds->hasTextFrame2(m_context) &&
                     m_cmds->canSetFontEffects(m_context));
    return status::S_OK_;
}

HRESULT ZCmdFontStyles::Get(uint32_t, void*, IZApplication*, ICommandItem* item) {
    if (!item) return status::kFail;
    item->setEnabled(m_cmds && !m_cmds->hasTable(m_context) && m_cmds->hasTextFrame2(m_context) &&
                     m_cmds->canSetFontStyles(m_context));
    return status::S_OK_;
}

HRESULT ZCmdShapeColor::Exec(const GUID*, uint32_t, OLECMDEXECOPT, IDataPump*, IZApplication*) {
    return status::kNotHandled;
}

// The query's high word is its kind; the command is the low word.
HRESULT ZCmdShapeColor::Get(uint32_t id, void*, IZApplication*, ICommandItem* item) {
    // Unlike in the galleries, a null item gets the same answer as a served one, so the dispatch
    // result never depends on it.
    if (!item) return status::kNotHandled;
    // A colour item is shown and enabled; its value is left to the next handler.
    if (cmdtable::table(fxrows::kShapeColor).find(id & 0xFFFF)) {
        // An id of 0x20005 is looked up as 0x0005, so the query's kind does not affect whether its
        // row is found.
        item->setVisible(true);
        item->setEnabled(true);
    }
    return status::kNotHandled;
}
