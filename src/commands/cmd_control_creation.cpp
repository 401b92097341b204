/*
 * Runs the control menu's commands and reports their state, both driven by the row that kRows
 * holds for a command. Exec checks the row's action against the macro policy or the shell, then
 * passes the command to _DgCmdControlCreation, which acts on the selection or arms the common
 * creation tool. Get settles the cases common to the commands and leaves the rest to _rowState.
 * The names in m_controlNames and the identifiers in getControlListIds are filled together by
 * GetControlList and must keep the same order. The names are listed on demand, whenever a query
 * finds them empty.
 */
#include "commands/cmd_control_creation.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "commands/cmd_switch_design_mode.h"
#include "commands/shape_range_reads.h"
#include "create/common_create_share_info.h"
#include "create/popup_shape_start.h"
#include "host/command.h"
#include "host/command_ids.h"
#include "host/dialog_host.h"
#include "host/filter_mgr.h"
#include "host/layer.h"
#include "host/l10n.h"
#include "host/layer_uil_control.h"
#include "host/ole_control.h"
#include "host/ole_registry.h"
#include "host/selection.h"
#include "host/shape.h"
#include "host/design_mode.h"
#include "host/zrt.h"

namespace {

constexpr uint32_t kFormatPainterClass = 2;
constexpr uint32_t kCreationClass = 4;
// The list command's parameter: the chosen entry, or kRebuildList.
constexpr uint32_t kControlListKey = 0x205A0B4;
// Exec must catch this value before the creation tool is armed: cast to int32_t it becomes -1, the
// same item that a button without a parameter passes.
constexpr uint32_t kRebuildList = 0xFFFFFFFF;
constexpr int32_t kScriptControlRequest = 1;
constexpr int32_t kScriptControlReset = 0;
constexpr int32_t kNoGroup = -1;

constexpr uint32_t kDesignMode = cmdid::kDesignMode;
constexpr uint32_t kProperties = cmdid::kControlProperties;
constexpr uint32_t kViewCode = cmdid::kViewCode;
constexpr uint32_t kControlList = cmdid::kControlList;
constexpr uint32_t kFormatControl = cmdid::kFormatControl;
// The UI language where the control menu needs the macro environment.
constexpr uint32_t kTraditionalChinese = 0x404;
// The host's shape types whose properties the property sheet or pane shows.
constexpr int32_t kHostControlShape = 102;
constexpr uint32_t kCanvasSelection = 20;
constexpr int32_t kControlPropertiesPane = 24583;
constexpr int32_t kPaneDocked = 2;
constexpr uint32_t kFirstScriptControl = cmdid::kFirstScriptControl;
constexpr uint32_t kLastScriptControl = cmdid::kLastScriptControl;

constexpr cmdtable::Table kRows = cmdtable::table(kControlCreationRows);

// What a control button arms the common creation tool with.
enum class ItemFrom : uint8_t { Parameter, None };

// A run of command ids, both ends included, that arm the creation tool in the same way. A single
// command has first equal to last.
struct ControlRow {
    uint32_t first, last;
    int32_t shapeType;
    ItemFrom item;
    // Set where the document's script controls are reset before the tool is armed.
    bool resetsScriptControls;
};

// Searched from the top, and the first range holding the id decides.
constexpr ControlRow kControlRows[] = {
    {cmdid::kFirstActiveXControl, cmdid::kLastActiveXControl, 957, ItemFrom::Parameter, false},
    {kControlList, kControlList, 958, ItemFrom::Parameter, false},
    {cmdid::kFirstFormControl, cmdid::kLastFormControl, 201, ItemFrom::None, false},
    {kFirstScriptControl, kLastScriptControl, 959, ItemFrom::None, true},
};

bool in(uint32_t id, uint32_t first, uint32_t last) { return id >= first && id <= last; }

// The macro-backed controls are offered only where the host's policy supports macros.
bool macrosAllowed() { return zrt::auth::prehook(QStringLiteral("VbaSupport"), false, nullptr); }

// The macro environment is missing and the policy takes its commands away.
bool macrosBlocked() {
    // A missing environment alone blocks nothing; the policy must ask for it too. Where the
    // environment is installed the policy is not read.
    return !zrt::zde::VBEInstalled() &&
           zrt::auth::getBoolInfo(QStringLiteral("Auth/DisableVbaWhenNotInstalled"), false);
}

bool scriptIdeShielded() { return zrt::zcmc::support(QStringLiteral("ShieldJSIDE")); }

// A before b: A-Z folded to a-z, other characters by code unit; a name
// after every longer name that begins with it.
bool controlNameBefore(const QString& a, const QString& b) {
    const int n = std::min(a.size(), b.size());
    for (int i = 0; i < n; ++i) {
        ushort ca = a.at(i).unicode(), cb = b.at(i).unicode();
        // Both sides are folded before comparing. Unfolded, "Zoom" would come before "apple",
        // since 'Z' is 90 and 'a' is 97; folded, 122 against 97 puts "apple" first.
        if (ca >= 'A' && ca <= 'Z') ca = ushort(ca + ('a' - 'A'));
        if (cb >= 'A' && cb <= 'Z') cb = ushort(cb + ('a' - 'A'));
        if (ca != cb) return ca < cb;
    }
    // Reached when the shorter name is used up: "LabelEx" (7) goes before "Label" (5). Names of
    // equal length answer false both ways, which the sort needs to treat them as equal.
    return a.size() > b.size();
}

// The selected top-level shapes, with a reference; null when none can be had.
zv_comptr<oldapi::VuxShapeRange> selectedRange(IZDocument* doc, int32_t* count) {
    *count = 0;
    // Callers test the count, not the pointer: each failure below leaves the count 0, even where a
    // range was obtained but could not be counted.
    zv_comptr<IZSelection> selection;
    zv_comptr<oldapi::VuxShapeRange> range;
    if (!doc || FAILED(doc->GetSelection(selection.put())) || !selection) return range;
    if (FAILED(selection->get_ShapeRange(range.put())) || !range || FAILED(range->get_Count(*count))) *count = 0;
    return range;
}

int32_t firstShapeType(oldapi::VuxShapeRange* range) {
    zv_comptr<oldapi::VuxShape> shape;
    int32_t type = 0;
    // Items count from 1. An empty range or a failed read leaves the type 0.
    if (range && SUCCEEDED(range->Item(1, shape.put())) && shape) shape->get_Type(type);
    return type;
}

// A document without a design-mode object counts as not being in design mode.
bool inDesignMode(IZDocument* doc) {
    IZDesignMode* mode = doc ? doc->getDesignMode() : nullptr;
    return mode && !mode->isRunMode();
}

// The common creation tool is armed by this command.
bool armedBy(AbstractLayerControl* layer, uint32_t id) {
    // The checked state of a button comes from the shared creation record, not from a flag kept
    // here, so a button stops showing as checked once the record names another command.
    CommonCreateShareInfo* record = nullptr;
    GlobalFilterMgr* mgr = layer ? layer->getGlobalFilterMgr() : nullptr;
    return SUCCEEDED(queryShareInfo(mgr, &record)) && record && record->getCmdId() == id;
}

uint32_t parameterOf(const GUID* group, uint32_t id, IDataPump* pump) {
    if (!pump) return 0;
    // Starts at 0, so a pump that supplies nothing gives the same answer as no pump at all.
    QVariant value(0);
    pump->GetData(group, id == kControlList ? kControlListKey : pumpkey::value(id), 0, &value);
    return value.toUInt();
}

// The host readies the active view's layer before a control tool is armed.
void prepareActiveView(IZApplication* app) {
    // Goes through the active view to its layer, which is looked up separately from the layer the
    // tool is armed on. If a link is missing the preparation is skipped and the arming still goes
    // ahead.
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

// A command refused by its gate returns S_OK_, so it counts as taken and nothing happens; only an
// id without a row, or with the kNone action, is reported as not handled.
HRESULT ZCmdControlCreation::Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump,
                                  IZApplication* app) {
    const cmdtable::Row* row = kRows.find(id);
    IZShellService* services = app ? app->getShellService() : nullptr;
    switch (row ? row->action : ctlgate::kNone) {
    case ctlgate::kDesign:
        if (!services) return status::S_OK_;
        // Control mode 0 needs the macro policy; in any other mode the command runs without asking
        // it.
        if (services->getControlMode() == 0 && !macrosAllowed()) return status::S_OK_;
        break;
    case ctlgate::kMacros:
        if (!macrosAllowed()) return status::S_OK_;
        break;
    case ctlgate::kScript:
        if (!services || !services->hasScriptControls() || zrt::zcmc::support(QStringLiteral("ShieldJSIDE")))
            return status::S_OK_;
        break;
    default: return status::kNotHandled;
    }
    // Comes after the gate, so a rebuild request is also dropped where macros are not allowed.
    if (id == kControlList && parameterOf(group, id, pump) == kRebuildList) {
        // The names are listed again at the next query.
        return ClearControlList();
    }
    return _DgCmdControlCreation(group, id, opt, pump, app, m_context);
}

namespace {

// Properties of the selected control: the property sheet shows them.
HRESULT showProperties(IZApplication* app, IZDocument* doc) {
    int32_t count = 0;
    zv_comptr<oldapi::VuxShapeRange> range = selectedRange(doc, &count);
    // With several shapes selected the first one alone decides between sheet and pane.
    if (count < 1) return status::S_OK_;
    if (firstShapeType(range.get()) != kHostControlShape) return app->showPropertySheet(1);
    // The host's own controls show their properties in its pane.
    IZMainWindow* window = app->getMainWindow();
    IZTaskPaneManager* panes = window ? window->getTaskPaneManager() : nullptr;
    zv_comptr<IZTaskPane> pane;
    if (!panes || FAILED(panes->findPane(kControlPropertiesPane, pane.put())) || !pane) return status::S_OK_;
    // The pane area is docked before the pane is asked whether it can be activated.
    if (window->getPaneState() != kPaneDocked) window->setPaneState(kPaneDocked);
    if (!pane->canActivate()) return status::S_OK_;
    // The current mode is left only once the pane is known to accept activation, so a refusal
    // leaves the user's mode as it was.
    app->leaveCurrentMode(0, 0, 0);
    pane->activate();
    pane->activateContent();
    return status::S_OK_;
}

// Visits the range's shapes in order while visit answers true; false when it
// stops or a shape cannot be had.
template <class Visit>
bool eachShape(oldapi::VuxShapeRange* range, int32_t count, Visit visit) {
    for (int32_t i = 1; i <= count; ++i) {
        zv_comptr<oldapi::VuxShape> shape;
        if (FAILED(range->Item(i, shape.put())) || !shape) return false;
        if (!visit(shape.get())) return false;
    }
    // An empty range also answers true, so callers rule out a count of 0 beforehand.
    return true;
}

template <class I>
zv_comptr<I> queryOf(IUnknown* object, const GUID& iid) {
    // Stays null when the object is null or does not offer the interface, so callers test the
    // result instead of an HRESULT.
    zv_comptr<I> face;
    if (object) object->QueryInterface(iid, face.putVoid());
    return face;
}

// Every shape offers its script.
bool allScripted(oldapi::VuxShapeRange* range, int32_t count) {
    return eachShape(range, count, [](oldapi::VuxShape* shape) {
        return bool(queryOf<IZShapeScript>(shape, iids::IZShapeScript));
    });
}

// The code behind the selection: an ActiveX control's own code view, another
// shape's script view, else the document's editor for its kind of code.
HRESULT viewCode(IZApplication* app, IZDocument* doc) {
    // The mode is left before the selection is read, and also when no editor for a shape is found
    // later.
    app->leaveCurrentMode(0, 0, 0);
    int32_t count = 0;
    zv_comptr<oldapi::VuxShapeRange> range = selectedRange(doc, &count);
    if (count == 1) {
        zv_comptr<oldapi::VuxShape> shape;
        if (SUCCEEDED(range->Item(1, shape.put())) && shape) {
            // An OLE control without a code view is not asked for a script; it drops to the
            // document's editor below.
            if (rangereads::typeOf(shape.get()) == oldapi::shapetype::kOleControl) {
                if (auto view = queryOf<IZOleControlCodeView>(shape.get(), iids::IZOleControlCodeView)) {
                    view->OpenCodeView(1);
                    return status::kNotHandled;
                }
            } else if (auto script = queryOf<IZShapeScript>(shape.get(), iids::IZShapeScript)) {
                return script->OpenScriptView();
            }
        }
    } else if (count > 1) {
        // One shape without a script is enough to send the whole selection to the macro editor.
        return allScripted(range.get(), count) ? app->showScriptEditor(1) : app->openMacroEditor();
    }
    if (doc && doc->getMacroMode() != 0) return app->showScriptEditor(1);
    return app->openMacroEditor();
}

// The selected shapes are form controls of one kind.
bool oneFormControlKind(IZDocument* doc) {
    int32_t count = 0;
    zv_comptr<oldapi::VuxShapeRange> range = selectedRange(doc, &count);
    if (count < 1) return false;
    // -1 stands both for "no kind seen yet" and for a shape that is no form control.
    int32_t common = -1;
    return eachShape(range.get(), count, [&common](oldapi::VuxShape* shape) {
        auto control = queryOf<IVuxFormControl>(shape, iids::IVuxFormControl);
        const int32_t kind = control ? control->FormControlKind() : -1;
        // Kinds 3, 3, 5 run as follows: common goes from -1 to 3, the second 3 matches, and 5
        // differs from 3, so the visit stops with false.
        if (kind == -1 || (common != -1 && kind != common)) return false;
        common = kind;
        return true;
    });
}

// The format-control dialog on the selection; nothing to do without a shape.
HRESULT formatControl(IZDocument* doc) {
    int32_t count = 0;
    zv_comptr<oldapi::VuxShapeRange> range = selectedRange(doc, &count);
    if (count < 1) return status::S_OK_;
    zv_comptr<IVuxFormControlRange> controls;
    const HRESULT hr = range->QueryInterface(iids::IVuxFormControlRange, controls.putVoid());
    // A query that succeeds but yields no interface is turned into an error, so the call below has
    // an object to work on.
    if (FAILED(hr) || !controls) return FAILED(hr) ? hr : status::kNoInterface;
    return controls->FormatControl();
}

}  // namespace

// The layer may be null: the document is then null as well, and the selection commands find no
// shapes. Properties and code view need the application and fail with kInvalidArg without it.
HRESULT _DgCmdControlCreation(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump,
                              IZApplication* app, AbstractLayerControl* layer) {
    const uint32_t parameter = parameterOf(group, id, pump);
    if (GlobalFilterMgr* mgr = app ? app->getGlobalFilterMgr() : nullptr) {
        // Done for every command that gets here, including those that arm nothing, so opening the
        // properties also ends a running format painter.
        mgr->deActive(kFormatPainterClass);
        mgr->deActive(kCreationClass);
    }
    IZDocument* doc = layer ? layer->getDocument() : nullptr;
    if (id == kDesignMode) return _DgCmdSwitchDesginMode(app);
    if (id == kProperties) return app ? showProperties(app, doc) : status::kInvalidArg;
    if (id == kViewCode) return app ? viewCode(app, doc) : status::kInvalidArg;
    if (id == kFormatControl) return formatControl(doc);
    for (const ControlRow& row : kControlRows) {
        if (!in(id, row.first, row.last)) continue;
        // Preparation and script reset both come before the arming, which is the last step and
        // supplies the result.
        prepareActiveView(app);
        if (row.resetsScriptControls) resetScriptControls(layer);
        // Exactly the keep-armed option: further bits lock nothing.
        const bool lock = opt == cmdopt::kKeepArmed;
        // The parameter is the chosen entry's index or the button's own value; -1 tells the tool
        // there is no item.
        const int32_t item = row.item == ItemFrom::Parameter ? int32_t(parameter) : -1;
        return _DgSetupCommonShareInfo(layer, lock, id, row.shapeType, kNoGroup, item, nullptr);
    }
    return status::kNotHandled;
}

// Checks run from the general to the particular, and an early return keeps the later rules from
// enabling an item again.
HRESULT ZCmdControlCreation::Get(uint32_t packed, void*, IZApplication* app, ICommandItem* item) {
    // The command is in the low 16 bits: a packed 0x00031234 is looked up as 0x1234. The upper
    // bits are ignored here.
    const cmdtable::Row* row = kRows.find(packed & 0xFFFF);
    if (!item) return status::kPointer;
    const uint8_t rule = row ? row->rules.enable : ctlstate::kNone;
    const bool menuNeedsMacros = rule != ctlstate::kNone && rule != ctlstate::kCount && rule != ctlstate::kScript;
    // Both must hold: in other UI languages a missing macro environment is left to the rules of
    // the single rows.
    if (menuNeedsMacros && !zrt::zde::VBEInstalled() && _vux_GetCurrentLanguage() == kTraditionalChinese) {
        item->setEnabled(false);
        return status::S_OK_;
    }
    IZDocument* doc = m_context ? m_context->getDocument() : nullptr;
    if (!doc) {
        // Used for whatever command is asked about, not just design mode: with a null document it
        // shows the item, disables it and leaves its text alone.
        CTB_DesignMode_Get(nullptr, item);
        return status::S_OK_;
    }
    zv_comptr<IZSelection> selection;
    // Such a selection disables the item whatever its row says.
    if (SUCCEEDED(doc->GetSelection(selection.put())) && selection &&
        selection->getSelectionKind() == kCanvasSelection) {
        item->setEnabled(false);
        return status::S_OK_;
    }
    // The starting state that the row's rule may override. Rules that set only the check mark, and
    // the list's rule, which sets nothing, rely on it.
    if (doc->getDesignMode()) item->setEnabled(true);
    if (row) _rowState(*row, doc, app ? app->getShellService() : nullptr, item);
    return status::S_OK_;
}

// Needs a document, which Get has made sure of. The shell may be null and then counts as control
// mode 0 without script controls.
void ZCmdControlCreation::_rowState(const cmdtable::Row& row, IZDocument* doc, IZShellService* services,
                                    ICommandItem* item) {
    const int32_t controlMode = services ? services->getControlMode() : 0;
    const bool scriptControls = services && services->hasScriptControls();
    switch (row.rules.enable) {
    case ctlstate::kDesignMode:
        // Blocked macros do not disable design mode while the host has script controls whose
        // editor is not shielded, since those can still be designed.
        if (macrosBlocked() && !(scriptControls && !scriptIdeShielded())) {
            item->setEnabled(false);
        } else {
            item->setEnabled(true);
            CTB_DesignMode_Get(doc, item);
        }
        break;
    case ctlstate::kProperties: {
        int32_t count = 0;
        zv_comptr<oldapi::VuxShapeRange> range = selectedRange(doc, &count);
        // The type is read for a single shape only; two selected controls give 0 and leave
        // Properties disabled.
        const int32_t type = count == 1 ? firstShapeType(range.get()) : 0;
        const bool control = type == oldapi::shapetype::kOleControl || type == kHostControlShape;
        item->setEnabled(!macrosBlocked() && control && inDesignMode(doc));
        break;
    }
    case ctlstate::kViewCode: {
        const bool blocked = macrosBlocked();
        item->setVisible(!blocked);
        item->setEnabled(!blocked);
        break;
    }
    case ctlstate::kActiveX: _activeXState(row.id, doc, services, item); break;
    case ctlstate::kCount: {
        // The count is taken from the name list, so the list has to be filled first even if it was
        // never opened.
        _listWhenEmpty();
        const QString controls = zrt::kCachedTr("vux_dguil", "Controls", "DgUil_OLEControl_Controls");
        // With 12 names the text is "12 " followed by the translated word, as in "12 Controls".
        item->setText(QString::asprintf("%d ", int(m_controlNames.strings().size())) + controls);
        item->setEnabled(true);
        break;
    }
    case ctlstate::kFormControl: item->setChecked(armedBy(m_context, row.id)); break;
    case ctlstate::kFormatControl: item->setEnabled(oneFormControlKind(doc)); break;
    case ctlstate::kScript:
        // Control mode 0 or missing script controls hide the item; a shielded editor leaves it
        // visible but disabled; otherwise it shows whether its tool is armed.
        item->setVisible(controlMode != 0);
        if (controlMode == 0) break;
        if (!scriptControls) {
            item->setVisible(false);
        } else if (scriptIdeShielded()) {
            item->setEnabled(false);
        } else {
            item->setChecked(armedBy(m_context, row.id));
        }
        break;
    default: break;
    }
}

// Beyond hiding and checking, this only ever disables; the enabled state comes from Get. With the
// host's own controls the item is hidden and its other state is left alone.
void ZCmdControlCreation::_activeXState(uint32_t id, IZDocument* doc, IZShellService* services, ICommandItem* item) {
    const bool ownControls = services && services->getControlMode() != 0;
    item->setVisible(!ownControls);
    if (ownControls) return;
    item->setChecked(armedBy(m_context, id));
    if (macrosBlocked()) item->setEnabled(false);
    if (zrt::applicationName().compare(QLatin1String("duv"), Qt::CaseInsensitive) == 0) {
        // In this application any one of the three document states being non-zero is enough to
        // disable the button.
        for (int which = 1; which <= 3; ++which)
            if (doc->queryControlDocState(which) != 0) item->setEnabled(false);
    }
}

HRESULT ZCmdControlCreation::GetStrings(uint32_t packed, void*, IZApplication*, ICommandItem* item) {
    if ((packed & 0xFFFF) != kControlList) return status::kNotHandled;
    _listWhenEmpty();
    if (!item) return status::kPointer;
    item->setEnabled(true);
    // The item receives a pointer to the handler's member, which outlives this call; a local list
    // would not. An empty list is not handed over.
    if (!m_controlNames.strings().isEmpty()) item->setStrings(&m_controlNames);
    return status::S_OK_;
}

HRESULT ZCmdControlCreation::ClearControlList() {
    // Only the names go; the identifiers stay until GetControlList replaces both lists.
    m_controlNames.strings().clear();
    return status::S_OK_;
}

void ZCmdControlCreation::_listWhenEmpty() {
    // Emptiness is the only sign that a listing is due, so where no controls are registered each
    // query searches the registry again.
    if (m_controlNames.strings().isEmpty()) GetControlList(m_controlNames.strings(), nullptr);
}

// Replaces both lists even when the registry cannot be read, in which case they end up empty and
// count is 0.
void ZCmdControlCreation::GetControlList(QStringList& names, int32_t* count) {
    if (count) *count = 0;
    // Name and identifier travel together, so a name holding any text at all
    // keeps its own identifier.
    std::vector<std::pair<QString, QString>> entries;
    zv_comptr<IEnumCLSID> classes;
    if (SUCCEEDED(ole::EnumClassesOfCategory(ole::kControlCategory, classes.put())) && classes) {
        CLSID clsid{};
        uint32_t fetched = 0;
        // Asks for one class at a time; any answer but S_OK_ with one class fetched ends the loop.
        while (classes->Next(1, &clsid, &fetched) == status::S_OK_ && fetched == 1) {
            QString name, idText;
            // A class lacking a name or an identifier text is skipped whole, so neither list gets
            // an entry without its partner.
            if (FAILED(ole::OleRegGetUserType(clsid, ole::kUserTypeFull, &name))) continue;
            if (FAILED(ole::StringFromCLSID(clsid, &idText))) continue;
            entries.emplace_back(name, idText);
        }
    }
    if (count) *count = int32_t(entries.size());
    // Stable, so controls whose names differ only in the case of A-Z keep the registry's order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return controlNameBefore(a.first, b.first); });
    names.clear();
    QStringList& ids = getControlListIds();
    ids.clear();
    // Both lists grow in step: the control shown at index 2 has its identifier at index 2.
    for (const auto& e : entries) {
        names << e.first;
        ids << e.second;
    }
}

void ZCmdControlCreation::CTB_DesignMode_Get(IZDocument* doc, ICommandItem* item) {
    IZDesignMode* mode = doc ? doc->getDesignMode() : nullptr;
    item->setVisible(true);
    item->setEnabled(doc != nullptr);
    // Without a document the check mark and caption keep their former values.
    if (!doc) return;
    const bool design = mode && !mode->isRunMode();
    item->setChecked(design);
    // The caption names what a click will do, so it offers the exit while design mode is on.
    const QString caption = design
                                ? zrt::kCachedTr("vux_dguil", "Exit Design Mode", "DgUil_OLEControl_ExitDesignMode")
                                : zrt::kCachedTr("vux_dguil", "Design Mode", "DgUil_OLEControl_DesignMode");
    item->setText(caption);
}

void ZCmdControlCreation::_clearControlNames() { m_controlNames.strings().clear(); }

ZCmdControlCreation& getCmdControlCreation() {
    static ZCmdControlCreation s_handler;
    // The comma expression clears the names and yields true; being a static's initializer, it runs
    // on the first call only and later calls keep the list.
    static const bool s_started = (s_handler._clearControlNames(), true);
    (void)s_started;
    return s_handler;
}

QStringList& getControlListIds() {
    // Lives outside the handler because GetControlList is static and fills it without one. Each
    // listing overwrites it, whichever name list the caller passed.
    static QStringList s_ids;
    return s_ids;
}
