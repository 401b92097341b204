#include "hostsim.h"

#include "../src/host/text_range.h"

namespace hostsim {

namespace {

// Interfaces a dialog's parameters may hold, by the names the log gives them.
struct KnownInterface {
    const char* name;
    GUID iid;
};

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
};

}  // namespace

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

HRESULT ShellService::executeCommand(uint32_t command, IUnknown* param, IUnknown* param2, int32_t reserved1, int32_t,
                                     IZShellResult** result) {
    if (result) *result = nullptr;
    DialogServices& d = m_host->dialogs;
    DialogServices::Run run;
    run.command = command;
    run.param = describe(param);
    run.param2 = describe(param2);
    run.page = reserved1;
    d.runs.push_back(run);
    const bool fails = d.runFails || m_host->faults.shouldFail(QStringLiteral("executeCommand"));
    m_host->log.add(QStringLiteral("dialog %1 %2 %3%4")
                        .arg(command)
                        .arg(run.param, run.param2, fails ? QStringLiteral(" failed") : QString()));
    if (fails) return status::kFail;
    if (d.onRun) d.onRun(command, param, param2);
    // A scripted answer (scripted_answers.h) plays the dialog after onRun and gives the result's state.
    int32_t state = d.resultState;
    ScriptedAnswer answer;
    if (m_host->answers.take(command, &answer)) {
        if (!m_host->answers.apply(*m_host, param, param2, answer)) return status::kFail;
        state = answer.state;
    }
    // The file-open dialog hands back its own result (file_dialog.h).
    if (command == FileDialog::kCommand) return m_host->fileDialog.run(param, state, d.giveResult ? result : nullptr);
    if (d.giveResult && result) *result = new ShellResult(m_host, state, d.resultTakesValue);
    return 0;
}

IZExtensionService* ShellService::getExtensionService() {
    return m_host->dialogs.hasExtensionService ? &m_host->dialogs.extensions : nullptr;
}

}  // namespace hostsim
