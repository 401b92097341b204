// What the format dialogs and panes ask of the host: the shell service that
// runs dialogs by number, the main window's task panes, the application's
// objects, fills and textures of shapes, and the user configuration file.
// Included by hostsim.h; hostsim/README.md ("Dialog services") states what
// the stand-in does.
#pragma once
#include "../src/host/command.h"

namespace hostsim {

class Host;

class DialogServices {
public:
    explicit DialogServices(Host* host) : m_host(host) {}

private:
    Host* m_host;
};

}  // namespace hostsim
