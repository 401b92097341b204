/*
 * Inserts a new graphic with a layout chosen through the host. Exec needs the shell, then the
 * active document and its selection, then the host's answer, and only then asks the derived class
 * for the inserter and hands it the layout. Most failures along the way show the resource message;
 * a missing shell and a failing getSmartArtInserter return without it.
 */
#include "smartart/insert_org_smart_art.h"

#include "frame/dg_trans_caption.h"
#include "host/command.h"
#include "host/dialog_host.h"
#include "host/selection.h"
#include "host/smartart_inserter.h"
#include "host/smartart_layers.h"
#include "host/text_to_smartart.h"
#include "host/zrt.h"
#include "smartart/smart_art_command_base.h"

namespace {

constexpr uint32_t kWarning = 0x30;

void showResourceMiss(IZShellService* shell) {
    const ZDgTransCaption msg =
        ZDgTransCaption::tr("vux_smartart", "_vux_SmartArtResourceMiss",
                            "Smartart Resource Miss, please try to reinstall HOZ to solve this problem.");
    shell->showMessageBox(msg.key(), msg.text(), kWarning);
}

}  // namespace

HRESULT ZCmdInsertOrgSmartArt::Exec(const GUID*, uint32_t, OLECMDEXECOPT, IDataPump*, IZApplication* app) {
    IZShellService* shell = app ? app->getShellService() : nullptr;
    // Checked first because the shell is also what shows the message.
    if (!shell) return status::kFail;
    IZDocument* doc = app->getActiveDocument();
    zv_comptr<IZSelection> selection;
    if (doc) doc->GetSelection(selection.put());
    if (!doc || !selection) {
        showResourceMiss(shell);
        return status::kFail;
    }
    // The presentation application chooses among all layouts, the others among the organisation charts.
    const uint32_t command =
        zrt::applicationName() == QLatin1String("duv") ? hostcmd::kTextToSmartArtLayout : hostcmd::kOrgChartLayout;
    int32_t layout = 0;
    zv_comptr<IZShellResult> result;
    HRESULT hr = shell->runDocumentCommand(command, doc, selection.get(), 0, layout, result.put());
    if (FAILED(hr)) {
        showResourceMiss(shell);
        return hr;
    }
    // The host command succeeded but gave no confirmed layout, so hr is still a success code: the
    // caller sees success although nothing was inserted, and no message appears.
    if (!result || result->getState() != 1) return hr;
    zv_comptr<IUnknown> source;
    hr = getSmartArtInserter(source.put());
    if (FAILED(hr)) return hr;
    zv_comptr<IZSmartArtInserter> inserter;
    if (!source || FAILED(source->QueryInterface(iids::IZSmartArtInserter, inserter.putVoid())) || !inserter) {
        showResourceMiss(shell);
        return status::kNoInterface;
    }
    zv_comptr<IUnknown> shape;
    hr = inserter->insertSmartArt(layout, shape.put(), 0, true);
    // The usage event depends on a shape having come back, not on hr. Its id is empty when that
    // shape carries no graphic.
    if (shape) {
        drawing::smartart::SmartArt* smartArt = getSmartArtOfShape(shape.get());
        smartartcmd::sendUsage(app, QStringLiteral("insert_smartart"),
                               {{QStringLiteral("insert_id"), smartArt ? smartArt->getLayoutUniqueId() : QString()}});
    }
    if (FAILED(hr)) showResourceMiss(shell);
    return hr;
}

HRESULT ZCmdInsertOrgSmartArt::Get(uint32_t, void*, IZApplication* app, ICommandItem* item) {
    // A null app disables the item, and the answer is S_OK_ whether or not there is an item.
    if (item) item->setEnabled(app && app->getActiveDocument() != nullptr);
    return status::S_OK_;
}
