// The module lock hook every zbase::ZComObject counts through.
#include <atomic>

#include "../src/host/com.h"

namespace zbase {

namespace {
// Constant-initialised: a module may set it from its load hook, before any
// other static of this library is made.
std::atomic<const ModuleLock*> g_moduleLock{nullptr};
}  // namespace

void setModuleLock(const ModuleLock* lock) { g_moduleLock.store(lock); }

const ModuleLock* moduleLock() { return g_moduleLock.load(); }

}  // namespace zbase
