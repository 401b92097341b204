#pragma once
#include <QMap>
#include <QString>
#include <cstdint>

#include "script_control.h"

namespace hostsim {

class Host;

// What the control commands and the creation of controls ask of the host
// beyond shapes. Every answer is settable by a test.
class ControlServices {
public:
    explicit ControlServices(Host* host);
    ~ControlServices();
    ControlServices(const ControlServices&) = delete;
    ControlServices& operator=(const ControlServices&) = delete;

    // IZShellService::getControlMode and hasScriptControls.
    int32_t controlMode = 0;
    bool scriptControls = true;
    // The registered controls: a class identifier (braced text, upper case)
    // and its ProgID (ole::ProgIDFromCLSID). None by default.
    QMap<QString, QString> registered;
    // IZDocument::getScriptControl(1); null when hasScriptControl is off.
    ScriptControl scriptControl;
    bool hasScriptControl = true;

    // The services of the newest host still alive (the platform functions
    // have no host of their own); null when there is none.
    static ControlServices* current();
    Host* host() const { return m_host; }

private:
    Host* m_host;
    ControlServices* m_previous = nullptr;
};

}  // namespace hostsim
