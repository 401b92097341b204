// Whether each shape-selection command is shown for the current selection.
#include "commands/cmd_shape_selection.h"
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


enum class Shown { kAlways, kSingleShape, kFillEffects, kEditText, kAddText, kFormatObject, kLayoutOptions };

struct Row {
    uint32_t from, to;
    Shown rule;
};

constexpr Row kRows[] = {
    {41021, 41021, Shown::kAlways},      {41022, 41022, Shown::kSingleShape},
    {41027, 41027, Shown::kFillEffects}, {41101, 41101, Shown::kEditText},
    {41102, 41102, Shown::kAddText},     {41104, 41104, Shown::kFormatObject},
    {41219, 41225, Shown::kAlways},      {41231, 41231, Shown::kAlways},
    {41256, 41260, Shown::kAlways},      {41501, 41501, Shown::kLayoutOptions},
};

constexpr int32_t kChartType = 3, kDiagramType = 21, kHostKind101 = 101;

}  // namespace

HRESULT ZCmdShapeSelection::SetVisibleState(IZApplication*, uint32_t id, ICommandItem* item) {
    if (!item) return status::kPointer;
    const ZCmdShapeSelectionState state = ZCmdShapeSelectionState::read(m_context);
    if (!state.ok()) {
        item->setVisible(false);
        return state.status;
    }
    const uint32_t low = id & 0xFFFFu;
    const Row* row = findStateRow(kRows, low);
    if (!row) return status::S_OK_;

    oldapi::VuxShapeRange* range = state.active();
    bool shown = false;
    switch (row->rule) {
    case Shown::kAlways: shown = true; break;
    case Shown::kSingleShape: shown = _SingleShapeTest(range); break;
    case Shown::kFillEffects: {
        int32_t count = 0, type = -2;
        if (range && SUCCEEDED(range->get_Count(count))) range->get_Type(type);
        shown = count > 0 && type != kChartType;
        break;
    }
    case Shown::kEditText: {
        zv_comptr<oldapi::VuxShape> shape = singleShapeOf(range);
        zv_comptr<IVuxShapeEx> ex = shapeExOf(shape.get());
        shown = ex && typeOf(shape.get()) != kDiagramType && ex->TextEditVisible();
        break;
    }
    case Shown::kAddText: {
        zv_comptr<IVuxShapeEx> ex = shapeExOf(singleShapeOf(range).get());
        shown = ex && ex->CanAddText() && !ex->HasText();
        break;
    }
    case Shown::kFormatObject: {
        zv_comptr<oldapi::VuxShape> shape = singleShapeOf(range);
        shown = !(shape && typeOf(shape.get()) == kHostKind101);
        break;
    }
    case Shown::kLayoutOptions: {
        zv_comptr<oldapi::IVuxCoreRange> core;
        if (!range || FAILED(range->QueryInterface(iids::IVuxCoreRange, core.putVoid())) || !core) {
            shown = true;
            break;
        }
        zv_comptr<IVuxDrawingShapeList> list;
        const HRESULT hr = core->getDrawingShapeList(list.put());
        if (FAILED(hr)) return hr;
        shown = !list;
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
