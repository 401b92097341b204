// Shape-range questions the command states and the selection handler share.
#include "commands/range_predicates.h"

#include <QTransform>
#include <cmath>
#include <vector>

#include "frame/library_services.h"
#include "frame/shape_helpers.h"
#include "host/command_ids.h"
#include "host/layer.h"
#include "host/layer_units.h"
#include "host/layer_uil_control.h"
#include "host/picture.h"
#include "host/range_queries.h"
#include "host/selection.h"
#include "host/shape.h"
#include "host/visual.h"

// Once the arguments pass, out is 0 before anything can fail. A range of any size but one is an
// answer and not an error: the call succeeds and out stays 0. A failed read, or a single item that
// comes back null, returns a failure.
HRESULT isSingleConnectorShape(oldapi::VuxShapeRange* range, int32_t* out) {
    if (!range || !out) return status::kInvalidArg;
    *out = 0;
    int32_t count = 0;
    HRESULT hr = range->get_Count(count);
    if (FAILED(hr) || count != 1) return FAILED(hr) ? hr : status::S_OK_;
    zv_comptr<oldapi::VuxShape> shape;
    // Range items count from 1, so index 1 is the sole shape here.
    hr = range->Item(1, shape.put());
    if (FAILED(hr) || !shape) return FAILED(hr) ? hr : status::kFail;
    oldapi::VuxTriState connector = oldapi::kVuxFalse;
    // The value is compared with kVuxTrue below, so every other tri-state value reads as not a
    // connector.
    hr = shape->get_Connector(connector);
    if (FAILED(hr)) return hr;
    *out = connector == oldapi::kVuxTrue ? 1 : 0;
    return status::S_OK_;
}

// Maps the visual's own bounding rectangle through its to-layer transform. The result goes into
// out and is returned as well. Both are a default QRect when the shape has no visual in this
// context.
QRect getShapeViewBounds(QRect& out, oldapi::VuxShape* shape, AbstractContext* context) {
    out = QRect();
    drawing::ShapeVisual* visual = getShapeVisual(shape, context);
    if (!visual) return out;
    const QRectF bounds = visual->boundingRect();
    const QTransform t = visual->transform(drawing::transformkind::kToLayer);
    constexpr double kEmpty = 1e-12;
    if (std::fabs(bounds.width()) <= kEmpty && std::fabs(bounds.height()) <= kEmpty) {
        // A point-sized visual still has a place: its offset.
        const QPoint at(layerunit::clamp(t.dx()), layerunit::clamp(t.dy()));
        // Two equal corners make a QRect of width and height 1, so the result is not empty.
        out = QRect(at, at);
    } else {
        // A turned shape at the range's corner reaches past it.
        out = layerunit::rect(t.mapRect(bounds));
    }
    return out;
}

namespace {

constexpr int32_t kTableType = 19, kCanvasType = 20;
constexpr int32_t kFirstOnCapability = 3, kBarcodeStateCapability = 4, kLineCommandCapability = 8;
constexpr uint32_t kMoreContrast = cmdid::kPictureMoreContrast, kLessContrast = cmdid::kPictureLessContrast,
                   kMoreBrightness = cmdid::kPictureMoreBrightness, kLessBrightness = cmdid::kPictureLessBrightness;

// A null range and a failed count both read as 0, so loops bounded by this do not run. A method
// that must tell a failure from an empty range calls get_Count itself, as
// getRangeShapeStateFirstOn does.
int32_t countOf(oldapi::VuxShapeRange* range) {
    int32_t count = 0;
    if (range && FAILED(range->get_Count(count))) return 0;
    return count;
}

// The range must not be null. Loops bounded by countOf keep to that, because a null range counts
// 0. The index starts at 1, and a failed read gives an empty pointer.
zv_comptr<oldapi::VuxShape> itemOf(oldapi::VuxShapeRange* range, int32_t index) {
    zv_comptr<oldapi::VuxShape> shape;
    if (FAILED(range->Item(index, shape.put()))) return {};
    return shape;
}

// A null shape gives a null extension, so the call can be chained straight onto itemOf.
zv_comptr<IVuxShapeEx> shapeExOf(oldapi::VuxShape* shape) {
    zv_comptr<IVuxShapeEx> ex;
    if (shape && FAILED(shape->QueryInterface(iids::IVuxShapeEx, ex.putVoid()))) return {};
    return ex;
}

// For a null shape the starting -2 is returned. It equals neither the table nor the canvas code,
// so a shape that could not be fetched is not taken for one.
int32_t typeOf(oldapi::VuxShape* shape) {
    int32_t type = -2;
    if (shape) shape->get_Type(type);
    return type;
}

// A failed read counts as no child selection, and each value but kVuxFalse counts as one. The
// selection must not be null.
bool hasChildSelection(IZSelection* selection) {
    oldapi::VuxTriState child = oldapi::kVuxFalse;
    return SUCCEEDED(selection->get_HasChildShapeRange(child)) && child != oldapi::kVuxFalse;
}

zv_comptr<oldapi::VuxShapeRange> topRangeOf(IZSelection* selection) {
    zv_comptr<oldapi::VuxShapeRange> range;
    if (FAILED(selection->get_ShapeRange(range.put()))) return {};
    return range;
}

// The child range when the selection has one, else the top-level range.
zv_comptr<oldapi::VuxShapeRange> activeRangeOf(IZSelection* selection) {
    zv_comptr<oldapi::VuxShapeRange> range;
    const HRESULT hr = hasChildSelection(selection) ? selection->get_ChildShapeRange(range.put())
                                                    : selection->get_ShapeRange(range.put());
    // A child range that fails to read is not replaced by the top-level one: the caller gets null.
    if (FAILED(hr)) return {};
    return range;
}

zv_comptr<oldapi::IVuxCoreRange> coreOf(oldapi::VuxShapeRange* range) {
    zv_comptr<oldapi::IVuxCoreRange> core;
    if (!range || FAILED(range->QueryInterface(iids::IVuxCoreRange, core.putVoid()))) return {};
    return core;
}

// A range that does not offer IVuxCoreRange counts as not legacy.
bool isLegacy(oldapi::VuxShapeRange* range) {
    zv_comptr<oldapi::IVuxCoreRange> core = coreOf(range);
    return core && core->legacyDrawing() != 0;
}

zv_comptr<IVuxDrawingShapeList> drawingShapesOf(oldapi::VuxShapeRange* range) {
    zv_comptr<oldapi::IVuxCoreRange> core = coreOf(range);
    zv_comptr<IVuxDrawingShapeList> list;
    if (!core || FAILED(core->getDrawingShapeList(list.put()))) return {};
    return list;
}

// The range's 3-D visible flag; false when it cannot be read.
bool readThreeDVisible(oldapi::VuxShapeRange* range, oldapi::VuxTriState& visible) {
    zv_comptr<IUnknown> part;
    zv_comptr<oldapi::VuxThreeDFormat> format;
    return SUCCEEDED(range->get_ThreeD(part.put())) && part &&
           SUCCEEDED(part->QueryInterface(iids::VuxThreeDFormat, format.putVoid())) && format &&
           SUCCEEDED(format->get_Visible(visible));
}

// 1 when every gathered drawing shape of the active range passes, 0 when one
// does not, 0x80004005 when they cannot be gathered.
int32_t allGatheredShapes(IZSelection* selection, bool (*passes)(const drawing::AbstractShape&)) {
    if (!selection) return 0;
    zv_comptr<oldapi::VuxShapeRange> range = activeRangeOf(selection);
    zv_comptr<IVuxDrawingShapeList> list = drawingShapesOf(range.get());
    std::vector<drawing::AbstractShape*> shapes;
    if (!list || FAILED(gatherShapes(list.get(), 0, shapes))) return status::kFail;
    // A null entry in the gathered list counts as a shape that does not pass.
    for (const drawing::AbstractShape* shape : shapes)
        if (!shape || !passes(*shape)) return 0;
    return 1;
}

// Resource-library shape types that never replace a shape's: these, those
// from 136 up to 176, and 32..40.
constexpr int kUnchangeableTypes[] = {0, 20, 75, 201, 203};
constexpr int kUnchangeableFrom = 136, kUnchangeableTo = 176;
constexpr int kUnchangeableBandFirst = 32, kUnchangeableBandLast = 40;

}  // namespace

// Counts each readable shape except a connector with at least one glued end. A rectangle, a free
// connector and a connector glued at its start give 2. A connector whose format cannot be read is
// still counted, while an item that cannot be fetched is not.
int countRangeShapesWithEmptyPart(oldapi::VuxShapeRange* range) {
    const int32_t count = countOf(range);
    int kept = 0;
    for (int32_t i = 1; i <= count; ++i) {
        zv_comptr<oldapi::VuxShape> shape = itemOf(range, i);
        if (!shape) continue;
        oldapi::VuxTriState connector = oldapi::kVuxFalse;
        zv_comptr<oldapi::VuxConnectorFormat> format;
        if (SUCCEEDED(shape->get_Connector(connector)) && connector == oldapi::kVuxTrue &&
            SUCCEEDED(shape->get_ConnectorFormat(format.put())) && format) {
            oldapi::VuxTriState begin = oldapi::kVuxFalse, end = oldapi::kVuxFalse;
            format->get_BeginConnected(begin);
            format->get_EndConnected(end);
            if (begin != 0 || end != 0) continue;
        }
        ++kept;
    }
    return kept;
}

// Looks at the type of each top-level shape, so a canvas among other shapes is found.
// isShapeType20WithoutChild instead asks the range for its one type.
bool selectionHasShapeType20(IZSelection* selection) {
    if (!selection || hasChildSelection(selection)) return false;
    zv_comptr<oldapi::VuxShapeRange> range = topRangeOf(selection);
    const int32_t count = countOf(range.get());
    for (int32_t i = 1; i <= count; ++i)
        if (typeOf(itemOf(range.get(), i).get()) == kCanvasType) return true;
    return false;
}

bool isShapeType20WithoutChild(IZSelection* selection) {
    if (!selection || hasChildSelection(selection)) return false;
    zv_comptr<oldapi::VuxShapeRange> range = topRangeOf(selection);
    int32_t type = -2;
    return range && SUCCEEDED(range->get_Type(type)) && type == kCanvasType;
}

// An item that cannot be fetched has type -2 and makes the answer false.
bool isRangeAllShapeType19(oldapi::VuxShapeRange* range) {
    const int32_t count = countOf(range);
    if (count < 2) return false;
    for (int32_t i = 1; i <= count; ++i)
        if (typeOf(itemOf(range, i).get()) != kTableType) return false;
    return true;
}

bool rangeHasShapeType19(oldapi::VuxShapeRange* range) {
    const int32_t count = countOf(range);
    for (int32_t i = 1; i <= count; ++i)
        if (typeOf(itemOf(range, i).get()) == kTableType) return true;
    return false;
}

// Unlike the helpers that return a plain value, this one stops at the first shape that cannot be
// read and returns its error, with out still 0. Shapes after the first match are not read, so an
// error there goes unnoticed.
HRESULT getRangeShapeStateFirstOn(oldapi::VuxShapeRange* range, int32_t* out) {
    if (!range || !out) return status::kInvalidArg;
    *out = 0;
    int32_t count = 0;
    HRESULT hr = range->get_Count(count);
    if (FAILED(hr)) return hr;
    for (int32_t i = 1; i <= count; ++i) {
        zv_comptr<oldapi::VuxShape> shape;
        hr = range->Item(i, shape.put());
        if (FAILED(hr)) return hr;
        zv_comptr<IVuxShapeEx> ex;
        hr = shape ? shape->QueryInterface(iids::IVuxShapeEx, ex.putVoid()) : status::kFail;
        if (FAILED(hr)) return hr;
        // The capability must answer exactly 1; another non-zero value does not count.
        if (ex && ex->GetCapability(kFirstOnCapability) == 1) {
            *out = 1;
            break;
        }
    }
    return status::S_OK_;
}

// Answers of 2, 5 and 3 give 3. Answers of 2, 0 and 3 give 0, because the loop stops at the zero.
// An empty range gives 0.
int32_t getRangeShapeExProperty(oldapi::VuxShapeRange* range, int32_t capability) {
    const int32_t count = countOf(range);
    int32_t value = 0;
    for (int32_t i = 1; i <= count; ++i) {
        zv_comptr<IVuxShapeEx> ex = shapeExOf(itemOf(range, i).get());
        // A shape that cannot be asked does not answer for the others.
        if (!ex) return 0;
        value = ex->GetCapability(capability);
        if (value == 0) break;
    }
    return value;
}

// Returns the first non-zero answer. A shape without an extension is passed over here, whereas in
// getRangeShapeExProperty it settles the answer as 0.
int32_t checkRangeBarcodeState(oldapi::VuxShapeRange* range) {
    if (!range || !isLegacy(range) || range->HasDocumentBarcode()) return 0;
    const int32_t count = countOf(range);
    for (int32_t i = 1; i <= count; ++i)
        if (zv_comptr<IVuxShapeEx> ex = shapeExOf(itemOf(range, i).get()))
            if (const int32_t answer = ex->GetCapability(kBarcodeStateCapability)) return answer;
    return 0;
}

// One shape without the extension or the capability is enough for 0. After that a range that is
// not legacy answers 1. A legacy range must also have a readable 3-D flag that is not kVuxTrue, so
// a mixed flag still passes.
int32_t checkRangeBarcodeCommand(IZSelection* selection) {
    if (!selection) return 0;
    zv_comptr<oldapi::VuxShapeRange> range = activeRangeOf(selection);
    if (!range || range->HasDocumentBarcode()) return 0;
    int32_t count = 0;
    if (FAILED(range->get_Count(count))) return 0;
    for (int32_t i = 1; i <= count; ++i) {
        zv_comptr<IVuxShapeEx> ex = shapeExOf(itemOf(range.get(), i).get());
        if (!ex || ex->GetCapability(kLineCommandCapability) == 0) return 0;
    }
    if (!isLegacy(range.get())) return 1;
    oldapi::VuxTriState visible = oldapi::kVuxFalse;
    return readThreeDVisible(range.get(), visible) && visible != oldapi::kVuxTrue ? 1 : 0;
}

// The first kind of -1 or 0 decides, and other kinds leave the answer at 1. Kinds 2, 0 and -1 give
// 0, since the loop ends at the 0. A shape without an extension has kind -1.
int32_t checkRangeShapeListCommand(oldapi::VuxShapeRange* range) {
    const int32_t count = countOf(range);
    int32_t answer = 1;
    for (int32_t i = 1; i <= count; ++i) {
        int32_t kind = -1;
        if (zv_comptr<IVuxShapeEx> ex = shapeExOf(itemOf(range, i).get())) ex->GetLineKind(kind);
        if (kind == -1 || kind == 0) {
            answer = kind;
            break;
        }
    }
    oldapi::VuxTriState visible = oldapi::kVuxFalse;
    // Visible 3-D on a legacy range turns an answer of 0 or 1 into -1. A flag that cannot be read
    // changes nothing.
    if (answer != -1 && isLegacy(range) && readThreeDVisible(range, visible) && visible == oldapi::kVuxTrue)
        answer = -1;
    return answer;
}

// The lambda captures nothing, which lets it convert to the plain function pointer that
// allGatheredShapes takes.
int32_t rangeInkShapeCheck(IZSelection* selection) {
    return allGatheredShapes(selection, [](const drawing::AbstractShape& s) { return s.isInk(); });
}

int IsAllSvgOrInk(IZSelection* selection) {
    return allGatheredShapes(selection, [](const drawing::AbstractShape& s) { return s.hasSvg() || s.isInk(); });
}

bool HasXQFlagShape(oldapi::VuxShapeRange* range) {
    if (!ZXQUtils::IsXQVersion() || !range) return false;
    zv_comptr<IVuxDrawingShapeList> list = drawingShapesOf(range);
    const int32_t count = list ? list->count() : 0;
    // The drawing list counts from 0, unlike the items of a range.
    for (int32_t i = 0; i < count; ++i)
        if (const drawing::AbstractShape* shape = list->at(i); shape && shape->isXQFlagShape()) return true;
    return false;
}

// The comparisons are strict, so a step is off once its limit is reached: at contrast 1.0 more
// contrast answers 0 and less contrast answers 1. A value that cannot be read counts as 0, which
// leaves the step up on and the step down off. For other ids a readable picture format is enough.
int32_t isScaleCommandEnabled(uint32_t id, oldapi::VuxShapeRange* range) {
    if (!range) return 0;
    zv_comptr<IUnknown> part;
    zv_comptr<oldapi::VuxPictureFormat> format;
    if (FAILED(range->get_PictureFormat(part.put())) || !part ||
        FAILED(part->QueryInterface(iids::VuxPictureFormat, format.putVoid())) || !format)
        return 0;
    float contrast = 0.0f, brightness = 0.0f;
    if (FAILED(format->get_Contrast(contrast))) contrast = 0.0f;
    if (FAILED(format->get_Brightness(brightness))) brightness = 0.0f;
    switch (id) {
    case kMoreContrast: return contrast < 1.0f;
    case kLessContrast: return contrast > 0.0f;
    case kMoreBrightness: return brightness < 1.0f;
    case kLessBrightness: return brightness > 0.0f;
    default: return 1;
    }
}

// The answer is true unless a shape says otherwise: a missing selection, no child selection or an
// unreadable child range does not hold the command back.
bool checkChildSelectionShapes(IZSelection* selection) {
    if (!selection || !hasChildSelection(selection)) return true;
    zv_comptr<oldapi::VuxShapeRange> range;
    if (FAILED(selection->get_ChildShapeRange(range.put()))) return true;
    const int32_t count = countOf(range.get());
    for (int32_t i = 1; i <= count; ++i) {
        zv_comptr<oldapi::VuxShape> shape = itemOf(range.get(), i);
        const drawing::AbstractShape* core = shape ? getCoreShape(shape.get()) : nullptr;
        if (core && core->childShapeTest()) return false;
    }
    return true;
}

// The first band leaves its upper end out and the second includes it: 175 is refused and 176 may
// change, 40 is refused and 41 may change.
bool isChangeableResourceShapeType(int t) {
    for (int never : kUnchangeableTypes)
        if (t == never) return false;
    if (t >= kUnchangeableFrom && t < kUnchangeableTo) return false;
    return t < kUnchangeableBandFirst || t > kUnchangeableBandLast;
}

// Controls that are not in a local tool are left alone, and a null entry is passed over.
void LeaveAllLocalUil(IZView* view) {
    if (!view) return;
    const int32_t count = view->layerUilControlCount();
    for (int32_t i = 0; i < count; ++i)
        if (LayerUilControl* control = view->layerUilControlAt(i); control && control->IsInLocalUil())
            control->LeaveLocalUil(1);
}

// Low 0x1234 with high 2 gives 0x00021234. The high part is shifted as unsigned, so its bits above
// the lower 16 drop off without signed overflow.
int32_t makeLong(uint16_t low, int32_t high) { return int32_t(uint32_t(low) | (uint32_t(high) << 16)); }
