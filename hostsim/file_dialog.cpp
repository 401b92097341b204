/*
 * Plays a file dialog without a user: it takes the parameter list it is handed, settles on the
 * picked names and gives them back in one result object. A scripted answer arrives through
 * pickOpen or pickSave, which store its names with answerNext for the next run to use up. The run
 * then reads the parameters, chooses the names, logs the opening and creates the result.
 */
#include "file_dialog.h"

#include "../src/host/layer_units.h"
#include "file_dialog_result.h"
#include "host.h"
#include "scripted_answers.h"

namespace hostsim {

namespace {

void pickFor(FileDialog& dialog, const ScriptedAnswer& a) {
    // Any other state, or an answer without names, leaves the stored answer as it was.
    if (a.state == 1 && a.has(QStringLiteral("FileNames")))
        dialog.answerNext(a.text(QStringLiteral("FileNames")).split(QLatin1Char('|')));
}

void pickOpen(Host& host, IUnknown*, IUnknown*, const ScriptedAnswer& a) { pickFor(host.fileDialog, a); }
void pickSave(Host& host, IUnknown*, IUnknown*, const ScriptedAnswer& a) { pickFor(host.saveDialog, a); }

const bool kRegistered =
    ScriptedAnswers::registerApplier(FileDialog::kCommand, {QStringLiteral("FileNames")}, pickOpen) &&
    ScriptedAnswers::registerApplier(FileDialog::kSaveCommand, {QStringLiteral("FileNames")}, pickSave);

}  // namespace

QString FileDialog::param(const QString& key) const {
    for (const auto& p : lastParams)
        if (p.first == key) return p.second;
    return QString();
}

void FileDialog::answerNext(const QStringList& names) {
    m_next = names;
    m_hasNext = true;
}

HRESULT FileDialog::run(IUnknown* param, int32_t state, IZShellResult** result) {
    (void)kRegistered;
    // Taken and cleared ahead of the first check, so a scripted answer is used up even by a run
    // that fails or has another state.
    const QStringList scripted = m_next;
    const bool hasScripted = m_hasNext;
    m_next.clear();
    m_hasNext = false;
    zv_comptr<IROStringsMap> list;
    if (!param || FAILED(param->QueryInterface(iids::IROStringsMap, list.putVoid())) || !list) {
        m_host->log.add(QStringLiteral("file dialog no parameters"));
        return status::kInvalidArg;
    }
    // The dialog reads what it is handed, pair by pair.
    uint32_t count = 0;
    if (FAILED(list->Count(&count))) return status::kInvalidArg;
    lastParams.clear();
    for (uint32_t i = 0; i < count; ++i) {
        BSTR key = nullptr, value = nullptr;
        const bool ok = SUCCEEDED(list->KeyAt(i, &key)) && SUCCEEDED(list->ValueAt(i, &value));
        if (ok) lastParams.append({qstringFromBstr(key), qstringFromBstr(value)});
        SysFreeString(key);
        SysFreeString(value);
        // Pairs read before the failing one stay in lastParams, but openCount does not rise.
        if (!ok) return status::kInvalidArg;
    }
    ++openCount;
    QStringList names;
    // Names exist only for state 1: a scripted answer wins, even an empty one, then onOpen, then
    // fileNames.
    if (state == 1) names = hasScripted ? scripted : onOpen ? onOpen(lastParams) : fileNames;
    // "|" separates the names in the result: a name holding one cannot be handed back.
    for (const QString& n : names)
        if (n.contains(QLatin1Char('|'))) {
            m_host->log.add(QStringLiteral("file dialog refuses \"%1\"").arg(n));
            return status::kInvalidArg;
        }
    const QString joined = names.join(QLatin1Char('|'));
    m_host->log.add(QStringLiteral("file dialog%1 state=%2 \"%3\"")
                        .arg(m_command == kSaveCommand ? QStringLiteral(" save") : QString())
                        .arg(state)
                        .arg(joined));
    // The result starts with one reference, which becomes the caller's.
    if (result) *result = new FileDialogResult(m_host, state, joined);
    return 0;
}

}  // namespace hostsim
