#pragma once
#include <QString>
#include <cstdint>

#include "../src/host/dialog_host.h"

namespace hostsim {

class Host;

class ShellService final : public IZShellService {
public:
    explicit ShellService(Host* host) : m_host(host) {}
    HRESULT executeCommand(uint32_t command, IUnknown* param, IUnknown* param2, int32_t reserved1, int32_t reserved2,
                           IZShellResult** result) override;
    IZExtensionService* getExtensionService() override;
    // A new support object (text_direction_support.h).
    HRESULT getTextDirectionSupport(IZTextDirectionSupport** out) override;
    HRESULT getOption(int32_t option, uint32_t* out) override;  // select_tool_services.cpp: Host::keys
    int32_t getControlMode() override;  // control_services.cpp: Host::controls
    bool hasScriptControls() override;
    // The layout command of text to SmartArt and the message box (text_to_smart_art.cpp):
    // logged as a dialog run and as `message KEY`; Host::textToSmartArt gives the state back.
    HRESULT runDocumentCommand(uint32_t command, IZDocument* document, IUnknown* context, int32_t reserved,
                               int32_t& state, IZShellResult** result) override;
    // DialogServices::values (none by default); fault getValue: none.
    QVariant getValue(int32_t id) override;
    HRESULT showMessageBox(const QString& key, const QString& text, uint32_t flags) override;
    HRESULT runObjectDialog(uint32_t command, IZDocument* document, int32_t arg1, int32_t arg2, int64_t handle,
                            IZShellResult** result) override;  // ole_object_service.cpp

    // What a parameter object holds, by interface: the names of the packed
    // objects of a package ("range,fillformat,pages"), the names of the
    // interfaces of another object, "-" for none.
    static QString describe(IUnknown* param);

    // The message dialog (message_dialog.cpp): kept in Host::messageDialog,
    // logged `message dialog KEY "CAPTION"`, answering its answer.
    HRESULT showMessageDialog(const QString& key, const QString& text, const QString& caption, int32_t buttons,
                              int32_t defaultButton, int32_t icon, int32_t options, int32_t& answer) override;
private:
    Host* m_host;
};

}  // namespace hostsim
