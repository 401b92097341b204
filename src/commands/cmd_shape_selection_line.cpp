// The line palettes of the shape selection: line style, dash style and arrow
// style, their checks, and the dash style on a selected SmartArt graphic.
#include <array>
#include <cstddef>
#include <utility>

#include "commands/cmd_shape_selection.h"
#include "host/command.h"
#include "host/command_ids.h"
#include "host/line_format.h"
#include "host/picture.h"
#include "host/shape.h"
#include "host/smartart_shape.h"
#include "host/visual.h"

namespace {

// Each command ID serves an On handler that reads the chosen index from the pump, and a Check
// method that turns the live line back into an index. Both go by position in the same table, so
// reordering rows changes the meaning of the palette's entries.
constexpr uint32_t kLineStyleCmd = cmdid::kLineStylePalette, kDashStyleCmd = cmdid::kDashStylePalette,
                   kArrowStyleCmd = cmdid::kArrowStylePalette;
constexpr int32_t kSmartArtKind = 8;
// A SmartArt change that touched the shape's format, not its fill.
constexpr int32_t kShapeFormatProperty = 1;
// Also the start value for reads in the Check methods. It equals no style, weight or dash in the
// tables, so a mixed value selects no entry.
constexpr int32_t kMixed = -2;

struct LineRow {
    double weight;
    int32_t compound;
};
// The first nine are set one property at a time; the compound ones in one call.
constexpr LineRow kLineStyles[] = {
    {0.25, 1}, {0.5, 1}, {0.75, 1}, {1.0, 1}, {1.5, 1}, {2.25, 1}, {3.0, 1},
    {4.5, 1},  {6.0, 1}, {3.0, 2},  {4.5, 3}, {4.5, 4}, {6.0, 5},
};
// Index of the {3.0, 2} row. A new row put in before it must move this number too, or that row
// would take the one-call path.
constexpr int32_t kFirstCompoundRow = 9;

// By the legacy-drawing flag: the older format numbers two of its dashes differently.
constexpr int32_t kDashLegacy[] = {1, 3, 2, 4, 5, 7, 8, 6};
// Differs from kDashLegacy at indices 1, 2 and 7: 11, 10 and 9 here against 3, 2 and 6 there.
constexpr int32_t kDashDml[] = {1, 11, 10, 4, 5, 7, 8, 9};
// OnDashStyle checks its index, and CheckDashStyle bounds its loop, by kDashLegacy alone. Equal
// lengths make that bound hold for kDashDml as well.
static_assert(std::size(kDashLegacy) == std::size(kDashDml));
// A line that never had a fill of its own gets a solid one in the text colour.
constexpr int32_t kNoFillKind = 0, kSolidFillKind = 2;
constexpr QRgb kLineSchemeColor = 13;

// Arrowhead style 1 is none; kMixed in a size is "any" and is not written.
struct ArrowRow {
    // The rows are filled by position, begin end first. CheckArrowStyle uses the same struct for
    // the values it reads from the live line.
    int32_t beginStyle, beginWidth, beginLength, endStyle, endWidth, endLength;
};
constexpr int32_t kNo = 1, kAny = kMixed, kSize = 2;
constexpr ArrowRow kArrows[] = {
    {kNo, kAny, kAny, kNo, kAny, kAny},       {kNo, kAny, kAny, 3, kSize, kSize},
    {3, kSize, kSize, kNo, kAny, kAny},       {3, kSize, kSize, 3, kSize, kSize},
    {kNo, kAny, kAny, 2, kSize, kSize},       {2, kSize, kSize, kNo, kAny, kAny},
    {2, kSize, kSize, 2, kSize, kSize},       {5, kSize, kSize, 2, kSize, kSize},
    {6, kSize, kSize, 2, kSize, kSize},       {5, kSize, kSize, 5, kSize, kSize},
    {6, kSize, kSize, 6, kSize, kSize},
};

// One function is made for each row. The styles go first, then the sizes that are not kAny, and
// the first failure stops the rest without undoing earlier writes. Row 1 writes begin style 1, end
// style 3, end width 2 and end length 2, and leaves the begin sizes alone.
template <size_t I>
HRESULT applyArrowPreset(oldapi::VuxLineFormat* line) {
    constexpr ArrowRow row = kArrows[I];
    HRESULT hr = line->put_BeginArrowheadStyle(row.beginStyle);
    if (SUCCEEDED(hr)) hr = line->put_EndArrowheadStyle(row.endStyle);
    if (SUCCEEDED(hr) && row.beginWidth != kAny) hr = line->put_BeginArrowheadWidth(row.beginWidth);
    if (SUCCEEDED(hr) && row.beginLength != kAny) hr = line->put_BeginArrowheadLength(row.beginLength);
    if (SUCCEEDED(hr) && row.endWidth != kAny) hr = line->put_EndArrowheadWidth(row.endWidth);
    if (SUCCEEDED(hr) && row.endLength != kAny) hr = line->put_EndArrowheadLength(row.endLength);
    return hr;
}

using ArrowPreset = HRESULT (*)(oldapi::VuxLineFormat*);
// Expands the indices so that slot i holds the function for kArrows[i].
template <size_t... I>
constexpr std::array<ArrowPreset, sizeof...(I)> arrowPresets(std::index_sequence<I...>) {
    return {&applyArrowPreset<I>...};
}
// The length comes from kArrows, so a bounds check against kArrows also covers this array.
constexpr auto kArrowPresets = arrowPresets(std::make_index_sequence<std::size(kArrows)>());

// The result is 0, the first palette entry, when there is no pump, when GetData leaves the value
// untouched, or when the value does not convert to a number.
int32_t paletteIndex(IDataPump* pump, uint32_t id) {
    QVariant value(0);
    if (pump) pump->GetData(&cmdgroup::kShape, cmdkind::packed(cmdkind::kValue, id), 0, &value);
    return value.toInt();
}

// With the 13 line styles, 0 and 12 pass while -1 and 13 do not.
template <class Table>
bool inTable(int32_t index, const Table& table) {
    return index >= 0 && size_t(index) < std::size(table);
}

// A range without the core interface counts as 0, which makes the dash methods use kDashDml. The
// range must not be null; both callers go through lineFormatOf first, which refuses null.
int32_t legacyOf(oldapi::VuxShapeRange* range) {
    zv_comptr<oldapi::IVuxCoreRange> core;
    if (FAILED(range->QueryInterface(iids::IVuxCoreRange, core.putVoid())) || !core) return 0;
    return core->legacyDrawing();
}

// On success out is not null, and the handlers use it without a further test. A failing get_Line
// passes its own code on; a missing part or interface becomes kInvalidArg.
HRESULT lineFormatOf(oldapi::VuxShapeRange* range, zv_comptr<oldapi::VuxLineFormat>& out) {
    if (!range) return status::kInvalidArg;
    zv_comptr<IUnknown> part;
    HRESULT hr = range->get_Line(part.put());
    if (FAILED(hr)) return hr;
    if (!part || FAILED(part->QueryInterface(iids::VuxLineFormat, out.putVoid())) || !out) return status::kInvalidArg;
    return status::S_OK_;
}

// The query's result is not needed: the pointer stays null without the interface, and callers test
// that.
zv_comptr<oldapi::VuxLineFormatEx> extensionOf(oldapi::VuxLineFormat* line) {
    zv_comptr<oldapi::VuxLineFormatEx> ex;
    line->QueryInterface(iids::VuxLineFormatEx, ex.putVoid());
    return ex;
}

// An end with an arrowhead (not none, not mixed) must have the row's size.
bool endMatches(int32_t style, int32_t width, int32_t length, int32_t rowWidth, int32_t rowLength) {
    // By this point the styles are already equal, so a kNo end passes whatever size the host
    // reports. Otherwise the row's kAny (-2) would have to equal the size read. Style 3 with width
    // 2 and length 2 matches a kSize row; with width 3 it does not.
    return style == kNo || style == kMixed || (width == rowWidth && length == rowLength);
}

drawing::AbstractShape* coreOf(oldapi::VuxShapeRange* range, int32_t index) {
    zv_comptr<oldapi::VuxShape> shape;
    if (FAILED(range->Item(index, shape.put())) || !shape) return nullptr;
    return getCoreShape(shape.get());
}

// Three or more shapes give 0, just like a null range, so callers treat a larger selection as
// nothing to do.
int32_t smallRangeCount(oldapi::VuxShapeRange* range) {
    int32_t count = 0;
    if (range) range->get_Count(count);
    return count == 1 || count == 2 ? count : 0;
}

}  // namespace

// The line format is fetched before the index is checked, so a range without one fails whatever
// was chosen. An index outside the table is a successful no-op here, while the dash and arrow
// handlers answer kInvalidArg.
HRESULT ZCmdShapeSelection::OnLineStyle(oldapi::VuxShapeRange* range, IDataPump* pump) {
    const int32_t index = paletteIndex(pump, kLineStyleCmd);
    zv_comptr<oldapi::VuxLineFormat> line;
    HRESULT hr = lineFormatOf(range, line);
    if (FAILED(hr)) return hr;
    if (!inTable(index, kLineStyles)) return status::S_OK_;
    const LineRow& row = kLineStyles[index];
    if (index >= kFirstCompoundRow) {
        // Index 10 sends compound 3 and weight 4.5 together. Without the extended interface the
        // line stays as it is and the answer is still success.
        zv_comptr<oldapi::VuxLineFormatEx> ex = extensionOf(line.get());
        return ex ? ex->SetCompoundStyleAndWeight(row.compound, float(row.weight)) : status::S_OK_;
    }
    hr = line->put_Visible(oldapi::kVuxTrue);
    if (SUCCEEDED(hr)) hr = line->put_Style(row.compound);
    if (SUCCEEDED(hr)) hr = line->put_Weight(float(row.weight));
    return hr;
}

HRESULT ZCmdShapeSelection::OnDashStyle(oldapi::VuxShapeRange* range, IDataPump* pump) {
    const int32_t index = paletteIndex(pump, kDashStyleCmd);
    zv_comptr<oldapi::VuxLineFormat> line;
    const HRESULT hr = lineFormatOf(range, line);
    if (FAILED(hr)) return hr;
    if (!inTable(index, kDashLegacy)) return status::kInvalidArg;
    const int32_t legacy = legacyOf(range);
    if (zv_comptr<oldapi::VuxLineFormatEx> ex = extensionOf(line.get())) {
        // A start value other than kNoFillKind keeps a failed read from being taken for a line
        // without fill.
        int32_t kind = kMixed;
        if (SUCCEEDED(ex->get_FillKind(kind)) && kind == kNoFillKind) {
            // The results of the fill and colour calls are dropped; only put_DashStyle decides
            // what the handler returns.
            ex->put_FillKind(kSolidFillKind);
            zv_comptr<oldapi::VuxColorFormat> color;
            if (SUCCEEDED(line->get_ForeColor(color.put())) && color)
                color->SetColor(drawing::Color::fromRgb(kLineSchemeColor, true));
        }
    }
    // Index 1 writes 3 with the legacy flag set and 11 without it.
    return line->put_DashStyle(legacy != 0 ? kDashLegacy[index] : kDashDml[index]);
}

HRESULT ZCmdShapeSelection::OnArrowStyle(oldapi::VuxShapeRange* range, IDataPump* pump) {
    const int32_t index = paletteIndex(pump, kArrowStyleCmd);
    zv_comptr<oldapi::VuxLineFormat> line;
    HRESULT hr = lineFormatOf(range, line);
    if (FAILED(hr)) return hr;
    if (!inTable(index, kArrows)) return status::kInvalidArg;
    // The presets write only arrowhead properties, so a hidden line has to be shown here.
    hr = line->put_Visible(oldapi::kVuxTrue);
    return SUCCEEDED(hr) ? kArrowPresets[size_t(index)](line.get()) : hr;
}

HRESULT ZCmdShapeSelection::CheckLineStyle(oldapi::VuxShapeRange* range, ICommandItem* item) {
    zv_comptr<oldapi::VuxLineFormat> line;
    HRESULT hr = lineFormatOf(range, line);
    if (FAILED(hr)) return hr;
    int32_t compound = kMixed;
    float weight = kMixed;
    oldapi::VuxTriState visible = kMixed;
    if (FAILED(hr = line->get_Style(compound)) || FAILED(hr = line->get_Weight(weight)) ||
        FAILED(hr = line->get_Visible(visible)))
        return hr;
    // A hidden or partly hidden line shows no entry.
    if (visible != oldapi::kVuxTrue && visible != 1) return status::S_OK_;
    for (size_t i = 0; i < std::size(kLineStyles); ++i) {
        // Exact comparison works because the weights in the table, such as 0.75 and 2.25, have
        // exact binary forms. Compound is compared too: weight 3.0 is index 6 with compound 1 and
        // index 9 with compound 2.
        if (kLineStyles[i].compound == compound && kLineStyles[i].weight == double(weight)) {
            if (item) item->setValue(int32_t(i));
            break;
        }
    }
    return status::S_OK_;
}

HRESULT ZCmdShapeSelection::CheckDashStyle(oldapi::VuxShapeRange* range, ICommandItem* item) {
    zv_comptr<oldapi::VuxLineFormat> line;
    HRESULT hr = lineFormatOf(range, line);
    if (FAILED(hr)) return hr;
    int32_t dash = kMixed;
    if (FAILED(hr = line->get_DashStyle(dash))) return hr;
    // The table must be chosen by the same flag as in OnDashStyle, or a dash just set would not be
    // found again: 10 is index 2 in kDashDml and absent from kDashLegacy. Without a match the item
    // is left untouched.
    const int32_t* table = legacyOf(range) != 0 ? kDashLegacy : kDashDml;
    for (size_t i = 0; i < std::size(kDashLegacy); ++i) {
        if (table[i] == dash) {
            if (item) item->setValue(int32_t(i));
            break;
        }
    }
    return status::S_OK_;
}

HRESULT ZCmdShapeSelection::CheckArrowStyle(oldapi::VuxShapeRange* range, ICommandItem* item) {
    zv_comptr<oldapi::VuxLineFormat> line;
    HRESULT hr = lineFormatOf(range, line);
    if (FAILED(hr)) return hr;
    ArrowRow now{kMixed, kMixed, kMixed, kMixed, kMixed, kMixed};
    if (FAILED(hr = line->get_BeginArrowheadStyle(now.beginStyle)) ||
        FAILED(hr = line->get_BeginArrowheadWidth(now.beginWidth)) ||
        FAILED(hr = line->get_BeginArrowheadLength(now.beginLength)) ||
        FAILED(hr = line->get_EndArrowheadStyle(now.endStyle)) ||
        FAILED(hr = line->get_EndArrowheadWidth(now.endWidth)) ||
        FAILED(hr = line->get_EndArrowheadLength(now.endLength)))
        return hr;
    // A line with begin style 1 and end style 3 of size 2 by 2 gives index 1. The same line with
    // another end size matches no row, and the item keeps its value.
    for (size_t i = 0; i < std::size(kArrows); ++i) {
        const ArrowRow& row = kArrows[i];
        if (row.beginStyle == now.beginStyle && row.endStyle == now.endStyle &&
            endMatches(now.beginStyle, now.beginWidth, now.beginLength, row.beginWidth, row.beginLength) &&
            endMatches(now.endStyle, now.endWidth, now.endLength, row.endWidth, row.endLength)) {
            if (item) item->setValue(int32_t(i));
            break;
        }
    }
    return status::S_OK_;
}

// Only the first shape is asked, even when the range holds two.
AbstractLayerControl* ZCmdShapeSelection::getSmartArtShapeTreeLayer(oldapi::VuxShapeRange* range) {
    if (smallRangeCount(range) == 0) return nullptr;
    drawing::AbstractShape* first = coreOf(range, 1);
    return first ? drawing::smartart::SmartArtShapeImpl::shapeTreeLayer(first) : nullptr;
}

// A null range fails, but a range of three or more succeeds with nothing synced, because its count
// comes back as 0 and the loop does not run.
HRESULT ZCmdShapeSelection::syncDataBeforeCommitTrans(oldapi::VuxShapeRange* range) {
    if (!range) return status::kFail;
    const int32_t count = smallRangeCount(range);
    for (int32_t i = 1; i <= count; ++i) {
        drawing::AbstractShape* core = coreOf(range, i);
        // The kind test comes first, so the two SmartArt calls are reached only by shapes of that
        // kind.
        if (core && core->getShapeKind() == kSmartArtKind &&
            drawing::smartart::SmartArtShapeImpl::canEditShapeProperty(core))
            drawing::smartart::SmartArtShapeImpl::syncDataBeforeCommitTrans(core, kShapeFormatProperty);
    }
    return status::S_OK_;
}
