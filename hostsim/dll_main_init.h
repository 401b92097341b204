// The record of the module entry calls.
#pragma once
#include <cstdint>
#include <vector>

namespace hostsim {

// Every call of _XDllMainInit in this process, in order. Runtime::reset does
// not clear it (the library is loaded before any test starts).
struct DllMainCall {
    void* module = nullptr;
    uint32_t reason = 0;
    void* reserved = nullptr;
};

std::vector<DllMainCall> dllMainInitCalls();

void clearDllMainInitCalls();

}  // namespace hostsim
