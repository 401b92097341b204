// The host's conversion of an old-style diagram into SmartArt.
#include "frame/library_services.h"
#include "host/command.h"
#include "host/dialog_host.h"
#include "host/layer.h"
#include "host/shape.h"

namespace {
constexpr uint32_t kConvertToSmartArtCommand = 20597;
}  // namespace

HRESULT _DgCmdConvertToSmartArt(IZApplication* app, AbstractLayerControl* layer, oldapi::VuxShape* shape) {
    if (!app) return status::kInvalidArg;
    IZShellService* services = app->getShellService();
    if (!services) return status::kFail;
    IZShellResult* result = nullptr;
    const HRESULT hr = services->executeCommand(kConvertToSmartArtCommand, shape, nullptr, 0, 0, &result);
    const int32_t state = result ? result->getState() : 1;
    if (result) result->Release();
    if (SUCCEEDED(hr) && state != 1) return status::kFail;
    // The converted diagram is drawn by the layer that showed the shape.
    if (IZView* view = layer ? layer->getView() : nullptr) view->invalidateRect(nullptr, true);
    return status::S_OK_;
}
