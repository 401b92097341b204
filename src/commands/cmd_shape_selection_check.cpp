// The checked state, selected entry, text and palette group of the shape
// selection's command items.
#include <cmath>
#include <limits>

#include <QString>

#include "commands/cmd_align_control_type.h"
#include "commands/cmd_shape_selection.h"
#include "commands/cmd_shape_selection_rows.h"
#include "commands/cmd_shape_selection_state.h"
#include "commands/range_predicates.h"
#include "commands/shape_range_reads.h"
#include "frame/dg_trans_caption.h"
#include "host/command.h"
#include "host/effect_formats.h"
#include "host/range_queries.h"
#include "host/selection.h"
#include "host/shape.h"

namespace {

using rangereads::shadowOf;
using rangereads::threeDOf;
using rangereads::rangeTypeOf;


// Range types with fixed answers: tables and ink comments are treated alike by the shadow and 3-D
// checks, while a diagram is singled out only for shadows.
constexpr int32_t kTable = 19, kDiagram = 21, kInkComment = 23;
// Palette entries count from 0, so -1 selects nothing.
constexpr int32_t kNoEntry = -1;
// Must equal the constant of the same name beside classifyShadowGroup, which produces the number
// compared here.
constexpr int32_t kNoShadowGroup = 3;
// The first must match the depth written by the infinity command, because the check compares for
// equality. The second is the depth shown in the custom item when the shape has no 3-D description
// to read one from.
constexpr float kInfiniteDepth = 9600.0f, kDefaultDepth = 36.0f;

bool isTableOrInk(int32_t type) { return type == kTable || type == kInkComment; }

// 0 when the format cannot be read.
oldapi::VuxTriState threeDVisible(oldapi::VuxThreeDFormat* format) {
    oldapi::VuxTriState v = oldapi::kVuxFalse;
    if (!format || FAILED(format->get_Visible(v))) return oldapi::kVuxFalse;
    return v;
}

// Returns 0 when the value cannot be read, which the 3-D palette and on/off checks treat like a
// drawing that does not support them.
int32_t legacyOf(oldapi::VuxShapeRange* range) {
    zv_comptr<oldapi::IVuxCoreRange> core;
    if (!range || FAILED(range->QueryInterface(iids::IVuxCoreRange, core.putVoid())) || !core) return 0;
    return core->legacyDrawing();
}

// The 3-D settings read as a preset and shown as a palette entry: the value
// of preset p (1-based) is values[p - 1]; anything else selects no entry.
using PresetGetter = HRESULT (oldapi::VuxThreeDFormat::*)(int32_t&);
struct PresetRow {
    uint32_t id;
    PresetGetter get;
    // When set, a hidden 3-D format shows no entry even if it still holds a preset.
    bool needsVisible;
    int32_t values[9];
    // How many of the values are real. The rest of the array is zero filled, and reading it would
    // wrongly select entry 0, so the preset is checked against this first.
    int32_t count;
};
// The softness and material rows are the inverse of kSoftness and kMaterial on the command side.
// Softness entry 0 writes preset 3, and preset 3 reads back as values[2], which is 0; material
// entry 0 writes preset 4, and values[3] is 0. A change to one table needs the matching change in
// the other.
constexpr PresetRow kPresetRows[] = {
    {cmdid::k3DDirectionPalette,
     &oldapi::VuxThreeDFormat::get_ExtrusionDirection,
     true,
     {0, 1, 2, 3, 4, 5, 6, 7, 8},
     9},
    {cmdid::k3DLightingPalette,
     &oldapi::VuxThreeDFormat::get_PresetLightingDirection,
     false,
     {0, 1, 2, 3, 4, 5, 6, 7, 8},
     9},
    {cmdid::k3DLightingType, &oldapi::VuxThreeDFormat::get_PresetLightingSoftness, false, {2, 1, 0}, 3},
    {cmdid::k3DSurfaceType, &oldapi::VuxThreeDFormat::get_PresetMaterial, false, {1, 2, 3, 0}, 4},
};

// The palettes whose entry the line checks find; the item starts at no entry.
using PaletteCheck = HRESULT (ZCmdShapeSelection::*)(oldapi::VuxShapeRange*, ICommandItem*);

// The depth as the item's whole number; one that is not a number or does not
// fit keeps the item at no entry.
bool depthValue(float depth, int32_t* out) {
    // Cuts towards zero, so 36.9 gives 36. The limits are compared as doubles, which hold both
    // int32 bounds exactly, because converting a float beyond them to an integer is undefined.
    const double whole = std::trunc(double(depth));
    if (!std::isfinite(whole) || whole < double(std::numeric_limits<int32_t>::min()) ||
        whole > double(std::numeric_limits<int32_t>::max()))
        return false;
    *out = int32_t(whole);
    return true;
}

// The custom depth item's text; none for a depth that is not a number.
QString customDepthText(float depth) {
    // An empty string tells the caller to leave the item's text alone. A depth of 36 reads as
    // 36.00, a blank and the translated unit.
    if (!std::isfinite(depth)) return QString();
    return QString::number(double(depth), 'f', 2) + QLatin1Char(' ') +
           ZDgTransCaption::tr("vux_dguil", "pt", "DgUil_VUX_POINT").text();
}

}  // namespace

HRESULT ZCmdShapeSelection::SetCheckState(IZApplication*, uint32_t id, ICommandItem* item) {
    if (!item) return status::S_OK_;
    // Takes a fresh reading of the selection. A caller that already holds a state can use
    // _setCheckState directly and skip it.
    return _setCheckState(ZCmdShapeSelectionState::read(GetContext()), id, item);
}

// Finds the rule for the id and sets the item by it. Each path returns S_OK, so a format that
// cannot be read shows only in how the item ends up.
HRESULT ZCmdShapeSelection::_setCheckState(const ZCmdShapeSelectionState& state, uint32_t id, ICommandItem* item) {
    if (!item) return status::S_OK_;
    // No selection clears the check mark, whereas a state that is not ok leaves the item
    // untouched.
    if (!state.selection) {
        item->setChecked(false);
        return status::S_OK_;
    }
    if (!state.ok()) return status::S_OK_;
    oldapi::VuxShapeRange* range = state.active();
    // Rows and presets are matched on the low 16 bits; whatever the caller packs above them is
    // ignored.
    const uint32_t low = id & 0xFFFFu;

    const cmdtable::Row* cmd = kShapeSelectionRows.find(low);
    // An id without a row gets kNone, which reaches the default of the switch and changes nothing.
    const uint8_t rule = cmd ? cmd->rules.check : uint8_t(shapecheck::kNone);
    if (rule == shapecheck::kWordArt) {
        CheckWordArtState(range, low, item);
        return status::S_OK_;
    }
    for (const PresetRow& row : kPresetRows) {
        if (rule != shapecheck::k3DPreset || row.id != low) continue;
        // Set before the format is read, so the early returns below leave the palette with no
        // entry selected.
        item->setValue(kNoEntry);
        zv_comptr<oldapi::VuxThreeDFormat> format;
        if (FAILED(threeDOf(range, format))) return status::S_OK_;
        if (row.needsVisible && threeDVisible(format.get()) == oldapi::kVuxFalse) return status::S_OK_;
        int32_t preset = 0;
        // The range check keeps a mixed or unknown preset from indexing outside the table; such a
        // value leaves no entry selected.
        if (SUCCEEDED((format.get()->*row.get)(preset)) && preset >= 1 && preset <= row.count)
            item->setValue(row.values[preset - 1]);
        return status::S_OK_;
    }

    switch (rule) {
    case shapecheck::kLineStyle:
    case shapecheck::kDashStyle:
    case shapecheck::kArrowStyle: {
        // The order must match the index picked below: line, dash, arrow.
        constexpr PaletteCheck kChecks[] = {&ZCmdShapeSelection::CheckLineStyle, &ZCmdShapeSelection::CheckDashStyle,
                                            &ZCmdShapeSelection::CheckArrowStyle};
        item->setValue(kNoEntry);
        (this->*kChecks[rule == shapecheck::kLineStyle ? 0 : rule == shapecheck::kDashStyle ? 1 : 2])(range, item);
        return status::S_OK_;
    }
    case shapecheck::kNoShadow: {
        // The order of the tests matters. A table or ink comment shows as having no shadow before
        // the barcode is asked about, and a barcode range is only disabled, its check mark left as
        // it was.
        const int32_t type = rangeTypeOf(range);
        if (isTableOrInk(type)) {
            item->setChecked(true);
        } else if (range && range->HasDocumentBarcode()) {
            item->setEnabled(false);
        } else if (type == kDiagram) {
            item->setChecked(false);
        } else {
            zv_comptr<oldapi::VuxShadowFormat> shadow;
            oldapi::VuxTriState visible = oldapi::kVuxFalse;
            // The visibility is asked only when the shadow was obtained, since the or stops at the
            // first failure.
            const bool unreadable = FAILED(shadowOf(range, shadow)) || FAILED(shadow->get_Visible(visible));
            // An unreadable shadow counts as none. A mixed range is neither true nor false and
            // stays unchecked.
            item->setChecked(unreadable || visible == oldapi::kVuxFalse);
        }
        return status::S_OK_;
    }
    case shapecheck::kShadowPalette:
    case shapecheck::kShadowOnOff: {
        // The palette is enabled first and may be disabled again below. The on/off item is not
        // enabled here.
        if (rule == shapecheck::kShadowPalette) item->setEnabled(true);
        const int32_t type = rangeTypeOf(range);
        if (isTableOrInk(type) || type == kDiagram || (range && range->HasDocumentBarcode())) {
            item->setEnabled(false);
            return status::S_OK_;
        }
        if (rule == shapecheck::kShadowPalette) {
            item->setValue(kNoEntry);
            CheckShadowPalette(range, item);
        }
        // Sets the shadowGroup member, so it has to run before the tests below read it.
        _activeShadowGroup(state, item);
        if (shadowGroup == kNoShadowGroup) {
            item->setEnabled(false);
        } else if (rule == shapecheck::kShadowPalette) {
            // The palette receives the group number as a property beside its selected entry.
            item->setProperty(cmdkind::kPaletteGroup, shadowGroup);
        } else {
            zv_comptr<oldapi::VuxShadowFormat> shadow;
            oldapi::VuxTriState visible = oldapi::kVuxFalse;
            if (SUCCEEDED(shadowOf(range, shadow))) shadow->get_Visible(visible);
            // Only a plain true gives the check mark; a mixed or unreadable shadow leaves the item
            // unchecked.
            item->setChecked(visible == oldapi::kVuxTrue);
        }
        return status::S_OK_;
    }
    case shapecheck::kSemitransparentShadow: {
        // The group is worked out only when the state does not know it yet; otherwise the member
        // is used as an earlier check left it.
        if (!state.shadowGroupKnown) _activeShadowGroup(state, item);
        if (shadowGroup == kNoShadowGroup) {
            item->setEnabled(false);
            return status::S_OK_;
        }
        zv_comptr<oldapi::VuxShadowFormat> shadow;
        float transparency = 0.0f;
        if (SUCCEEDED(shadowOf(range, shadow))) shadow->get_Transparency(transparency);
        // Any transparency other than 0 counts, not just the half that the command writes. A
        // shadow that cannot be read keeps 0 and is unchecked.
        item->setChecked(transparency != 0.0f);
        return status::S_OK_;
    }
    case shapecheck::kNo3D: {
        if (isTableOrInk(rangeTypeOf(range))) {
            item->setChecked(true);
            return status::S_OK_;
        }
        zv_comptr<oldapi::VuxThreeDFormat> format;
        oldapi::VuxTriState visible = oldapi::kVuxFalse;
        // As with the no-shadow item, an unreadable format counts as having no 3-D.
        const bool unreadable = FAILED(threeDOf(range, format)) || FAILED(format->get_Visible(visible));
        item->setChecked(unreadable || visible == oldapi::kVuxFalse);
        return status::S_OK_;
    }
    case shapecheck::k3DPalette:
    case shapecheck::k3DOnOff: {
        if (legacyOf(range) == 0) {
            item->setEnabled(false);
        } else if (rule == shapecheck::k3DPalette) {
            item->setValue(kNoEntry);
            Check3DPalette(range, item);
        } else {
            zv_comptr<oldapi::VuxThreeDFormat> format;
            // The result can be ignored because threeDVisible answers false for an empty format.
            threeDOf(range, format);
            item->setChecked(threeDVisible(format.get()) == oldapi::kVuxTrue);
        }
        return status::S_OK_;
    }
    case shapecheck::k3DDepth: {
        item->setValue(kNoEntry);
        zv_comptr<oldapi::VuxThreeDFormat> format;
        float depth = 0.0f;
        int32_t value = 0;
        // The item takes the depth itself as its value, not an entry number. A hidden format or a
        // failed read stops the chain and leaves no entry.
        if (SUCCEEDED(threeDOf(range, format)) && threeDVisible(format.get()) != oldapi::kVuxFalse &&
            SUCCEEDED(format->get_Depth(depth)) && depthValue(depth, &value))
            item->setValue(value);
        return status::S_OK_;
    }
    case shapecheck::k3DDepthInfinity: {
        zv_comptr<oldapi::VuxThreeDFormat> format;
        float depth = 0.0f;
        // Equality on a float works because 9600 is held exactly and the infinity command writes
        // the same number. Visibility is not asked here.
        item->setChecked(SUCCEEDED(threeDOf(range, format)) && SUCCEEDED(format->get_Depth(depth)) &&
                         depth == kInfiniteDepth);
        return status::S_OK_;
    }
    case shapecheck::k3DDepthCustom: {
        zv_comptr<oldapi::VuxThreeDFormat> format;
        drawing::Shape3D description;
        float depth = kDefaultDepth;
        // With a 3-D description the depth is read inside this condition: 12 goes on to become the
        // text, while an infinite or unreadable depth keeps the present text. With an empty
        // description get_Depth is not reached and the default 36 is shown.
        if (SUCCEEDED(threeDOf(range, format)) && SUCCEEDED(format->getShape3D(&description)) &&
            !description.isEmpty() && (FAILED(format->get_Depth(depth)) || depth == kInfiniteDepth))
            return status::S_OK_;
        if (!checkRangeBarcodeState(range)) return status::S_OK_;
        const QString text = customDepthText(depth);
        if (!text.isEmpty()) item->setText(text);
        return status::S_OK_;
    }
    case shapecheck::kPerspective: {
        item->setValue(kNoEntry);
        zv_comptr<oldapi::VuxThreeDFormat> format;
        oldapi::VuxTriState perspective = 0;
        if (FAILED(threeDOf(range, format)) || threeDVisible(format.get()) == oldapi::kVuxFalse ||
            FAILED(format->get_Perspective(perspective)))
            return status::S_OK_;
        // Entry 0 is perspective on and entry 1 is off, matching what the direction type command
        // writes. A mixed range matches neither and keeps no entry.
        if (perspective == oldapi::kVuxTrue || perspective == 1) item->setValue(0);
        else if (perspective == oldapi::kVuxFalse) item->setValue(1);
        return status::S_OK_;
    }
    case shapecheck::kConnectorType: {
        item->setValue(kNoEntry);
        if (!checkChildSelectionShapes(state.selection.get())) return status::S_OK_;
        int32_t count = 0;
        // Only a single shape shows its connector type; two connectors of the same type still show
        // no entry.
        if (!range || FAILED(range->get_Count(count)) || count != 1) return status::S_OK_;
        zv_comptr<oldapi::VuxShape> shape;
        oldapi::VuxTriState connector = oldapi::kVuxFalse;
        if (FAILED(range->Item(1, shape.put())) || !shape || FAILED(shape->get_Connector(connector)) ||
            connector != oldapi::kVuxTrue)
            return status::S_OK_;
        zv_comptr<oldapi::VuxConnectorFormat> format;
        int32_t type = 0;
        // Undoes the one that OnConnectorType adds, so type 1 shows as entry 0.
        if (SUCCEEDED(shape->get_ConnectorFormat(format.put())) && format && SUCCEEDED(format->get_Type(type)))
            item->setValue(type - 1);
        return status::S_OK_;
    }
    case shapecheck::kRelativeToPage:
        // Reads the shared setting used by align and distribute; the range plays no part.
        item->setChecked(ZCmdRelativeToPage::m_Align == oldapi::kVuxTrue);
        return status::S_OK_;
    case shapecheck::kPictureColor: {
        zv_comptr<IUnknown> part;
        zv_comptr<oldapi::VuxPictureFormat> format;
        int32_t colour = 0;
        if (!range || FAILED(range->get_PictureFormat(part.put())) || !part ||
            FAILED(part->QueryInterface(iids::VuxPictureFormat, format.putVoid())) || !format ||
            FAILED(format->get_ColorType(colour)))
            return status::S_OK_;
        // Colour types start at 1 and entries at 0. The mixed value is caught first because
        // subtracting from it would give a meaningless entry. The failures above leave the item's
        // value as it was.
        item->setValue(colour == oldapi::kVuxMixed ? kNoEntry : colour - 1);
        return status::S_OK_;
    }
    case shapecheck::kChangeShape: item->setValue(kNoEntry); return status::S_OK_;
    default:
        return status::S_OK_;
    }
}
