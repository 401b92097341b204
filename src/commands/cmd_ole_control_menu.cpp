/*
 * Offers the verbs of the single selected control and runs the one the host picks. A Get for the
 * menu row rebuilds the stored captions and verb numbers. Get and GetStrings for the list row then
 * only report that stored result, and Exec uses it to turn the host's index into a verb number.
 * The menu row therefore has to be queried before the list row shows anything or Exec accepts an
 * index.
 */
#include "commands/cmd_ole_control_menu.h"

#include "commands/cmd_edit_ole_object.h"
#include "host/bstr.h"
#include "host/command.h"
#include "host/command_ids.h"
#include "host/selection.h"
#include "host/shape.h"

namespace {

constexpr cmdtable::Table kRows = cmdtable::table(kOleControlMenuRows);

// The state rule of the command's row; none for another command.
uint8_t _rule(uint32_t id) {
    // Only the low 16 bits name the command here: an id of 0x2A430 is looked up as 0xA430.
    const cmdtable::Row* row = kRows.find(id & 0xFFFF);
    return row ? row->rules.enable : verbstate::kNone;
}

constexpr uint32_t kVerbIndexKey = 0x205A43B;

}  // namespace

// Apart from a null out, which gives kPointer, each failure is reported as kFail: no selection, no
// shape, several shapes, or a shape without the operation interface.
HRESULT ZCmdOleControlMenu::GetCurControlOpr(IZApplication* app, IZOleObjectOpr** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    zv_comptr<IZAppSelection> selection;
    zv_comptr<oldapi::VuxShapeRange> range;
    int32_t count = 0;
    if (!app || FAILED(app->getSelection(selection.put())) || !selection ||
        FAILED(selection->get_ShapeRange(range.put())) || !range || FAILED(range->get_Count(count)) || count != 1)
        return status::kFail;
    zv_comptr<oldapi::VuxShape> shape;
    // Items count from 1, so this is the one shape that the count check above let through.
    if (FAILED(range->Item(1, shape.put())) || !shape) return status::kFail;
    const HRESULT hr = shape->QueryInterface(iids::IZOleObjectOpr, reinterpret_cast<void**>(out));
    return SUCCEEDED(hr) && *out ? status::S_OK_ : status::kFail;
}

HRESULT ZCmdOleControlMenu::GetCurOleObject(IZApplication* app, IOleObject** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    zv_comptr<IZOleObjectOpr> opr;
    zv_comptr<IUnknown> control;
    HRESULT hr = GetCurControlOpr(app, opr.put());
    if (FAILED(hr)) return hr;
    hr = opr->getControl(control.put());
    // A success status without a control is turned into kFail, so the query below has an object to
    // ask.
    if (FAILED(hr) || !control) return FAILED(hr) ? hr : status::kFail;
    return control->QueryInterface(iids::IOleObject, reinterpret_cast<void**>(out));
}

// Both lists are emptied before the control is looked up, so a failure leaves no verbs of an
// earlier control. The numbers go to m_verbs whichever caption list is passed in, and Exec relies
// on the two lists having the same order.
HRESULT ZCmdOleControlMenu::GetVerbList(IZApplication* app, ZROStringsImpl* strings) {
    if (!strings) return status::kPointer;
    strings->strings().clear();
    m_verbs.clear();
    zv_comptr<IOleObject> control;
    zv_comptr<IEnumOLEVERB> verbs;
    HRESULT hr = GetCurOleObject(app, control.put());
    if (SUCCEEDED(hr)) hr = control->EnumVerbs(verbs.put());
    if (FAILED(hr) || !verbs) return FAILED(hr) ? hr : status::kFail;
    appendVerbs(verbs.get(), &strings->strings(), &m_verbs);
    return status::S_OK_;
}

HRESULT ZCmdOleControlMenu::Get(uint32_t id, void*, IZApplication* app, ICommandItem* item) {
    const uint8_t rule = _rule(id);
    if (rule == verbstate::kVerbList) {
        // The list row does not look at the selection itself; it repeats what the last menu query
        // found.
        if (item) item->setEnabled(m_verbsAvailable != 0);
        return status::S_OK_;
    }
    if (rule != verbstate::kMenu || !item) return status::S_OK_;
    // Verbs of a control no longer selected are neither offered nor run.
    m_verbsAvailable = 0;
    _clearVerbs();
    zv_comptr<IZOleObjectOpr> opr;
    BSTR name = nullptr;
    if (SUCCEEDED(GetCurControlOpr(app, opr.put())) && SUCCEEDED(opr->getName(&name))) {
        m_verbsAvailable = SUCCEEDED(GetVerbList(app, &m_verbCaptions)) ? 1 : 0;
        item->setText(stripAmpersand(qstringFromBstr(name)));
    }
    // The name is owned here. It is still null when the control was not found, which SysFreeString
    // accepts.
    SysFreeString(name);
    item->setVisible(m_verbsAvailable != 0);
    item->setEnabled(m_verbsAvailable != 0);
    return status::S_OK_;
}

HRESULT ZCmdOleControlMenu::GetStrings(uint32_t id, void*, IZApplication*, ICommandItem* item) {
    if (_rule(id) == verbstate::kVerbList && m_verbsAvailable && item) item->setStrings(&m_verbCaptions);
    return status::S_OK_;
}

HRESULT ZCmdOleControlMenu::Exec(const GUID* group, uint32_t id, OLECMDEXECOPT, IDataPump* pump, IZApplication* app) {
    const cmdtable::Row* row = kRows.find(id);
    if (!row || row->action != verbact::kRunVerb) return status::S_OK_;
    // The start value of -1 fails the range check below, so a missing pump cannot run the first
    // verb by accident.
    QVariant value(-1);
    if (pump) pump->GetData(group, kVerbIndexKey, 0, &value);
    zv_comptr<IZOleObjectOpr> opr;
    IZView* view = app ? app->getActiveView() : nullptr;
    if (FAILED(GetCurControlOpr(app, opr.put())) || !view) return status::kFail;
    // The index is the host's: it must name one of the listed verbs.
    bool ok = false;
    const qlonglong index = value.toLongLong(&ok);
    // With three listed verbs the indexes 0 to 2 pass, while -1, 3 or a value that is no number
    // give kInvalidArg.
    if (!m_verbsAvailable || !ok || index < 0 || index >= qlonglong(m_verbs.size())) return status::kInvalidArg;
    opr->doVerb(view, m_verbs[size_t(index)]);
    return status::S_OK_;
}

void ZCmdOleControlMenu::_clearVerbs() {
    m_verbCaptions.strings().clear();
    m_verbs.clear();
}

ZCmdOleControlMenu& getCmdOleControlMenu() {
    static ZCmdOleControlMenu s_handler;
    // The static initialiser runs the clearing once, on the first call; later calls leave the
    // stored verbs alone.
    static const bool s_started = (s_handler._clearVerbs(), true);
    (void)s_started;
    return s_handler;
}
