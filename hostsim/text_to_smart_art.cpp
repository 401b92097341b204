// The text-to-SmartArt helper, the shell service's document command and its
// message box.
#include "hostsim.h"

namespace hostsim {

namespace {

// The host of a range's shapes; null for an empty range, which holds no text to convert.
Host* hostOf(oldapi::VuxShapeRange* range) {
    zv_comptr<oldapi::VuxShape> first;
    if (!range || FAILED(range->Item(1, first.put())) || !first) return nullptr;
    auto* ref = dynamic_cast<ShapeRef*>(first.get());
    return ref ? ref->host() : nullptr;
}

}  // namespace

HRESULT ShellService::runDocumentCommand(uint32_t command, IZDocument* document, IUnknown* context, int32_t,
                                         int32_t& state, IZShellResult** result) {
    if (result) *result = nullptr;
    DialogServices& d = m_host->dialogs;
    DialogServices::Run run;
    run.command = command;
    run.param = document ? QStringLiteral("document") : QStringLiteral("-");
    run.param2 = describe(context);
    d.runs.push_back(run);
    const bool fails = d.runFails || m_host->faults.shouldFail(QStringLiteral("runDocumentCommand"));
    m_host->log.add(QStringLiteral("dialog %1 %2 %3 state=%4%5")
                        .arg(command)
                        .arg(run.param, run.param2)
                        .arg(state)
                        .arg(fails ? QStringLiteral(" failed") : QString()));
    if (fails) return status::kFail;
    state = m_host->textToSmartArt.commandState;
    if (d.giveResult && result) *result = new ShellResult(m_host, d.resultState, false);
    return 0;
}

HRESULT ShellService::showMessageBox(const QString& key, const QString& text, uint32_t flags) {
    if (m_host->faults.shouldFail(QStringLiteral("showMessageBox"))) return status::kFail;
    m_host->messages.shown.append(MessageService::Shown{key, text, flags});
    m_host->log.add(QStringLiteral("message %1").arg(key));
    return 0;
}

}  // namespace hostsim

namespace texttosmartarthelper {

bool isTextToSmartArtEnable(oldapi::VuxShapeRange* range) {
    hostsim::Host* host = hostsim::hostOf(range);
    return host && host->textToSmartArt.enabled;
}

HRESULT textToSmartArt(oldapi::VuxShapeRange* range, int32_t state) {
    hostsim::Host* host = hostsim::hostOf(range);
    if (!host || host->faults.shouldFail(QStringLiteral("textToSmartArt"))) return status::kFail;
    auto* r = dynamic_cast<hostsim::ShapeRange*>(range);
    const QVector<int> ids = r ? r->ids() : QVector<int>();
    host->textToSmartArt.conversions.append(hostsim::TextToSmartArt::Conversion{ids, state});
    QStringList names;
    for (int id : ids)
        if (const hostsim::Shape* s = host->model.find(id)) names << s->name;
    host->log.add(QStringLiteral("text-to-smartart %1 state=%2").arg(names.join(QLatin1Char(' '))).arg(state));
    return 0;
}

}  // namespace texttosmartarthelper
