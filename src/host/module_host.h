// The host's half of module entry.
#pragma once
#include <cstdint>

using HMODULE_ = void*;

// Called by the library's module entry for every notification.
extern "C" int _XDllMainInit(HMODULE_ module, uint32_t reason, void* reserved);

namespace dllreason {
constexpr uint32_t kProcessDetach = 0;
constexpr uint32_t kProcessAttach = 1;
constexpr uint32_t kThreadAttach = 2;
constexpr uint32_t kThreadDetach = 3;
}  // namespace dllreason
