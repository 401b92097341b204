// The shadow and 3-D commands of the shape selection, their palette checks,
// the shadow groups and the typed 3-D depth.
#include <algorithm>
#include <cmath>
#include <vector>

#include <QString>
#include <QtGlobal>

#include "commands/cmd_shape_selection.h"
#include "commands/cmd_shape_selection_state.h"
#include "commands/shape_range_reads.h"
#include "frame/dg_trans_caption.h"
#include "frame/shape_helpers.h"
#include "host/command.h"
#include "host/command_ids.h"
#include "host/dialog_host.h"
#include "host/effect_formats.h"
#include "host/fill_format.h"
#include "host/line_format.h"
#include "host/range_queries.h"
#include "host/shape.h"
#include "host/visual.h"

namespace {

using rangereads::shadowOf;
using rangereads::threeDOf;

constexpr uint32_t kNoShadow = cmdid::kNoShadow, kShadowPalette = cmdid::kShadowPalette,
                   kShadowOnOff = cmdid::kShadowOnOff, kNudgeUp = cmdid::kNudgeShadowUp,
                   kNudgeDown = cmdid::kNudgeShadowDown, kNudgeLeft = cmdid::kNudgeShadowLeft,
                   kNudgeRight = cmdid::kNudgeShadowRight, kSemitransparent = cmdid::kSemitransparentShadow;
constexpr uint32_t kNoThreeD = cmdid::kNo3DStyle, kThreeDPalette = cmdid::k3DStylePalette,
                   kThreeDOnOff = cmdid::k3DOnOff, kTiltDown = cmdid::k3DTiltDown, kTiltUp = cmdid::k3DTiltUp,
                   kTiltLeft = cmdid::k3DTiltLeft, kTiltRight = cmdid::k3DTiltRight, kDepth = cmdid::k3DDepth,
                   kDepthInfinity = cmdid::k3DDepthInfinity, kCustomDepth = cmdid::k3DDepthCustom,
                   kDirection = cmdid::k3DDirectionPalette, kDirectionType = cmdid::k3DDirectionType,
                   kLightingDirection = cmdid::k3DLightingPalette, kLightingIntensity = cmdid::k3DLightingType,
                   kSurface = cmdid::k3DSurfaceType;

// The nudge step goes to the shadow offset and the tilt step to the rotation; the direction is
// given by the sign at the place of use.
constexpr float kNudgeStep = 1.0f, kTiltStep = 5.0f, kInfiniteDepth = 9600.0f, kHalfTransparent = 0.5f;
// Both ends are allowed, and the message in applyCustom3DDepthText quotes them, so they must
// change together. The upper end equals the infinite depth: typing 9600 writes the same depth as
// the infinity item.
constexpr float kLowestDepth = -600.0f, kHighestDepth = 9600.0f;
// Limits both the extrusion and the lighting direction palettes, whose indices 0 to 8 become
// presets 1 to 9.
constexpr int32_t kPresetDirections = 9;
// Indexed by palette entry, so entry 0 writes 3 and entry 2 writes 1. The check tables hold the
// inverse.
constexpr int32_t kSoftness[] = {3, 2, 1};
constexpr int32_t kMaterial[] = {4, 1, 2, 3};
// Shadow presets (palette indices) that lines and pictures take.
constexpr int32_t kLinePictureShadows[] = {0, 1, 4, 5, 12, 13, 16, 17};
// A shape type that the shadow palette passes over, whatever preset was picked.
constexpr int32_t kSkippedByShadows = 23;
// The highest group number. Searches start from it and take the minimum, so one shape that can
// carry a shadow is enough to lower the result.
constexpr int32_t kNoShadowGroup = 3;

constexpr char16_t kBlank = u' ';

// Gives 0, the first palette entry, when there is no pump. The id is packed with the value kind;
// the custom depth asks for the text kind separately.
int32_t pumpValue(IDataPump* pump, uint32_t id) {
    QVariant value(0);
    if (pump) pump->GetData(&cmdgroup::kShape, cmdkind::packed(cmdkind::kValue, id), 0, &value);
    return value.toInt();
}

template <typename T, size_t N>
bool contains(const T (&table)[N], T v) {
    return std::find(std::begin(table), std::end(table), v) != std::end(table);
}

// A shape carries a shadow or 3-D, never both.
void shadowOff(oldapi::VuxShapeRange* range) {
    // Does nothing when the range yields no shadow format, and a failed write is not reported, so
    // it cannot spoil the result of the command that calls it.
    zv_comptr<oldapi::VuxShadowFormat> shadow;
    if (SUCCEEDED(shadowOf(range, shadow))) shadow->put_Visible(oldapi::kVuxFalse);
}

void threeDOff(oldapi::VuxShapeRange* range) {
    zv_comptr<oldapi::VuxThreeDFormat> threeD;
    if (SUCCEEDED(threeDOf(range, threeD))) threeD->put_Visible(oldapi::kVuxFalse);
}

bool fillVisible(oldapi::VuxShape* shape) {
    zv_comptr<oldapi::VuxFillFormat> fill;
    int32_t v = 0;
    // Any value other than 0 counts as visible, and a fill that cannot be read counts as none.
    return SUCCEEDED(shape->get_Fill(fill.put())) && fill && SUCCEEDED(fill->get_Visible(&v)) && v != 0;
}

bool lineVisible(oldapi::VuxShape* shape) {
    zv_comptr<oldapi::VuxLineFormat> line;
    oldapi::VuxTriState v = oldapi::kVuxFalse;
    return SUCCEEDED(shape->get_Line(line.put())) && line && SUCCEEDED(line->get_Visible(v)) && v != 0;
}

// The shape must not be null; classifyShadowGroup has already made sure of that.
zv_comptr<IVuxShapeEx> extensionOf(oldapi::VuxShape* shape) {
    zv_comptr<IVuxShapeEx> ext;
    shape->QueryInterface(iids::IVuxShapeEx, ext.putVoid());
    return ext;
}

// The group of a grouped shape is the lowest among its members: 2 and 1 give 1. Nested groups work
// because classifyShadowGroup comes back here for them. No members, or none readable, gives 3.
int32_t groupOfMembers(IVuxShapeEx* ext) {
    zv_comptr<oldapi::VuxShapeRange> members;
    if (!ext || FAILED(ext->GetGroupMembers(members.put())) || !members) return kNoShadowGroup;
    int32_t count = 0;
    if (FAILED(members->get_Count(count))) return kNoShadowGroup;
    int32_t group = kNoShadowGroup;
    for (int32_t i = 1; i <= count; ++i) {
        zv_comptr<oldapi::VuxShape> member;
        if (SUCCEEDED(members->Item(i, member.put())) && member)
            group = std::min(group, classifyShadowGroup(member.get()));
    }
    return group;
}

// Fill alone decides for 0. Without fill, a line gives 0, or 1 when there is text as well; text
// alone gives 2 and nothing visible gives 3.
int32_t generalGroup(bool fill, bool line, bool text) {
    if (fill) return 0;
    if (line) return text ? 1 : 0;
    return text ? 2 : 3;
}

// Shapes the type does not settle go by their geometry.
int32_t geometryGroup(drawing::AbstractShape* core, bool fill, bool line, bool text) {
    constexpr int32_t kOutlinedKinds[] = {19, 85, 86, 87, 88, 99};
    zv_comptr<IZShape> face;
    zv_comptr<IZShapeGeometry> geometry;
    if (FAILED(core->getZShape(face.put())) || !face ||
        FAILED(face->QueryInterface(iids::IZShapeGeometry, geometry.putVoid())) || !geometry)
        return generalGroup(fill, line, text);
    // The order decides. An outline-only geometry is asked first and ignores the fill, so filled
    // but without a visible line it still gives 3.
    if (geometry->isOutlineOnly()) return line ? 1 : kNoShadowGroup;
    // A frame with neither line nor fill gives 2, while one of the listed kinds in the same state
    // gives 3.
    if (geometry->isFrame()) return line || fill ? 1 : 2;
    if (contains(kOutlinedKinds, geometry->presetKind())) return line || fill ? 1 : kNoShadowGroup;
    return generalGroup(fill, line, text);
}

// 3-D off when every shape the command considers has it, else on for all.
HRESULT toggleThreeD(oldapi::VuxShapeRange* range, oldapi::VuxThreeDFormat* format) {
    zv_comptr<oldapi::IVuxCoreRange> core;
    zv_comptr<IVuxDrawingShapeList> list;
    std::vector<drawing::AbstractShape*> shapes;
    // The switch needs the core shapes, so a range that cannot deliver them fails here before
    // anything is written.
    if (FAILED(range->QueryInterface(iids::IVuxCoreRange, core.putVoid())) || !core ||
        FAILED(core->getDrawingShapeList(list.put())) || !list || FAILED(gatherShapes(list.get(), 0, shapes)))
        return status::kFail;
    // Set when the list holds a shape for which testU, testV and testP are all false. Shapes
    // passing testU are then left out of the vote below.
    bool plain = false;
    for (int32_t i = 0; i < list->count(); ++i) {
        const drawing::AbstractShape* s = list->at(i);
        if (s && !s->testU() && !s->testV() && !s->testP()) plain = true;
    }
    bool first = true, allHave = false;
    // The first shape that counts sets the answer and the loop ends at the first one without 3-D.
    // If no shape counts, the answer stays false and 3-D is switched on.
    for (drawing::AbstractShape* s : shapes) {
        if (!s || s->testV() || s->isWebExtHostShape() || (plain && s->testU())) continue;
        const bool has = ThreeDFormat_Imp::_has3dProp(s).toBool();
        if (first) {
            allHave = has;
            first = false;
        } else if (has != allHave) {
            allHave = false;
        }
        if (!allHave) break;
    }
    return format->put_Visible(allHave ? oldapi::kVuxFalse : oldapi::kVuxTrue);
}

// There is no plus sign and no exponent letter, so 1e3 is refused before the conversion sees it.
bool isDepthCharacter(char16_t c) { return (c >= u'0' && c <= u'9') || c == u'-' || c == u'.'; }

}  // namespace

// Sorts a shape into group 0 to 3, where 3 means it takes no shadow. A null shape, one without a
// core shape and one whose core fails testP all give 3.
int32_t classifyShadowGroup(oldapi::VuxShape* shape) {
    if (!shape) return kNoShadowGroup;
    drawing::AbstractShape* core = getCoreShape(shape);
    if (!core || !core->testP()) return kNoShadowGroup;
    int32_t type = 0;
    shape->get_Type(type);
    const zv_comptr<IVuxShapeEx> ext = extensionOf(shape);
    // Groups are settled by their members before fill and line are read, since their own would say
    // nothing about the members.
    if (type == oldapi::shapetype::kGroup) return groupOfMembers(ext.get());
    const bool fill = fillVisible(shape), line = lineVisible(shape);
    // Settles the types that are known by number from the visible fill and line. Type 14 gives 0
    // with a fill, 1 with only a line and 2 with neither. Other types go on to their geometry.
    switch (type) {
    case 2: return line || fill ? 1 : 2;
    case 3: case 7: case 10: case 12: case 13: case 16: return 1;
    case 5: case 15: return line || fill ? 0 : kNoShadowGroup;
    case 8: return ext && ext->IsFormControl() && (line || fill) ? 0 : kNoShadowGroup;
    case 9: return line ? 1 : kNoShadowGroup;
    case 14: case 17: return fill ? 0 : line ? 1 : 2;
    case 19: return kNoShadowGroup;
    default: return geometryGroup(core, fill, line, ext && ext->HasText());
    }
}

// Reads text such as 12 pt into points. The text must end in a zero character. On false, points is
// not written; on true it lies within the limits, ends included. An empty text is accepted as 0.
bool customDepthPoints(const char16_t* text, const QString& unit, float* points) {
    if (!text) return false;
    size_t length = 0;
    while (text[length]) ++length;
    const size_t unitLength = size_t(unit.size());
    const char16_t* unitText = reinterpret_cast<const char16_t*>(unit.utf16());
    size_t i = 0;
    while (i < length && text[i] == kBlank) ++i;
    // Each round looks past blanks. If only blanks remain, the text is good. With unit pt, 12 pt
    // is accepted because the unit is found at the blank after the digits, while 1 2 is refused
    // because a blank followed by a digit is not a depth character.
    for (;; ++i) {
        size_t next = i;
        while (next < length && text[next] == kBlank) ++next;
        if (next == length) break;
        if (length - next >= unitLength && std::equal(unitText, unitText + unitLength, text + next)) {
            // The unit has to close the text: with unit pt, even a blank after it is refused.
            if (next + unitLength != length) return false;
            break;
        }
        if (!isDepthCharacter(text[i])) return false;
    }
    // The unit is a translation: it is cut out as it reads, never as a pattern.
    const QString whole = QString::fromUtf16(text, int(length));
    const int cut = whole.indexOf(unit, 0, Qt::CaseSensitive);
    const QString number = cut < 0 ? whole : whole.left(cut);
    bool ok = false;
    double value = number.toDouble(&ok);
    // An unreadable number is 0, but one too long for a double is out of range, not 0.
    if (!ok && !std::isinf(value)) value = 0.0;
    // Also catches the infinity left by a number too long for a double.
    if (value < kLowestDepth || value > kHighestDepth) return false;
    *points = float(value);
    return true;
}

// Writes the depth only when the text is accepted; otherwise it shows a message, returns
// kUnexpected and leaves the format as it was.
HRESULT applyCustom3DDepthText(const char16_t* text, oldapi::VuxThreeDFormat* format, IZApplication* app) {
    if (!format) return status::kInvalidArg;
    // Stands before the shell is looked up, so a missing text sets depth 0 even without an
    // application.
    if (!text) return format->put_Depth(0.0f);
    IZShellService* shell = app ? app->getShellService() : nullptr;
    // The shell is needed only for the message, yet its absence ends the command before the text
    // is read.
    if (!shell) return status::kFail;
    const ZDgTransCaption unit = ZDgTransCaption::tr("vux_dguil", "DgUil_VUX_Cmd_3DDepthUnit", "pt");
    float points = 0.0f;
    if (!customDepthPoints(text, unit.text(), &points)) {
        const ZDgTransCaption msg = ZDgTransCaption::tr("vux_dguil", "DgUil_VUX_Cmd_Repor3DDepth",
                                                        "The value must be between -600 pt and 9600 pt.");
        shell->showMessageBox(msg.key(), msg.text(), 0);
        return status::kUnexpected;
    }
    return format->put_Depth(points);
}

// Cases that break share the tail, which switches 3-D off after a success. No shadow and
// semitransparent return early and leave 3-D alone; the palette handles it inside its own loop.
HRESULT ZCmdShapeSelection::OnCmdShadow(oldapi::VuxShapeRange* range, uint32_t id, IDataPump* pump) {
    zv_comptr<oldapi::VuxShadowFormat> shadow;
    const HRESULT got = shadowOf(range, shadow);
    if (FAILED(got)) return got;
    HRESULT hr = got;
    switch (id) {
    case kNoShadow: return shadow->put_Visible(oldapi::kVuxFalse);
    case kShadowPalette: {
        const int32_t index = pumpValue(pump, id);
        int32_t count = 0;
        range->get_Count(count);
        for (int32_t i = 1; i <= count; ++i) {
            zv_comptr<oldapi::VuxShape> shape;
            if (FAILED(range->Item(i, shape.put())) || !shape) continue;
            int32_t type = 0;
            shape->get_Type(type);
            if (type == kSkippedByShadows) continue;
            const bool takesFewer = type == oldapi::shapetype::kLine || type == oldapi::shapetype::kPicture;
            // Only this shape is passed over; others in the same range still take the preset.
            if (takesFewer && !contains(kLinePictureShadows, index)) continue;
            zv_comptr<oldapi::VuxShadowFormat> own;
            if (SUCCEEDED(shape->get_Shadow(own.put())) && own) {
                own->put_Visible(oldapi::kVuxTrue);
                // The host refuses a preset it does not know; the index must not overflow on the way.
                if (index < INT32_MAX) own->put_Type(index + 1);
            }
            // Reached only for a shape that was not skipped, so a range in which none takes the
            // preset keeps its 3-D.
            threeDOff(range);
        }
        // Failures on single shapes are not reported; the result is the one from fetching the
        // range's shadow.
        return got;
    }
    case kShadowOnOff: {
        oldapi::VuxTriState visible = oldapi::kVuxFalse;
        hr = shadow->get_Visible(visible);
        if (FAILED(hr)) return hr;
        // A mixed range is not kVuxTrue, so the first click shows the shadow on the whole range.
        hr = shadow->put_Visible(visible == oldapi::kVuxTrue ? oldapi::kVuxFalse : oldapi::kVuxTrue);
        break;
    }
    case kNudgeUp: case kNudgeDown: case kNudgeLeft: case kNudgeRight: {
        // A hidden shadow is shown first, so the nudge has a visible effect.
        shadow->put_Visible(oldapi::kVuxTrue);
        // Offsets grow to the right and downwards, so up and left take the negative step.
        const float step = id == kNudgeUp || id == kNudgeLeft ? -kNudgeStep : kNudgeStep;
        hr = id == kNudgeUp || id == kNudgeDown ? shadow->IncrementOffsetY(step) : shadow->IncrementOffsetX(step);
        break;
    }
    case kSemitransparent: {
        float transparency = 0.0f;
        hr = shadow->get_Transparency(transparency);
        if (FAILED(hr)) return hr;
        // Switches between 0 and one half; another value such as 0.3 goes to 0 first.
        return shadow->put_Transparency(transparency == 0.0f ? kHalfTransparent : 0.0f);
    }
    default: return got;
    }
    if (SUCCEEDED(hr)) threeDOff(range);
    return hr;
}

// Switching off, infinite depth and on/off are settled first. The remaining commands turn 3-D on,
// apply their setting and, when that succeeds, turn the shadow off.
HRESULT ZCmdShapeSelection::OnCmdThreeD(IZApplication* app, oldapi::VuxShapeRange* range, uint32_t id,
                                        IDataPump* pump) {
    zv_comptr<oldapi::VuxThreeDFormat> format;
    const HRESULT got = threeDOf(range, format);
    if (FAILED(got)) return got;
    if (id == kNoThreeD) return format->put_Visible(oldapi::kVuxFalse);
    if (id == kDepthInfinity) {
        // Written whatever the visibility gives: the user asked for the depth.
        const HRESULT hr = format->put_Depth(kInfiniteDepth);
        format->put_Visible(oldapi::kVuxTrue);
        shadowOff(range);
        return hr;
    }
    // Has to come before the write of visibility below: the toggle decides from the present state,
    // which that write would change.
    if (id == kThreeDOnOff) {
        const HRESULT hr = toggleThreeD(range, format.get());
        if (SUCCEEDED(hr)) shadowOff(range);
        return hr;
    }
    HRESULT hr = format->put_Visible(oldapi::kVuxTrue);
    if (FAILED(hr)) return hr;
    const int32_t index = pumpValue(pump, id);
    // Indices compare unsigned: a negative one is outside every table.
    const uint32_t slot = uint32_t(index);
    const bool vml = range->IsVmlShapes();
    switch (id) {
    case kThreeDPalette:
        // Adding one to the largest int32 would overflow, so it is refused before the addition.
        if (index == INT32_MAX) return status::kInvalidArg;
        hr = format->SetThreeDFormat(index + 1);
        break;
    // VML shapes tilt up and down about X and the others about Y, with opposite signs: down is X
    // minus 5 or Y plus 5. Left and right use the other axis of each kind, with the same sign for
    // both.
    case kTiltDown: hr = vml ? format->IncrementRotationX(-kTiltStep) : format->IncrementRotationY(kTiltStep); break;
    case kTiltUp: hr = vml ? format->IncrementRotationX(kTiltStep) : format->IncrementRotationY(-kTiltStep); break;
    case kTiltLeft: hr = vml ? format->IncrementRotationY(kTiltStep) : format->IncrementRotationX(kTiltStep); break;
    case kTiltRight: hr = vml ? format->IncrementRotationY(-kTiltStep) : format->IncrementRotationX(-kTiltStep); break;
    // The value is the depth itself and not the number of a palette entry.
    case kDepth: hr = format->put_Depth(float(index)); break;
    case kCustomDepth: {
        QVariant text;
        if (pump) {
            hr = pump->GetData(&cmdgroup::kShape, cmdkind::packed(cmdkind::kText, kCustomDepth), 0, &text);
            if (FAILED(hr)) return hr;
        }
        // Must outlive chars, which points into its buffer; taking the pointer from a temporary
        // string would leave it dangling.
        const QString typed = text.toString();
        // A null variant, as when there is no pump, becomes a null pointer and so depth 0. Text
        // that is present but empty goes through the parser.
        const char16_t* chars = text.isNull() ? nullptr : reinterpret_cast<const char16_t*>(typed.utf16());
        hr = applyCustom3DDepthText(chars, format.get(), app);
        break;
    }
    case kDirection:
        // Compared as unsigned, -1 becomes 4294967295 and is refused along with 9 and above. The
        // last accepted index, 8, sets direction 9.
        if (slot >= uint32_t(kPresetDirections)) return status::kUnexpected;
        hr = format->SetExtrusionDirection(index + 1);
        break;
    case kDirectionType: hr = format->put_Perspective(index == 0 ? oldapi::kVuxTrue : oldapi::kVuxFalse); break;
    case kLightingDirection:
        if (slot >= uint32_t(kPresetDirections)) return status::kUnexpected;
        hr = format->put_PresetLightingDirection(index + 1);
        break;
    case kLightingIntensity:
        if (slot >= std::size(kSoftness)) return status::kUnexpected;
        hr = format->put_PresetLightingSoftness(kSoftness[slot]);
        break;
    case kSurface:
        if (slot >= std::size(kMaterial)) return status::kUnexpected;
        hr = format->put_PresetMaterial(kMaterial[slot]);
        break;
    default: return got;
    }
    if (SUCCEEDED(hr)) shadowOff(range);
    return hr;
}

// Presets count from 1 and entries from 0. On failure the item is not touched, so _setCheckState
// selects no entry before calling.
HRESULT ZCmdShapeSelection::CheckShadowPalette(oldapi::VuxShapeRange* range, ICommandItem* item) {
    zv_comptr<oldapi::VuxShadowFormat> shadow;
    HRESULT hr = shadowOf(range, shadow);
    if (FAILED(hr)) return hr;
    int32_t type = 0;
    hr = shadow->get_Type(type);
    if (SUCCEEDED(hr) && item) item->setValue(type - 1);
    return hr;
}

// Works like CheckShadowPalette, with the 3-D preset: preset 1 shows as entry 0.
HRESULT ZCmdShapeSelection::Check3DPalette(oldapi::VuxShapeRange* range, ICommandItem* item) {
    zv_comptr<oldapi::VuxThreeDFormat> format;
    HRESULT hr = threeDOf(range, format);
    if (FAILED(hr)) return hr;
    int32_t preset = 0;
    hr = format->get_PresetThreeDFormat(preset);
    if (SUCCEEDED(hr) && item) item->setValue(preset - 1);
    return hr;
}

// The answer is left in the shadowGroup member, not in the result. It is reset first, so a null
// range or one whose legacyDrawing is 0 ends with no shadow group.
HRESULT ZCmdShapeSelection::CheckShadowGroup(oldapi::VuxShapeRange* range, ICommandItem*) {
    shadowGroup = kNoShadowGroup;
    if (!range) return status::kInvalidArg;
    zv_comptr<oldapi::IVuxCoreRange> core;
    if (FAILED(range->QueryInterface(iids::IVuxCoreRange, core.putVoid())) || !core || core->legacyDrawing() == 0)
        return status::S_FALSE_;
    int32_t count = 0;
    HRESULT hr = range->get_Count(count);
    for (int32_t i = 1; i <= count; ++i) {
        zv_comptr<oldapi::VuxShape> shape;
        hr = range->Item(i, shape.put());
        // The lowest group wins: shapes of groups 3, 1 and 2 give 1. A shape that cannot be
        // fetched does not take part.
        if (SUCCEEDED(hr) && shape) shadowGroup = std::min(shadowGroup, classifyShadowGroup(shape.get()));
    }
    // This is the result of the last fetch, so an earlier failure does not show in it.
    return hr;
}

void ZCmdShapeSelection::_activeShadowGroup(const ZCmdShapeSelectionState& state, ICommandItem* item) {
    // The member is assigned from what _kept returns, not just inside the lambda, so it is set
    // even when the lambda does not run. The result of CheckShadowGroup is not needed, since its
    // failures already leave a valid group.
    shadowGroup = int32_t(_kept(state, KeptRangeAnswers::kShadowGroup, 0, [&] {
        CheckShadowGroup(state.active(), item);
        return int64_t(shadowGroup);
    }));
}
