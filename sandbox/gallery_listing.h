// What a command item's gallery shows: the sources it was handed, listed the
// way the host's gallery builds itself from them.
#pragma once
#include <QStringList>

namespace hostsim { class CommandItem; }

namespace dgsandbox {

// For each source: `source N groups G`, then per group `  group G "NAME" type T
// items N` (or `  group G -` when the source gives no name) and per item
// `    item I "NAME" id ID` (or `    item I -`).
QStringList listGallery(const hostsim::CommandItem& item);

}  // namespace dgsandbox
