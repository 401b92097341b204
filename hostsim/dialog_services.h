#pragma once
#include <QMap>
#include <QVariant>
#include <QString>
#include <QVector>
#include <cstdint>
#include <functional>
#include <vector>

#include "app_object.h"
#include "bounded_list.h"
#include "extension_service.h"
#include "main_window.h"
#include "shell_service.h"
#include "texture_source.h"

namespace hostsim {

class Host;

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
        int32_t page = 0;  // the first reserved argument: the page a dialog opens at
    };
    BoundedList<Run, kRecordCap, size_t> runs;
    // Called during each run with the command and the two parameter objects,
    // as the host's dialog sees them while it is open (none by default).
    std::function<void(uint32_t command, IUnknown* param, IUnknown* param2)> onRun;
    // The run's answer: a result object of this state, taking the command's
    // value when resultTakesValue; runFails makes the run fail with no result.
    int32_t resultState = 1;
    // The host's numbered values (IZShellService::getValue); none by default.
    QMap<int32_t, QVariant> values;
    bool giveResult = true, resultTakesValue = true, runFails = false;
    BoundedList<int32_t> handedValues;  // every value a result object took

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

inline int64_t heldBytes(const DialogServices::Run& r) {
    return int64_t(sizeof(r)) + 2 * (r.param.size() + r.param2.size());
}

}  // namespace hostsim
