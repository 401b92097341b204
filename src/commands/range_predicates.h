// Questions about a shape range or a selection that the command states, the
// equal-size actions and the host ask; none changes the model. The two the
// frame also asks are declared in frame/library_services.h.
#pragma once
#include <cstdint>

#include "host/export_macro.h"
#include "frame/library_services.h"
#include "host/com.h"
#include "host/fwd.h"

// The shapes of the range, leaving out connectors glued at either end.
int countRangeShapesWithEmptyPart(oldapi::VuxShapeRange* range);
// A canvas among the top-level shapes (false for a child selection).
bool selectionHasShapeType20(IZSelection* selection);
// The top-level range is a canvas, with no child selection.
bool isShapeType20WithoutChild(IZSelection* selection);
// At least two shapes, all tables.
bool isRangeAllShapeType19(oldapi::VuxShapeRange* range);
bool rangeHasShapeType19(oldapi::VuxShapeRange* range);
// out = 1 when a shape's capability 3 answers 1.
HRESULT getRangeShapeStateFirstOn(oldapi::VuxShapeRange* range, int32_t* out);
// Non-zero only when every shape's capability answers non-zero (the last answer).
int32_t getRangeShapeExProperty(oldapi::VuxShapeRange* range, int32_t capability);
// Whether the older 3-D commands apply: legacy shapes, no barcode, a shape with capability 4.
int32_t checkRangeBarcodeState(oldapi::VuxShapeRange* range);
// Whether the line commands apply to the active range.
int32_t checkRangeBarcodeCommand(IZSelection* selection);
// The line-style item's kind: -1 disables, else 0 or 1.
int32_t checkRangeShapeListCommand(oldapi::VuxShapeRange* range);
// 1 when every drawing shape of the active range is ink (or there is none),
// 0 when one is not, 0x80004005 when they cannot be gathered.
int32_t rangeInkShapeCheck(IZSelection* selection);
// The same with SVG content counting as ink.
DGUIL_EXPORT int IsAllSvgOrInk(IZSelection* selection);
// In the XQ edition only: a drawing shape of the range is XQ-flagged.
DGUIL_EXPORT bool HasXQFlagShape(oldapi::VuxShapeRange* range);
// Whether a contrast or brightness step can still move the pictures.
int32_t isScaleCommandEnabled(uint32_t id, oldapi::VuxShapeRange* range);
// False when a shape chosen inside a group refuses the command.
bool checkChildSelectionShapes(IZSelection* selection);
// Whether a resource-library item's shape type (less 0x1000) may replace a shape's.
bool isChangeableResourceShapeType(int t);
// Every layer control of the view leaves its local tool.
DGUIL_EXPORT void LeaveAllLocalUil(IZView* view);
// A data-pump key: the registration kind high, the command ID low.
int32_t makeLong(uint16_t low, int32_t high);
