/*
 * Finds the document and the application through the host; both are null without one.
 */
#include "smart_art_layer.h"

#include "host.h"

namespace hostsim {

IZDocument* SmartArtLayer::getDocument() { return host() ? host()->getActiveDocument() : nullptr; }

IZApplication* SmartArtLayer::getApplication() { return host(); }

}  // namespace hostsim
