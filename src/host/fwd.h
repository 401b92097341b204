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
namespace drawing {
class ShapeTreeControl;
struct IDrawingUilHostLayer;
struct IShapeTreeProvider;
}  // namespace drawing

using OLECMDEXECOPT = uint32_t;
