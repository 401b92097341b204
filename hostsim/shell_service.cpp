/*
 * Plays the application's shell for dialogs, message boxes, options and values, without showing a
 * window. The dialog and message calls leave a trace in the log, and most also keep a record in
 * the host, while the results come from settings there. For the command dialogs a scripted answer,
 * when one is waiting, overrides the configured state. Armed faults are asked for by method name
 * and make a call fail.
 */
#include "shell_service.h"

#include <QStringList>
#include <cctype>

#include "../src/host/command.h"
#include "../src/host/fill_format.h"
#include "../src/host/hit_codes.h"
#include "../src/host/ole_control.h"
#include "../src/host/picture_insert.h"
#include "../src/host/selection.h"
#include "../src/host/text_range.h"
#include "../src/host/text_to_smartart.h"
#include "dialog_services.h"
#include "file_dialog.h"
#include "host.h"
#include "message_dialog.h"
#include "message_service.h"
#include "ole_dialog_result.h"
#include "ole_object_service.h"
#include "scripted_answers.h"
#include "shell_result.h"
#include "text_direction_support.h"

namespace hostsim {

namespace {

// Interfaces a dialog's parameters may hold, by the names the log gives them.
struct KnownInterface {
    const char* name;
    GUID iid;
};

// The order here is the order of the names in the log, so moving an entry changes the logged text.
constexpr KnownInterface kKnownInterfaces[] = {
    {"range", iids::PackedShapeRange},
    {"fill", iids::VuxFillFormat},
    {"line", iids::PackedLineFormat},
    {"fillformat", iids::IFillFormat2},
    {"pages", iids::IDlgPageControl},
    {"textures", iids::IVuxTextureMgr},
    {"app", iids::IZAppObject},
    {"tip", iids::IShowCompressPicturesTip},
    {"pictures", iids::IVuxPictureCompress},
    {"font", iids::VuxFont2},
    {"paragraph", iids::VuxParagraphFormat2},
};

// The layout choices run through runDocumentCommand: an answer gives the
// layout the run hands back (answer N [state=S] layout=L).
constexpr uint32_t kLayoutChoices[] = {20601, 20605};

// The initialiser runs for its side effect at static initialisation; the bool merely gives it a
// place to run. No applier is given, as runDocumentCommand reads the layout itself.
const bool kLayoutChoicesRegistered = [] {
    for (uint32_t command : kLayoutChoices) ScriptedAnswers::registerApplier(command, {QStringLiteral("layout")}, nullptr);
    return true;
}();

}  // namespace

// Turns a parameter into log text by probing it for the known interfaces. "-" is a null parameter,
// "empty" a package with nothing in it, and "object" something that is neither a package nor a
// known interface.
QString ShellService::describe(IUnknown* param) {
    if (!param) return QStringLiteral("-");
    QStringList names;
    zv_comptr<IInterfacePackage> package;
    if (SUCCEEDED(param->QueryInterface(iids::IInterfacePackage, package.putVoid())) && package) {
        for (const KnownInterface& k : kKnownInterfaces) {
            zv_comptr<IUnknown> packed;
            if (SUCCEEDED(package->QueryPackedInterface(k.iid, packed.putVoid())) && packed)
                names << QLatin1String(k.name);
        }
        // Names holds just the recognised entries at this point: a package of three with a range
        // and a fill gives "range,fill,+1".
        const int others = package->GetInterfaceCount() - names.size();
        if (others > 0) names << QStringLiteral("+%1").arg(others);
        return names.isEmpty() ? QStringLiteral("empty") : names.join(QLatin1Char(','));
    }
    for (const KnownInterface& k : kKnownInterfaces) {
        zv_comptr<IUnknown> part;
        if (SUCCEEDED(param->QueryInterface(k.iid, part.putVoid())) && part) names << QLatin1String(k.name);
    }
    return names.isEmpty() ? QStringLiteral("object") : names.join(QLatin1Char(','));
}

// The order matters: the result is cleared, the run recorded, failure decided, then onRun and the
// scripted answer play the dialog, and only then is a result made. A caller thus gets a null
// result on the failures decided here.
HRESULT ShellService::executeCommand(uint32_t command, IUnknown* param, IUnknown* param2, int32_t reserved1, int32_t,
                                     IZShellResult** result) {
    if (result) *result = nullptr;
    DialogServices& d = m_host->dialogs;
    DialogServices::Run run;
    run.command = command;
    run.param = describe(param);
    run.param2 = describe(param2);
    run.page = reserved1;
    // Recorded before failure is decided, so failed runs are listed too.
    d.runs.push_back(run);
    // With runFails set, shouldFail is not asked at all.
    const bool fails = d.runFails || m_host->faults.shouldFail(QStringLiteral("executeCommand"));
    m_host->log.add(QStringLiteral("dialog %1 %2 %3%4")
                        .arg(command)
                        .arg(run.param, run.param2, fails ? QStringLiteral(" failed") : QString()));
    if (fails) return status::kFail;
    // Runs before resultState is read, so a hook that sets it decides the state of this very run.
    if (d.onRun) d.onRun(command, param, param2);
    // A scripted answer (scripted_answers.h) plays the dialog after onRun and gives the result's state.
    int32_t state = d.resultState;
    ScriptedAnswer answer;
    // Once an answer is taken, its state replaces the configured one; if it cannot be applied, the
    // command fails without a result.
    if (m_host->answers.take(command, &answer)) {
        if (!m_host->answers.apply(*m_host, param, param2, answer)) return status::kFail;
        state = answer.state;
    }
    // The file-open dialog hands back its own result (file_dialog.h).
    if (command == FileDialog::kCommand) return m_host->fileDialog.run(param, state, d.giveResult ? result : nullptr);
    if (command == FileDialog::kSaveCommand)
        return m_host->saveDialog.run(param, state, d.giveResult ? result : nullptr);
    // The result is born with one reference, which becomes the caller's to release.
    if (d.giveResult && result) *result = new ShellResult(m_host, state, d.resultTakesValue);
    return 0;
}

// Points into the host's own dialog state, so it lives no longer than the host.
IZExtensionService* ShellService::getExtensionService() {
    return m_host->dialogs.hasExtensionService ? &m_host->dialogs.extensions : nullptr;
}

HRESULT ShellService::getTextDirectionSupport(IZTextDirectionSupport** out) {
    if (!out) return status::kPointer;
    *out = new TextDirectionSupport(m_host);
    return 0;
}

int32_t ShellService::getControlMode() { return m_host->controls.controlMode; }

bool ShellService::hasScriptControls() { return m_host->controls.scriptControls; }

HRESULT ShellService::showMessageDialog(const QString& key, const QString& text, const QString& caption,
                                        int32_t buttons, int32_t defaultButton, int32_t icon, int32_t options,
                                        int32_t& answer) {
    // Set first, so that a failed call leaves 0 and not the caller's old value.
    answer = 0;
    if (m_host->faults.shouldFail(QStringLiteral("showMessageDialog"))) return status::kFail;
    m_host->messageDialog.shown.append({key, text, caption, buttons, defaultButton, icon, options});
    m_host->log.add(QStringLiteral("message dialog %1 \"%2\"").arg(key, caption));
    answer = m_host->messageDialog.answer;
    return 0;
}

// A missing document is refused before the fault check and the log, so such a call leaves no
// trace. The other arguments are just logged, and no entry is added to the dialog runs.
HRESULT ShellService::runObjectDialog(uint32_t command, IZDocument* document, int32_t arg1, int32_t arg2,
                                      int64_t handle, IZShellResult** result) {
    if (result) *result = nullptr;
    if (!document) return status::kInvalidArg;
    const bool fails = m_host->faults.shouldFail(QStringLiteral("runObjectDialog"));
    m_host->log.add(QStringLiteral("dialog %1 object %2 %3 %4%5")
                        .arg(command)
                        .arg(arg1)
                        .arg(arg2)
                        .arg(handle)
                        .arg(fails ? QStringLiteral(" failed") : QString()));
    if (fails) return status::kFail;
    if (m_host->dialogs.giveResult && result) *result = new OleDialogResult(m_host, command);
    return 0;
}

HRESULT ShellService::getOption(int32_t option, uint32_t* out) {
    if (!out) return status::kPointer;
    *out = 0;
    if (m_host->faults.shouldFail(QStringLiteral("getOption"))) return status::kFail;
    const auto it = m_host->keys.options.constFind(option);
    // An option that is not set fails with 0 in out; the status is what tells it from an option
    // stored as 0.
    if (it == m_host->keys.options.constEnd()) return status::kInvalidArg;
    *out = it.value();
    return 0;
}

// State goes both ways: the incoming value is logged, then replaced by the configured
// commandState, then by the layout of a scripted answer if it has one. With an answer of state=1
// layout=4, the caller's state becomes 4 and the result object reports 1.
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
    // From here on the caller's state is overwritten, even if the scripted answer below then fails
    // the call.
    state = m_host->textToSmartArt.commandState;
    int32_t resultState = d.resultState;
    ScriptedAnswer answer;
    if (m_host->answers.take(command, &answer)) {
        if (!m_host->answers.apply(*m_host, nullptr, context, answer)) return status::kFail;
        resultState = answer.state;
        state = answer.integer(QStringLiteral("layout"), state);
        // An answer with rejected parts fails the run only after the layout has been read.
        if (!answer.rejected.isEmpty()) return status::kFail;
    }
    // False here means that the result does not offer the value interface, whatever
    // resultTakesValue says.
    if (d.giveResult && result) *result = new ShellResult(m_host, resultState, false);
    return 0;
}

// A fault has no status to travel in, so it shows as an invalid QVariant.
QVariant ShellService::getValue(int32_t id) {
    if (m_host->faults.shouldFail(QStringLiteral("getValue"))) return QVariant();
    return m_host->dialogs.values.value(id);
}

// A failed call is neither recorded nor logged; a successful one logs the key alone, while text
// and flags are kept in shown.
HRESULT ShellService::showMessageBox(const QString& key, const QString& text, uint32_t flags) {
    if (m_host->faults.shouldFail(QStringLiteral("showMessageBox"))) return status::kFail;
    m_host->messages.shown.append(MessageService::Shown{key, text, flags});
    m_host->log.add(QStringLiteral("message %1").arg(key));
    return 0;
}

}  // namespace hostsim
