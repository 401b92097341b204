// Whether each shape-selection command is shown for the current selection.
#include "commands/cmd_shape_selection.h"
#include "commands/cmd_shape_selection_rows.h"
#include "commands/cmd_shape_selection_state.h"
#include "commands/shape_range_reads.h"
#include "host/command.h"
#include "host/range_queries.h"
#include "host/shape.h"
#include "host/visual.h"

namespace {

using rangereads::shapeExOf;
using rangereads::singleShapeOf;
using rangereads::typeOf;

constexpr int32_t kChartType = 3, kDiagramType = 21, kHostKind101 = 101;

}  // namespace

// Reads a fresh state for this one query; a caller that already holds a state can go straight to
// _setVisibleState.
HRESULT ZCmdShapeSelection::SetVisibleState(IZApplication*, uint32_t id, ICommandItem* item) {
    if (!item) return status::kPointer;
    return _setVisibleState(ZCmdShapeSelectionState::read(m_context), id, item);
}

HRESULT ZCmdShapeSelection::_setVisibleState(const ZCmdShapeSelectionState& state, uint32_t id, ICommandItem* item) {
    if (!item) return status::kPointer;
    if (!state.ok()) {
        // With no usable selection the item is hidden, and the caller also gets the reason as the
        // return value.
        item->setVisible(false);
        return state.status;
    }
    // The table is keyed by the low 16 bits: 0x1A07C is looked up as 0xA07C.
    const uint32_t low = id & 0xFFFFu;
    const cmdtable::Row* row = kShapeSelectionRows.find(low);
    const uint8_t rule = row ? row->rules.visible : uint8_t(shapeshown::kNone);
    // A command without a visibility rule keeps whatever visibility the item already has.
    if (rule == shapeshown::kNone) return status::S_OK_;

    oldapi::VuxShapeRange* range = state.active();
    // Stays false for a rule that has no case below, which hides the item.
    bool shown = false;
    switch (rule) {
    case shapeshown::kAlways:
    case shapeshown::kPaneItem: shown = true; break;
    case shapeshown::kSingleShape: shown = _SingleShapeTest(range); break;
    case shapeshown::kFillEffects: {
        // The start value -2 is not the chart type, so a range whose type cannot be read still
        // shows the command.
        int32_t count = 0, type = -2;
        if (range && SUCCEEDED(range->get_Count(count))) range->get_Type(type);
        shown = count > 0 && type != kChartType;
        break;
    }
    case shapeshown::kEditText: {
        zv_comptr<oldapi::VuxShape> shape = singleShapeOf(range);
        zv_comptr<IVuxShapeEx> ex = shapeExOf(shape.get());
        shown = ex && typeOf(shape.get()) != kDiagramType && ex->TextEditVisible();
        break;
    }
    case shapeshown::kAddText: {
        zv_comptr<IVuxShapeEx> ex = shapeExOf(singleShapeOf(range).get());
        shown = ex && ex->CanAddText() && !ex->HasText();
        break;
    }
    case shapeshown::kFormatObject: {
        zv_comptr<oldapi::VuxShape> shape = singleShapeOf(range);
        // Hidden only for a single shape of this type; several shapes, or none, leave it shown.
        shown = !(shape && typeOf(shape.get()) == kHostKind101);
        break;
    }
    case shapeshown::kLayoutOptions: {
        zv_comptr<oldapi::IVuxCoreRange> core;
        if (!range || FAILED(range->QueryInterface(iids::IVuxCoreRange, core.putVoid())) || !core) {
            shown = true;
            break;
        }
        zv_comptr<IVuxDrawingShapeList> list;
        const HRESULT hr = core->getDrawingShapeList(list.put());
        // Leaves before setVisible, so the item is not changed on this path.
        if (FAILED(hr)) return hr;
        shown = !list;
        // One null shape, or one whose testP() is false, is enough, and the loop stops there. An
        // empty list hides the command, while a missing list shows it.
        for (int32_t i = 0, n = list ? list->count() : 0; i < n && !shown; ++i) {
            const drawing::AbstractShape* s = list->at(i);
            shown = !s || !s->testP();
        }
        break;
    }
    }
    item->setVisible(shown);
    return status::S_OK_;
}
