// Whether each shape-selection command is enabled for the current selection.
#include <cmath>
#include <cstring>

#include "commands/cmd_align_control_type.h"
#include "commands/cmd_create_shape.h"
#include "commands/cmd_shape_selection.h"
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


enum class Rule {
    kGroup, kUngroup, kZOrder, kNudge, kEqualSize, kAlign, kDistribute, kFreeRotate, kRotateFlip,
    kEditPoints, kDefaults, kFillEffects, kLinePattern, kLineStyle, kMoreLines, kArrow, kShadow, kThreeD,
    kTiltDown, kTiltUp, kTiltLeft, kTiltRight, kDepthInfinity, kConnectorType, kEditWordArt, kVerticalText,
    kEditText, kAddText, kFormatObject, kPictureScale, kCrop, kCropDrawingML, kTransparentColor, kReset,
    kChangeShape, kFormatObjectPlain, kNewEffects, kAlways, kLeafSizing, kLeafSmartArt, kMerge,
    kTextToSmartArt, kFormatPainter,
};

struct Row {
    uint32_t from, to;
    Rule rule;
};

constexpr Row kRows[] = {
    {41000, 41000, Rule::kGroup},          {41001, 41001, Rule::kUngroup},
    {41002, 41005, Rule::kZOrder},         {41006, 41009, Rule::kNudge},
    {41010, 41012, Rule::kEqualSize},      {41013, 41013, Rule::kAlign},
    {41014, 41015, Rule::kDistribute},     {41016, 41016, Rule::kFreeRotate},
    {41017, 41020, Rule::kRotateFlip},     {41021, 41021, Rule::kEditPoints},
    {41022, 41022, Rule::kDefaults},       {41027, 41027, Rule::kFillEffects},
    {41030, 41030, Rule::kLinePattern},    {41031, 41031, Rule::kLineStyle},
    {41032, 41032, Rule::kMoreLines},      {41033, 41033, Rule::kLinePattern},
    {41034, 41035, Rule::kArrow},          {41036, 41036, Rule::kShadow},
    {41039, 41042, Rule::kShadow},         {41045, 41045, Rule::kShadow},
    {41046, 41048, Rule::kThreeD},         {41049, 41049, Rule::kTiltDown},
    {41050, 41050, Rule::kTiltUp},         {41051, 41051, Rule::kTiltLeft},
    {41052, 41052, Rule::kTiltRight},      {41053, 41053, Rule::kThreeD},
    {41054, 41054, Rule::kDepthInfinity},  {41055, 41060, Rule::kThreeD},
    {41071, 41071, Rule::kConnectorType},  {41081, 41081, Rule::kEditWordArt},
    {41086, 41086, Rule::kVerticalText},   {41101, 41101, Rule::kEditText},
    {41102, 41102, Rule::kAddText},        {41104, 41104, Rule::kFormatObject},
    {41116, 41120, Rule::kPictureScale},   {41121, 41121, Rule::kCrop},
    {41122, 41122, Rule::kTransparentColor}, {41123, 41123, Rule::kReset},
    {41124, 41124, Rule::kPictureScale},   {41147, 41147, Rule::kChangeShape},
    {41207, 41207, Rule::kFormatObjectPlain}, {41210, 41211, Rule::kCropDrawingML},
    {41219, 41222, Rule::kNewEffects},     {41224, 41224, Rule::kNewEffects},
    {41225, 41225, Rule::kAlways},         {41226, 41227, Rule::kLeafSizing},
    {41228, 41228, Rule::kReset},          {41231, 41231, Rule::kLeafSmartArt},
    {41232, 41232, Rule::kReset},          {41256, 41260, Rule::kMerge},
    {41261, 41261, Rule::kCropDrawingML},  {41274, 41274, Rule::kTextToSmartArt},
    {42028, 42028, Rule::kFormatPainter},
};

namespace st {
constexpr int32_t kGroup = 6, kEmbeddedOle = 7, kFormControl = 8, kLine = 9, kOleControl = 12, kTable = 19,
                  kCanvas = 20, kDiagram = 21, kInkComment = 23, kGraphic = 28, kWordArtTypes[] = {1, 15, 17},
                  kHostKind101 = 101, kHostKind102 = 102;
}  // namespace st

constexpr int32_t kNoLibraryEntry = -1;
constexpr int32_t kContextKeepsChangeShape = 0x2101;
constexpr int32_t kNudgeCapability = 9;
constexpr double kTiltLimit = 90.0, kTiltMargin = 0.001;
// Gallery types that no shape is changed into: none, the freeform, and the host's own kinds.
constexpr int32_t kUnchangeableGalleryTypes[] = {0, 231, 234};
constexpr int32_t kUnchangeableGalleryFrom = 95, kUnchangeableGalleryTo = 103;

int32_t countOf(oldapi::VuxShapeRange* range) {
    int32_t count = 0;
    if (!range || FAILED(range->get_Count(count))) return 0;
    return count;
}

zv_comptr<oldapi::VuxShape> itemOf(oldapi::VuxShapeRange* range, int32_t index) {
    zv_comptr<oldapi::VuxShape> shape;
    if (!range || FAILED(range->Item(index, shape.put()))) return {};
    return shape;
}

zv_comptr<oldapi::IVuxCoreRange> coreOf(oldapi::VuxShapeRange* range) {
    zv_comptr<oldapi::IVuxCoreRange> core;
    if (!range || FAILED(range->QueryInterface(iids::IVuxCoreRange, core.putVoid()))) return {};
    return core;
}

zv_comptr<IVuxDrawingShapeList> listOf(oldapi::IVuxCoreRange* core) {
    zv_comptr<IVuxDrawingShapeList> list;
    if (!core || FAILED(core->getDrawingShapeList(list.put()))) return {};
    return list;
}

bool hasBarcode(oldapi::VuxShapeRange* range) { return range && range->HasDocumentBarcode(); }

bool isLegacy(oldapi::VuxShapeRange* range) {
    zv_comptr<oldapi::IVuxCoreRange> core = coreOf(range);
    return core && core->legacyDrawing() != 0;
}

// Every drawing shape passes test P; false for a missing list.
bool allPassTestP(oldapi::VuxShapeRange* range) {
    zv_comptr<IVuxDrawingShapeList> list = listOf(coreOf(range).get());
    if (!list) return false;
    for (int32_t i = 0; i < list->count(); ++i) {
        const drawing::AbstractShape* shape = list->at(i);
        if (!shape || !shape->testP()) return false;
    }
    return true;
}

zv_comptr<oldapi::VuxThreeDFormat> threeDOf(oldapi::VuxShapeRange* range) {
    zv_comptr<IUnknown> part;
    zv_comptr<oldapi::VuxThreeDFormat> format;
    if (!range || FAILED(range->get_ThreeD(part.put())) || !part ||
        FAILED(part->QueryInterface(iids::VuxThreeDFormat, format.putVoid())))
        return {};
    return format;
}

// The 3-D format's x- or y-rotation; false when it cannot be read.
bool readRotation(oldapi::VuxShapeRange* range, bool x, float& r) {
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
    if (!libraries || FAILED(libraries->GetCount(&count)) || library < 0 || uint32_t(library) >= count) return false;
    zv_comptr<IZPopupShape> source;
    if (libraries->GetItem(library, source.put()) != status::S_OK_ || !source) return false;
    uint32_t items = 0;
    if (FAILED(source->GetItemCount(group, &items)) || item < 0 || uint32_t(item) >= items) return false;
    zv_comptr<IZPopupShapeImpEx> ex;
    if (FAILED(source->QueryInterface(iids::IZPopupShapeImpEx, ex.putVoid())) || !ex) return false;
    type = ex->GetShapeType(group, item, 0);
    return true;
}

}  // namespace

bool ZCmdShapeSelection::_SingleShapeTest(oldapi::VuxShapeRange* range) {
    if (isLegacy(range)) return true;
    if (countOf(range) != 1) return false;
    const drawing::AbstractShape* core = getCoreShape(itemOf(range, 1).get());
    return core && core->testR();
}

bool ZCmdShapeSelection::_ChangeShapeEnabled(IZApplication* app, const ZCmdShapeSelectionState& state,
                                             const void* param) {
    oldapi::VuxShapeRange* range = state.active();
    if (isShapeType20WithoutChild(state.selection.get()) && !allPassTestP(state.topRange.get())) return false;
    if (hasDiagramShape(range) || IsDiagramElement(range)) return false;
    zv_comptr<oldapi::IVuxCoreRange> core = coreOf(range);
    const bool flag = core && core->canChangeShape() != 0;
    if (!param) return flag;
    int32_t p = 0;
    std::memcpy(&p, param, sizeof p);
    if (p == kNoLibraryEntry) return false;
    if (appContextKind(app) == kContextKeepsChangeShape) return flag;
    const int32_t item = p & 0xFFFF, group = (p >> 16) & 0xFF, library = int32_t(uint32_t(p) >> 24);
    int32_t type = 0;
    if (!isResourceLibMode(m_context)) {
        // The gallery's library index comes from the user interface: no
        // collection or no entry there leaves nothing to change into.
        if (!libraryItemType(getCmdCreateShape().items(), library, group, item, type)) return false;
        return flag && isGalleryTypeChangeable(type);
    }
    if (!libraryItemType(getCmdResourceLib().libs(), library, group, item, type)) return false;
    return flag && isChangeableResourceShapeType(type - popuptype::kLegacyBase);
}

HRESULT ZCmdShapeSelection::SetEnableState(IZApplication* app, uint32_t id, const void* param, ICommandItem* item) {
    if (!item) return status::kPointer;
    const ZCmdShapeSelectionState state = ZCmdShapeSelectionState::read(m_context);
    if (!state.ok()) {
        item->setEnabled(false);
        return state.status;
    }
    const uint32_t low = id & 0xFFFFu;
    const Row* row = findStateRow(kRows, low);
    if (!row) {
        item->setEnabled(true);
        return status::S_OK_;
    }

    IZSelection* selection = state.selection.get();
    oldapi::VuxShapeRange* range = state.active();
    const bool child = state.childSelection;
    zv_comptr<oldapi::IVuxCoreRange> core = coreOf(range);
    IZDocument* doc = app ? app->getActiveDocument() : nullptr;
    const bool pageRelative = ZCmdRelativeToPage::m_Align == oldapi::kVuxTrue;
    bool on = false;
    switch (row->rule) {
    case Rule::kGroup:
        if (!child)
            on = !selectionHasShapeType20(selection) && !hasDiagramShape(range) && !hasWebExtHostShape(range) &&
                 !hasBarcode(range) && core && core->canGroup() && IsCommandEnable(doc, range);
        else
            on = rangeTypeOf(state.topRange.get()) == st::kCanvas && !hasBarcode(state.topRange.get()) && core &&
                 core->canGroup();
        break;
    case Rule::kUngroup:
        if (!core || !core->canUngroup()) break;
        if (!child) {
            on = !hasDiagramShape(range);
        } else {
            drawing::AbstractShape* top = getTopLevelShape(getCoreShape(itemOf(range, 1).get()));
            drawing::GroupShape* group = top ? top->toGroupShape() : nullptr;
            on = top && (group ? !group->hasSmartArtChildShape() : !top->hasSmartArt());
        }
        break;
    case Rule::kZOrder: {
        if (zrt::applicationName() == QLatin1String("duv") && countOf(range) == 1 &&
            typeOf(itemOf(range, 1).get()) == st::kHostKind101)
            break;
        const drawing::ShapeTreeSelection* tree = drawing::getShapeTreeSelection(m_context);
        const drawing::GroupShape* shapes = tree && !tree->isChildSelection() ? tree->getShapeTree() : nullptr;
        on = tree && (tree->isChildSelection() || (shapes && shapes->childCount() > 1));
        break;
    }
    case Rule::kNudge: on = getRangeShapeExProperty(range, kNudgeCapability) != 0; break;
    case Rule::kEqualSize:
        if (isRangeAllShapeType19(range)) on = true;
        else
            on = !rangeHasShapeType19(range) && countRangeShapesWithEmptyPart(range) >= 2 &&
                 countUnlockedShapes(range, true, false) > 0;
        break;
    case Rule::kAlign: {
        const int n = countRangeShapesWithEmptyPart(range);
        on = n >= 2 ? countUnlockedShapes(range, false, true) > 0 : n == 1 && pageRelative;
        break;
    }
    case Rule::kDistribute:
        on = (countRangeShapesWithEmptyPart(range) >= 3 || pageRelative) && countUnlockedShapes(range, true, true) > 0;
        break;
    case Rule::kFreeRotate: {
        zv_comptr<IVuxDrawingShapeList> list = listOf(core.get());
        const drawing::AbstractShape* first = list && list->count() > 0 ? list->at(0) : nullptr;
        if (!allPassTestP(range) && !(first && first->testQ())) {
            item->setVisible(false);
            return status::S_OK_;
        }
        item->setVisible(true);
        on = !child && drawing::canFreeRotation(range);
        break;
    }
    case Rule::kRotateFlip:
        on = !isShapeType20WithoutChild(selection) && !hasBarcode(range) && drawing::canRotation(range);
        break;
    case Rule::kEditPoints: {
        if (selectionHasShapeType20(selection) || hasBarcode(range)) break;
        int32_t kind = 2;
        getSingleShapeKind(range, kind);
        on = kind == 0;
        break;
    }
    case Rule::kDefaults: on = _SingleShapeTest(range) && IsCommandEnable(doc, range); break;
    case Rule::kFillEffects:
        for (int32_t i = 1, n = countOf(range); i <= n && !on; ++i) {
            zv_comptr<oldapi::VuxShape> shape = itemOf(range, i);
            const int32_t type = typeOf(shape.get());
            oldapi::VuxTriState connector = oldapi::kVuxFalse;
            if (shape) shape->get_Connector(connector);
            on = shape && type != st::kLine && type != st::kInkComment && connector != oldapi::kVuxTrue;
        }
        break;
    case Rule::kLinePattern: on = checkRangeBarcodeCommand(selection) && rangeInkShapeCheck(selection) == 0; break;
    case Rule::kLineStyle: {
        if (!checkRangeBarcodeCommand(selection)) break;
        const int32_t kind = checkRangeShapeListCommand(range);
        on = kind == 0 || kind == 1;
        if (on) item->setProperty(cmdkind::kPaletteGroup, kind);
        break;
    }
    case Rule::kMoreLines: on = checkRangeBarcodeCommand(selection) != 0; break;
    case Rule::kArrow: {
        int32_t first = 0;
        on = SUCCEEDED(getRangeShapeStateFirstOn(range, &first)) && first == 1;
        break;
    }
    case Rule::kShadow: {
        const int32_t type = rangeTypeOf(range);
        if (type == st::kTable || type == st::kInkComment || hasBarcode(range)) break;
        if (type == st::kDiagram) {
            on = child;
            break;
        }
        CheckShadowGroup(range, item);
        on = shadowGroup != 3;
        break;
    }
    case Rule::kThreeD:
        on = (child || rangeTypeOf(range) != st::kDiagram) && checkRangeBarcodeState(range);
        break;
    case Rule::kTiltDown:
    case Rule::kTiltUp: {
        float r = 0;
        if (!checkRangeBarcodeState(range) || !readRotation(range, true, r)) break;
        const double a = r > 180 ? double(r) - 360 : double(r);
        on = row->rule == Rule::kTiltDown ? a > -kTiltLimit + kTiltMargin : a < kTiltLimit - kTiltMargin;
        break;
    }
    case Rule::kTiltLeft:
    case Rule::kTiltRight: {
        float r = 0;
        if (!checkRangeBarcodeState(range) || !readRotation(range, false, r)) break;
        const double s = r <= 180 ? -double(r) : 360 - double(r);
        on = row->rule == Rule::kTiltLeft ? s > -kTiltLimit + kTiltMargin : s < kTiltLimit - kTiltMargin;
        break;
    }
    case Rule::kDepthInfinity: {
        oldapi::VuxTriState perspective = oldapi::kVuxFalse;
        zv_comptr<oldapi::VuxThreeDFormat> format = threeDOf(range);
        on = checkRangeBarcodeState(range) && format && SUCCEEDED(format->get_Perspective(perspective)) &&
             perspective == oldapi::kVuxTrue;
        break;
    }
    case Rule::kConnectorType: on = checkChildSelectionShapes(selection); break;
    case Rule::kEditWordArt: {
        const int32_t type = rangeTypeOf(range);
        bool wordArt = false;
        for (int32_t t : st::kWordArtTypes) wordArt = wordArt || type == t;
        if (!wordArt) return status::S_OK_;
        on = countOf(range) == 1 && isLegacy(range);
        break;
    }
    case Rule::kVerticalText: on = !child; break;
    case Rule::kEditText:
    case Rule::kAddText: {
        zv_comptr<oldapi::VuxShape> shape = countOf(range) == 1 ? itemOf(range, 1) : zv_comptr<oldapi::VuxShape>();
        if (!shape || typeOf(shape.get()) == st::kGroup) {
            on = true;
            break;
        }
        // A shape whose extension cannot be asked keeps the rule's start: enabled.
        zv_comptr<IVuxShapeEx> ex = shapeExOf(shape.get());
        on = !ex || (row->rule == Rule::kEditText ? ex->TextEditEnabled() : ex->CanAddText());
        break;
    }
    case Rule::kFormatObject: {
        if (countOf(range) == 0 || !IsCommandEnable(doc, range) || IsDiagramElement(range)) break;
        on = true;
        if (hasDiagramShape(range) && countOf(range) == 1) {
            zv_comptr<oldapi::VuxShape> shape = itemOf(range, 1);
            drawing::AbstractShape* drawn = getCoreShape(shape.get());
            if (drawn && !drawn->toGroupShape() && drawn->hasSmartArt())
                on = shapeSmartArtTest(shape.get()) && appSmartArtTest(app);
        }
        on = on && !dg_Uilhelper::hasLockedCanvas(range);
        break;
    }
    case Rule::kPictureScale: on = isScaleCommandEnabled(low, range) && !hasBarcode(range); break;
    case Rule::kCrop:
    case Rule::kCropDrawingML: {
        if (countOf(range) != 1) break;
        zv_comptr<IUnknown> part;
        zv_comptr<oldapi::VuxPictureCrop> crop;
        on = SUCCEEDED(range->get_PictureFormat(part.put())) && part &&
             SUCCEEDED(part->QueryInterface(iids::VuxPictureCrop, crop.putVoid())) && crop && crop->cropFlag() != 0;
        on = on && (row->rule == Rule::kCrop || !isLegacy(range));
        break;
    }
    case Rule::kTransparentColor:
        item->setChecked(false);
        on = !hasBarcode(range);
        break;
    case Rule::kReset: on = isScaleCommandEnabled(low, range) != 0; break;
    case Rule::kChangeShape: on = _ChangeShapeEnabled(app, state, param); break;
    case Rule::kFormatObjectPlain: on = countOf(range) > 0 && !hasDiagramShape(range) && !IsDiagramElement(range); break;
    case Rule::kNewEffects: on = !isLegacy(range); break;
    case Rule::kAlways: on = true; break;
    case Rule::kLeafSizing:
    case Rule::kLeafSmartArt: {
        zv_comptr<oldapi::VuxShapeRange> leaf;
        if (FAILED(dg_Uilhelper::GetLeafShapeRange(app, leaf.put())) || !leaf) break;
        const int32_t n = countOf(leaf.get());
        if (row->rule == Rule::kLeafSmartArt) {
            on = !(n == 1 && dg_utils::isSmartArtElements(leaf.get()));
            break;
        }
        if (n == 0 || dg_utils::isSmartArtElements(leaf.get())) break;
        zv_comptr<IVuxDrawingShapeList> list = listOf(coreOf(leaf.get()).get());
        const int32_t shapes = list ? list->count() : 0;
        bool sized = false;
        for (int32_t i = 0; i < shapes; ++i)
            if (const drawing::AbstractShape* s = list->at(i); s && s->testS()) sized = true;
        on = !sized && (shapes == 0 || countUnlockedShapes(leaf.get(), true, false) > 0);
        break;
    }
    case Rule::kMerge: on = range && range->canMergeShapes(); break;
    case Rule::kTextToSmartArt: on = texttosmartarthelper::isTextToSmartArtEnable(range); break;
    case Rule::kFormatPainter: {
        if (countOf(range) >= 2 || (!child && core && core->canUngroup())) break;
        int32_t type = rangeTypeOf(range);
        constexpr int32_t kNoPainter[] = {st::kGroup, st::kEmbeddedOle, st::kFormControl, st::kOleControl,
                                          st::kTable, st::kDiagram, st::kGraphic, st::kHostKind102};
        for (int32_t t : kNoPainter)
            if (type == t) type = -1;
        on = type != -1 && !hasDiagramShape(range) && core && core->flagF() && IsCommandEnable(doc, range);
        break;
    }
    }
    item->setEnabled(on);
    return status::S_OK_;
}
