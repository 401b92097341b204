// The dialog services: the application's shell service, main window and
// objects, and the layer's texture source.
#include "dialog_services.h"

#include "host.h"

namespace hostsim {

DialogServices::DialogServices(Host* host)
    : shell(host), extensions(host), mainWindow(host), textures(host), m_host(host) {}

QString& DialogServices::userConfigDir() {
    static QString dir;
    return dir;
}

QString DialogServices::userConfigFileName() { return QStringLiteral("vuxsim-user.cfg"); }

}  // namespace hostsim
