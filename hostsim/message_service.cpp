#include "message_service.h"

#include "../src/host/input_language.h"
#include "com_answers.h"
#include "host.h"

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

}  // namespace hostsim

HRESULT _TxGetCurrentInputLangID(IZApplication* app, uint32_t* lang, uint32_t mask, uint32_t block, uint32_t) {
    if (!lang) return status::kPointer;
    *lang = 0;
    auto* host = dynamic_cast<hostsim::Host*>(app);
    if (!host) return status::kFail;
    // The mask the filter passes keeps the language; any other value names a
    // character class, which takes the language set for it and the block the
    // caller names (a SmartArt node's typing), else the class's, else the same.
    *lang = host->inputLanguage & inputlang::kAllBits;
    if (mask == inputlang::kAllBits) return 0;
    const auto byBlock = host->blockInputLanguages.find({mask, block});
    const auto byClass = host->classInputLanguages.find(mask);
    if (byBlock != host->blockInputLanguages.end()) *lang = byBlock->second;
    else if (byClass != host->classInputLanguages.end()) *lang = byClass->second;
    return 0;
}
