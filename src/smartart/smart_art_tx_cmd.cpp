/*
 * Carries out the SmartArt text commands that make their own change: alignment, the font name, and
 * the font and paragraph dialogs. A handler fetches the font or paragraph format it works on and
 * answers kNotHandled when it can't get one. The change then runs through runInTransaction, whose
 * callback returns a bool that says whether the step may commit. The application's command
 * parameter store can stand in for the pump or a dialog while it is supplying values.
 */
#include "smartart/smart_art_tx_cmd.h"

#include "host/command_ids.h"
#include "host/command_params.h"
#include "host/dialog_host.h"
#include "host/drawing_extension.h"
#include "host/selection.h"
#include "host/shape.h"
#include "host/text_range.h"
#include "text/dg_tx_cmd_rows.h"
#include "text/dg_tx_cmds_shape_tree.h"
#include "text/interface_package.h"

namespace drawing::smartart {

namespace {

constexpr int32_t kMixedAlignment = -2;
constexpr HRESULT kNoName = 1;

// A package holding one host object under its interface, as the host's dialogs take it.
zv_comptr<IInterfacePackage> _packageOf(const GUID& iid, IUnknown* object) {
    zv_comptr<IInterfacePackage> package;
    // A null return covers both a failed creation and a refused object, so callers need a single
    // test before they go to the host.
    if (FAILED(ZInterfacePackage::create(package.put())) || !package) return {};
    if (FAILED(package->AddInterface(iid, object))) return {};
    return package;
}

// The value the store supplies for a feature in place of its dialog: the
// one stored value when it is of the kind; null otherwise.
const CommandParamValue* _storedCall(const QVector<CommandParamValue>& values, CommandParamValue::Kind kind) {
    return values.size() == 1 && values[0].kind == kind ? &values[0] : nullptr;
}

// True while the application's store supplies the feature's values.
bool _supplies(IZApplication* app, int32_t feature, QVector<CommandParamValue>* values) {
    IZCommandParamStore* store = app ? app->getCommandParamStore() : nullptr;
    // All three conditions must hold before *values is written; on false the caller's vector is
    // untouched and the normal dialog path follows.
    if (!store || !store->isSupplying() || !store->hasKey(feature)) return false;
    *values = store->values(feature);
    return true;
}

// Runs host dialog `command` over the package first, then opens the step,
// which commits only a confirmed run. 0x80004005 without the host's service
// or a result; 0x20001 when the host could not run the dialog.
HRESULT _dialogThenStep(ZDgTxCmd* cmd, const ZDgTransCaption& caption, uint32_t command, IZApplication* app,
                        IInterfacePackage* package, int32_t page) {
    IZShellService* shell = app ? app->getShellService() : nullptr;
    if (!shell) return status::kFail;
    zv_comptr<IZShellResult> result;
    if (FAILED(shell->executeCommand(command, package, nullptr, page, 0, result.put()))) return status::kNotHandled;
    if (!result) return status::kFail;
    // The answer is read before the step opens and captured by value, so the callback only reports
    // it. A cancelled dialog thus leads to a step that doesn't commit, while the command itself
    // still returns S_OK.
    const bool confirmed = result->getState() == 1;
    cmd->runInTransaction(caption, [confirmed] { return confirmed; });
    return status::S_OK_;
}

// The paragraph format of the application's selection: its shape range (the
// chosen children while the selection names a kind), that range's text frame,
// the frame's text and its paragraph format; null when a step gives none.
zv_comptr<oldapi::VuxParagraphFormat2> _selectionParagraphFormat(IZApplication* app) {
    zv_comptr<IZAppSelection> selection;
    if (!app || FAILED(app->getSelection(selection.put())) || !selection) return {};
    zv_comptr<oldapi::VuxShapeRange> range;
    // A selection kind of 0 means the shape range itself is used; any other kind goes down to the
    // child shapes, so that only the chosen nodes' text is reached.
    const HRESULT got = selection->getSelectionKind() != 0 ? selection->get_ChildShapeRange(range.put())
                                                          : selection->get_ShapeRange(range.put());
    zv_comptr<oldapi::VuxTextFrame2> frame;
    zv_comptr<oldapi::VuxTextRange2> text;
    zv_comptr<oldapi::VuxParagraphFormat2> format;
    if (FAILED(got) || !range || FAILED(txRangeTextFrame(range.get(), frame.put())) || !frame ||
        FAILED(frame->get_TextRange(text.put())) || !text || FAILED(text->get_ParagraphFormat(format.put())))
        return {};
    return format;
}

}  // namespace

// ---- alignment ------------------------------------------------------------------------------

HRESULT ZDgSmartArtTxCmdAlignment::Exec(const GUID*, uint32_t id, OLECMDEXECOPT, IDataPump*, IZApplication*) {
    zv_comptr<oldapi::VuxParagraphFormat2> format;
    if (FAILED(paragraphFormat(format.put()))) return status::kNotHandled;
    // Only the low 16 bits carry the command number. Subtracting the first alignment ID and adding
    // 1 gives the host's value: the third ID in the run has difference 2 and becomes alignment 3.
    const uint32_t cmd = id & 0xFFFFu;
    const int32_t alignment = cmd >= cmdid::kAlignTextLeft && cmd <= cmdid::kAlignTextDistribute
                                  ? int32_t(cmd - cmdid::kAlignTextLeft) + 1
                                  : kMixedAlignment;
    // The callback can return only a bool, so the setter's own HRESULT is kept outside it. A
    // setter failure is then reported in preference to the transaction's result.
    HRESULT set = status::S_OK_;
    const HRESULT hr = runInTransaction(caption("Alignment", "DgUil_Alignment"), [&] {
        set = format->put_Alignment(alignment);
        return SUCCEEDED(set);
    });
    return FAILED(set) ? set : hr;
}

// ---- basic font -----------------------------------------------------------------------------

HRESULT ZDgSmartArtTxCmdBasicFont::Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump,
                                        IZApplication* app) {
    const uint32_t cmd = id & 0xFFFFu;
    // Strike-through must be turned away before the next test, which would otherwise pass it on to
    // the plain font handler.
    if (cmd == cmdid::kStrikeThrough) return status::kNotHandled;
    if (cmd != cmdid::kFontName && cmd != cmdid::kFontOtherColor && cmd != cmdid::kFontColorMore)
        return ZDgTxCmdBasicFont::Exec(group, id, opt, pump, app);
    zv_comptr<oldapi::VuxFont2> f;
    const HRESULT hr = font(f.put());
    if (FAILED(hr)) return status::kNotHandled;
    // The two colour commands get here only with a font in hand, so they answer with the
    // successful code of that fetch and open no transaction.
    return cmd == cmdid::kFontName ? _setName(group, pump, app, f.get()) : hr;
}

// Takes the name from the store while it is supplying, otherwise from the pump. A name from the
// pump is also written to the store when the store has the font name key, so it can be supplied
// later. That write comes before the missing-font question, so it happens whatever the user
// answers.
HRESULT ZDgSmartArtTxCmdBasicFont::_setName(const GUID* group, IDataPump* pump, IZApplication* app,
                                            oldapi::VuxFont2* font) {
    IZCommandParamStore* store = app ? app->getCommandParamStore() : nullptr;
    const bool feature = store && store->hasKey(cmdparam::kFontName);
    FontName n;
    if (feature && store->isSupplying()) {
        const QVector<CommandParamValue> values = store->values(cmdparam::kFontName);
        // The stored form is exactly an integer kind followed by a string name, the same order in
        // which setValues writes them below. Change both places together.
        if (values.size() != 2 || values[0].kind != CommandParamValue::kInteger ||
            values[1].kind != CommandParamValue::kString)
            return status::kFail;
        n.kind = values[0].integer;
        n.name = values[1].string;
    } else {
        n = nameFromPump(group, pump);
    }
    if (n.name.isEmpty()) return kNoName;
    if (feature && !store->isSupplying())
        store->setValues(cmdparam::kFontName,
                         {CommandParamValue::ofInteger(n.kind), CommandParamValue::ofString(n.name)});
    // A face that doesn't exist needs the user's consent. Declining counts as a handled command:
    // S_OK, with no transaction opened.
    if (!fontFaceExists(n.name) && !askUseMissingFont(app, n.name)) return status::S_OK_;
    zv_comptr<oldapi::VuxFont2Ex> ex;
    // SetName, which takes the kind together with the name, is called through the extended font
    // interface, so a font without it can't be changed here.
    if (FAILED(font->QueryInterface(iids::VuxFont2Ex, ex.putVoid())) || !ex) return status::kFail;
    HRESULT set = status::S_OK_;
    const HRESULT hr = runInTransaction(caption("Font", "DgUil_Font"), [&] {
        set = ex->SetName(n.kind, n.name);
        return SUCCEEDED(set);
    });
    return FAILED(set) ? set : hr;
}

// ---- the dialogs ----------------------------------------------------------------------------

HRESULT ZDgSmartArtTxCmdFontDlg::Exec(const GUID*, uint32_t id, OLECMDEXECOPT, IDataPump*, IZApplication* app) {
    // The row found for the command ID supplies both the undo caption and the page argument for
    // the dialog, so an ID without a row can't be served.
    const cmdtable::Row* row = cmdtable::table(txrows::kFontDlg).find(id & 0xFFFFu);
    if (!row) return status::kNotHandled;
    QVector<CommandParamValue> stored;
    if (_supplies(app, cmdparam::kFontDialog, &stored)) {
        const CommandParamValue* call = _storedCall(stored, CommandParamValue::kFontCall);
        zv_comptr<oldapi::VuxFont2> f;
        // A supplied call works on the font directly, with no dialog and no transaction opened
        // here. A missing or unsuitable stored value is passed over and the command still returns
        // S_OK, so the dialog never appears while the store supplies this feature.
        if (call && call->fontCall && SUCCEEDED(font(f.put()))) call->fontCall(f.get());
        return status::S_OK_;
    }
    zv_comptr<oldapi::VuxFont2> f;
    if (FAILED(font(f.put()))) return status::kNotHandled;
    zv_comptr<IInterfacePackage> package = _packageOf(iids::VuxFont2, f.get());
    if (!package) return status::kFail;
    // The hook receives the finished package before the host opens the dialog on it, so it has to
    // stay ahead of _dialogThenStep.
    beforeShowFontDlg(app, package.get());
    return _dialogThenStep(this, caption(row->undo), cmdid::kFontDialog, app, package.get(), row->arg);
}

// The supplied call and the dialog reach their paragraph format by different routes: the first
// through the application's selection, the second through the command's own paragraphFormat. Only
// the dialog route answers kNotHandled when there is no format.
HRESULT ZDgSmartArtTxCmdParagraph::Exec(const GUID*, uint32_t, OLECMDEXECOPT, IDataPump*, IZApplication* app) {
    QVector<CommandParamValue> stored;
    if (_supplies(app, cmdparam::kParagraphDialog, &stored)) {
        const CommandParamValue* call = _storedCall(stored, CommandParamValue::kParagraphCall);
        if (call && call->paragraphCall)
            if (zv_comptr<oldapi::VuxParagraphFormat2> format = _selectionParagraphFormat(app))
                call->paragraphCall(format.get());
        return status::S_OK_;
    }
    zv_comptr<oldapi::VuxParagraphFormat2> format;
    if (FAILED(paragraphFormat(format.put()))) return status::kNotHandled;
    int32_t page = 0;
    zv_comptr<oldapi::VuxParagraphFormat2Ex> ex;
    if (SUCCEEDED(format->QueryInterface(iids::VuxParagraphFormat2Ex, ex.putVoid())) && ex &&
        FAILED(ex->GetDialogPage(page)))
        page = 0;
    zv_comptr<IInterfacePackage> package = _packageOf(iids::VuxParagraphFormat2, format.get());
    if (!package) return status::kFail;
    return _dialogThenStep(this, caption("Paragraph Style", "DgUil_ParagraphStyle"), cmdid::kParagraphDialog, app,
                           package.get(), page);
}

}  // namespace drawing::smartart
