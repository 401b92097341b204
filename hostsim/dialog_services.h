// What the format dialogs and panes ask of the host: the shell service that
// runs dialogs by number, the main window's task panes, the application's
// objects, fills and textures of shapes, and the user configuration file.
// Included by hostsim.h; hostsim/README.md ("Dialog services") states what
// the stand-in does.
#pragma once
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <vector>

#include "../src/host/command.h"
#include "../src/host/dialog_host.h"
#include "fill_services.h"

namespace hostsim {

class Host;

// What a command run through the shell service hands back: its state, and
// the object that takes the value of the command that asked for the dialog.
class ShellResult final : public IZShellResult, public IZShellResultValue {
public:
    ShellResult(Host* host, int32_t state, bool takesValue) : m_host(host), m_state(state), m_takesValue(takesValue) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override;
    int32_t getState() override { return m_state; }
    HRESULT getValueTarget(IZShellValueTarget** out) override;

private:
    ~ShellResult() override = default;
    Host* m_host;
    int32_t m_state;
    bool m_takesValue;
    int32_t m_ref = 1;
};

class ExtensionService final : public IZExtensionService {
public:
    explicit ExtensionService(Host* host) : m_host(host) {}
    QVariant query(const QString& name, const QMap<QString, QVariant>& params) override;
    // The answer to each name; an invalid QVariant for a name not listed.
    QMap<QString, QVariant> answers;

private:
    Host* m_host;
};

class ShellService final : public IZShellService {
public:
    explicit ShellService(Host* host) : m_host(host) {}
    HRESULT executeCommand(uint32_t command, IUnknown* param, IUnknown* param2, int32_t reserved1, int32_t reserved2,
                           IZShellResult** result) override;
    IZExtensionService* getExtensionService() override;

    // What a parameter object holds, by interface: the names of the packed
    // objects of a package ("range,fillformat,pages"), the names of the
    // interfaces of another object, "-" for none.
    static QString describe(IUnknown* param);

private:
    Host* m_host;
};

// A task pane of the main window (host-owned; counted, never deleted by Release).
class TaskPane final : public IZTaskPane {
public:
    explicit TaskPane(Host* host) : m_host(host) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override { return uint32_t(--m_ref); }
    HRESULT setId(int32_t id) override;
    HRESULT show(int32_t on) override;
    HRESULT refreshLayout() override;
    HRESULT refreshContent() override;
    HRESULT notify(const vuxNotify& notify) override;

    int32_t id = 0;
    bool shown = false;
    int32_t refCount() const { return m_ref; }

private:
    Host* m_host;
    int32_t m_ref = 1;
};

class TaskPaneManager final : public IZTaskPaneManager {
public:
    explicit TaskPaneManager(Host* host) : m_host(host) {}
    ~TaskPaneManager();
    TaskPaneManager(const TaskPaneManager&) = delete;
    TaskPaneManager& operator=(const TaskPaneManager&) = delete;
    HRESULT findPane(int32_t id, IZTaskPane** out) override;
    HRESULT createPane(IZTaskPane** out) override;
    HRESULT addPane(IZTaskPane* pane) override;

    // The added panes in order (the manager's references), and every pane made.
    std::vector<TaskPane*> panes;
    int created = 0;

private:
    Host* m_host;
    std::vector<TaskPane*> m_made;  // owned
};

class MainWindow final : public IZMainWindow {
public:
    explicit MainWindow(Host* host) : paneManager(host), m_host(host) {}
    IZTaskPaneManager* getTaskPaneManager() override;
    int32_t getPaneState() override { return paneState; }
    HRESULT setPaneState(int32_t state) override;
    HRESULT notify(const vuxNotify& notify) override;

    TaskPaneManager paneManager;
    bool hasPaneManager = true;
    int32_t paneState = 0;
    QVector<int32_t> notifications;  // codes, in order

private:
    Host* m_host;
};

// The application object the dialogs are given (host-owned).
class AppObject final : public IUnknown {
public:
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override { return uint32_t(--m_ref); }
    int32_t refCount() const { return m_ref; }

private:
    int32_t m_ref = 1;
};

class DialogServices {
public:
    explicit DialogServices(Host* host);
    DialogServices(const DialogServices&) = delete;
    DialogServices& operator=(const DialogServices&) = delete;

    // The application (Host::getAppKindCode, getShellService, getMainWindow, getAppObject).
    uint32_t appKindCode = 0x800002A1;
    bool hasShellService = true, hasExtensionService = true, hasMainWindow = true, hasAppObject = true;
    bool hasTextureSource = true;  // ShapeFactory::lookupService

    // A command run through the shell: the command and what its two
    // parameters held (ShellService::describe).
    struct Run {
        uint32_t command = 0;
        QString param, param2;
    };
    std::vector<Run> runs;
    // Called during each run with the command and the two parameter objects,
    // as the host's dialog sees them while it is open (none by default).
    std::function<void(uint32_t command, IUnknown* param, IUnknown* param2)> onRun;
    // The run's answer: a result object of this state, taking the command's
    // value when resultTakesValue; runFails makes the run fail with no result.
    int32_t resultState = 1;
    bool giveResult = true, resultTakesValue = true, runFails = false;
    QVector<int32_t> handedValues;  // every value a result object took

    // The range state (IVuxShapeRangeEx::queryDialogState) of every range.
    HRESULT rangeDialogState = status::kNotImpl;

    ShellService shell;
    ExtensionService extensions;
    MainWindow mainWindow;
    AppObject appObject;
    TextureSource textures;

    // The folder of the user configuration file (process-wide; empty, the
    // default, means the user has none).
    static QString& userConfigDir();
    // The file's name in that folder.
    static QString userConfigFileName();

private:
    Host* m_host;
};

}  // namespace hostsim
