/*
 * Both calls take one path: the host's fault switch is asked first, then the arguments and a log
 * line are recorded, and an answer set beforehand is returned without anything being displayed.
 */
#include "message_dialog.h"

#include <QStringList>

#include "../src/host/picture_insert.h"
#include "hostsim.h"

namespace hostsim {

HRESULT ShellService::showMessageDialog(const QString& key, const QString& text, const QString& caption,
                                        int32_t buttons, int32_t defaultButton, int32_t icon, int32_t options,
                                        int32_t& answer) {
    answer = 0;
    // Tested before recording, so a forced failure leaves no entry in shown or the log and the
    // caller reads answer 0.
    if (m_host->faults.shouldFail(QStringLiteral("showMessageDialog"))) return status::kFail;
    m_host->messageDialog.shown.append({key, text, caption, buttons, defaultButton, icon, options});
    m_host->log.add(QStringLiteral("message dialog %1 \"%2\"").arg(key, caption));
    answer = m_host->messageDialog.answer;
    return 0;
}

HRESULT ExtensionService::request(int32_t mode, const QMap<QString, QVariant>& params) {
    if (m_host->faults.shouldFail(QStringLiteral("request"))) return status::kFail;
    requests.append({mode, params});
    m_host->log.add(QStringLiteral("extension request %1 %2").arg(mode).arg(QStringList(params.keys()).join(',')));
    // A mode with no entry in requestAnswers gets kNotImpl, though its request is already
    // recorded.
    return requestAnswers.value(mode, status::kNotImpl);
}

}  // namespace hostsim
