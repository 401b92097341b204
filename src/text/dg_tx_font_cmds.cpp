// Grow and shrink, character spacing, clearing WordArt and the font dialog.
#include <QVariant>
#include <cmath>
#include <iterator>

#include "host/command_params.h"
#include "host/dialog_host.h"
#include "host/drawing_extension.h"
#include "host/text_command_ids.h"
#include "host/text_range.h"
#include "text/dg_tx_cmd.h"
#include "text/dg_tx_cmds.h"
#include "text/interface_package.h"

namespace {

struct FontSizeRow {
    uint32_t id;
    int32_t direction;  // 1 grows, 2 shrinks
    const char* english;
    const char* key;
};

constexpr FontSizeRow kFontSizeRows[] = {
    {txcmdid::kGrowFont, 1, "Grow Font", "DgUil_GrowFont"},
    {txcmdid::kShrinkFont, 2, "Shrink Font", "DgUil_ShrinkFont"},
};

const FontSizeRow* _sizeRowOf(uint32_t id) {
    for (const FontSizeRow& r : kFontSizeRows)
        if (r.id == (id & 0xFFFFu)) return &r;
    return nullptr;
}

constexpr float kPresetSpacings[] = {-3.0f, -1.5f, 0.0f, 3.0f, 6.0f};
constexpr double kSpacingTolerance = 0.00001;

zv_comptr<oldapi::VuxFont2Ex> _extensionOf(oldapi::VuxFont2* font) {
    zv_comptr<oldapi::VuxFont2Ex> ex;
    if (!font || FAILED(font->QueryInterface(iids::VuxFont2Ex, ex.putVoid()))) return {};
    return ex;
}

// A package holding the font, as the font dialog takes it.
zv_comptr<IInterfacePackage> _fontPackage(oldapi::VuxFont2* font) {
    zv_comptr<IInterfacePackage> package;
    if (FAILED(ZInterfacePackage::create(package.put())) || !package) return {};
    if (FAILED(package->AddInterface(iids::VuxFont2, font))) return {};
    return package;
}

// Runs the font dialog inside the "Font" transaction: a confirmed dialog
// (result 1) commits, any other result rolls back. dialogResult gets
// 0x80004005 when the host made no dialog, else the result's state.
HRESULT _runFontDialog(ZDgTxCmd* cmd, IZShellService* shell, IInterfacePackage* package, int32_t page,
                       int32_t* state) {
    *state = 0;
    HRESULT dialog = status::S_OK_;
    const HRESULT hr = cmd->runInTransaction(ZDgTxCmd::caption("Font", "DgUil_Font"), [&] {
        zv_comptr<IZShellResult> result;
        dialog = shell->executeCommand(txdialog::kFont, package, nullptr, page, 0, result.put());
        if (FAILED(dialog) || !result) {
            dialog = status::kFail;
            return false;
        }
        *state = result->getState();
        return *state == 1;
    });
    return FAILED(hr) ? hr : dialog;
}

}  // namespace

// ---- grow and shrink ---------------------------------------------------------------

HRESULT ZDgTxCmdChangeFontSize::Exec(const GUID*, uint32_t id, OLECMDEXECOPT, IDataPump*, IZApplication*) {
    const FontSizeRow* row = _sizeRowOf(id);
    if (!row) return status::kNotHandled;
    zv_comptr<oldapi::VuxFont2> f;
    const HRESULT hr = font(f.put());
    if (FAILED(hr)) return status::kNotHandled;
    zv_comptr<oldapi::VuxFont2Ex> ex = _extensionOf(f.get());
    if (!ex) return status::kNotHandled;
    runInTransaction(caption(row->english, row->key), [&] {
        ex->StepSize(row->direction);
        return true;
    });
    return hr;
}

HRESULT ZDgTxCmdChangeFontSize::Get(uint32_t id, void*, IZApplication*, ICommandItem* item) {
    if (!item) return status::kNotHandled;
    if (!m_cmds || !m_cmds->isEnable(m_context) || m_cmds->isSingleSmartart(m_context)) {
        item->setEnabled(false);
        return status::S_OK_;
    }
    const FontSizeRow* row = _sizeRowOf(id);
    zv_comptr<oldapi::VuxFont2> f;
    if (!row || FAILED(font(f.put()))) {
        item->setEnabled(false);
        return status::kNotHandled;
    }
    zv_comptr<oldapi::VuxFont2Ex> ex = _extensionOf(f.get());
    bool can = false;
    if (ex) ex->CanStepSize(row->direction, can);
    item->setEnabled(can);
    return status::S_OK_;
}

// ---- preset character spacing --------------------------------------------------

bool ZDGTxCmdCharacterSpacing::presetSpacing(int32_t index, float* points) {
    if (index < 0 || index >= int32_t(std::size(kPresetSpacings))) return false;
    *points = kPresetSpacings[index];
    return true;
}

HRESULT ZDGTxCmdCharacterSpacing::Exec(const GUID* group, uint32_t id, OLECMDEXECOPT, IDataPump* pump,
                                       IZApplication*) {
    zv_comptr<oldapi::VuxFont2> f;
    const HRESULT hr = font(f.put());
    if (FAILED(hr)) return status::kNotHandled;
    QVariant value(0);
    if (pump) pump->GetData(group, cmdkind::packed(cmdkind::kValue, id), 0, &value);
    bool ok = false;
    const int32_t index = value.toInt(&ok);
    float points = 0.0f;
    const bool preset = ok && presetSpacing(index, &points);
    HRESULT set = status::S_OK_;
    // An index outside the presets still commits its (empty) step.
    runInTransaction(caption("Font", "DgUil_Font"), [&] {
        if (preset) set = f->put_Spacing(points);
        return true;
    });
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
    if (FAILED(f->get_Spacing(spacing))) return status::S_OK_;
    for (int32_t i = 0; i < int32_t(std::size(kPresetSpacings)); ++i) {
        if (std::abs(double(kPresetSpacings[i]) - double(spacing)) < kSpacingTolerance) {
            item->setValue(i);
            break;
        }
    }
    return status::S_OK_;
}

// ---- custom character spacing ------------------------------------------------------

HRESULT ZDGTxCmdCharacterSpacingCustom::Exec(const GUID*, uint32_t, OLECMDEXECOPT, IDataPump*, IZApplication* app) {
    zv_comptr<oldapi::VuxFont2> f;
    if (FAILED(font(f.put()))) return status::kNotHandled;
    zv_comptr<IInterfacePackage> package = _fontPackage(f.get());
    IZShellService* shell = app ? app->getShellService() : nullptr;
    if (!package || !shell) return status::kNotHandled;
    int32_t state = 0;
    const HRESULT hr = _runFontDialog(this, shell, package.get(), txdialog::kCharacterSpacingPage, &state);
    return FAILED(hr) ? hr : status::S_OK_;
}

HRESULT ZDGTxCmdCharacterSpacingCustom::Get(uint32_t, void*, IZApplication*, ICommandItem* item) {
    if (!item) return status::kNotHandled;
    item->setVisible(true);
    if (!m_cmds || !m_cmds->isEnable(m_context)) {
        item->setEnabled(false);
        return status::S_OK_;
    }
    return enableByFont(item);
}

// ---- clearing WordArt ------------------------------------------------------------

HRESULT ZDGTxCmdClearWordArt::Exec(const GUID*, uint32_t, OLECMDEXECOPT, IDataPump*, IZApplication*) {
    if (!m_cmds) return status::kNotHandled;
    zv_comptr<oldapi::VuxTextFrame2> frame;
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
    const HRESULT hr = runInTransaction(caption("Font", "DgUil_Font"), [&] {
        cleared = SUCCEEDED(frame->put_WordArtformat(0)) && SUCCEEDED(wordArt->Reset()) && SUCCEEDED(ex->ClearWordArt());
        return cleared;
    });
    return SUCCEEDED(hr) && cleared ? status::S_OK_ : status::kNotHandled;
}

// ---- the font dialog ------------------------------------------------------------

HRESULT ZDgTxCmdFontDlg::Exec(const GUID*, uint32_t, OLECMDEXECOPT, IDataPump*, IZApplication* app) {
    IZCommandParamStore* store = app ? app->getCommandParamStore() : nullptr;
    if (store && store->isSupplying() && store->hasKey(cmdparam::kFontDialog)) {
        // A recorded action gives the font to its own call instead of the dialog.
        const QVector<CommandParamValue> values = store->values(cmdparam::kFontDialog);
        if (values.size() != 1 || values[0].kind != CommandParamValue::kFontCall || !values[0].fontCall)
            return status::kFail;
        zv_comptr<oldapi::VuxFont2> f;
        if (FAILED(font(f.put())) || !f) return status::kFail;
        values[0].fontCall(f.get());
        return status::S_OK_;
    }
    zv_comptr<oldapi::VuxFont2> f;
    if (FAILED(font(f.put()))) return status::kNotHandled;
    zv_comptr<IInterfacePackage> package = _fontPackage(f.get());
    if (!package) return status::kNotHandled;
    beforeShowFontDlg(app, package.get());
    IZShellService* shell = app ? app->getShellService() : nullptr;
    if (!shell) return status::kNotHandled;
    int32_t state = 0;
    const HRESULT hr = _runFontDialog(this, shell, package.get(), 0, &state);
    if (FAILED(hr)) return hr;
    return state == 1 ? status::S_OK_ : 1;
}

HRESULT ZDgTxCmdFontDlg::Get(uint32_t id, void*, IZApplication*, ICommandItem* item) {
    if (!item) return status::kNotHandled;
    item->setVisible(true);
    if (!m_cmds || !m_cmds->isEnable(m_context) || !m_cmds->isEnable(m_context, id & 0xFFFFu)) {
        item->setEnabled(false);
        return status::S_OK_;
    }
    return enableByFont(item);
}
