#pragma once
#include <QPointF>
#include <QVector>

#include "../src/host/command.h"
#include "../src/host/filter_mgr.h"
#include "../src/host/layer.h"
#include "../src/host/layer_uil_control.h"
#include "../src/host/painter.h"
#include "../src/host/transaction.h"
#include "../src/host/selection.h"
#include "../src/host/shape.h"
#include "../src/host/snap.h"
#include "../src/host/visual.h"
#include "../src/host/workspace.h"

#include "bounded_list.h"
#include "text_frame_model.h"

namespace hostsim {

class Host;

class Layer final : public drawing::ShapeTreeControl {
public:
    explicit Layer(Host* host);
    // A press on a group hands the group itself to the workspace when set.
    int16_t groupPressHandOver() override { return groupHandOver; }
    int16_t groupHandOver = 0;
    // A shape of kind=ink for type 233, in a transaction only (ink_shapes.cpp); fault createShape.
    HRESULT createShape(int32_t type, drawing::AbstractShape** out) override;
    // The layer's commands are enabled unless a test turns this off.
    bool isCommandEnabled() override { return commandsEnabled; }
    bool commandsEnabled = true;
    // Logged "prepare-control OPTION" (control_services.cpp).
    HRESULT prepareControlInsert(int32_t option, IZView* view) override;
    // Logged "layer-prepare" (layer.cpp).
    HRESULT prepareToolStart() override;
    // Logged "layer-exec ID" (arrange_editing.cpp): fault execCommand.
    HRESULT execCommand(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump) override;
    LayerUilControl* getUilControl() override;
    IZView* getView() override;
    AbstractContext* getContext() override;
    GlobalFilterMgr* getGlobalFilterMgr() override;
    IZTransactionTool* getTransactionTool() override;
    int layerType() const override { return type; }
    HRESULT hitTest(double x, double y, int depth, VuxHitTest* out) override;
    void* layerCookie() override { return &cookie; }
    // drawing::ShapeTreeControl (layer_shape_tree.cpp)
    HRESULT getOpWorkSpace(const QPointF& pt, IZOpWorkSpace** out) override;
    HRESULT hitTestHandle(const QPointF& pt, VuxHitTest* out) override;
    drawing::IShapeHitTester* getHitTester() override;
    IZHitTestHook* getHitTestHook() override;
    // The body hit at the point with the workspace as its second object; the
    // mask of the last call is kept; fault hitTestService.
    HRESULT hitTestService(const QPointF& pt, uint32_t mask, VuxHitTest* out) override;
    uint32_t lastHitMask = 0;
    HRESULT getSelection(IZSelection** out) override;
    HRESULT clearSelection() override;
    IVuxSnapGrid* getSnapGrid() override;
    ISmartGuidesService* getSmartGuidesService() override;
    IZApplication* getApplication() override;
    drawing::GroupShape* getRootGroup() override;
    HRESULT drawShapeHandle(zpt::PainterExt* painter, IZSelection* selection) override;
    HRESULT drawChildShapeHandle(zpt::PainterExt* painter, IZSelection* selection) override;
    AbstractLayerControl* nextLayer() override { return next; }
    // The shape tree's text-frame interface (text_frame_model.h) and the
    // active child layer (none unless a test sets one).
    drawing::AbstractTextFrame* textFrameInterface() override { return &m_textFrame; }
    AbstractLayerControl* activeChildLayer() override { return activeChild; }
    AbstractLayerControl* activeChild = nullptr;
    bool isMouseMovingByTouch() override { return touchMoving; }
    // The key lock a frame edited inside the layer reads (`set key-lock`).
    bool isKeyLocked() override { return keyLocked; }
    bool keyLocked = false;
    AbstractLayerControl* next = nullptr;  // the layer this one is linked to (none)
    bool touchMoving = false;              // the layer's own touch-move answer
    int type = 1;
    int cookie = 0;
    // Handler services (view_services.cpp)
    HRESULT getPainterSource(IZPainterSource** out) override;
    HRESULT setAutoScrollRepeat(bool on) override;
    IZRubberService* getRubberService() override;
    HRESULT viewToScreen(const QPointF& pt, QPointF* out) override;
    bool autoScrollRepeat = false;
    bool hasRubberService = true;    // a test can take the rubber service away
    // Selection-handler services (selection_services.cpp)
    int32_t queryInputMode(uint32_t mouseEvent, uint32_t shiftState, const QPointF& pt) override;
    HRESULT paintSelection() override;
    int32_t inputMode = 0;       // the host's input-mode answer (none)
    int selectionPaints = 0;     // paintSelection calls
    // Creation services (create_services.cpp)
    IZDocument* getDocument() override;
    IZNotifier* getNotifier() override;
    HRESULT getLayerShape(IUnknown** out) override;
    // Frame adjustment (move_support.cpp): every request as it came in; with
    // keepInWorkspace a move (kind 1) is kept inside the workspace.
    HRESULT adjustFrame(drawing::FrameAdjustRequest& request) override;
    BoundedList<drawing::FrameAdjustRequest> frameAdjustRequests;
    bool keepInWorkspace = false;
    // Moving shapes (drag_services.cpp; the answers are Host::drag's)
    int32_t getDragOutMode() override;
    bool isOutsideDragArea(const QPoint& pt) override;
    IZDragHost* getDragHost() override;  // Host::dragHost while it is enabled
    HRESULT unselectShape(drawing::AbstractShape* shape) override;
    int32_t getCanvasSelectedShapeCount(drawing::AbstractShape* canvas) override;
    HRESULT insertData(const QMimeData* data, drawing::GroupShape* container, QPoint& pt,
                       oldapi::VuxShapeRange** inserted) override;
    bool isLocalUilTracked() override;
    IZOperationDelegate* getOperationDelegate() override;  // resize_support.cpp: Host::resize
    // Keyboard (key_services.cpp; the answers are Host::keys')
    bool canDeleteSelection(bool childShapes) override;
    bool handlePageKey(bool down, bool ctrl) override;
    int32_t getBusyState() override;
    bool getCursorPos(QPoint& devicePos) override;
    HRESULT getTopLevelShapes(oldapi::VuxShapeRange** out) override;
    // The format painter's (format_painter_services.cpp)
    HRESULT paintOverlay(zpt::PainterExt* painter, int32_t flag) override;
    // Point editing (vertex_data.cpp): logged as "tool-mode N" and "tool-mode reset"
    HRESULT setToolMode(int32_t mode) override;
    HRESULT resetToolMode() override;
    // Layer points to device pixels of the view while Host::hasOverlayPainter (line_textbox_insert.cpp).
    HRESULT mapOverlayPoints(QPointF* points, int32_t count) override;
    // The view's area while Host::hasOverlayPainter (freeform_builder.cpp).
    HRESULT getOverlayDrawingRect(QRect& out) override;
    IZEventNotifier* getEventNotifier() override;
    // Select tool (select_tool_services.cpp): the point claim answers
    // pointClaimed with claimRecord; the capture query the view's viewport capture.
    bool claimsPoint(const QPointF& pt, VUX_HitTest* out) override;
    bool hasMouseCapture() override;
    bool pointClaimed = false;
    VUX_HitTest claimRecord;
    // Modal tools (rotate_services.cpp): logged, the open mode in toolMode (0: none)
    HRESULT enterToolMode(int32_t mode) override;
    HRESULT leaveToolMode() override;
    int32_t toolMode = 0;
    // Crop mode (picture_services.cpp): logged, the switch in cropMode
    HRESULT beginCropMode() override;
    HRESULT endCropMode() override;
    HRESULT setCropMode(bool on) override;
    bool cropMode = false;

private:
    Host* m_host;
    ShapeTreeTextFrame m_textFrame{this};
};

struct Shape;
// The render's handles of a shape (layer.cpp).
void drawHandles(zpt::PainterExt* painter, const Shape& s);

}  // namespace hostsim
