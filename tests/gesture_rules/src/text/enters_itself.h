// A text filter that enters itself on the layer: the check names the line;
// the touch it takes as its own input is no replayed mouse, and is left alone.
#pragma once

inline HRESULT enter(LayerUilControl* control, IZMouseLocalUil* tool) { return control->EnterLocalUil(tool); }
inline bool begins(const Gesture& g) { return g.phase == 1; }
