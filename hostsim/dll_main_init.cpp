// The host's half of module entry: _XDllMainInit records each call.
#include "dll_main_init.h"

#include <mutex>

#include "../src/host/module_host.h"

namespace hostsim {

namespace {
struct DllMainRecord {
    std::mutex lock;
    std::vector<DllMainCall> calls;
};
// Function-local: the library calls in while it is being loaded.
DllMainRecord& record() {
    static DllMainRecord* r = new DllMainRecord;  // never destroyed: detach may come at exit
    return *r;
}
}  // namespace

std::vector<DllMainCall> dllMainInitCalls() {
    std::lock_guard<std::mutex> g(record().lock);
    return record().calls;
}

void clearDllMainInitCalls() {
    std::lock_guard<std::mutex> g(record().lock);
    record().calls.clear();
}

}  // namespace hostsim

extern "C" int _XDllMainInit(HMODULE_ module, uint32_t reason, void* reserved) {
    auto& r = hostsim::record();
    std::lock_guard<std::mutex> g(r.lock);
    r.calls.push_back(hostsim::DllMainCall{module, reason, reserved});
    return 1;
}
