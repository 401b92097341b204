/*
 * Keeps one process-wide pointer that setCreationLookups stores and creationLookups reads, null
 * until set.
 */
#include "create/creation_lookups.h"

#include <atomic>

namespace {
std::atomic<ICreationLookups*> g_lookups{nullptr};
}  // namespace

void setCreationLookups(ICreationLookups* lookups) { g_lookups.store(lookups); }

ICreationLookups* creationLookups() { return g_lookups.load(); }
