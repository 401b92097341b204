// The scripts' resource library: a small compound file of ready-made shapes
// the sandbox writes into a data folder of its own (`set reslib-fixture on`).
#pragma once
#include <QString>

namespace dgsandbox {

// The data folder holding "data/dgres.rpk", written on the first call and
// kept for the process; empty when it cannot be written.
QString resLibFixtureFolder();

}  // namespace dgsandbox
