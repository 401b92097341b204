// Forward declarations of host types shared by the host headers.
#pragma once
#include <cstdint>

struct IUnknown;
struct IZMsgHandler;
struct IZSharedMsgHandler;
struct IZMouseLocalUil;
struct IZTextEditFilter;
struct IZMouseLocalUils;
struct IZAccelerator;
struct IDataPump;
struct ICommandItem;
struct ICommandHandle;
struct ICommandDispatcher;
struct ICommandDispatcherEx;
struct IZApplication;
struct IZView;
struct IZViewHost;
struct IZTransactionTool;
struct IFilterShareInfo;
struct IInterfacePackage;
class GlobalFilterMgr;
class LayerUilControl;
class AbstractLayerControl;
class AbstractContext;
class AbstractModel;
struct VuxHitTest;
struct VUX_HitTest;

namespace zpt { class PainterExt; }
struct IZCommandParamStore;
namespace drawing {
class ShapeTreeControl;
class AbstractTextFrame;
struct IDrawingUilHostLayer;
struct IShapeTreeProvider;
}  // namespace drawing

// Shapes, selection, workspace and snapping (shape.h, visual.h, selection.h,
// workspace.h, snap.h).
struct IZSelection;
struct IZAppSelection;
struct IZDocument;
struct IZOpWorkSpace;
struct IZHitTestHook;
struct IVuxSnapGrid;
struct IVuxShapeEx;
struct IZDataSync;
class ISmartGuidesService;
namespace oldapi {
struct VuxShape;
struct VuxShapeRange;
struct VuxConnectorFormat;
}  // namespace oldapi
namespace drawing {
class AbstractShape;
class GroupShape;
class ShapeVisual;
struct IShapeHitTester;
namespace smartart {
class SmartArtShapeTree;
class SmartArt;
}  // namespace smartart
}  // namespace drawing

// Handler services' host objects (painter_source.h, rubber.h, command_bars.h,
// mini_toolbar.h, app_event_sink.h, auto_test_recorder.h).
struct IZPainterSource;
struct IRubberDrawer;
struct IZRubberService;
struct IZCommandBars;
struct IZMiniToolBarService;
struct IZAppWindow;
struct IZAppEventSink;
struct IZAutoTestRecorder;

// Selection-handler services (message_service.h, usage_collector.h,
// shape_events.h, security_info.h).
struct IZMessageService;
struct IZUsageCollector;
struct IZShapeEventHandler;
struct IZSecurityInfo;

// Incremental backup (inc_backup.h).
struct IZIncRecoverFuncProxy;
namespace binary_rw { class IBinWriter; }

// Resizing (resize.h).
struct IVuxCalloutResize;
struct IZShapeResizeHook;
struct IZResizeObserver;
struct IZOperationDelegate;

// Pictures (picture.h).
struct IZRepeatRecorder;

// Creation tools (shape_factory.h, notifier.h).
struct IZShapeFactory;
struct IZPopupShape;
struct IZPopupShapes;
struct IZShellService;
struct IZTouchContext;
struct IZMainWindow;
struct IZMacroController;
struct IZNotifier;
struct IZEventNotifier;
// Controls (ole_control.h).
struct IZScriptControl;
// Document parts (document_parts.h).
struct IZDocumentParts;
// Controls' design mode (design_mode.h).
struct IZDesignMode;

using OLECMDEXECOPT = uint32_t;
struct IZCoopEditing;
struct IZTextCaret;
struct IZTextWindow;
struct ZTextViewHitBase;
namespace drawing {
class AbstractTextframeVisual;
class AbstractTextStream;
class TextSelection;
}  // namespace drawing
