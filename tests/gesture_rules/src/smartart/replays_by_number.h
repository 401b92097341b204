// A handler that takes touch as its own input: a raw phase is named, a named one is not.
#pragma once

inline bool begins(const Gesture& g) { return g.phase == 1; }
inline bool taps(const Gesture& g) { return g.kind == touchgesture::kTap; }
