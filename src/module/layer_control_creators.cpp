// The creators of the layer controls the library serves: each builds the
// control, binds it to its layer and installs that kind of layer's handlers,
// command sets and local tools. As at bring-up, every handler made here is
// handed to the control, which keeps its own reference, and released.
#include <memory>

#include "host/command_ids.h"
#include "host/cursor_codes.h"
#include "host/default_layer_uil_control.h"
#include "host/hit_codes.h"
#include "host/smartart_layers.h"
#include "host/text_frame_layer.h"
#include "host/uil_control_factory.h"
#include "host/web_extension.h"
#include "bridges/open_save_dlg_params.h"
#include "bridges/picture_dialogs.h"
#include "commands/dg_effects_cmds.h"
#include "module/exports.h"
#include "module/layer_control_kit.h"
#include "smartart/cmd_insert_smart_art_shape.h"
#include "smartart/cmd_smart_art_change_layout.h"
#include "smartart/cmd_smart_art_insert_bullet.h"
#include "smartart/cmd_smart_art_show_text_window.h"
#include "smartart/command_smart_art_reset.h"
#include "smartart/command_switch_layout.h"
#include "smartart/smart_art_picture_place_holder_handler.h"
#include "smartart/smart_art_selection_handler.h"
#include "smartart/smart_art_shape_tree_tx_cmds.h"
#include "smartart/smart_art_shape_tree_uil_control.h"
#include "smartart/smart_art_text_edit_filter.h"
#include "smartart/smart_art_tx_cmds.h"
#include "smartart/smartart_shape_move.h"
#include "smartart/smartart_shape_resize.h"
#include "smartart/smartart_shape_rotate.h"
#include "text/text_edit_filter.h"
#include "webext/osr_msg_handler.h"
#include "webext/osr_share_info.h"
#include "webext/web_extension_text_cmd.h"

namespace {

using layerkit::Obj;
using layerkit::CreatorRow;
using drawing::smartart::SmartArt;

// The answer of the SmartArt initialisers when the graphic may not be edited.
constexpr HRESULT kNotEditable = 1;

// The module's single sets, built on first use and destroyed at unload.
ZDgTxCmds& _textFrameTxCmds() {
    static ZDgTxCmds s_cmds;
    return s_cmds;
}

drawing::smartart::ZSmartArtTxCmds& _smartArtTxCmds() {
    static drawing::smartart::ZSmartArtTxCmds s_cmds;
    return s_cmds;
}

// Shared by _setUpWebExtension and createUilControl_OsrMsgControl, so both paths register the same
// command object.
ZWebExtensionTextCmd& _webExtensionTextCmd() {
    static ZWebExtensionTextCmd s_cmd;
    return s_cmd;
}

// A null graphic counts as not editable, so callers can pass a lookup's result without checking it
// first.
bool _editable(SmartArt* smartArt) { return smartArt && smartArt->isEnabled(); }

// A tool bound as at bring-up: the layer stored, then the layer as its shape-tree control.
template <class T>
IZMouseLocalUil* _createTool(drawing::smartart::SmartArtShapeTreeControl* layer) {
    // The reference made here passes to the caller, which must release it. When creation fails the
    // answer is null and the second binding step is skipped.
    Obj<T>* tool = layerkit::createBound<T>(layer);
    if (tool) tool->InitShapeTreeCtrl(layer);
    return tool;
}

// ---- set-ups by kind ------------------------------------------------------------

void _setUpShapeTree(AbstractLayerControl* layer, DefaultLayerUilControl* control) {
    // The result is dropped, because layerkit::create hands out the control whatever its set-up
    // managed to install.
    _initUilControl_ShapeTreeControl(layer, control, nullptr, nullptr);
}

void _setUpSmartArt(AbstractLayerControl* layer, DefaultLayerUilControl* control) {
    // The null handler makes the initialiser build its own selection handler. A kNotEditable
    // answer is dropped here, so a graphic that may not be edited still gets a control, only
    // without the SmartArt commands and that handler.
    _initUilControl_SmartArtControl(layer, control, nullptr);
}

void _setUpTextFrame(AbstractLayerControl* layer, DefaultLayerUilControl* control) {
    // The commands go on first and do not depend on the filter: if the filter cannot be made,
    // installTextEditFilter returns quietly and the commands stay.
    _textFrameTxCmds().RegisterTo(control);
    layerkit::installTextEditFilter<drawing::ZTextEditFilter>(layer, control);
}

void _setUpSmartArtShapeTree(AbstractLayerControl* layer, SmartArtShapeTreeUilControl* control) {
    // Null txCmds selects the initialiser's own static set; null effectsCmds means that no effect
    // commands are registered for this kind.
    _initUilControl_SmartArtShapeTreeControl(layer, control, nullptr, nullptr);
}

// Bare unless the node's graphic may be edited.
void _setUpSmartArtText(AbstractLayerControl* layer, DefaultLayerUilControl* control) {
    // The cast also gives null for a null layer or one of another type, so all these cases leave
    // before anything touches the control.
    auto* frame = dynamic_cast<drawing::smartart::SmartArtTextFrameControl*>(layer);
    if (!frame || !_editable(frame->getSmartArt())) return;
    _smartArtTxCmds().RegisterTo(control);
    layerkit::installTextEditFilter<drawing::smartart::SmartArtTextEditFilter>(layer, control);
}

HRESULT _runPictureDialog(IZShellService* shell, const drawing::smartart::PictureDialogRequest& r,
                          IZShellResult** result) {
    // The parameters live only for this call. The title is passed as a pointer into r.title's own
    // buffer, so r must stay alive and unchanged while they are being filled in.
    ZOpenSaveDlgParams params;
    params.InitOpenDialog(QString(), r.defaultExt, r.filter, r.filterIndex,
                          reinterpret_cast<const char16_t*>(r.title.utf16()), r.options, r.initialDir, 0, 0);
    params.AddParam(QStringLiteral("BusinessFrom"), r.businessFrom);
    return shell->executeCommand(kFileOpenDialog, &params, nullptr, 0, 0, result);
}

void _setUpPicturePlaceHolder(AbstractLayerControl* layer, DefaultLayerUilControl* control) {
    auto* handler = layerkit::createBound<drawing::smartart::ZSmartArtPicturePlaceHolderHandler>(layer);
    if (!handler) return;
    // The handler gets its dialog callback before the control sees it, so it is never installed
    // without a way to open the picture dialog.
    handler->setPictureDialog(&_runPictureDialog);
    control->SetSelectionUil(handler);
    handler->Release();
}

void _setUpWebExtension(AbstractLayerControl* layer, DefaultLayerUilControl* control) {
    _webExtensionTextCmd().RegisterTo(control);
    // The factory is registered on the layer's filter manager before the handler is made, and
    // stays registered if making the handler fails. The layer is used directly here, so it must
    // not be null.
    OsrShareInfo::registerFactory(layer->getGlobalFilterMgr());
    auto* handler = layerkit::createBound<drawing::ZOsrMsgHandler>(layer);
    if (!handler) return;
    control->PushHookFilterUil(handler);
    handler->Release();
}

// Registration order.
constexpr CreatorRow kCreators[] = {
    {0, &layerkit::create<DefaultLayerUilControl, &_setUpShapeTree>},
    {4, &layerkit::create<DefaultLayerUilControl, &_setUpSmartArt>},
    {8, &layerkit::create<DefaultLayerUilControl, &_setUpTextFrame>},
    {5, &layerkit::create<SmartArtShapeTreeUilControl, &_setUpSmartArtShapeTree>},
    {6, &layerkit::create<DefaultLayerUilControl, &_setUpSmartArtText>},
    {7, &layerkit::create<DefaultLayerUilControl, &_setUpPicturePlaceHolder>},
    {13, &layerkit::create<DefaultLayerUilControl, &_setUpWebExtension>},
};

// ---- SmartArt commands --------------------------------------------------------------

using Accessor = ICommandHandle* (*)();

// Pairs a handler with the command rows it serves. Holding the accessor instead of the handler
// lets the table be a compile-time constant, since the accessor is called only at registration.
struct SmartArtHandler {
    Accessor handler;
    cmdtable::Table rows;
};

// A SmartArt graphic's layer registers each handler's rows, handler after handler.
constexpr SmartArtHandler kSmartArtCommands[] = {
    {&getCmdInsertSmartArtShape, cmdtable::table(kInsertSmartArtShapeRows)},
    {&getCmdSmartArtInsertBullet, cmdtable::table(kSmartArtInsertBulletRows)},
    {&getCmdSmartArtShowTextWindow, cmdtable::table(kSmartArtShowTextWindowRows)},
    {&getCmdSmartArtChangeLayout, cmdtable::table(kSmartArtChangeLayoutRows)},
    {&getCmdSmartArtReset, cmdtable::table(kSmartArtResetRows)},
    {&getCmdSwitchLayout, cmdtable::table(kSwitchLayoutRows)},
};

// Adds up the registrations of all the handlers' tables at compile time, for the check below.
constexpr int _smartArtRegistrations() {
    int n = 0;
    for (const SmartArtHandler& h : kSmartArtCommands) n += h.rows.registrations();
    return n;
}
// Adding or dropping a registration in one of these tables stops the build until this number is
// changed with it.
static_assert(_smartArtRegistrations() == 25, "the SmartArt commands are 25 registrations");

// ---- SmartArt node tools and cursors -----------------------------------------------

constexpr uint32_t nodeHit(uint32_t handle) { return hit::make(hit::kFamilySmartArt, handle); }

using CreateTool = IZMouseLocalUil* (*)(drawing::smartart::SmartArtShapeTreeControl*);

// One tool and the hit codes it serves. Only the first count entries of hitCodes are meant; the
// rest are zero and must not be registered.
struct ToolRow {
    CreateTool create;
    int count;
    uint32_t hitCodes[8];
};

// Each row gives one tool instance, shared by all its codes: the move row registers a single
// object three times. The rows cover 3 + 8 + 1 = 12 codes, the same 12 that kNodeCursors lists, so
// a new code needs an entry in both tables.
constexpr ToolRow kNodeTools[] = {
    {&_createTool<drawing::smartart::ZSmartartShapeMove>, 3,
     {nodeHit(hit::kBody), nodeHit(hit::kBodyCtrl), nodeHit(hit::kBodyShift)}},
    {&_createTool<drawing::smartart::ZSmartartShapeResize>, 8,
     {nodeHit(0x0A), nodeHit(0x0B), nodeHit(0x0C), nodeHit(0x0D), nodeHit(0x0E), nodeHit(0x0F), nodeHit(0x10),
      nodeHit(0x11)}},
    {&_createTool<drawing::smartart::ZSmartartShapeRotate>, 1, {nodeHit(hit::kRotate)}},
};

struct CursorRow {
    uint32_t hitCode;
    int cursorCode;
};

// Unlike the drawing layer's, a Ctrl press on a node shows the body cursor.
constexpr CursorRow kNodeCursors[] = {
    {nodeHit(hit::kBody), cursorcode::kShapeBody},       {nodeHit(hit::kBodyCtrl), cursorcode::kShapeBody},
    {nodeHit(hit::kBodyShift), cursorcode::kShapeBody},  {nodeHit(0x0A), cursorcode::ofResizeHandle(0x0A)},
    {nodeHit(0x0B), cursorcode::ofResizeHandle(0x0B)},   {nodeHit(0x0C), cursorcode::ofResizeHandle(0x0C)},
    {nodeHit(0x0D), cursorcode::ofResizeHandle(0x0D)},   {nodeHit(0x0E), cursorcode::ofResizeHandle(0x0E)},
    {nodeHit(0x0F), cursorcode::ofResizeHandle(0x0F)},   {nodeHit(0x10), cursorcode::ofResizeHandle(0x10)},
    {nodeHit(0x11), cursorcode::ofResizeHandle(0x11)},   {nodeHit(hit::kRotate), cursorcode::kRotate},
};
// Three body codes, eight resize handles and the rotate handle make the 12.
static_assert(sizeof(kNodeCursors) / sizeof(kNodeCursors[0]) == 12, "12 SmartArt cursors");

}  // namespace

// Nothing is built here: the factory receives only the kind numbers and function pointers, and a
// control comes into being when a creator is called.
extern "C" HRESULT _dguil_AddUilControlCreators(IZUilControlFactory* factory) {
    if (!factory) return status::kInvalidArg;
    for (const CreatorRow& row : kCreators) factory->registerCreator(row.kind, row.creator);
    return status::S_OK_;
}

// Checks that editing is allowed, then puts the commands on the dispatcher, then sets the
// selection handler. The kNotEditable answer is 1, which is not negative, so a FAILED test does
// not catch it; a caller that cares must compare the value.
extern "C" HRESULT _initUilControl_SmartArtControl(AbstractLayerControl* layer, LayerUilControl* control,
                                                   IZMsgHandler* handler) {
    if (!control) return status::kInvalidArg;
    auto* smartArtLayer = dynamic_cast<drawing::smartart::SmartArtControl*>(layer);
    // All three conditions are tested before the first registration, so a refusal leaves the
    // control as it was. The cast must come first, as the other two tests use its result.
    if (!smartArtLayer || !_editable(smartArtLayer->getSmartArt()) || !smartArtLayer->ownerAllowsEditing())
        return kNotEditable;
    registerSmartArtCommands(control->getCmdDispatch());
    // A handler passed in replaces the built-in one. Its reference stays with the caller, which is
    // why it is not released here, unlike the handler made below.
    if (handler) {
        control->SetSelectionUil(handler);
        return status::S_OK_;
    }
    // If the handler cannot be made, the commands stay registered and the answer is still success.
    if (auto* own = layerkit::createBound<drawing::smartart::ZSmartArtSelectionHandler>(layer)) {
        control->SetSelectionUil(own);
        own->Release();
    }
    return status::S_OK_;
}

// Registers the command sets first, then the node tools and cursors. The commands need only the
// control, so they are in place even when the layer is then turned down with kNotEditable.
extern "C" HRESULT _initUilControl_SmartArtShapeTreeControl(AbstractLayerControl* layer,
                                                            SmartArtShapeTreeUilControl* control,
                                                            drawing::smartart::ZSmartArtShapeTreeTxCmds* txCmds,
                                                            ZDgEffectsCmds* effectsCmds) {
    if (!control) return status::kInvalidArg;
    if (!txCmds) {
        // Built the first time a caller passes no set, then shared by all later calls that pass
        // none.
        static drawing::smartart::ZSmartArtShapeTreeTxCmds s_txCmds;
        txCmds = &s_txCmds;
    }
    txCmds->RegisterTo(control);
    if (effectsCmds) effectsCmds->RegisterTo(control);

    auto* tree = dynamic_cast<drawing::smartart::SmartArtShapeTreeControl*>(layer);
    if (!tree || !tree->supportUil()) return kNotEditable;
    IZMouseLocalUils* registry = nullptr;
    // Success is judged by the pointer, not by the returned code. The reference obtained here is
    // given back by the Release at the end.
    control->GetInterface(iids::IZMouseLocalUils, reinterpret_cast<void**>(&registry));
    if (!registry) return status::kFail;

    // Starts as all nulls, so a tool that could not be made is simply an empty slot for the
    // release loop.
    IZMouseLocalUil* tools[std::size(kNodeTools)] = {};
    for (size_t i = 0; i < std::size(kNodeTools); ++i) {
        const ToolRow& row = kNodeTools[i];
        tools[i] = row.create(tree);
        // One missing tool does not stop the others. Its hit codes get no tool, though their
        // cursors are still registered below.
        if (!tools[i]) continue;
        for (int k = 0; k < row.count; ++k) registry->RegisterLocalUil(row.hitCodes[k], tools[i]);
    }
    for (const CursorRow& row : kNodeCursors) registry->RegisterCursor(row.hitCode, row.cursorCode);
    tree->setShapeOperateHelper(control->getShapeOperateHelper());

    // The local references are dropped only after all registrations are done, since one tool is
    // registered under several codes.
    for (IZMouseLocalUil* tool : tools)
        if (tool) tool->Release();
    registry->Release();
    return status::S_OK_;
}

// The accessors run on each call, so the first call may build the handlers. Order follows
// kSmartArtCommands.
void registerSmartArtCommands(ICommandDispatcherEx* dispatcher) {
    if (!dispatcher) return;
    for (const SmartArtHandler& h : kSmartArtCommands) cmdtable::registerRows(dispatcher, h.handler(), h.rows);
}

HRESULT createUilControl_OsrMsgControl(LayerUilControl* control, std::shared_ptr<AbstractLayerControl>* layerOut,
                                       std::shared_ptr<drawing::DefaultLayer>* defaultLayerOut) {
    // Checked before anything is created or registered, so this failure has no side effects and
    // leaves both out pointers untouched.
    if (!layerOut || !defaultLayerOut) return status::kPointer;
    AbstractLayerControl* hostLayer = control ? control->getLayerControl() : nullptr;
    auto osrLayer = std::make_shared<drawing::WebExtensionOsrLayer>();
    // The control is given the layer as a raw pointer, as is attachOsrLayer below; the owning
    // pointers are the two handed out at the end. Without a host layer the control is built with a
    // null context.
    auto osrControl = std::make_shared<drawing::WebExtensionOsrControl>(
        osrLayer.get(), hostLayer ? hostLayer->getContext() : nullptr);
    _webExtensionTextCmd().RegisterTo(control);

    // A layer without a web-extension object has nothing to attach to.
    auto* webLayer = dynamic_cast<drawing::WebExtensionLayerControl*>(hostLayer);
    // The object stays null when there is no host layer, when it is of another type, or when it
    // has no web-extension object; attaching is then skipped and the pair is still handed out.
    if (drawing::WebExtensionLayer* object = webLayer ? webLayer->getWebExtensionLayer() : nullptr)
        object->attachOsrLayer(osrLayer.get());
    osrControl->setOsrEnabled(true);

    *layerOut = std::move(osrControl);
    *defaultLayerOut = std::move(osrLayer);
    return status::S_OK_;
}
