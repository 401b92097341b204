// The picture adjustments of the shape selection: brightness and contrast
// steps, colour mode and reset picture.
#include <climits>
#include <vector>

#include "commands/cmd_shape_selection.h"
#include "host/command.h"
#include "host/command_ids.h"
#include "host/range_queries.h"
#include "host/shape.h"
#include "host/visual.h"

namespace {

constexpr uint32_t kPictureColorCmd = cmdid::kPictureColor;
constexpr float kNeutralLevel = 0.5f;
constexpr int32_t kAutomaticColor = 1;
// Palette indices of the colour-mode command that also set the levels.
constexpr int32_t kAutomaticIndex = 0, kWashedOutIndex = 3;
constexpr float kWashedOutBrightness = 0.85f, kWashedOutContrast = 0.15f;
// The host's preset geometry a reset picture of no geometry of its own takes.
constexpr int32_t kResetPresetGeometry = 4;
constexpr int32_t kRestoreOwnState = 1;

HRESULT pictureFormatOf(oldapi::VuxShapeRange* range, zv_comptr<oldapi::VuxPictureFormat>& out) {
    if (!range) return status::kInvalidArg;
    zv_comptr<IUnknown> part;
    if (FAILED(range->get_PictureFormat(part.put())) || !part ||
        FAILED(part->QueryInterface(iids::VuxPictureFormat, out.putVoid())) || !out)
        return status::kFail;
    return status::S_OK_;
}

HRESULT gatherDrawingShapes(oldapi::VuxShapeRange* range, std::vector<drawing::AbstractShape*>& out) {
    zv_comptr<oldapi::IVuxCoreRange> core;
    zv_comptr<IVuxDrawingShapeList> list;
    if (FAILED(range->QueryInterface(iids::IVuxCoreRange, core.putVoid())) || !core ||
        FAILED(core->getDrawingShapeList(list.put())) || !list || FAILED(gatherShapes(list.get(), 0, out)))
        return status::kFail;
    return status::S_OK_;
}

// A picture loses its own formatting; one of no geometry of its own gets the
// reset preset, any other is restored by the host.
void resetPictureShape(drawing::AbstractShape* shape) {
    shape->removeFill();
    shape->removeOutline();
    shape->removeEffects();
    shape->removeShape3D();
    shape->removeScene3D();
    if (shape->testP()) {
        zv_comptr<IZShape> face;
        if (SUCCEEDED(shape->getZShape(face.put())) && face) face->restore(kRestoreOwnState);
    } else if (!shape->isCustomGeometry()) {
        shape->setGeometryType(kResetPresetGeometry);
    }
}

}  // namespace

HRESULT ZCmdShapeSelection::OnIncrBrightness(oldapi::VuxShapeRange* range, double step) {
    zv_comptr<oldapi::VuxPictureFormat> format;
    const HRESULT hr = pictureFormatOf(range, format);
    return FAILED(hr) ? hr : format->IncrementBrightness(float(step));
}

HRESULT ZCmdShapeSelection::OnIncrContrast(oldapi::VuxShapeRange* range, double step) {
    zv_comptr<oldapi::VuxPictureFormat> format;
    const HRESULT hr = pictureFormatOf(range, format);
    return FAILED(hr) ? hr : format->IncrementContrast(float(step));
}

HRESULT ZCmdShapeSelection::OnPictureColor(oldapi::VuxShapeRange* range, IDataPump* pump) {
    zv_comptr<oldapi::VuxPictureFormat> format;
    const HRESULT hr = pictureFormatOf(range, format);
    if (FAILED(hr)) return hr;
    QVariant value(0);
    if (pump) pump->GetData(&cmdgroup::kShape, cmdkind::packed(cmdkind::kValue, kPictureColorCmd), 0, &value);
    const int32_t index = value.toInt();
    // The host refuses a type it does not know; the index must not overflow on the way.
    if (index < INT32_MAX) format->put_ColorType(index + 1);
    if (index == kAutomaticIndex) {
        format->put_Brightness(kNeutralLevel);
        format->put_Contrast(kNeutralLevel);
    } else if (index == kWashedOutIndex) {
        format->put_Brightness(kWashedOutBrightness);
        format->put_Contrast(kWashedOutContrast);
    }
    return hr;
}

HRESULT ZCmdShapeSelection::OnResetPicture(oldapi::VuxShapeRange* range) {
    if (!range) return status::kInvalidArg;
    std::vector<drawing::AbstractShape*> shapes;
    if (FAILED(gatherDrawingShapes(range, shapes))) return status::kFail;
    for (drawing::AbstractShape* shape : shapes)
        if (shape && shape->isPicture()) resetPictureShape(shape);
    zv_comptr<oldapi::VuxPictureFormat> format;
    if (FAILED(pictureFormatOf(range, format))) return status::S_OK_;
    format->put_Contrast(kNeutralLevel);
    format->put_Brightness(kNeutralLevel);
    format->put_ColorType(kAutomaticColor);
    format->put_TransparentBackground(oldapi::kVuxFalse);
    format->put_TransparencyColor(0);
    zv_comptr<oldapi::VuxPictureFormatEx> extension;
    if (SUCCEEDED(format->QueryInterface(iids::VuxPictureFormatEx, extension.putVoid())) && extension)
        extension->Reset();
    return status::S_OK_;
}
