// The dialog services: the application's shell service, main window and objects.
#include "hostsim.h"

namespace hostsim {

IZShellService* Host::getShellService() { return nullptr; }
uint32_t Host::getAppKindCode() { return 0; }
HRESULT Host::getAppObject(const GUID&, IUnknown** out) {
    if (out) *out = nullptr;
    return status::kNoInterface;
}
IZMainWindow* Host::getMainWindow() { return nullptr; }

HRESULT ShapeFactory::lookupService(const GUID&, IUnknown** out) {
    if (out) *out = nullptr;
    return status::kNoInterface;
}

}  // namespace hostsim
