// Result codes of the drawing-record readers beside the shared statuses.
#pragma once
#include "host/status.h"

namespace officeart {
// The drawing container's header cannot be read.
constexpr HRESULT kNoContainerHeader = static_cast<HRESULT>(0x80FF0003);
// A record is not of the type expected there.
constexpr HRESULT kWrongRecordType = static_cast<HRESULT>(0x80FF0014);
}  // namespace officeart
