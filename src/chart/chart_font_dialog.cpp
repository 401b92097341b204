#include "chart/chart_font_dialog.h"

#include "frame/dg_trans_guard.h"
#include "host/chart_text.h"
#include "host/command.h"
#include "host/command_ids.h"
#include "host/command_params.h"
#include "host/dialog_host.h"
#include "host/text_range.h"
#include "text/interface_package.h"

namespace chart {

namespace {

constexpr int32_t kConfirmed = 1;

// The registry's font call when it holds exactly one value under the key:
// 0 after the call, a failure for a value of another kind; 1 when the
// registry does not take the font.
HRESULT _callRegisteredFontCall(IZApplication* app, oldapi::VuxFont2* font) {
    IZCommandParamStore* store = app ? app->getCommandParamStore() : nullptr;
    if (!store || !store->isSupplying() || !store->hasKey(cmdparam::kFontDialog)) return 1;
    const QVector<CommandParamValue> values = store->values(cmdparam::kFontDialog);
    if (values.size() != 1) return 1;
    if (values[0].kind != CommandParamValue::kFontCall || !values[0].fontCall) return status::kFail;
    values[0].fontCall(font);
    return status::S_OK_;
}

}  // namespace

HRESULT runChartFontDialog(AbstractLayerControl* layer, ZCTShapeTreeControl* tree, ZCTModel* target,
                           IZApplication* app, const ZDgTransCaption& caption) {
    zv_comptr<oldapi::VuxFont2> font;
    if (FAILED(GetChartFont2(target, font.put())) || !font) return status::S_OK_;
    const HRESULT called = _callRegisteredFontCall(app, font.get());
    if (called != 1) return called;

    IZShellService* executor = app ? app->getShellService() : nullptr;
    if (!executor) return status::kFail;
    zv_comptr<IInterfacePackage> package;
    if (FAILED(ZInterfacePackage::create(package.put())) || !package ||
        FAILED(package->AddInterface(::iids::VuxFont2, font.get())))
        return status::kFail;
    // The dialog writes into the font as the user works in it: the step is
    // open around it, so that a cancel takes those writes back.
    ZDgTransGuard guard(layer, caption, VuxCommitTransMode(0));
    if (!guard.isOpen()) return guard.notOpenStatus();
    zv_comptr<IZShellResult> result;
    const HRESULT hr = executor->executeCommand(cmdid::kFontDialog, package.get(), nullptr, 0, 0, result.put());
    if (FAILED(hr) || !result) return status::kFail;
    if (result->getState() == kConfirmed) {
        if (tree) tree->updateChart();
        guard.setCommit(true);
    }
    guard.end();
    return status::S_OK_;
}

}  // namespace chart
