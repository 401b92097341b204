// The arranging and editing actions of the shape selection.
#include <cmath>

#include "bridges/api_call_recorder.h"
#include "commands/cmd_align_control_type.h"
#include "commands/cmd_create_shape.h"
#include "commands/cmd_shape_selection.h"

#include "commands/range_predicates.h"
#include "frame/shape_helpers.h"
#include "host/command.h"
#include "host/layer.h"
#include "host/picture.h"
#include "host/popup_shape.h"
#include "host/shape.h"
#include "host/visual.h"

namespace {

// The first two ids select the value read from the data pump; the third is executed as a command
// of its own before a shape changes its type.
constexpr uint32_t kAlignCmd = 41013, kConnectorTypeCmd = 41071, kExitEditPoints = 41068;
// Object-model types whose picture fill has a source rectangle to clear.
constexpr int32_t kSourceRectTypes[] = {oldapi::shapetype::kPicture, 16, 28};
// A native size comes in points and the limit below is in twips, so sizes are multiplied by this
// before they are compared.
constexpr double kTwipsPerPoint = 20.0;
constexpr double kResetSizeLimit = 15840.0;  // twips: 11 inches
// The host's point for opening a path.
constexpr double kOpenPathAt = 90.0;

// The value starts at 0 and the result of GetData is not looked at, so a missing pump, or an
// answer that is not a number, gives 0. Callers cannot tell that from a real 0.
int32_t pumpValue(const GUID* group, uint32_t id, IDataPump* pump) {
    if (!pump) return 0;
    QVariant value(0);
    pump->GetData(group, pumpkey::value(id), 0, &value);
    return value.toInt();
}

// Indices count from 1, as in the loops of the callers. A null range gives an empty pointer, which
// callers test before use.
zv_comptr<oldapi::VuxShape> shapeAt(oldapi::VuxShapeRange* range, int32_t index) {
    zv_comptr<oldapi::VuxShape> shape;
    if (range) range->Item(index, shape.put());
    return shape;
}

// A null range counts as 0, so a loop from 1 to the count does not run.
int32_t countOf(oldapi::VuxShapeRange* range) {
    int32_t count = 0;
    if (range) range->get_Count(count);
    return count;
}

// Accepts a null shape, which lets OnAddText chain it to shapeAt and test only the final pointer.
zv_comptr<IVuxShapeEx> exOf(oldapi::VuxShape* shape) {
    zv_comptr<IVuxShapeEx> ex;
    if (shape) shape->QueryInterface(iids::IVuxShapeEx, ex.putVoid());
    return ex;
}

int32_t typeOf(oldapi::VuxShape* shape) {
    int32_t type = -2;
    if (shape) shape->get_Type(type);
    return type;
}

// The resize bit counts only while the shape's locks apply. A shape without a core shape is taken
// as not locked.
bool resizeLocked(oldapi::VuxShape* shape) {
    const drawing::AbstractShape* core = getCoreShape(shape);
    return core && core->locksApply() && (core->locks() & drawing::shapelock::kResize) != 0;
}

// A shape the equal sizes leave as it is.
bool keepsItsSize(oldapi::VuxShape* shape) {
    // The object model is asked first whether this is a connector; only then is the core shape
    // asked whether an end is attached. A loose connector falls through to the lock test and can
    // be resized.
    oldapi::VuxTriState connector = oldapi::kVuxFalse;
    shape->get_Connector(connector);
    if (connector == oldapi::kVuxTrue && isConnectedConnector(shape)) return true;
    return resizeLocked(shape);
}

// The shape hands out its picture part as a plain IUnknown, so a second query is needed for the
// typed interface. The result is empty when either step fails.
zv_comptr<oldapi::VuxPictureFormat> pictureFormatOf(oldapi::VuxShape* shape) {
    zv_comptr<IUnknown> part;
    zv_comptr<oldapi::VuxPictureFormat> format;
    if (SUCCEEDED(shape->get_PictureFormat(part.put())) && part)
        part->QueryInterface(iids::VuxPictureFormat, format.putVoid());
    return format;
}

// The native size in twips, brought within the limit with its proportions;
// false when the host has none that makes sense.
bool resetSizeOf(IVuxShapeEx* ex, QSizeF& out) {
    float w = 0, h = 0;
    if (!ex || FAILED(ex->GetNativeSize(w, h))) return false;
    // 1000 by 500 points become 20000 by 10000 twips. The quotients are 0.792 and 1.584, the
    // smaller one wins, and the result is 15840 by 7920.
    const double width = double(w) * kTwipsPerPoint, height = double(h) * kTwipsPerPoint;
    // Zero passes this test, which is why the quotients below check for a side above 0 before
    // dividing.
    if (!std::isfinite(width) || !std::isfinite(height) || width < 0 || height < 0) return false;
    // Stays 1 when both sides fit, so small sizes are not enlarged. Once a side is over the limit
    // its quotient is below 1, and both sides take the same factor.
    double scale = 1.0;
    if (width > kResetSizeLimit || height > kResetSizeLimit)
        scale = std::min(width > 0 ? kResetSizeLimit / width : 1.0, height > 0 ? kResetSizeLimit / height : 1.0);
    out = QSizeF(width * scale, height * scale);
    return true;
}

// Clears crop, rotation and flips, then sets the native size and clears the source rectangle. The
// core shape is reached through the visual, and the check stands before the first write, so a
// shape with no visual in this context is left wholly unchanged.
void resetOneSize(oldapi::VuxShape* shape, AbstractContext* context) {
    drawing::ShapeVisual* visual = getShapeVisual(shape, context);
    drawing::AbstractShape* core = visual ? visual->shape() : nullptr;
    if (!core) return;
    if (core->isPicture()) {
        if (zv_comptr<oldapi::VuxPictureFormat> format = pictureFormatOf(shape)) {
            format->put_CropLeft(0);
            format->put_CropTop(0);
            format->put_CropRight(0);
            format->put_CropBottom(0);
        }
    }
    shape->put_Rotation(0);
    oldapi::VuxTriState flipped = oldapi::kVuxFalse;
    // Flip mirrors the shape relative to its present state, so it is called only when the shape
    // reads as flipped; otherwise it would add a flip. Both kVuxTrue and 1 are taken as yes.
    // Argument 1 is the vertical flip, 0 the horizontal one.
    if (SUCCEEDED(shape->get_VerticalFlip(flipped)) && (flipped == oldapi::kVuxTrue || flipped == 1)) shape->Flip(1);
    flipped = oldapi::kVuxFalse;
    if (SUCCEEDED(shape->get_HorizontalFlip(flipped)) && (flipped == oldapi::kVuxTrue || flipped == 1)) shape->Flip(0);
    QSizeF size;
    if (resetSizeOf(exOf(shape).get(), size)) {
        // Setting the size of a QRectF keeps its top left corner, so the shape grows or shrinks to
        // the right and downwards. Without a usable native size the bounds stay as they are.
        QRectF bounds = visual->boundingRect();
        bounds.setSize(size);
        visual->setBounds(bounds);
    }
    // Read once for the comparison with the table; a type outside it keeps its source rectangle.
    const int32_t type = typeOf(shape);
    for (int32_t t : kSourceRectTypes)
        if (type == t) {
            if (drawing::Fill* fill = core->mutablePicture()) fill->setSourceRectangle(drawing::RelativeRectangle());
        }
}

}  // namespace

// One attached end is enough. A shape without a core shape is not a connector here.
bool isConnectedConnector(oldapi::VuxShape* shape) {
    const drawing::AbstractShape* core = getCoreShape(shape);
    return core && core->isConnector() && (core->hasStartConnection() || core->hasEndConnection());
}

// Counts the shapes free of the locks asked about. With both flags false, each entry that has a
// core shape counts. A null range, or one without the list interface, gives 0.
int32_t countUnlockedShapes(oldapi::VuxShapeRange* range, bool checkResize, bool checkMove) {
    zv_comptr<oldapi::IVuxShapeRangeEx> list;
    if (!range || FAILED(range->QueryInterface(iids::IVuxShapeRangeEx, list.putVoid())) || !list) return 0;
    int32_t unlocked = 0;
    const int32_t count = list->itemCount();
    // This list counts from 0, unlike Item of the range, which counts from 1.
    for (int32_t i = 0; i < count; ++i) {
        const drawing::AbstractShape* core = list->itemAt(i);
        if (!core) continue;
        // Locks that do not apply are read as no locks, so such a shape counts as unlocked.
        const uint32_t locks = core->locksApply() ? core->locks() : 0;
        const bool locked = (checkMove && (locks & drawing::shapelock::kMove)) ||
                            (checkResize && (locks & drawing::shapelock::kResize));
        if (!locked) ++unlocked;
    }
    return unlocked;
}

HRESULT ZCmdShapeSelection::OnAlign(oldapi::VuxShapeRange* range, IDataPump* pump) {
    if (!range) return status::kInvalidArg;
    // The second argument is the shared relative-to-page setting, the same one that the distribute
    // commands pass on and that the kRelativeToPage check shows.
    return range->Align(pumpValue(&cmdgroup::kShape, kAlignCmd, pump), ZCmdRelativeToPage::m_Align);
}

HRESULT ZCmdShapeSelection::OnDistributeHori(oldapi::VuxShapeRange* range) {
    // Direction 0 is horizontal; OnDistributeVert passes 1.
    return range ? range->Distribute(0, ZCmdRelativeToPage::m_Align) : status::kInvalidArg;
}

HRESULT ZCmdShapeSelection::OnDistributeVert(oldapi::VuxShapeRange* range) {
    return range ? range->Distribute(1, ZCmdRelativeToPage::m_Align) : status::kInvalidArg;
}

HRESULT ZCmdShapeSelection::OnEqualHeight(oldapi::VuxShapeRange* range) { return _EqualSides(range, false, true); }

HRESULT ZCmdShapeSelection::OnEqualWidth(oldapi::VuxShapeRange* range) { return _EqualSides(range, true, false); }

HRESULT ZCmdShapeSelection::OnEqualSize(oldapi::VuxShapeRange* range) { return _EqualSides(range, true, true); }

// Gives the shapes one width, one height or both, taken from the last shape of the range, or from
// the largest when isRangeAllShapeType19 holds. At least one of the flags is set by each of the
// three callers above.
HRESULT ZCmdShapeSelection::_EqualSides(oldapi::VuxShapeRange* range, bool width, bool height) {
    if (!range) return status::kInvalidArg;
    int32_t count = 0;
    HRESULT hr = range->get_Count(count);
    if (FAILED(hr)) return hr;
    zv_comptr<oldapi::VuxShape> last;
    // Items count from 1, so the index of the last shape is the count itself.
    hr = range->Item(count, last.put());
    if (FAILED(hr)) return hr;
    if (!last) return status::kFail;
    float refW = 0, refH = 0;
    // Only the sides asked for are read. The other reference stays 0, which does no harm because
    // it is not written either.
    if (width && FAILED(hr = last->get_Width(refW))) return hr;
    if (height && FAILED(hr = last->get_Height(refH))) return hr;
    // Tables take the largest; everything else the last shape's.
    if (isRangeAllShapeType19(range)) {
        // Stops before the last shape, whose size already stands in the reference. A shape that
        // cannot be read is passed over and does not end the command.
        for (int32_t i = 1; i < count; ++i) {
            zv_comptr<oldapi::VuxShape> shape = shapeAt(range, i);
            float w = 0, h = 0;
            if (!shape || (width && FAILED(shape->get_Width(w))) || (height && FAILED(shape->get_Height(h)))) continue;
            if (width && height) {
                // Both sides come from the one shape with the larger area, never mixed. Against
                // 100 by 50 (5000), 80 by 70 (5600) wins, and the result is 80 by 70, not 100 by
                // 70.
                if (double(w) * h > double(refW) * refH) refW = w, refH = h;
            } else if (width) {
                refW = std::max(refW, w);
            } else {
                refH = std::max(refH, h);
            }
        }
    }
    // Success is set afresh, so a range in which each shape keeps its size still reports success.
    hr = status::S_OK_;
    for (int32_t i = 1; i <= count; ++i) {
        zv_comptr<oldapi::VuxShape> shape = shapeAt(range, i);
        // A locked or attached shape is skipped here, but it may still have supplied the reference
        // size above.
        if (!shape || keepsItsSize(shape.get())) continue;
        if (width && height) {
            // Both sides are given: the proportion lock must not turn one into the other.
            oldapi::VuxTriState lock = oldapi::kVuxFalse;
            shape->get_LockAspectRatio(lock);
            shape->put_LockAspectRatio(oldapi::kVuxFalse);
            hr = shape->put_Width(refW);
            if (SUCCEEDED(hr)) hr = shape->put_Height(refH);
            // Runs after a failed width or height too, so the shape has its own lock setting back
            // before the error is returned.
            shape->put_LockAspectRatio(lock);
        } else {
            // With one side only, the proportion lock is left as the shape has it.
            hr = width ? shape->put_Width(refW) : shape->put_Height(refH);
        }
        // One shape left behind would make the step a half one: it is taken back.
        if (FAILED(hr)) return hr;
    }
    return hr;
}

HRESULT ZCmdShapeSelection::OnRotateFlip(oldapi::VuxShapeRange* range, IDataPump*) {
    // The turn is relative: each call adds a further quarter turn to the present rotation. The
    // pump is not read.
    return range ? range->IncrementRotation(-90.0f) : status::kInvalidArg;
}

HRESULT ZCmdShapeSelection::OnSetShapesDefaultProperties(oldapi::VuxShapeRange* range) {
    return range ? range->SetShapesDefaultProperties() : status::kInvalidArg;
}

// Delivers the path interface of the first shape only. On success the caller owns the reference in
// out; a range or shape that gives no nodes leaves it null.
HRESULT ZCmdShapeSelection::_PathEditing(oldapi::VuxShapeRange* range, oldapi::IVuxPathEditing** out) {
    *out = nullptr;
    if (!range) return status::kInvalidArg;
    zv_comptr<oldapi::VuxShape> first;
    HRESULT hr = range->Item(1, first.put());
    if (FAILED(hr)) return hr;
    if (!first) return status::kFail;
    zv_comptr<IUnknown> nodes;
    hr = first->get_Nodes(nodes.put());
    if (FAILED(hr)) return hr;
    if (!nodes) return status::kFail;
    hr = nodes->QueryInterface(iids::IVuxPathEditing, reinterpret_cast<void**>(out));
    if (FAILED(hr)) return hr;
    // A query that succeeds but yields no pointer is turned into a failure, so OnOpenPath and
    // OnClosePath can use the pointer after testing the result alone.
    return *out ? hr : status::kFail;
}

HRESULT ZCmdShapeSelection::OnOpenPath(oldapi::VuxShapeRange* range) {
    zv_comptr<oldapi::IVuxPathEditing> path;
    const HRESULT hr = _PathEditing(range, path.put());
    return FAILED(hr) ? hr : path->OpenPath(QPointF(kOpenPathAt, kOpenPathAt), 0);
}

HRESULT ZCmdShapeSelection::OnClosePath(oldapi::VuxShapeRange* range) {
    zv_comptr<oldapi::IVuxPathEditing> path;
    const HRESULT hr = _PathEditing(range, path.put());
    return FAILED(hr) ? hr : path->ClosePath();
}

HRESULT ZCmdShapeSelection::OnConnectorType(oldapi::VuxShapeRange* range, IDataPump* pump) {
    if (!range) return status::kInvalidArg;
    const int32_t value = pumpValue(&cmdgroup::kShape, kConnectorTypeCmd, pump);
    zv_comptr<oldapi::VuxConnectorFormat> format;
    const HRESULT hr = range->get_ConnectorFormat(format.put());
    if (FAILED(hr)) return hr;
    // The command's values start at 0 and the host's types at 1: value 0 writes type 1. The
    // kConnectorType check subtracts the one again, so both must change together.
    return format ? format->put_Type(value + 1) : status::kFail;
}

HRESULT ZCmdShapeSelection::OnAddText(oldapi::VuxShapeRange* range) {
    zv_comptr<IVuxShapeEx> ex = exOf(shapeAt(range, 1).get());
    // Only the first shape is used. A null range ends up as an empty pointer here and gives kFail,
    // not kInvalidArg.
    return ex ? ex->StartTextEntry(1, 0) : status::kFail;
}

HRESULT ZCmdShapeSelection::OnChangeShapeType(const GUID* group, oldapi::VuxShapeRange* range, uint32_t id,
                                              IDataPump* pump) {
    if (!range) return status::kInvalidArg;
    // Made unsigned before the shifts, so a value with its top bit set yields a library index from
    // 128 to 255 and not a negative one.
    const auto value = uint32_t(pumpValue(group, id, pump));
    // The value packs three indices: 8 bits of library, 8 of group and 16 of item. 0x02010005
    // means library 2, group 1, item 5.
    const auto libIndex = int32_t(value >> 24), groupIndex = int32_t((value >> 16) & 0xFF),
               itemIndex = int32_t(value & 0xFFFF);
    zv_comptr<oldapi::IVuxCoreRange> core;
    range->QueryInterface(iids::IVuxCoreRange, core.putVoid());
    // Decides both the library searched here and the converter used below. The two must agree,
    // since the type numbers of one drawing kind mean nothing to the other. A range without the
    // core interface counts as not legacy.
    const bool legacy = core && core->legacyDrawing() != 0;
    IZPopupShapes* libs = legacy ? getCmdResourceLib().libs() : getCmdCreateShape().items();
    zv_comptr<IZPopupShape> lib;
    if (!libs || libs->GetItem(libIndex, lib.put()) != status::S_OK_ || !lib) return status::kNotHandled;
    zv_comptr<IZPopupShapeImpEx> items;
    HRESULT hr = lib->QueryInterface(iids::IZPopupShapeImpEx, items.putVoid());
    if (FAILED(hr)) return hr;
    if (!items) return status::kFail;
    // Point editing is left before the geometry is replaced, but only once the library has been
    // found: a failed lookup returns earlier and leaves the mode alone.
    if (m_context) m_context->execCommand(&cmdgroup::kShape, kExitEditPoints, 0, nullptr);
    const int32_t type = items->GetShapeType(groupIndex, itemIndex, 0);
    // The indices come from the host unchecked: no item there, no geometry.
    if (type < 0) return status::kInvalidArg;
    // The type that is written if the converter does not fill in another; the results of the
    // converters are not examined.
    int32_t converted = 1;
    if (legacy)
        OplConvertToVuxShapeType(type - popuptype::kLegacyBase, converted);
    else
        DmlConvertToVuxShapeType(type, converted);
    hr = range->put_AutoShapeType(converted);
    // Runs only on a plain S_OK. Another success code returns without touching the connections.
    if (hr == status::S_OK_) _UpdateAllConnections(range);
    return hr;
}

HRESULT ZCmdShapeSelection::OnResetSize(oldapi::VuxShapeRange* range) {
    if (!range) return status::kInvalidArg;
    std::optional<ApiCallRecordScope> scope;
    // The record opens before the first shape changes and is closed by the reset after the last
    // one, so the whole loop falls into one recorded call.
    recordApiCallWithArgs(scope, m_context ? m_context->getDocument() : nullptr, "IZIncRecoverFuncProxy",
                          "Shape_ResetSize", IncBackupRangeArg{range, serializeShapeRangeForIncBackup});
    AbstractContext* context = m_context ? m_context->getContext() : nullptr;
    const int32_t count = countOf(range);
    for (int32_t i = 1; i <= count; ++i)
        if (zv_comptr<oldapi::VuxShape> shape = shapeAt(range, i)) resetOneSize(shape.get(), context);
    scope.reset();
    // Shapes that could not be fetched or reset were passed over, and the command still reports
    // success.
    return status::S_OK_;
}

HRESULT ZCmdShapeSelection::OnResetPictureAndSize(oldapi::VuxShapeRange* range) {
    if (!range) return status::kInvalidArg;
    // The results of both steps are dropped, so the size is reset even when the picture reset
    // fails.
    OnResetPicture(range);
    OnResetSize(range);
    return status::S_OK_;
}
