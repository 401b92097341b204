// A drawing layer of a view, its context and view objects.
#pragma once
#include <QRect>
#include <QRectF>
#include <QTransform>

#include "com.h"
#include "fwd.h"
#include "hit_test.h"

class QMimeData;
struct IZDragHost;

// The coordinate context of a layer (layer units to device pixels).
class AbstractContext {
public:
    virtual ~AbstractContext() = default;
    virtual double zoom() const = 0;                 // 1.0 at 100 %
    virtual QPointF layerToDevice(const QPointF& p) const = 0;
    virtual QPointF deviceToLayer(const QPointF& p) const = 0;
    // True when the host skips the compression advice after a picture insertion.
    virtual bool skipsPictureAdvice() const { return false; }
    // The context's own transform of layer points (identity for a plain view).
    virtual QTransform contextTransform() const { return QTransform(); }
};

// A model object of the host (a shape, a text frame, a chart element ...).
class AbstractModel {
public:
    virtual ~AbstractModel() = default;
    // Tells the shape's visual in the context that its geometry is to be
    // made anew (a new fill or picture); nothing for a shape without one.
    static void markVisualGeometryDirty(drawing::AbstractShape* shape, AbstractContext* ctx);
};

struct IZViewHost {
    virtual ~IZViewHost() = default;
    virtual HRESULT setCursor(int cursorCode) = 0;
    // The operations below answer "none" here; the host's view host overrides them.
    virtual HRESULT getCursor(int* cursorCode) {
        if (cursorCode) *cursorCode = 0;
        return status::kNotImpl;
    }
    // grab 1 takes the mouse for the view's window, 0 gives it back.
    virtual HRESULT grabMouse(int grab) {
        (void)grab;
        return status::kNotImpl;
    }
};

struct IZView {
    virtual ~IZView() = default;
    virtual HRESULT invalidateRect(const QRect* rect, bool erase) = 0;
    virtual IZViewHost* getViewHost() = 0;
    virtual AbstractContext* getContext() = 0;
    // The interaction control of the view's current layer; null when none.
    virtual LayerUilControl* getLayerUilControl() { return nullptr; }
    // The view's layer controls, first to last; by default the current one alone.
    virtual int32_t layerUilControlCount() { return getLayerUilControl() ? 1 : 0; }
    virtual LayerUilControl* layerUilControlAt(int32_t index) { return index == 0 ? getLayerUilControl() : nullptr; }
    // The operations below answer "none" here; the host's view overrides them.
    // Zoom percentage; 0 when unknown.
    virtual int32_t getZoomPercent() { return 0; }
    // Capture of the viewport from a layer point on: moves near or past the
    // edge scroll the view.
    virtual HRESULT setCapture(int x, int y) {
        (void)x, (void)y;
        return status::kNotImpl;
    }
    virtual HRESULT releaseCapture() { return status::kNotImpl; }
    // Non-zero while the layer point is in the view's auto-scroll state.
    virtual int32_t getAutoScrollState(int x, int y) {
        (void)x, (void)y;
        return 0;
    }
    // Readies a painter of the shell drawing context for drawing in layer units.
    virtual HRESULT preparePainter(zpt::PainterExt* painter) {
        (void)painter;
        return status::kNotImpl;
    }
    // The part of the layer the view shows, layer units.
    virtual HRESULT getVisibleRect(QRect* out) {
        if (out) *out = QRect();
        return status::kNotImpl;
    }
    // Scrolls so that the layer point comes into view (flag 1: at once).
    virtual HRESULT makePointVisible(const QPoint& pt, int32_t flag) {
        (void)pt, (void)flag;
        return status::kNotImpl;
    }
    // Maps points in place from the layer's units into a coordinate mode
    // (VuxCoordMode: 1 device pixels, 2 the layer's units).
    virtual HRESULT convertPoints(QPointF* points, int32_t count, int32_t mode) {
        (void)points, (void)count, (void)mode;
        return status::kNotImpl;
    }
    // Readies a painter for drawing in a coordinate mode.
    virtual HRESULT preparePainterIn(zpt::PainterExt* painter, int32_t mode) {
        (void)painter, (void)mode;
        return status::kNotImpl;
    }
    // Whether the view keeps scrolling while the pointer rests in its scroll zone.
    virtual HRESULT setAutoScrollRepeat(bool on) {
        (void)on;
        return status::kNotImpl;
    }
    // Brings content into sight; a drop of several shapes the host placed asks it with (0, 1).
    virtual HRESULT makeVisible(int32_t what, int32_t how) {
        (void)what, (void)how;
        return status::kNotImpl;
    }    // The view's services by interface identifier, with a reference.
    virtual HRESULT queryService(const GUID& iid, void** out) {
        (void)iid;
        if (out) *out = nullptr;
        return status::kNoInterface;
    }
    // The application the view belongs to; null when none is known.
    virtual IZApplication* getApplication() { return nullptr; }
    // A state bit the view keeps for pen input (the ink tool reads it with its touch switch).
    virtual bool penInputFlag() { return false; }
    // The view's touch context (touch_context.h); not owned, null when the view has none.
    virtual IZTouchContext* touchContext() { return nullptr; }
    // The transform from this view's units into another view's; false when the two are not related.
    virtual bool transformTo(IZView* other, QTransform* out) {
        (void)other, (void)out;
        return false;
    }
};

class AbstractLayerControl {
public:
    virtual ~AbstractLayerControl() = default;
    virtual LayerUilControl* getUilControl() = 0;
    virtual IZView* getView() = 0;
    virtual AbstractContext* getContext() = 0;
    virtual GlobalFilterMgr* getGlobalFilterMgr() = 0;
    virtual IZTransactionTool* getTransactionTool() = 0;
    virtual int layerType() const = 0;
    // Hit-tests a point in layer units; depth -1 means every level.
    virtual HRESULT hitTest(double x, double y, int depth, VuxHitTest* out) = 0;
    // A value the host keeps for the layer and hands to the command bring-up.
    virtual void* layerCookie() = 0;
    // The application the layer belongs to; null when it has none.
    virtual IZApplication* getApplication() { return nullptr; }
    // Text editing of a frame inside the layer: its key lock (keys stop at
    // the frame's filter), and the begin- and end-edit calls of the layer
    // and its parent.
    virtual bool isKeyLocked() { return false; }
    virtual void beginTextEdit() {}
    virtual void endTextEdit() {}
    // The layer the host links this one to (a host document's layer); null at the end.
    virtual AbstractLayerControl* nextLayer() { return nullptr; }
    // The layer's own touch-move query.
    virtual bool isMouseMovingByTouch() { return false; }
    // The document the layer shows; null when there is none.
    virtual IZDocument* getDocument() { return nullptr; }
    // Where the library posts its notifications for the layer (notifier.h); null when none.
    virtual IZNotifier* getNotifier() { return nullptr; }
    // Whether the layer's commands are enabled now (false while the layer is
    // read-only, say).
    virtual bool isCommandEnabled() { return true; }
    // Readies the layer before a control tool is armed (option 0, the active view).
    virtual HRESULT prepareControlInsert(int32_t option, IZView* view) {
        (void)option, (void)view;
        return status::kNotImpl;
    }
    // The text-frame interface of the layer (text_frame_layer.h); null when it has none.
    virtual drawing::AbstractTextFrame* textFrameInterface() { return nullptr; }
    // The child layer active inside this one (a SmartArt's node layer, say); null when none.
    virtual AbstractLayerControl* activeChildLayer() { return nullptr; }
    // The layer this one is a child of (a SmartArt's node layer's graphic layer, say); null when none.
    virtual AbstractLayerControl* parentLayer() { return nullptr; }
    // Readies the layer before a picture tool (crop, free rotation, transparent
    // colour) is pushed on it; callers do not rely on its answer.
    virtual HRESULT prepareToolStart() { return status::kNotImpl; }
    // Runs one of the layer's commands as its user interface would.
    virtual HRESULT execCommand(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump) {
        (void)group, (void)id, (void)opt, (void)pump;
        return status::kNotImpl;
    }
};

namespace drawing {

// A frame a tool is about to give a shape, handed to the shape-tree control,
// which may change it in place (kind 1 a move, kind 2 a resize, kind 3 a
// rotation).
struct FrameAdjustRequest {
    int32_t kind = 0;
    QRectF rect;
    double angle = 0.0;  // the shape's rotation, degrees
};

// The controller of a layer's shape tree.
class ShapeTreeControl : public AbstractLayerControl {
public:
    ~ShapeTreeControl() override = default;

    // The operations below answer "none" here; the host's control overrides them.
    // Non-zero when a press on a group hands the group itself to the workspace.
    virtual int16_t groupPressHandOver() { return 0; }
    // The operation workspace at a layer point, with a reference.
    virtual HRESULT getOpWorkSpace(const QPointF& pt, IZOpWorkSpace** out) {
        (void)pt;
        if (out) *out = nullptr;
        return status::kNotImpl;
    }
    // Raw hit on the handles of the selected shapes (untransformed handle
    // numbers); family 0 when no handle is under the point.
    virtual HRESULT hitTestHandle(const QPointF& pt, VuxHitTest* out) {
        (void)pt;
        if (out) *out = VuxHitTest();
        return status::kNotImpl;
    }
    virtual IShapeHitTester* getHitTester() { return nullptr; }
    // The hit post-processing service; null when the control offers none.
    virtual IZHitTestHook* getHitTestHook() { return nullptr; }
    // The hit-test service: what lies at a layer point among the hit kinds
    // whose bits the mask sets; on a shape the hit names the shape's
    // interface (object) and its workspace (object2, not referenced).
    virtual HRESULT hitTestService(const QPointF& pt, uint32_t mask, VuxHitTest* out) {
        (void)pt, (void)mask;
        if (out) *out = VuxHitTest();
        return status::kNotImpl;
    }
    // The document's selection, with a reference.
    virtual HRESULT getSelection(IZSelection** out) {
        if (out) *out = nullptr;
        return status::kNotImpl;
    }
    virtual HRESULT clearSelection() { return status::kNotImpl; }
    // The SmartArt shape tree behind a SmartArt shape-tree layer (kind 5); null otherwise.
    virtual smartart::SmartArtShapeTree* getSmartArtShapeTree() { return nullptr; }
    // Not referenced; every drawing layer of the host has one.
    virtual IVuxSnapGrid* getSnapGrid() { return nullptr; }
    // Not owned; null when the host offers none.
    virtual ISmartGuidesService* getSmartGuidesService() { return nullptr; }
    // The group whose children are the layer's top-level shapes.
    virtual GroupShape* getRootGroup() { return nullptr; }
    // Draws the handles of the selection's shapes (respectively of its child shapes).
    virtual HRESULT drawShapeHandle(zpt::PainterExt* painter, IZSelection* selection) {
        (void)painter, (void)selection;
        return status::kNotImpl;
    }
    virtual HRESULT drawChildShapeHandle(zpt::PainterExt* painter, IZSelection* selection) {
        (void)painter, (void)selection;
        return status::kNotImpl;
    }
    // The source of the shell drawing context's painter, with a reference.
    virtual HRESULT getPainterSource(IZPainterSource** out) {
        if (out) *out = nullptr;
        return status::kNotImpl;
    }
    // Whether the view keeps scrolling while the pointer rests in its scroll zone.
    virtual HRESULT setAutoScrollRepeat(bool on) {
        (void)on;
        return status::kNotImpl;
    }
    // Not owned; null when the host offers none.
    virtual IZRubberService* getRubberService() { return nullptr; }
    // A new shape of a host type number, inside the open transaction; not referenced.
    virtual HRESULT createShape(int32_t type, AbstractShape** out) {
        (void)type;
        if (out) *out = nullptr;
        return status::kNotImpl;
    }
    // A layer point in screen coordinates.
    virtual HRESULT viewToScreen(const QPointF& pt, QPointF* out) {
        if (out) *out = pt;
        return status::kNotImpl;
    }
    // Non-zero while an input mode of the host's own (pen input, say) takes
    // the mouse event at the point.
    virtual int32_t queryInputMode(uint32_t mouseEvent, uint32_t shiftState, const QPointF& pt) {
        (void)mouseEvent, (void)shiftState, (void)pt;
        return 0;
    }
    // Paints the layer's selection into the view being painted.
    virtual HRESULT paintSelection() { return status::kNotImpl; }
    // The layer's shape object, with a reference: it answers the shape
    // factory of the creation tools (shape_factory.h).
    virtual HRESULT getLayerShape(IUnknown** out) {
        if (out) *out = nullptr;
        return status::kNotImpl;
    }
    virtual HRESULT adjustFrame(FrameAdjustRequest& request) {
        (void)request;
        return status::kNotImpl;
    }
    // An object that may take a tool's operation over (resize.h); null when none.
    virtual IZOperationDelegate* getOperationDelegate() { return nullptr; }
    // Moving shapes. When a drag of shapes turns into a drag-out: 0 when the
    // pointer leaves the view, 1 when it leaves the drag area.
    virtual int32_t getDragOutMode() { return 0; }
    virtual bool isOutsideDragArea(const QPoint& pt) {
        (void)pt;
        return false;
    }
    // The drag a drag-out runs (drag_drop.h); null when the host offers none.
    virtual IZDragHost* getDragHost() { return nullptr; }
    // Takes a shape out of the selection, or out of the child shapes chosen
    // inside a group.
    virtual HRESULT unselectShape(AbstractShape* shape) {
        (void)shape;
        return status::kNotImpl;
    }
    // The shapes chosen inside a canvas.
    virtual int32_t getCanvasSelectedShapeCount(AbstractShape* canvas) {
        (void)canvas;
        return 0;
    }
    // Inserts transfer data into a container (the root group when null) at a
    // layer point: the inserted top-level shapes with a reference, and in pt
    // the point the host used.
    virtual HRESULT insertData(const QMimeData* data, GroupShape* container, QPoint& pt,
                               oldapi::VuxShapeRange** inserted) {
        (void)data, (void)container, (void)pt;
        if (inserted) *inserted = nullptr;
        return status::kNotImpl;
    }
    // Whether the control follows a local tool that has just taken a press;
    // when it does not, the tool tells the layer control.
    virtual bool isLocalUilTracked() { return false; }
    // Keyboard: whether the selection may be deleted (childShapes: shapes
    // chosen inside a group); a page key the control scrolls by itself (true:
    // taken); non-zero while the control is busy (a layout running, say).
    virtual bool canDeleteSelection(bool childShapes) {
        (void)childShapes;
        return true;
    }
    virtual bool handlePageKey(bool down, bool ctrl) {
        (void)down, (void)ctrl;
        return false;
    }
    virtual int32_t getBusyState() { return 0; }
    // The cursor source: where the pointer is now, in device pixels of the
    // view; false when the host keeps no cursor source.
    virtual bool getCursorPos(QPoint& devicePos) {
        (void)devicePos;
        return false;
    }
    // The layer's top-level shapes in z-order (bottom first), with a reference.
    virtual HRESULT getTopLevelShapes(oldapi::VuxShapeRange** out) {
        if (out) *out = nullptr;
        return status::kNotImpl;
    }
    // Paints what the host keeps over the layer (flag 0: under a tool's band).
    virtual HRESULT paintOverlay(zpt::PainterExt* painter, int32_t flag) {
        (void)painter, (void)flag;
        return status::kNotImpl;
    }
    // Point editing: the control's tool mode (1 while points are edited), and its reset.
    virtual HRESULT setToolMode(int32_t mode) {
        (void)mode;
        return status::kNotImpl;
    }
    virtual HRESULT resetToolMode() { return status::kNotImpl; }
    // Maps layer points in place as the overlay painter draws them (device
    // pixels); 0x80004001 and nothing mapped when there is no overlay painter.
    virtual HRESULT mapOverlayPoints(QPointF* points, int32_t count) {
        (void)points, (void)count;
        return status::kNotImpl;
    }
    // The overlay painter's drawing rectangle: the view's area (layer units);
    // 0x80004001 and an empty rectangle when there is no overlay painter.
    virtual HRESULT getOverlayDrawingRect(QRect& out) {
        out = QRect();
        return status::kNotImpl;
    }
    // Where tools report their events to the host (notifier.h); not owned, null when none.
    virtual IZEventNotifier* getEventNotifier() { return nullptr; }
    // Select tool: whether the control keeps a press at the point for itself
    // (out: what it keeps there), and whether the view's window holds the
    // mouse capture now.
    virtual bool claimsPoint(const QPointF& pt, VUX_HitTest* out) {
        (void)pt, (void)out;
        return false;
    }
    virtual bool hasMouseCapture() { return false; }
    // A modal tool of the layer begins (mode 2: free rotation) and ends.
    virtual HRESULT enterToolMode(int32_t mode) {
        (void)mode;
        return status::kNotImpl;
    }
    virtual HRESULT leaveToolMode() { return status::kNotImpl; }
    // Cropping: the crop mode begins and ends (each followed by the crop-mode switch).
    virtual HRESULT beginCropMode() { return status::kNotImpl; }
    virtual HRESULT endCropMode() { return status::kNotImpl; }
    virtual HRESULT setCropMode(bool on) {
        (void)on;
        return status::kNotImpl;
    }
};

struct IShapeTreeProvider {
    virtual ~IShapeTreeProvider() = default;
    virtual ShapeTreeControl* getShapeTreeControl(AbstractContext* ctx) = 0;
};

// The host layer handed to the creation filters.
struct IDrawingUilHostLayer {
    static constexpr int kShapeTreeProviderRequest = 8;
    virtual ~IDrawingUilHostLayer() = default;
    // Request code 8 gives the shape-tree provider; other codes give null.
    virtual IShapeTreeProvider* getProvider(int requestCode) = 0;
    // Whether text emptied while it was edited counts as removed (its owner
    // takes its automatic text back), and whether the document is being
    // edited by the user now (typing then makes text the user's own).
    virtual bool emptiedTextIsRemoved() { return false; }
    virtual bool isDocumentEditing() { return false; }
};

}  // namespace drawing
