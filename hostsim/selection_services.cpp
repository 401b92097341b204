// What the selection handler asks of the host beyond shapes and handles:
// messages, usage events, the open preview, shape-event handlers, the input
// language, the document's security marking, OLE verbs, the input mode, the
// selection's paint and the drawing shapes' application extension.
#include "hostsim.h"

#include "com_answers.h"
#include "shape_props.h"

namespace hostsim {

HRESULT MessageService::QueryInterface(const GUID& iid, void** out) {
    return answerOwn<IZMessageService>(this, iids::IZMessageService, iid, out);
}

HRESULT MessageService::ShowMessage(const QString& key, const QString& text, uint32_t buttons) {
    if (m_host->faults.shouldFail(QStringLiteral("ShowMessage"))) return status::kFail;
    shown.append(Shown{key, text, buttons});
    m_host->log.add(QStringLiteral("message %1").arg(key));
    return 0;
}

HRESULT UsageCollector::QueryInterface(const GUID& iid, void** out) {
    return answerOwn<IZUsageCollector>(this, iids::IZUsageCollector, iid, out);
}

HRESULT UsageCollector::Send(const QString& name, const QList<QPair<QString, QString>>& values) {
    if (m_host->faults.shouldFail(QStringLiteral("SendUsage"))) return status::kFail;
    events.append(Event{name, values});
    QStringList words{QStringLiteral("usage"), name};
    for (const auto& kv : values) words << kv.first + QLatin1Char('=') + kv.second;
    m_host->log.add(words.join(QLatin1Char(' ')));
    return 0;
}

HRESULT SecurityInfo::QueryInterface(const GUID& iid, void** out) {
    return answerOwn<IZSecurityInfo>(this, iids::IZSecurityInfo, iid, out);
}

}  // namespace hostsim

HRESULT _TxGetCurrentInputLangID(IZApplication* app, uint32_t* lang, uint32_t mask, uint32_t, uint32_t) {
    if (!lang) return status::kPointer;
    *lang = 0;
    auto* host = dynamic_cast<hostsim::Host*>(app);
    if (!host) return status::kFail;
    *lang = host->inputLanguage & mask;
    return 0;
}
