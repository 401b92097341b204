// The layer a web extension is rendered into off screen: the stand-in keeps
// nothing in it; what counts is who holds it and where it is attached.
#include "../src/host/web_extension.h"

namespace drawing {

WebExtensionOsrLayer::WebExtensionOsrLayer() = default;

WebExtensionOsrLayer::~WebExtensionOsrLayer() = default;

}  // namespace drawing
