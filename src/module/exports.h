// The library's exported entry points, as the host calls them.
#pragma once
#include <cstdint>
#include <memory>

#include "bridges/obj_property_exports.h"
#include "host/export_macro.h"
#include "gallery/create_shape_impl.h"
#include "gallery/reslib/dg_res_lib.h"
#include "host/com.h"
#include "host/fwd.h"
#include "ink/ink_exports.h"

class ZDgEffectsCmds;
class SmartArtShapeTreeUilControl;
struct IZUilControlFactory;
namespace drawing {
class ZDgTxCmds_ShapeTree;
class DefaultLayer;
namespace smartart { class ZSmartArtShapeTreeTxCmds; }
}  // namespace drawing
namespace chart {
class ZCTTextCmds;
class ZCTEffectCmds;
}  // namespace chart
struct IZTextEditFilter;
struct IZPopupShape;
struct IZLayoutObject;
struct IZEquidistancePasteHelper;

// Move-tool factory of _Dg_RegisterLocalUils: (layer, control, out tool with a reference).
using DgMoveToolFactory = HRESULT (*)(AbstractLayerControl*, LayerUilControl*, IZMouseLocalUil**);

extern "C" {
// Module entry; run by the library's load and unload hooks, callable directly.
DGUIL_EXPORT int DllMain(void* module, uint32_t reason, void* reserved);
DGUIL_EXPORT int32_t lockModule();
DGUIL_EXPORT int32_t unlockModule();

DGUIL_EXPORT HRESULT _Dg_InitializeUilGbl(ICommandDispatcher* dispatcher, void* unused);
DGUIL_EXPORT HRESULT _Dg_InitializeUil(void* unused, LayerUilControl* control);
DGUIL_EXPORT HRESULT _Dg_RegisterCommands(ICommandDispatcher* dispatcher);
DGUIL_EXPORT HRESULT _Dg_RegisterCreateHookFilterCmd(ICommandDispatcher* dispatcher);
DGUIL_EXPORT HRESULT _Dg_RegisterLayoutObject(ICommandDispatcher* dispatcher, IZLayoutObject* hostObject);
DGUIL_EXPORT HRESULT _Dg_RegisterResLibCommand(ICommandDispatcher* dispatcher);
DGUIL_EXPORT HRESULT _Dg_RegisterLocalUils(LayerUilControl* control, DgMoveToolFactory factory);
DGUIL_EXPORT HRESULT _Dg_RegisterSelectTool(LayerUilControl* control, const int32_t* options);
DGUIL_EXPORT HRESULT _Dg_RegisterFormatPainterFilter(LayerUilControl* control);
DGUIL_EXPORT HRESULT _Dg_RegisterCreateHookFilter(drawing::IDrawingUilHostLayer* hostLayer, LayerUilControl* control);
DGUIL_EXPORT HRESULT _DgCreateEquidistantUil(drawing::ShapeTreeControl* control, IZMsgHandler** out);
DGUIL_EXPORT HRESULT _initUilControl_ShapeTreeControl(AbstractLayerControl* layer, LayerUilControl* control,
                                                      drawing::ZDgTxCmds_ShapeTree* txCmds, ZDgEffectsCmds* effectsCmds);

// The layer-control creators, and the set-ups of the SmartArt layers. A
// SmartArt initialiser answers 1 and installs nothing when the graphic may
// not be edited.
DGUIL_EXPORT HRESULT _dguil_AddUilControlCreators(IZUilControlFactory* factory);
DGUIL_EXPORT HRESULT _initUilControl_SmartArtControl(AbstractLayerControl* layer, LayerUilControl* control,
                                                     IZMsgHandler* handler);
DGUIL_EXPORT HRESULT _initUilControl_SmartArtShapeTreeControl(AbstractLayerControl* layer,
                                                              SmartArtShapeTreeUilControl* control,
                                                              drawing::smartart::ZSmartArtShapeTreeTxCmds* txCmds,
                                                              ZDgEffectsCmds* effectsCmds);

// The chart's layer-control creators (kinds 10, 14, 16, 19, 15, 17) and the
// set-ups they run; each set-up answers 0.
DGUIL_EXPORT HRESULT _chartuil_AddUilControlCreators(IZUilControlFactory* factory);
DGUIL_EXPORT HRESULT _initUilControl_ZCTLayerControl(AbstractLayerControl* layer, LayerUilControl* control,
                                                     chart::ZCTTextCmds* textCmds, chart::ZCTEffectCmds* effectCmds,
                                                     bool registerDrawing);
DGUIL_EXPORT HRESULT _initUilControl_ZCTShapeTreeControl(AbstractLayerControl* layer, LayerUilControl* control,
                                                         drawing::ZDgTxCmds_ShapeTree* txCmds,
                                                         ZDgEffectsCmds* effectCmds);
DGUIL_EXPORT HRESULT _initUilControl_ZCTTextFrameControl(AbstractLayerControl* layer, LayerUilControl* control,
                                                         IZTextEditFilter* filter);
DGUIL_EXPORT HRESULT _initUilControl_ZCTUserShapeTreeControl(AbstractLayerControl* layer, LayerUilControl* control,
                                                             drawing::ZDgTxCmds_ShapeTree* txCmds,
                                                             ZDgEffectsCmds* effectCmds);

// The built-in shape gallery, with one reference for the caller: createPopupShapeImpl
// under the name the host asks for.
DGUIL_EXPORT HRESULT createPopupShape(IZPopupShape** out);
// False, with *out null, while the equal-offset paste helper does not exist.
DGUIL_EXPORT bool createEquidistancePasteHelper(IZEquidistancePasteHelper** out);
}

// The SmartArt commands on a layer's dispatcher; nothing without one.
DGUIL_EXPORT void registerSmartArtCommands(ICommandDispatcherEx* dispatcher);
// An off-screen layer and its control for a web-extension layer's control;
// the two out pointers hold them (what they held before is released).
DGUIL_EXPORT HRESULT createUilControl_OsrMsgControl(LayerUilControl* control,
                                                    std::shared_ptr<AbstractLayerControl>* layerOut,
                                                    std::shared_ptr<drawing::DefaultLayer>* defaultLayerOut);

namespace drawing {
DGUIL_EXPORT HRESULT _RegisterDrawingCursor(IZMouseLocalUils* registry);
}

// Module record services for the module's owners (nothing in the library fills them).
namespace dgmodule {
using TermFunc = void (*)(void*);
DGUIL_EXPORT HRESULT addTermFunc(TermFunc fn, void* arg);  // runs head first at detach
DGUIL_EXPORT void setHeldObject(IUnknown* obj);             // released at detach
DGUIL_EXPORT int32_t lockCount();
DGUIL_EXPORT void* moduleHandle();
DGUIL_EXPORT GUID typeLibId();
}  // namespace dgmodule
