// What the host answers the shape-selection command states beyond the shape
// and range objects: the shape tree's selection, rotation and SmartArt
// questions, the document's command check, the application's context and the
// layer's library mode.
#pragma once
#include "com.h"
#include "fwd.h"

namespace iids {
constexpr GUID VuxPictureCrop = GUID::parse("{4C1E9A72-3B58-4D06-9F2A-6E17C8B5D390}");
}  // namespace iids

namespace oldapi {
// The crop interface of a range's picture format (QueryInterface of it).
struct VuxPictureCrop : IUnknown {
    // Non-zero when the picture may be cropped now.
    virtual int32_t cropFlag() = 0;
};
}  // namespace oldapi

namespace drawing {
// What a layer's shape tree has selected.
class ShapeTreeSelection {
public:
    virtual ~ShapeTreeSelection() = default;
    virtual bool isChildSelection() const = 0;
    // The tree the selection lies in; not referenced, null when none.
    virtual GroupShape* getShapeTree() const = 0;
};
// The control's shape-tree selection; not referenced, null when it has none.
ShapeTreeSelection* getShapeTreeSelection(AbstractLayerControl* control);
bool canRotation(oldapi::VuxShapeRange* range);
bool canFreeRotation(oldapi::VuxShapeRange* range);
}  // namespace drawing

namespace dg_utils {
// The range's shapes are parts of a SmartArt graphic.
bool isSmartArtElements(oldapi::VuxShapeRange* range);
}  // namespace dg_utils

// The top of the groups holding the shape (the shape itself at top level).
drawing::AbstractShape* getTopLevelShape(drawing::AbstractShape* shape);
// The SmartArt tests of a shape's SmartArt object and of the application.
bool shapeSmartArtTest(oldapi::VuxShape* shape);
bool appSmartArtTest(IZApplication* app);
// The kind of the application's current context (0 when it names none).
int32_t appContextKind(IZApplication* app);
// The layer takes its shapes from the resource library rather than the gallery.
bool isResourceLibMode(AbstractLayerControl* control);
