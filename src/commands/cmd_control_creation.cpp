#include "commands/cmd_control_creation.h"

#include "create/popup_shape_start.h"
#include "host/command.h"
#include "host/command_ids.h"
#include "host/dialog_host.h"
#include "host/filter_mgr.h"
#include "host/layer.h"
#include "host/layer_uil_control.h"
#include "host/ole_control.h"
#include "host/selection.h"
#include "host/zrt.h"

namespace {

constexpr uint32_t kFormatPainterClass = 2;
constexpr uint32_t kCreationClass = 4;
// The list command's parameter: the chosen entry, or kRebuildList.
constexpr uint32_t kControlListKey = 0x205A0B4;
constexpr uint32_t kRebuildList = 0xFFFFFFFF;
constexpr int32_t kScriptControlRequest = 1;
constexpr int32_t kScriptControlReset = 0;
constexpr int32_t kNoGroup = -1;

constexpr uint32_t kControlList = 41140;
constexpr uint32_t kFirstScriptControl = 41264;
constexpr uint32_t kLastScriptControl = 41273;

// What a control button arms the common creation tool with.
enum class ItemFrom : uint8_t { Parameter, None };

struct ControlRow {
    uint32_t first, last;
    int32_t shapeType;
    ItemFrom item;
    bool resetsScriptControls;
};

constexpr ControlRow kControlRows[] = {
    {cmdid::kFirstActiveXControl, cmdid::kLastActiveXControl, 957, ItemFrom::Parameter, false},
    {kControlList, kControlList, 958, ItemFrom::Parameter, false},
    {cmdid::kFirstFormControl, cmdid::kLastFormControl, 201, ItemFrom::None, false},
    {kFirstScriptControl, kLastScriptControl, 959, ItemFrom::None, true},
};

bool in(uint32_t id, uint32_t first, uint32_t last) { return id >= first && id <= last; }

// The macro-backed controls are offered only where the host's policy supports macros.
bool macrosAllowed() { return zrt::auth::prehook(QStringLiteral("VbaSupport"), false, nullptr); }

uint32_t parameterOf(const GUID* group, uint32_t id, IDataPump* pump) {
    if (!pump) return 0;
    QVariant value(0);
    pump->GetData(group, id == kControlList ? kControlListKey : pumpkey::value(id), 0, &value);
    return value.toUInt();
}

// The host readies the active view's layer before a control tool is armed.
void prepareActiveView(IZApplication* app) {
    IZView* view = app ? app->getActiveView() : nullptr;
    LayerUilControl* uil = view ? view->getLayerUilControl() : nullptr;
    AbstractLayerControl* layer = uil ? uil->getLayerControl() : nullptr;
    if (layer) layer->prepareControlInsert(0, view);
}

void resetScriptControls(AbstractLayerControl* layer) {
    IZDocument* doc = layer ? layer->getDocument() : nullptr;
    zv_comptr<IZScriptControl> controls;
    if (doc && SUCCEEDED(doc->getScriptControl(kScriptControlRequest, controls.put())) && controls)
        controls->Reset(kScriptControlReset);
}

}  // namespace

HRESULT ZCmdControlCreation::Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump,
                                  IZApplication* app) {
    IZShellService* services = app ? app->getShellService() : nullptr;
    if (in(id, cmdid::kFirstActiveXControl, kControlList) ||
        in(id, cmdid::kFirstFormControl, cmdid::kLastFormControl)) {
        if (!macrosAllowed()) return status::S_OK_;
    } else if (in(id, kFirstScriptControl, kLastScriptControl)) {
        if (!services || !services->hasScriptControls() || zrt::zcmc::support(QStringLiteral("ShieldJSIDE")))
            return status::S_OK_;
    } else {
        // Design mode, properties, code view and format control are not built yet.
        return status::kNotHandled;
    }
    if (id == kControlList && parameterOf(group, id, pump) == kRebuildList) {
        // The names are listed again at the next query.
        m_controlNames.clear();
        return status::S_OK_;
    }
    return _DgCmdControlCreation(group, id, opt, pump, app, m_context);
}

HRESULT _DgCmdControlCreation(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump,
                              IZApplication* app, AbstractLayerControl* layer) {
    const uint32_t parameter = parameterOf(group, id, pump);
    if (GlobalFilterMgr* mgr = app ? app->getGlobalFilterMgr() : nullptr) {
        mgr->deActive(kFormatPainterClass);
        mgr->deActive(kCreationClass);
    }
    for (const ControlRow& row : kControlRows) {
        if (!in(id, row.first, row.last)) continue;
        prepareActiveView(app);
        if (row.resetsScriptControls) resetScriptControls(layer);
        // Exactly the keep-armed option: further bits lock nothing.
        const bool lock = opt == cmdopt::kKeepArmed;
        const int32_t item = row.item == ItemFrom::Parameter ? int32_t(parameter) : -1;
        return _DgSetupCommonShareInfo(layer, lock, id, row.shapeType, kNoGroup, item, nullptr);
    }
    return status::kNotHandled;
}

HRESULT ZCmdControlCreation::Get(uint32_t, void*, IZApplication*, ICommandItem*) { return status::kNotHandled; }

void ZCmdControlCreation::_clearControlNames() { m_controlNames.clear(); }

ZCmdControlCreation& getCmdControlCreation() {
    static ZCmdControlCreation s_handler;
    static const bool s_started = (s_handler._clearControlNames(), true);
    (void)s_started;
    return s_handler;
}

QStringList& getControlListIds() {
    static QStringList s_ids;
    return s_ids;
}
