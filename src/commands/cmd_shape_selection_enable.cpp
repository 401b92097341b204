// Whether each shape-selection command is enabled for the current selection.
#include <cmath>
#include <cstring>

#include "commands/cmd_align_control_type.h"
#include "commands/cmd_create_shape.h"
#include "commands/cmd_shape_selection.h"
#include "commands/cmd_shape_selection_rows.h"
#include "commands/cmd_shape_selection_state.h"
#include "commands/range_predicates.h"
#include "commands/shape_range_reads.h"
#include "frame/shape_helpers.h"
#include "host/command.h"
#include "host/command_state.h"
#include "host/drawing_extension.h"
#include "host/effect_formats.h"
#include "host/popup_shape.h"
#include "host/range_queries.h"
#include "host/shape.h"
#include "host/text_to_smartart.h"
#include "host/visual.h"
#include "host/zrt.h"

namespace {

using rangereads::rangeTypeOf;
using rangereads::shapeExOf;
using rangereads::typeOf;
using Q = KeptRangeAnswers;

namespace st {
constexpr int32_t kGroup = 6, kEmbeddedOle = 7, kFormControl = 8, kLine = 9, kOleControl = 12, kTable = 19,
                  kCanvas = 20, kDiagram = 21, kInkComment = 23, kGraphic = 28, kWordArtTypes[] = {1, 15, 17},
                  kHostKind101 = 101, kHostKind102 = 102;
}  // namespace st

// Compared with the whole packed parameter before it is split; split as an entry, -1 would read as
// item 65535 of group 255 in library 255.
constexpr int32_t kNoLibraryEntry = -1;
constexpr int32_t kContextKeepsChangeShape = 0x2101;
constexpr int32_t kNudgeCapability = 9;
// The margin makes an angle just short of the limit count as having reached it: 89.9995 is already
// at the limit, 89.9 is not.
constexpr double kTiltLimit = 90.0, kTiltMargin = 0.001;
// Gallery types that no shape is changed into: none, the freeform, and the host's own kinds.
constexpr int32_t kUnchangeableGalleryTypes[] = {0, 231, 234};
// Both ends belong to the refused span, so 95 and 103 are refused while 94 and 104 pass this test.
constexpr int32_t kUnchangeableGalleryFrom = 95, kUnchangeableGalleryTo = 103;

// A null range or a failed read counts as 0, so loops over the count do not run and tests for
// exactly one shape fail.
int32_t countOf(oldapi::VuxShapeRange* range) {
    int32_t count = 0;
    if (!range || FAILED(range->get_Count(count))) return 0;
    return count;
}

// The index is 1-based: callers pass 1 for the first shape and loop up to and including the count.
// An empty pointer stands for a null range or a failed read, so callers test the result or pass it
// to a helper.
zv_comptr<oldapi::VuxShape> itemOf(oldapi::VuxShapeRange* range, int32_t index) {
    zv_comptr<oldapi::VuxShape> shape;
    if (!range || FAILED(range->Item(index, shape.put()))) return {};
    return shape;
}

// Asks the range for its core interface and returns an empty pointer when there is none. Callers
// test it before use, which leaves most rules that depend on it disabled.
zv_comptr<oldapi::IVuxCoreRange> coreOf(oldapi::VuxShapeRange* range) {
    zv_comptr<oldapi::IVuxCoreRange> core;
    if (!range || FAILED(range->QueryInterface(iids::IVuxCoreRange, core.putVoid()))) return {};
    return core;
}

// Unlike the 1-based Item of a range, the returned list is walked from 0 to count() - 1.
zv_comptr<IVuxDrawingShapeList> listOf(oldapi::IVuxCoreRange* core) {
    zv_comptr<IVuxDrawingShapeList> list;
    if (!core || FAILED(core->getDrawingShapeList(list.put()))) return {};
    return list;
}

bool hasBarcode(oldapi::VuxShapeRange* range) { return range && range->HasDocumentBarcode(); }

// A range without a core interface counts as not legacy, so a rule that asks for !isLegacy passes
// for a null range too.
bool isLegacy(oldapi::VuxShapeRange* range) {
    zv_comptr<oldapi::IVuxCoreRange> core = coreOf(range);
    return core && core->legacyDrawing() != 0;
}

// Every drawing shape passes test P; false for a missing list.
bool allPassTestP(oldapi::VuxShapeRange* range) {
    // The temporary core pointer lives until the end of this statement, which covers the call that
    // fetches the list from it.
    zv_comptr<IVuxDrawingShapeList> list = listOf(coreOf(range).get());
    if (!list) return false;
    for (int32_t i = 0; i < list->count(); ++i) {
        const drawing::AbstractShape* shape = list->at(i);
        // A null entry fails the whole range. A list with no entries never gets here and yields
        // true.
        if (!shape || !shape->testP()) return false;
    }
    return true;
}

zv_comptr<oldapi::VuxThreeDFormat> threeDOf(oldapi::VuxShapeRange* range) {
    zv_comptr<IUnknown> part;
    zv_comptr<oldapi::VuxThreeDFormat> format;
    // The part pointer is tested apart from the result code, because a call that succeeds may
    // still hand back nothing to query.
    if (!range || FAILED(range->get_ThreeD(part.put())) || !part ||
        FAILED(part->QueryInterface(iids::VuxThreeDFormat, format.putVoid())))
        return {};
    return format;
}

// The 3-D format's x- or y-rotation; false when it cannot be read.
bool readRotation(oldapi::VuxShapeRange* range, bool x, float& r) {
    // r may be used only after a true result. NaN and infinity are refused here, so the tilt rules
    // compare real angles only.
    zv_comptr<oldapi::VuxThreeDFormat> format = threeDOf(range);
    return format && SUCCEEDED(x ? format->get_RotationX(r) : format->get_RotationY(r)) && std::isfinite(r);
}

bool isGalleryTypeChangeable(int32_t t) {
    for (int32_t never : kUnchangeableGalleryTypes)
        if (t == never) return false;
    return t < kUnchangeableGalleryFrom || t > kUnchangeableGalleryTo;
}

// The shape type of a library's item; false when the collection, the library
// at its index or the item is missing.
bool libraryItemType(IZPopupShapes* libraries, int32_t library, int32_t group, int32_t item, int32_t& type) {
    uint32_t count = 0;
    // The negative test comes before the cast to unsigned, where -1 would turn into a huge index.
    // Valid indexes run from 0 to count - 1.
    if (!libraries || FAILED(libraries->GetCount(&count)) || library < 0 || uint32_t(library) >= count) return false;
    zv_comptr<IZPopupShape> source;
    // Only the exact S_OK_ counts here; another success code is treated as a missing library.
    if (libraries->GetItem(library, source.put()) != status::S_OK_ || !source) return false;
    uint32_t items = 0;
    // The item count is asked per group, so the same item index can be valid in one group and out
    // of range in another.
    if (FAILED(source->GetItemCount(group, &items)) || item < 0 || uint32_t(item) >= items) return false;
    zv_comptr<IZPopupShapeImpEx> ex;
    if (FAILED(source->QueryInterface(iids::IZPopupShapeImpEx, ex.putVoid())) || !ex) return false;
    // type is written only on this path; after a false result the caller's variable still holds
    // its earlier value.
    type = ex->GetShapeType(group, item, 0);
    return true;
}

}  // namespace

// A legacy range passes at once, whatever its count. Otherwise the range must hold exactly one
// shape whose core shape exists and passes testR.
bool ZCmdShapeSelection::_SingleShapeTest(oldapi::VuxShapeRange* range) {
    if (isLegacy(range)) return true;
    if (countOf(range) != 1) return false;
    const drawing::AbstractShape* core = getCoreShape(itemOf(range, 1).get());
    return core && core->testR();
}

// Keeps the answer under one question and key, so the change-shape test and the enable rules share
// a single evaluation for the same state.
bool ZCmdShapeSelection::_hasDiagram(const ZCmdShapeSelectionState& state) {
    return _kept(state, Q::kHasDiagramShape, 0, [&] { return hasDiagramShape(state.active()); }) != 0;
}

// Without a parameter the answer is the core's canChangeShape flag alone, once the canvas and
// diagram tests have passed. With one, the parameter names a gallery entry, and the type of that
// entry must also be one that a shape can be changed into.
bool ZCmdShapeSelection::_ChangeShapeEnabled(IZApplication* app, const ZCmdShapeSelectionState& state,
                                             const void* param) {
    oldapi::VuxShapeRange* range = state.active();
    // Key 1 marks the answer for the top range; the free-rotate rule asks the same question of the
    // active range under key 0. Sharing one key would let either rule pick up the other's answer.
    if (isShapeType20WithoutChild(state.selection.get()) &&
        !_kept(state, Q::kAllPassTestP, 1, [&] { return allPassTestP(state.topRange.get()); }))
        return false;
    if (_hasDiagram(state) || _kept(state, Q::kDiagramElement, 0, [&] { return IsDiagramElement(range); })) return false;
    zv_comptr<oldapi::IVuxCoreRange> core = coreOf(range);
    const bool flag = core && core->canChangeShape() != 0;
    if (!param) return flag;
    int32_t p = 0;
    // param must point to at least four readable bytes; copying them puts no alignment demand on
    // the pointer.
    std::memcpy(&p, param, sizeof p);
    if (p == kNoLibraryEntry) return false;
    // In this context the flag decides alone, and the parameter is not looked up as a library
    // entry.
    if (appContextKind(app) == kContextKeepsChangeShape) return flag;
    // Bits 0-15 hold the item, 16-23 the group and 24-31 the library: 0x02010005 is item 5 of
    // group 1 in library 2. Shifting as unsigned keeps a top byte of 0x80 at 128 instead of a
    // negative index.
    const int32_t item = p & 0xFFFF, group = (p >> 16) & 0xFF, library = int32_t(uint32_t(p) >> 24);
    int32_t type = 0;
    // The same three indexes point into different collections depending on the mode, and each
    // collection has its own test for the types it allows.
    if (!isResourceLibMode(m_context)) {
        // The gallery's library index comes from the user interface: no
        // collection or no entry there leaves nothing to change into.
        if (!libraryItemType(getCmdCreateShape().items(), library, group, item, type)) return false;
        return flag && isGalleryTypeChangeable(type);
    }
    if (!libraryItemType(getCmdResourceLib().libs(), library, group, item, type)) return false;
    // The resource library's types are offset by kLegacyBase, which is taken off before the test.
    return flag && isChangeableResourceShapeType(type - popuptype::kLegacyBase);
}

// Reads the selection state anew for this call and passes it on. The null test comes first, so no
// state is read when there is no item to update.
HRESULT ZCmdShapeSelection::SetEnableState(IZApplication* app, uint32_t id, const void* param, ICommandItem* item) {
    if (!item) return status::kPointer;
    return _setEnableState(ZCmdShapeSelectionState::read(m_context), app, id, param, item);
}

// Looks up the rule for the command and works out one flag, which is written to the item at the
// end. Two rules can return before that write: free rotate when it hides the item, and edit
// WordArt when the type does not match. In both cases the item's enabled flag stays as it was.
HRESULT ZCmdShapeSelection::_setEnableState(const ZCmdShapeSelectionState& state, IZApplication* app, uint32_t id,
                                            const void* param, ICommandItem* item) {
    if (!item) return status::kPointer;
    // An unreadable state disables the command and hands the caller the state's own status, not
    // success.
    if (!state.ok()) {
        item->setEnabled(false);
        return state.status;
    }
    // Only the low 16 bits select the row: 0x00031234 is looked up as 0x1234.
    const uint32_t low = id & 0xFFFFu;
    const cmdtable::Row* row = kShapeSelectionRows.find(low);
    // A command without a row is treated like one whose rule is kNone, and both end up enabled.
    const uint8_t rule = row ? row->rules.enable : uint8_t(shapeenable::kNone);
    if (rule == shapeenable::kNone) {
        item->setEnabled(true);
        return status::S_OK_;
    }

    IZSelection* selection = state.selection.get();
    oldapi::VuxShapeRange* range = state.active();
    const bool child = state.childSelection;
    // May be empty, so each rule that uses it tests it first.
    zv_comptr<oldapi::IVuxCoreRange> core = coreOf(range);
    IZDocument* doc = app ? app->getActiveDocument() : nullptr;
    const bool pageRelative = ZCmdRelativeToPage::m_Align == oldapi::kVuxTrue;
    // The questions a refresh asks in many queries, each worked out once while the shapes stay.
    const auto hasDiagram = [&] { return _hasDiagram(state); };
    // Uses the same question and key as _ChangeShapeEnabled, so both must go on asking about the
    // active range.
    const auto diagramElement = [&] { return _kept(state, Q::kDiagramElement, 0, [&] { return IsDiagramElement(range); }) != 0; };
    const auto hasCanvas = [&] { return _kept(state, Q::kHasCanvas, 0, [&] { return selectionHasShapeType20(selection); }) != 0; };
    const auto hasTable = [&] { return _kept(state, Q::kHasTable, 0, [&] { return rangeHasShapeType19(range); }) != 0; };
    const auto withEmptyPart = [&] {
        return int(_kept(state, Q::kShapesWithEmptyPart, 0, [&] { return countRangeShapesWithEmptyPart(range); }));
    };
    // The two flags form the key, because each pair gives a different count: resize alone is 1,
    // move alone is 2, both together are 3.
    const auto unlocked = [&](bool resize, bool move) {
        return _kept(state, Q::kUnlocked, (resize ? 1u : 0u) | (move ? 2u : 0u),
                     [&] { return countUnlockedShapes(range, resize, move); });
    };
    // The answer depends on the command as well as the shapes, so the command's low id is the key;
    // a fixed key would hand one scale command's answer to another.
    const auto scale = [&] { return _kept(state, Q::kScale, low, [&] { return isScaleCommandEnabled(low, range); }) != 0; };
    // Starts as false, so a rule that breaks out before setting it leaves the command disabled.
    bool on = false;
    switch (rule) {
    case shapeenable::kGroup:
        // For a child selection the canvas and barcode tests look at the top range, while canGroup
        // is still asked of the active range's core.
        if (!child)
            on = !hasCanvas() && !hasDiagram() && !hasWebExtHostShape(range) &&
                 !hasBarcode(range) && core && core->canGroup() && IsCommandEnable(doc, range);
        else
            on = rangeTypeOf(state.topRange.get()) == st::kCanvas && !hasBarcode(state.topRange.get()) && core &&
                 core->canGroup();
        break;
    case shapeenable::kUngroup:
        if (!core || !core->canUngroup()) break;
        if (!child) {
            on = !hasDiagram();
        } else {
            // Climbs from the first shape of the range to its top-level shape. If that is a group,
            // a SmartArt child blocks ungrouping; if not, SmartArt on the shape itself does.
            // Without a top-level shape the command stays disabled.
            drawing::AbstractShape* top = getTopLevelShape(getCoreShape(itemOf(range, 1).get()));
            drawing::GroupShape* group = top ? top->toGroupShape() : nullptr;
            on = top && (group ? !group->hasSmartArtChildShape() : !top->hasSmartArt());
        }
        break;
    case shapeenable::kZOrder: {
        if (zrt::applicationName() == QLatin1String("duv") && countOf(range) == 1 &&
            typeOf(itemOf(range, 1).get()) == st::kHostKind101)
            break;
        const drawing::ShapeTreeSelection* tree = drawing::getShapeTreeSelection(m_context);
        const drawing::GroupShape* shapes = tree && !tree->isChildSelection() ? tree->getShapeTree() : nullptr;
        // A child selection is enough by itself. Otherwise the tree needs at least two children,
        // since a lone shape has nothing to change places with.
        on = tree && (tree->isChildSelection() || (shapes && shapes->childCount() > 1));
        break;
    }
    case shapeenable::kNudge:
        on = _kept(state, Q::kCapability, uint32_t(kNudgeCapability),
                   [&] { return getRangeShapeExProperty(range, kNudgeCapability); }) != 0;
        break;
    case shapeenable::kEqualSize:
        // A range made up wholly of type 19 shapes skips the count and lock tests. In a mixed
        // range a single table disables the command; without tables it takes two counted shapes
        // and at least one that may be resized.
        if (isRangeAllShapeType19(range)) on = true;
        else
            on = !hasTable() && withEmptyPart() >= 2 && unlocked(true, false) > 0;
        break;
    case shapeenable::kAlign: {
        const int n = withEmptyPart();
        // Two or more counted shapes need one that may be moved. A single shape can be aligned
        // only relative to the page, and that case does not look at locks. With none the result is
        // false.
        on = n >= 2 ? unlocked(false, true) > 0 : n == 1 && pageRelative;
        break;
    }
    case shapeenable::kDistribute:
        // Three shapes are needed to have one between two others; relative to the page that
        // minimum falls away. In both cases at least one shape must pass the unlocked count for
        // resize and move.
        on = (withEmptyPart() >= 3 || pageRelative) && unlocked(true, true) > 0;
        break;
    case shapeenable::kFreeRotate: {
        zv_comptr<IVuxDrawingShapeList> list = listOf(core.get());
        const drawing::AbstractShape* first = list && list->count() > 0 ? list->at(0) : nullptr;
        // Hides the command when neither the whole range passes testP nor its first shape passes
        // testQ. The early return leaves the enabled flag untouched.
        if (!_kept(state, Q::kAllPassTestP, 0, [&] { return allPassTestP(range); }) && !(first && first->testQ())) {
            item->setVisible(false);
            return status::S_OK_;
        }
        // Brings the command back after an earlier refresh may have hidden it for another
        // selection.
        item->setVisible(true);
        on = !child && _kept(state, Q::kCanFreeRotate, 0, [&] { return drawing::canFreeRotation(range); });
        break;
    }
    case shapeenable::kRotateFlip:
        on = !isShapeType20WithoutChild(selection) && !hasBarcode(range) &&
             _kept(state, Q::kCanRotate, 0, [&] { return drawing::canRotation(range); });
        break;
    case shapeenable::kEditPoints: {
        if (hasCanvas() || hasBarcode(range)) break;
        // Starts at a value other than 0, so the command stays disabled if the helper leaves kind
        // unwritten.
        int32_t kind = 2;
        getSingleShapeKind(range, kind);
        on = kind == 0;
        break;
    }
    case shapeenable::kDefaults: on = _SingleShapeTest(range) && IsCommandEnable(doc, range); break;
    case shapeenable::kFillEffects:
        // One suitable shape is enough, and the loop stops at the first. A range of a line and a
        // rectangle is therefore enabled, a range of lines alone is not.
        for (int32_t i = 1, n = countOf(range); i <= n && !on; ++i) {
            zv_comptr<oldapi::VuxShape> shape = itemOf(range, i);
            const int32_t type = typeOf(shape.get());
            // Preset to false, so a shape whose connector state is not filled in is judged by its
            // type alone.
            oldapi::VuxTriState connector = oldapi::kVuxFalse;
            if (shape) shape->get_Connector(connector);
            on = shape && type != st::kLine && type != st::kInkComment && connector != oldapi::kVuxTrue;
        }
        break;
    case shapeenable::kLinePattern:
        on = checkRangeBarcodeCommand(selection) && rangeInkShapeCheck(selection) == 0;
        break;
    case shapeenable::kLineStyle: {
        if (!checkRangeBarcodeCommand(selection)) break;
        const int32_t kind = checkRangeShapeListCommand(range);
        on = kind == 0 || kind == 1;
        // The kind also selects the palette group, so it is passed to the item only when it is one
        // of the two accepted values.
        if (on) item->setProperty(cmdkind::kPaletteGroup, kind);
        break;
    }
    case shapeenable::kMoreLines: on = checkRangeBarcodeCommand(selection) != 0; break;
    case shapeenable::kArrow: {
        on = _kept(state, Q::kFirstOn, 0, [&] {
                 int32_t first = 0;
                 return SUCCEEDED(getRangeShapeStateFirstOn(range, &first)) && first == 1;
             }) != 0;
        break;
    }
    case shapeenable::kShadow: {
        const int32_t type = rangeTypeOf(range);
        if (type == st::kTable || type == st::kInkComment || hasBarcode(range)) break;
        // For a diagram the kind of selection decides alone, and the shadow group is not asked
        // for.
        if (type == st::kDiagram) {
            on = child;
            break;
        }
        // This call has to stay ahead of the comparison with shadowGroup below. The known flag is
        // set through a const state, so it must remain a mutable field.
        _activeShadowGroup(state, item);
        state.shadowGroupKnown = true;
        on = shadowGroup != 3;
        break;
    }
    case shapeenable::kThreeD:
        on = (child || rangeTypeOf(range) != st::kDiagram) && checkRangeBarcodeState(range);
        break;
    case shapeenable::kTiltDown:
    case shapeenable::kTiltUp: {
        float r = 0;
        if (!checkRangeBarcodeState(range) || !readRotation(range, true, r)) break;
        // Folds angles above 180 to negative ones so that both limits can be compared directly:
        // 350 becomes -10. At 270 the result is -90, which disables tilting down and leaves
        // tilting up enabled.
        const double a = r > 180 ? double(r) - 360 : double(r);
        on = rule == shapeenable::kTiltDown ? a > -kTiltLimit + kTiltMargin : a < kTiltLimit - kTiltMargin;
        break;
    }
    case shapeenable::kTiltLeft:
    case shapeenable::kTiltRight: {
        float r = 0;
        if (!checkRangeBarcodeState(range) || !readRotation(range, false, r)) break;
        // The sign is reversed compared with the x-rotation: 90 becomes -90 and disables tilting
        // left, while 270 becomes 90 and disables tilting right.
        const double s = r <= 180 ? -double(r) : 360 - double(r);
        on = rule == shapeenable::kTiltLeft ? s > -kTiltLimit + kTiltMargin : s < kTiltLimit - kTiltMargin;
        break;
    }
    case shapeenable::kDepthInfinity: {
        oldapi::VuxTriState perspective = oldapi::kVuxFalse;
        zv_comptr<oldapi::VuxThreeDFormat> format = threeDOf(range);
        on = checkRangeBarcodeState(range) && format && SUCCEEDED(format->get_Perspective(perspective)) &&
             perspective == oldapi::kVuxTrue;
        break;
    }
    case shapeenable::kConnectorType: on = checkChildSelectionShapes(selection); break;
    case shapeenable::kEditWordArt: {
        const int32_t type = rangeTypeOf(range);
        bool wordArt = false;
        for (int32_t t : st::kWordArtTypes) wordArt = wordArt || type == t;
        // For a type that is not in the list the item keeps the enabled state it already had.
        if (!wordArt) return status::S_OK_;
        on = countOf(range) == 1 && isLegacy(range);
        break;
    }
    case shapeenable::kVerticalText: on = !child; break;
    case shapeenable::kEditText:
    case shapeenable::kAddText: {
        zv_comptr<oldapi::VuxShape> shape = countOf(range) == 1 ? itemOf(range, 1) : zv_comptr<oldapi::VuxShape>();
        // No shape, several shapes or a single group leave the command enabled; only one shape
        // that is not a group is asked about its text.
        if (!shape || typeOf(shape.get()) == st::kGroup) {
            on = true;
            break;
        }
        // A shape whose extension cannot be asked keeps the rule's start: enabled.
        zv_comptr<IVuxShapeEx> ex = shapeExOf(shape.get());
        on = !ex || (rule == shapeenable::kEditText ? ex->TextEditEnabled() : ex->CanAddText());
        break;
    }
    case shapeenable::kFormatObject: {
        if (countOf(range) == 0 || !IsCommandEnable(doc, range) || diagramElement()) break;
        on = true;
        // A single shape that is not a group but carries SmartArt must pass two further tests, one
        // on the shape and one on the application. Other diagram selections keep the true set
        // above.
        if (hasDiagram() && countOf(range) == 1) {
            zv_comptr<oldapi::VuxShape> shape = itemOf(range, 1);
            drawing::AbstractShape* drawn = getCoreShape(shape.get());
            if (drawn && !drawn->toGroupShape() && drawn->hasSmartArt())
                on = shapeSmartArtTest(shape.get()) && appSmartArtTest(app);
        }
        // Applied last, so a locked canvas overrides whatever the steps above allowed.
        on = on && !dg_Uilhelper::hasLockedCanvas(range);
        break;
    }
    case shapeenable::kPictureScale: on = scale() && !hasBarcode(range); break;
    case shapeenable::kCrop:
    case shapeenable::kCropDrawingML: {
        // This also keeps a null range from the call below, since countOf gives 0 for it.
        if (countOf(range) != 1) break;
        zv_comptr<IUnknown> part;
        zv_comptr<oldapi::VuxPictureCrop> crop;
        on = SUCCEEDED(range->get_PictureFormat(part.put())) && part &&
             SUCCEEDED(part->QueryInterface(iids::VuxPictureCrop, crop.putVoid())) && crop && crop->cropFlag() != 0;
        // The two crop commands share the tests above; kCropDrawingML also refuses legacy ranges.
        on = on && (rule == shapeenable::kCrop || !isLegacy(range));
        break;
    }
    case shapeenable::kTransparentColor:
        // Clears the check mark on each refresh, whether or not the command ends up enabled.
        item->setChecked(false);
        on = !hasBarcode(range);
        break;
    case shapeenable::kReset: on = scale(); break;
    case shapeenable::kChangeShape: on = _ChangeShapeEnabled(app, state, param); break;
    case shapeenable::kFormatObjectPlain:
        // Stricter than kFormatObject about diagrams: having one is enough to disable the command,
        // with no exception for a single shape.
        on = countOf(range) > 0 && !hasDiagram() && !diagramElement();
        break;
    case shapeenable::kNewEffects: on = !isLegacy(range); break;
    case shapeenable::kAlways: on = true; break;
    case shapeenable::kLeafSizing:
    case shapeenable::kLeafSmartArt: {
        zv_comptr<oldapi::VuxShapeRange> leaf;
        // Both leaf rules stay disabled when no leaf range can be had.
        if (FAILED(dg_Uilhelper::GetLeafShapeRange(app, leaf.put())) || !leaf) break;
        const int32_t n = countOf(leaf.get());
        if (rule == shapeenable::kLeafSmartArt) {
            // Only a single SmartArt element disables this command; an empty leaf range or one
            // with several shapes leaves it enabled.
            on = !(n == 1 && dg_utils::isSmartArtElements(leaf.get()));
            break;
        }
        if (n == 0 || dg_utils::isSmartArtElements(leaf.get())) break;
        zv_comptr<IVuxDrawingShapeList> list = listOf(coreOf(leaf.get()).get());
        // A missing list counts as 0 shapes, and with 0 the final test enables the command without
        // looking at locks.
        const int32_t shapes = list ? list->count() : 0;
        bool sized = false;
        for (int32_t i = 0; i < shapes; ++i)
            if (const drawing::AbstractShape* s = list->at(i); s && s->testS()) sized = true;
        // One shape that passes testS disables the command. Otherwise a list with shapes in it
        // needs at least one that may be resized.
        on = !sized && (shapes == 0 || countUnlockedShapes(leaf.get(), true, false) > 0);
        break;
    }
    case shapeenable::kMerge: on = range && range->canMergeShapes(); break;
    case shapeenable::kTextToSmartArt: on = texttosmartarthelper::isTextToSmartArtEnable(range); break;
    case shapeenable::kFormatPainter: {
        // The painter takes at most one shape, and outside a child selection a range that can be
        // ungrouped is refused as well.
        if (countOf(range) >= 2 || (!child && core && core->canUngroup())) break;
        int32_t type = rangeTypeOf(range);
        constexpr int32_t kNoPainter[] = {st::kGroup, st::kEmbeddedOle, st::kFormControl, st::kOleControl,
                                          st::kTable, st::kDiagram, st::kGraphic, st::kHostKind102};
        // A listed type is rewritten to -1, so the single test below refuses it together with a
        // range whose type was already -1.
        for (int32_t t : kNoPainter)
            if (type == t) type = -1;
        on = type != -1 && !hasDiagram() && core && core->flagF() && IsCommandEnable(doc, range);
        break;
    }
    }
    item->setEnabled(on);
    return status::S_OK_;
}
