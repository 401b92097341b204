// Where the screen's pointer is, as the desktop tells it.
#pragma once

// Whether the pointer lies over a window (any window of the desktop).
extern "C" bool _vux_PointerOverWindow();
