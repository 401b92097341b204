// The drawing layer's local-tool registry: its tools and its hit-code cursors.
#include "host/cursor_codes.h"
#include "host/hit_codes.h"
#include "host/layer_uil_control.h"
#include "module/exports.h"
#include "tools/connector_drag.h"
#include "tools/control_handle_drag.h"
#include "tools/diagram_local_uil.h"
#include "tools/shape_move.h"
#include "tools/shape_resize.h"
#include "tools/shape_rotate.h"

namespace {

template <class T>
using Obj = zbase::ZComObject<T, zbase::ZMultiThreadModel>;

// The tools of one layer, each made once.
enum ToolSlot { kMoveTool, kResizeTool, kRotateTool, kConnectorDragTool, kHandleDragTool, kDiagramTool, kSlotCount };

constexpr uint32_t shapeHit(uint32_t handle) { return hit::make(hit::kFamilyShape, handle); }

// One run of hit codes for a tool slot. Only the first count entries are used, and several rows
// may name the same slot.
struct ToolRow {
    ToolSlot slot;
    int count;
    uint32_t hitCodes[8];
};

// Registration order. The move tool's instance serves rows 1 and 6.
constexpr ToolRow kToolRows[] = {
    {kMoveTool, 5, {shapeHit(hit::kBody), shapeHit(hit::kBodyCtrl), shapeHit(hit::kBodyShift),
                    shapeHit(hit::kMoveBorder), shapeHit(hit::kMoveWithoutCursor)}},
    {kResizeTool, 8, {shapeHit(0x0A), shapeHit(0x0B), shapeHit(0x0C), shapeHit(0x0D), shapeHit(0x0E),
                      shapeHit(0x0F), shapeHit(0x10), shapeHit(0x11)}},
    {kRotateTool, 1, {shapeHit(hit::kRotate)}},
    {kConnectorDragTool, 2, {shapeHit(hit::kConnectorStart), shapeHit(hit::kConnectorEnd)}},
    {kHandleDragTool, 5, {shapeHit(0x05), shapeHit(0x06), shapeHit(0x07), shapeHit(0x08), shapeHit(0x09)}},
    {kMoveTool, 1, {shapeHit(hit::kMoveDefaultCursor)}},
    {kDiagramTool, 2, {shapeHit(hit::kDiagramNode), shapeHit(hit::kDiagramNode2)}},
};

// The reverse of the order in which the slots are first filled, so the move tool, made first, is
// released last.
constexpr ToolSlot kReleaseOrder[] = {kDiagramTool,  kHandleDragTool, kConnectorDragTool,
                                      kRotateTool,   kResizeTool,     kMoveTool};
// This compares lengths only. With six slots and six entries, each slot must be named exactly
// once, or one tool would be released twice and another not at all.
static_assert(sizeof(kReleaseOrder) / sizeof(kReleaseOrder[0]) == kSlotCount, "every tool is released");

// A tool bound to the layer as every handler is: the layer stored, then the
// layer as its shape-tree control. Null when it cannot be made.
template <class T>
T* _createBound(AbstractLayerControl* layer) {
    Obj<T>* tool = nullptr;
    if (FAILED(Obj<T>::CreateInstance(&tool))) return nullptr;
    tool->Init(layer);
    // The cast gives null when the layer is not a shape-tree control, and the tool is then bound
    // with that null.
    tool->InitShapeTreeCtrl(dynamic_cast<drawing::ShapeTreeControl*>(layer));
    return tool;
}

// Returns the tool through its interface, so that creators of different tool types share one
// signature and fit in kCreateTool.
template <class T>
IZMouseLocalUil* _createTool(AbstractLayerControl* layer) {
    return _createBound<T>(layer);
}

using CreateTool = IZMouseLocalUil* (*)(AbstractLayerControl*);

// By slot; the move tool is made before the rows.
constexpr CreateTool kCreateTool[kSlotCount] = {
    nullptr,
    &_createTool<ZShapeResize>,
    &_createTool<ZShapeRotate>,
    &_createTool<ZConnectorDrag>,
    &_createTool<ZControlHandleDrag>,
    &_createTool<ZDiagramLocalUil>,
};

// The move tool also needs the control, which the CreateTool signature does not carry. That is why
// its slot in kCreateTool is null.
IZMouseLocalUil* _createMoveTool(AbstractLayerControl* layer, LayerUilControl* control) {
    ZShapeMove* tool = _createBound<ZShapeMove>(layer);
    if (tool) tool->InitUilCtrl(control);
    return tool;
}

struct CursorRow {
    uint32_t hitCode;
    int cursorCode;
};

// Registered after the resize handles' cursors.
constexpr CursorRow kDrawingCursors[] = {
    {shapeHit(hit::kRotate), cursorcode::kRotate},
    {shapeHit(hit::kBody), cursorcode::kShapeBody},
    {shapeHit(hit::kBodyCtrl), cursorcode::kCopy},
    {shapeHit(hit::kBodyShift), cursorcode::kShapeBody},
    {shapeHit(hit::kMoveDefaultCursor), cursorcode::kNone},
    {shapeHit(hit::kDiagramNode), cursorcode::kMove},
    {shapeHit(hit::kDiagramNode2), cursorcode::kMove},
};
// The seven rows above and the eight resize handles make the 15.
static_assert(hit::kResizeLast - hit::kResizeFirst + 1 + sizeof(kDrawingCursors) / sizeof(kDrawingCursors[0]) == 15,
              "15 drawing cursors");

}  // namespace

// Fills the move slot, from the factory if there is one, then walks the rows and makes the other
// tools when first needed. A failure code does not always mean nothing was registered: after a
// failed factory the built-in move tool takes over, all rows are still processed, and the
// factory's error is returned.
extern "C" HRESULT _Dg_RegisterLocalUils(LayerUilControl* control, DgMoveToolFactory factory) {
    if (!control) return status::kFail;
    AbstractLayerControl* layer = control->getLayerControl();
    IZMouseLocalUils* registry = nullptr;
    HRESULT hr = control->GetInterface(iids::IZMouseLocalUils, reinterpret_cast<void**>(&registry));
    if (!registry) return hr;

    IZMouseLocalUil* tools[kSlotCount] = {};
    if (factory) {
        const HRESULT made = factory(layer, control, &tools[kMoveTool]);
        // A factory that failed must not leave the layer without a move tool.
        if (FAILED(made) || !tools[kMoveTool]) {
            // A factory may report failure and still have filled the slot; that reference is
            // released before the slot is overwritten, or it would leak.
            if (tools[kMoveTool]) tools[kMoveTool]->Release();
            tools[kMoveTool] = _createMoveTool(layer, control);
            // A factory that reports success but gives no tool is answered with kFail.
            hr = FAILED(made) ? made : status::kFail;
        }
    } else {
        tools[kMoveTool] = _createMoveTool(layer, control);
    }

    for (const ToolRow& row : kToolRows) {
        // A reference into the array, so a tool made here is kept for later rows. Row 6 finds the
        // move slot already filled and registers the same instance again.
        IZMouseLocalUil*& tool = tools[row.slot];
        // If the move tool could not be made, its creator entry is null too, so both of its rows
        // are skipped.
        if (!tool && kCreateTool[row.slot]) tool = kCreateTool[row.slot](layer);
        if (!tool) continue;
        for (int i = 0; i < row.count; ++i) registry->RegisterLocalUil(row.hitCodes[i], tool);
    }

    // The references held here end once the registry has been given every code.
    for (ToolSlot slot : kReleaseOrder)
        if (tools[slot]) tools[slot]->Release();
    registry->Release();
    return hr;
}

namespace drawing {

HRESULT _RegisterDrawingCursor(IZMouseLocalUils* registry) {
    if (!registry) return status::kInvalidArg;
    // The upper bound is included: the last resize handle needs its cursor as well.
    for (uint32_t handle = hit::kResizeFirst; handle <= hit::kResizeLast; ++handle)
        registry->RegisterCursor(shapeHit(handle), cursorcode::ofResizeHandle(handle));
    for (const CursorRow& row : kDrawingCursors) registry->RegisterCursor(row.hitCode, row.cursorCode);
    return status::S_OK_;
}

}  // namespace drawing
