// A filter that replays a touch by its raw kind.
#pragma once

inline int replay(const Gesture& g) { return g.kind == 1 ? 1 : 0; }
