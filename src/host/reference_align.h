// The host's drawing utilities that alignment consults.
#pragma once

namespace dg_utils {
// Whether alignment is relative to a reference object (the last selected shape).
void SetReferenceAlignTag(bool on);
}  // namespace dg_utils
