// Grow and shrink, character spacing, clearing WordArt and the font dialog.
#include <QVariant>
#include <cmath>
#include <iterator>

#include "host/command_params.h"
#include "host/dialog_host.h"
#include "host/drawing_extension.h"
#include "host/command_ids.h"
#include "host/text_range.h"
#include "text/dg_tx_cmd.h"
#include "text/dg_tx_cmd_rows.h"
#include "text/dg_tx_cmds.h"
#include "text/interface_package.h"

namespace {

// The row of the command among the handler's rows; null for another command.
const cmdtable::Row* _rowOf(cmdtable::Table rows, uint32_t id) { return rows.find(id & 0xFFFFu); }

// Exec and Get read the same rows, so the step that Get tests is the one Exec applies.
constexpr cmdtable::Table kSizeRows = cmdtable::table(txrows::kChangeFontSize);

// The command's value is an index into this array, for setting as well as for showing, so the
// order is part of the command's meaning: index 1 is -1.5 and index 4 is 6.
constexpr float kPresetSpacings[] = {-3.0f, -1.5f, 0.0f, 3.0f, 6.0f};
// Spacing comes back as a float and is compared with this margin instead of for equality. A
// reading of 3.000001 still counts as 3, while 2.99 matches no preset.
constexpr double kSpacingTolerance = 0.00001;

// Gives an empty pointer for a null font or a failed query, so callers need to test only the
// pointer.
zv_comptr<oldapi::VuxFont2Ex> _extensionOf(oldapi::VuxFont2* font) {
    zv_comptr<oldapi::VuxFont2Ex> ex;
    if (!font || FAILED(font->QueryInterface(iids::VuxFont2Ex, ex.putVoid()))) return {};
    return ex;
}

// A package holding the font, as the font dialog takes it.
zv_comptr<IInterfacePackage> _fontPackage(oldapi::VuxFont2* font) {
    // Any failed step gives an empty pointer, so a caller never receives a package that lacks its
    // font.
    zv_comptr<IInterfacePackage> package;
    if (FAILED(ZInterfacePackage::create(package.put())) || !package) return {};
    if (FAILED(package->AddInterface(iids::VuxFont2, font))) return {};
    return package;
}

// Runs the font dialog at the row's page (dg_tx_cmd.h: runDialog).
HRESULT _runFontDialog(ZDgTxCmd* cmd, const cmdtable::Row& row, IZShellService* shell, IInterfacePackage* package,
                       int32_t* state) {
    return cmd->runDialog(row.undo, cmdid::kFontDialog, shell, package, row.arg, state);
}

}  // namespace

// ---- grow and shrink ---------------------------------------------------------------

HRESULT ZDgTxCmdChangeFontSize::Exec(const GUID*, uint32_t id, OLECMDEXECOPT, IDataPump*, IZApplication*) {
    // Only the low 16 bits of the ID choose the row: 0x10025 and 0x0025 find the same one.
    const cmdtable::Row* row = _rowOf(kSizeRows, id);
    if (!row) return status::kNotHandled;
    zv_comptr<oldapi::VuxFont2> f;
    const HRESULT hr = font(f.put());
    if (FAILED(hr)) return status::kNotHandled;
    zv_comptr<oldapi::VuxFont2Ex> ex = _extensionOf(f.get());
    if (!ex) return status::kNotHandled;
    // Font and extension are fetched before the transaction starts, so a missing one leaves no
    // undo step behind.
    runInTransaction(caption(row->undo), [&] {
        ex->StepSize(row->arg);
        return true;
    });
    return hr;
}

HRESULT ZDgTxCmdChangeFontSize::Get(uint32_t id, void*, IZApplication*, ICommandItem* item) {
    if (!item) return status::kNotHandled;
    // A set that refuses the layer is a complete answer, a disabled item with S_OK. A missing row
    // or font also disables the item but reports the command as not handled.
    if (!m_cmds || !m_cmds->isEnable(m_context) || m_cmds->isSingleSmartart(m_context)) {
        item->setEnabled(false);
        return status::S_OK_;
    }
    const cmdtable::Row* row = _rowOf(kSizeRows, id);
    zv_comptr<oldapi::VuxFont2> f;
    if (!row || FAILED(font(f.put()))) {
        item->setEnabled(false);
        return status::kNotHandled;
    }
    zv_comptr<oldapi::VuxFont2Ex> ex = _extensionOf(f.get());
    // Starts as false so that a font without the extension interface leaves the item disabled.
    bool can = false;
    // Asks about the row's own step, so one direction can be disabled while the other stays
    // available.
    if (ex) ex->CanStepSize(row->arg, can);
    item->setEnabled(can);
    return status::S_OK_;
}

// ---- preset character spacing --------------------------------------------------

bool ZDGTxCmdCharacterSpacing::presetSpacing(int32_t index, float* points) {
    // Valid indexes are 0 to 4. A refused index leaves the caller's points untouched.
    if (index < 0 || index >= int32_t(std::size(kPresetSpacings))) return false;
    *points = kPresetSpacings[index];
    return true;
}

HRESULT ZDGTxCmdCharacterSpacing::Exec(const GUID* group, uint32_t id, OLECMDEXECOPT, IDataPump* pump,
                                       IZApplication*) {
    const cmdtable::Row* row = _rowOf(cmdtable::table(txrows::kCharacterSpacing), id);
    if (!row) return status::kNotHandled;
    zv_comptr<oldapi::VuxFont2> f;
    const HRESULT hr = font(f.put());
    if (FAILED(hr)) return status::kNotHandled;
    // The value stays 0 when there is no pump, and 0 is itself a valid index: it selects the first
    // preset, -3.
    QVariant value(0);
    if (pump) pump->GetData(group, cmdkind::packed(cmdkind::kValue, id), 0, &value);
    bool ok = false;
    const int32_t index = value.toInt(&ok);
    float points = 0.0f;
    // A value that does not convert to a number is treated like an index outside the presets, so
    // no spacing is written.
    const bool preset = ok && presetSpacing(index, &points);
    HRESULT set = status::S_OK_;
    // An index outside the presets still commits its (empty) step.
    runInTransaction(caption(row->undo), [&] {
        if (preset) set = f->put_Spacing(points);
        return true;
    });
    // The lambda returns true whatever put_Spacing says, so its failure is carried out in a
    // separate variable and reported here.
    return FAILED(set) ? status::kNotHandled : status::S_OK_;
}

HRESULT ZDGTxCmdCharacterSpacing::Get(uint32_t, void*, IZApplication*, ICommandItem* item) {
    if (!item) return status::kNotHandled;
    if (!m_cmds || !m_cmds->isEnable(m_context)) {
        item->setEnabled(false);
        item->setChecked(false);
        return status::S_OK_;
    }
    zv_comptr<oldapi::VuxFont2> f;
    const bool hasFont = SUCCEEDED(font(f.put())) && f;
    item->setEnabled(hasFont);
    if (!hasFont) return status::kNotHandled;
    float spacing = 0.0f;
    // Without a readable spacing the item stays enabled, but no preset is given to it.
    if (FAILED(f->get_Spacing(spacing))) return status::S_OK_;
    // The presets lie much further apart than the tolerance, so at most one can match. A spacing
    // of 2 matches none, and setValue is not called.
    for (int32_t i = 0; i < int32_t(std::size(kPresetSpacings)); ++i) {
        if (std::abs(double(kPresetSpacings[i]) - double(spacing)) < kSpacingTolerance) {
            item->setValue(i);
            break;
        }
    }
    return status::S_OK_;
}

// ---- custom character spacing ------------------------------------------------------

HRESULT ZDGTxCmdCharacterSpacingCustom::Exec(const GUID*, uint32_t id, OLECMDEXECOPT, IDataPump*,
                                             IZApplication* app) {
    const cmdtable::Row* row = _rowOf(cmdtable::table(txrows::kCharacterSpacingCustom), id);
    if (!row) return status::kNotHandled;
    zv_comptr<oldapi::VuxFont2> f;
    if (FAILED(font(f.put()))) return status::kNotHandled;
    zv_comptr<IInterfacePackage> package = _fontPackage(f.get());
    IZShellService* shell = app ? app->getShellService() : nullptr;
    if (!package || !shell) return status::kNotHandled;
    int32_t state = 0;
    const HRESULT hr = _runFontDialog(this, *row, shell, package.get(), &state);
    // The dialog's state is not consulted: any successful run counts as handled, unlike in the
    // font dialog command, which tells state 1 from the others.
    return FAILED(hr) ? hr : status::S_OK_;
}

HRESULT ZDGTxCmdCharacterSpacingCustom::Get(uint32_t, void*, IZApplication*, ICommandItem* item) {
    if (!item) return status::kNotHandled;
    // Set before the enabled test, so the item stays in view while it is disabled.
    item->setVisible(true);
    if (!m_cmds || !m_cmds->isEnable(m_context)) {
        item->setEnabled(false);
        return status::S_OK_;
    }
    return enableByFont(item);
}

// ---- clearing WordArt ------------------------------------------------------------

HRESULT ZDGTxCmdClearWordArt::Exec(const GUID*, uint32_t id, OLECMDEXECOPT, IDataPump*, IZApplication*) {
    const cmdtable::Row* row = _rowOf(cmdtable::table(txrows::kClearWordArt), id);
    if (!row || !m_cmds) return status::kNotHandled;
    zv_comptr<oldapi::VuxTextFrame2> frame;
    // The frame, its WordArt format, the font and the font's extension are all gathered before the
    // transaction opens, so a missing one ends the command with nothing changed.
    if (FAILED(m_cmds->GetTextFrame(m_context, frame.put())) || !frame) return status::kNotHandled;
    zv_comptr<IUnknown> formatObject;
    zv_comptr<oldapi::VuxWordArtFormat> wordArt;
    if (FAILED(frame->get_WordArtFormat(formatObject.put())) || !formatObject ||
        FAILED(formatObject->QueryInterface(iids::VuxWordArtFormat, wordArt.putVoid())) || !wordArt)
        return status::kNotHandled;
    zv_comptr<oldapi::VuxFont2> f;
    if (FAILED(font(f.put()))) return status::kNotHandled;
    zv_comptr<oldapi::VuxFont2Ex> ex = _extensionOf(f.get());
    if (!ex) return status::kNotHandled;
    bool cleared = false;
    const HRESULT hr = runInTransaction(clearCaption(row->undo), [&] {
        // The three steps run in this order and stop at the first failure. The lambda then returns
        // false, where the other commands here always return true.
        cleared = SUCCEEDED(frame->put_WordArtformat(0)) && SUCCEEDED(wordArt->Reset()) && SUCCEEDED(ex->ClearWordArt());
        return cleared;
    });
    // Both results are needed: hr speaks for the transaction, cleared for the steps inside it.
    return SUCCEEDED(hr) && cleared ? status::S_OK_ : status::kNotHandled;
}

// ---- the font dialog ------------------------------------------------------------

HRESULT ZDgTxCmdFontDlg::Exec(const GUID*, uint32_t id, OLECMDEXECOPT, IDataPump*, IZApplication* app) {
    const cmdtable::Row* row = _rowOf(cmdtable::table(txrows::kFontDlg), id);
    if (!row) return status::kNotHandled;
    IZCommandParamStore* store = app ? app->getCommandParamStore() : nullptr;
    if (store && store->isSupplying() && store->hasKey(cmdparam::kFontDialog)) {
        // A recorded action gives the font to its own call instead of the dialog.
        const QVector<CommandParamValue> values = store->values(cmdparam::kFontDialog);
        // Exactly one value, of the font-call kind and with a call set, is accepted. Anything else
        // fails outright instead of falling through to the dialog, so a replayed action does not
        // stop to wait for the user.
        if (values.size() != 1 || values[0].kind != CommandParamValue::kFontCall || !values[0].fontCall)
            return status::kFail;
        zv_comptr<oldapi::VuxFont2> f;
        if (FAILED(font(f.put())) || !f) return status::kFail;
        // The call borrows the font; the reference held here is released on return.
        values[0].fontCall(f.get());
        return status::S_OK_;
    }
    zv_comptr<oldapi::VuxFont2> f;
    if (FAILED(font(f.put()))) return status::kNotHandled;
    zv_comptr<IInterfacePackage> package = _fontPackage(f.get());
    if (!package) return status::kNotHandled;
    // Runs once the package holds the font and before the dialog opens, so changes made to the
    // package here reach the dialog. It also runs when no shell service turns up afterwards.
    beforeShowFontDlg(app, package.get());
    IZShellService* shell = app ? app->getShellService() : nullptr;
    if (!shell) return status::kNotHandled;
    int32_t state = 0;
    const HRESULT hr = _runFontDialog(this, *row, shell, package.get(), &state);
    if (FAILED(hr)) return hr;
    // The 1 is S_FALSE, still a success code: a caller using SUCCEEDED sees no failure, while one
    // comparing with S_OK can tell that the dialog ended in another state.
    return state == 1 ? status::S_OK_ : 1;
}

HRESULT ZDgTxCmdFontDlg::Get(uint32_t id, void*, IZApplication*, ICommandItem* item) {
    if (!item) return status::kNotHandled;
    item->setVisible(true);
    // Both overloads must agree: the first judges the layer, the second this command's ID, so a
    // set can refuse the dialog alone.
    if (!m_cmds || !m_cmds->isEnable(m_context) || !m_cmds->isEnable(m_context, id & 0xFFFFu)) {
        item->setEnabled(false);
        return status::S_OK_;
    }
    return enableByFont(item);
}
