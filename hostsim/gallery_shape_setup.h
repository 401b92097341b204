// What a shape made by a gallery factory answers for its set-up: its text,
// its record flags and its rotation (GalleryServices switches each off).
#pragma once
#include "../src/host/shape_setup.h"

namespace hostsim {

class Host;

// The set-up interface iid of the shape with that id, one reference; none for
// a shape no gallery factory made or an interface switched off.
HRESULT queryGalleryShapeSetup(Host* host, int shapeId, const GUID& iid, void** out);

}  // namespace hostsim
