/*
 * Keeps each repeat request as an entry and writes it to the host's log as one line; when the
 * recordRepeat fault fires, neither happens.
 */
#include "repeat_recorder.h"

#include "host.h"


namespace hostsim {

HRESULT RepeatRecorder::record(int32_t kind, const QVariantList& args) {
    if (m_host->faults.shouldFail(QStringLiteral("recordRepeat"))) return status::kFail;
    entries.append({kind, args});
    // Kind 3 with the arguments 5 and a void pointer is logged as "repeat 3 5 ptr".
    QStringList words{QStringLiteral("repeat"), QString::number(kind)};
    for (const QVariant& a : args)
        words << (a.userType() == QMetaType::VoidStar ? QStringLiteral("ptr") : a.toString());
    m_host->log.add(words.join(QLatin1Char(' ')));
    return 0;
}

}  // namespace hostsim
