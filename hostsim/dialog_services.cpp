// The dialog services: the application's shell service, main window and
// objects, and the layer's texture source.
#include "hostsim.h"

#include "ref_counted.h"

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
};

// Takes the value a dialog's result is handed.
class ValueTarget final : public RefCounted<IZShellValueTarget> {
public:
    explicit ValueTarget(Host* host) : m_host(host) {}
    HRESULT setValue(int32_t value) override {
        m_host->dialogs.handedValues.append(value);
        m_host->log.add(QStringLiteral("dialog value %1").arg(value));
        return 0;
    }

private:
    ~ValueTarget() override = default;
    Host* m_host;
};

}  // namespace

DialogServices::DialogServices(Host* host)
    : shell(host), extensions(host), mainWindow(host), textures(host), m_host(host) {}

QString& DialogServices::userConfigDir() {
    static QString dir;
    return dir;
}

QString DialogServices::userConfigFileName() { return QStringLiteral("vuxsim-user.cfg"); }

HRESULT AppObject::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid != iids::IUnknown && iid != iids::IZAppObject) return status::kNoInterface;
    *out = this;
    AddRef();
    return 0;
}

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

HRESULT ShellService::executeCommand(uint32_t command, IUnknown* param, IUnknown* param2, int32_t, int32_t,
                                     IZShellResult** result) {
    if (result) *result = nullptr;
    DialogServices& d = m_host->dialogs;
    DialogServices::Run run;
    run.command = command;
    run.param = describe(param);
    run.param2 = describe(param2);
    d.runs.push_back(run);
    const bool fails = d.runFails || m_host->faults.shouldFail(QStringLiteral("executeCommand"));
    m_host->log.add(QStringLiteral("dialog %1 %2 %3%4")
                        .arg(command)
                        .arg(run.param, run.param2, fails ? QStringLiteral(" failed") : QString()));
    if (fails) return status::kFail;
    if (d.onRun) d.onRun(command, param, param2);
    if (d.giveResult && result) *result = new ShellResult(m_host, d.resultState, d.resultTakesValue);
    return 0;
}

IZExtensionService* ShellService::getExtensionService() {
    return m_host->dialogs.hasExtensionService ? &m_host->dialogs.extensions : nullptr;
}

QVariant ExtensionService::query(const QString& name, const QMap<QString, QVariant>&) {
    m_host->log.add(QStringLiteral("extension %1").arg(name));
    return answers.value(name);
}

HRESULT ShellResult::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid == iids::IUnknown)
        *out = static_cast<IZShellResult*>(this);
    else if (iid == iids::IZShellResultValue && m_takesValue)
        *out = static_cast<IZShellResultValue*>(this);
    else
        return status::kNoInterface;
    AddRef();
    return 0;
}

uint32_t ShellResult::Release() {
    const int32_t n = --m_ref;
    if (n == 0) delete this;
    return uint32_t(n);
}

HRESULT ShellResult::getValueTarget(IZShellValueTarget** out) {
    if (!out) return status::kPointer;
    *out = new ValueTarget(m_host);
    return 0;
}

IZTaskPaneManager* MainWindow::getTaskPaneManager() { return hasPaneManager ? &paneManager : nullptr; }

HRESULT MainWindow::setPaneState(int32_t state) {
    paneState = state;
    m_host->log.add(QStringLiteral("panestate %1").arg(state));
    return 0;
}

HRESULT MainWindow::notify(const vuxNotify& notify) {
    notifications.append(notify.code());
    m_host->log.add(QStringLiteral("notify window %1").arg(notify.code()));
    return 0;
}

TaskPaneManager::~TaskPaneManager() {
    for (TaskPane* p : m_made) delete p;
}

HRESULT TaskPaneManager::findPane(int32_t id, IZTaskPane** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    for (TaskPane* p : panes)
        if (p->id == id) {
            p->AddRef();
            *out = p;
            return 0;
        }
    return status::S_FALSE_;
}

HRESULT TaskPaneManager::createPane(IZTaskPane** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (m_host->faults.shouldFail(QStringLiteral("createPane"))) return status::kFail;
    auto* pane = new TaskPane(m_host);  // its one reference is the caller's
    m_made.push_back(pane);
    ++created;
    m_host->log.add(QStringLiteral("pane create"));
    *out = pane;
    return 0;
}

HRESULT TaskPaneManager::addPane(IZTaskPane* pane) {
    TaskPane* mine = nullptr;
    for (TaskPane* p : m_made)
        if (p == pane) mine = p;
    if (!mine) return status::kInvalidArg;
    if (m_host->faults.shouldFail(QStringLiteral("addPane"))) return status::kFail;
    for (TaskPane* p : panes)
        if (p == mine) return status::S_FALSE_;
    mine->AddRef();
    panes.push_back(mine);
    m_host->log.add(QStringLiteral("pane add %1").arg(mine->id));
    return 0;
}

HRESULT TaskPane::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid != iids::IUnknown) return status::kNoInterface;
    *out = static_cast<IZTaskPane*>(this);
    AddRef();
    return 0;
}

HRESULT TaskPane::setId(int32_t value) {
    id = value;
    m_host->log.add(QStringLiteral("pane set-id %1").arg(value));
    return 0;
}

HRESULT TaskPane::show(int32_t on) {
    shown = on != 0;
    m_host->log.add(QStringLiteral("pane %1 show %2").arg(id).arg(on));
    return 0;
}

HRESULT TaskPane::refreshLayout() {
    m_host->log.add(QStringLiteral("pane %1 refresh-layout").arg(id));
    return 0;
}

HRESULT TaskPane::refreshContent() {
    m_host->log.add(QStringLiteral("pane %1 refresh-content").arg(id));
    return 0;
}

HRESULT TaskPane::notify(const vuxNotify& notify) {
    QString line = QStringLiteral("pane %1 notify %2").arg(id).arg(notify.code());
    if (const auto* select = dynamic_cast<const vuxTaskPaneFormatContentSelectNotify*>(&notify))
        line += QStringLiteral(" %1 %2 %3").arg(int32_t(select->option())).arg(int32_t(select->property())).arg(int32_t(select->group()));
    m_host->log.add(line);
    return 0;
}

}  // namespace hostsim
