// ZResizeInfoStruct, what a point-to-resize mapping hands the smart-guides
// service. It is declared beside the host's ISmartGuidesService, whose
// operations take it; library code includes it from here.
#pragma once
#include "host/snap.h"
