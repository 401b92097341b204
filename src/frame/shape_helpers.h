// Free functions shared by the handlers and tools: geometry, the nudge of a
// range, predicates on shapes and ranges, the SmartArt host mapping and the
// replay of touch gestures as mouse events.
#pragma once
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QTransform>
#include <memory>

#include "host/export_macro.h"
#include "host/com.h"
#include "host/events.h"
#include "host/fwd.h"
#include "host/snap.h"

class QMimeData;
struct IVuxShapeList;

// The deepest nesting of groups a walk down a range's members goes into; a
// host that hands over a deeper tree, or one that leads back into itself,
// gets a failure rather than a walk without end. As deep as the drawing
// records may nest.
constexpr int kMaxGroupDepth = 128;

// ---- geometry -------------------------------------------------------------------

// The end moved so that the line from start lies at a multiple of 15 degrees.
DGUIL_EXPORT QPoint constrainLineAngle(const QPoint& start, const QPoint& end);
// A width or height of 0 becomes 1.
DGUIL_EXPORT void ensureRectNotEmpty(QRect& rect);
DGUIL_EXPORT QRect rectFromTwoPoints(const QPoint& a, const QPoint& b);
DGUIL_EXPORT int pointDistance(const QPoint& a, const QPoint& b);
DGUIL_EXPORT double pointDistanceF(const QPointF& a, const QPointF& b);
// A resize handle (10..17) turned by the visual's rotation and flips; any other
// handle, or no visual, comes back unchanged.
DGUIL_EXPORT int getRotatedResizeHandle(int handle, drawing::ShapeVisual* visual);
// The visual in the context of the shape's drawing shape; null when there is none.
DGUIL_EXPORT drawing::ShapeVisual* getShapeVisual(IUnknown* shape, AbstractContext* ctx);
// The data a copy of the list's shapes, taken as one range, carries: the host's
// failure, or E_FAIL / E_NOINTERFACE when an object on the way is missing.
DGUIL_EXPORT HRESULT getListTransferData(IVuxShapeList* list, IZSelection* selection,
                                         std::unique_ptr<QMimeData>* out);
// The document a layer shows: the layer's own, else the application's active one.
IZDocument* getLayerDocument(AbstractLayerControl* layer);
// The outermost group holding the shape, with a reference (null at top
// level); a failure, *out null, when the groups nest deeper than
// kMaxGroupDepth or lead back into themselves.
DGUIL_EXPORT HRESULT getOutermostGroup(oldapi::VuxShape* shape, oldapi::VuxShape** out);
// The union of the shapes' handle rectangles at a view scale.
DGUIL_EXPORT HRESULT unionShapeHandleRects(double scale, oldapi::VuxShapeRange* range, QRect& out);
// The union of the items' clip bounds of a kind, in layer units.
DGUIL_EXPORT QRectF calcClipBounds2Layer(oldapi::VuxShapeRange* range, AbstractContext* ctx, unsigned kind);

// ---- nudge ----------------------------------------------------------------------

enum NudgeDirection { NudgeUp = 0, NudgeDown = 1, NudgeLeft = 2, NudgeRight = 3 };

// Moves the range by one nudge step of the host's size; a connector moved
// without any of its connected shapes is disconnected first.
DGUIL_EXPORT HRESULT Nudge(oldapi::VuxShapeRange* range, NudgeDirection direction, bool fine);

// ---- predicates and queries (false or null for a null argument) ---------------------

DGUIL_EXPORT bool IsDiagramElement(oldapi::VuxShapeRange* range);
DGUIL_EXPORT bool hasDiagramShape(oldapi::VuxShapeRange* range);
DGUIL_EXPORT bool hasWebExtHostShape(oldapi::VuxShapeRange* range);
DGUIL_EXPORT bool isDiagramNodeShape(oldapi::VuxShape* shape);
DGUIL_EXPORT bool checkVisualStateUpParents(drawing::ShapeTreeControl* control, oldapi::VuxShape* shape);
DGUIL_EXPORT bool isMouseMovingByTouch(IZView* view);
DGUIL_EXPORT bool isFormatPainterSkipType(oldapi::VuxShape* shape);
DGUIL_EXPORT bool isFormatPainterSkipState(oldapi::VuxShape* shape);
DGUIL_EXPORT bool isShapeType103(oldapi::VuxShape* shape);
// kind = 2, or the kind of the drawing shape of a range of exactly one shape.
DGUIL_EXPORT HRESULT getSingleShapeKind(oldapi::VuxShapeRange* range, int32_t& kind);

// ---- SmartArt host mapping ---------------------------------------------------------

namespace dg_utils {
// A SmartArt shape-tree layer (layer kind 5).
DGUIL_EXPORT bool isSmartartShapeTreeControl(drawing::ShapeTreeControl* control);
}  // namespace dg_utils

DGUIL_EXPORT void addSmartArtLayerIdToSet(drawing::ShapeTreeControl* control, VuxShapeIdSet& ids);
DGUIL_EXPORT QTransform getSmartArtHostTransform(drawing::ShapeTreeControl* control);
DGUIL_EXPORT drawing::ShapeTreeControl* getSmartArtHostShapeTreeControl(drawing::ShapeTreeControl* control);
DGUIL_EXPORT QPoint mapPointBySmartArtHostTransform(drawing::ShapeTreeControl* control, const QPoint& pt);
DGUIL_EXPORT QRectF mapRectBySmartArtHostTransform(drawing::ShapeTreeControl* control, const QRectF& rect);

// ---- touch gestures as mouse events ---------------------------------------------------

DGUIL_EXPORT HRESULT dispatchTouchGestureAsMouse(IZMsgHandler* handler, const tagVUX_TouchGesture& gesture);

namespace dg_Uilhelper {
DGUIL_EXPORT bool hasLockedCanvas(oldapi::VuxShapeRange* range);
DGUIL_EXPORT bool isCommentShape(oldapi::VuxShape* shape);
// The selected shapes: the selection's child range when it has one, else its range.
DGUIL_EXPORT HRESULT GetLeafShapeRange(IZApplication* app, oldapi::VuxShapeRange** out);
// Not referenced; null when none of the first shapes has one.
DGUIL_EXPORT IZDataSync* getSmartArtChildTxFrameDataSync(oldapi::VuxShapeRange* range);
DGUIL_EXPORT HRESULT onPanGesture(IZMsgHandler* handler, const tagVUX_TouchGesture& gesture, bool dragging);
DGUIL_EXPORT HRESULT onTapGesture(IZMsgHandler* handler, const tagVUX_TouchGesture& gesture);
// The layer taking new drawing objects at the current position of the bound
// layer's document (its drawing part); null when there is none.
DGUIL_EXPORT AbstractLayerControl* drawingLayerAtCurrentPosition(AbstractLayerControl* bound);
}  // namespace dg_Uilhelper
