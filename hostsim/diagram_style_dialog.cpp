// The diagram style dialog (host command 20516): it reads the list the proxy
// offers and, confirmed, writes the chosen style back into the proxy.
#include "../src/host/diagram.h"
#include "host.h"
#include "scripted_answers.h"

namespace hostsim {

namespace {

constexpr uint32_t kDiagramStyleDialog = 20516;

void playStyleDialog(Host& host, IUnknown* param, IUnknown*, const ScriptedAnswer& a) {
    zv_comptr<IDgmStyleProxy> proxy;
    if (!param || FAILED(param->QueryInterface(iids::IDgmStyleProxy, proxy.putVoid())) || !proxy) return;
    int32_t kind = 0, count = 0, style = 0;
    proxy->GetKind(&kind);
    proxy->GetCount(&count);
    proxy->GetStyle(&style);
    host.log.add(QStringLiteral("style-dialog kind=%1 count=%2 style=%3").arg(kind).arg(count).arg(style));
    if (a.state == 1 && a.has(QStringLiteral("style"))) proxy->SetStyle(a.integer(QStringLiteral("style")));
}

[[maybe_unused]] const bool kRegistered =
    ScriptedAnswers::registerApplier(kDiagramStyleDialog, {QStringLiteral("style")}, playStyleDialog);

}  // namespace

}  // namespace hostsim
