// The module record: lifetime of the library inside the host process.
#include <dlfcn.h>

#include <atomic>
#include <mutex>
#include <new>

#include "host/module_host.h"
#include "module/exports.h"

namespace {

constexpr GUID kTypeLibId = GUID::parse("{2DF8D04C-5BFA-101B-BDE5-00AA0044DE52}");

struct TermNode {
    dgmodule::TermFunc fn;
    void* arg;
    TermNode* next;
};

struct ModuleRecord {
    std::atomic<int32_t> lockCount{0};
    TermNode* termHead = nullptr;  // guarded by the list lock
    GUID typeLibId{};
    IUnknown* held = nullptr;
    void* handle = nullptr;
};

// Constant-initialised, so it is valid before any load hook runs.
ModuleRecord g_module;

// The list lock lives from the load hook to the unload hook: C++ statics may
// already be gone when the unload hook runs at process exit.
alignas(std::recursive_mutex) unsigned char g_listLockStorage[sizeof(std::recursive_mutex)];
bool g_listLockAlive = false;

std::recursive_mutex& _listLock() { return *std::launder(reinterpret_cast<std::recursive_mutex*>(g_listLockStorage)); }

void* _selfHandle() {
    static const char s_anchor = 0;
    Dl_info info{};
    return dladdr(&s_anchor, &info) ? info.dli_fbase : nullptr;
}

// What every object of this module counts its lock through.
constexpr zbase::ModuleLock kModuleLock{&lockModule, &unlockModule};

__attribute__((constructor(101))) void _moduleLoad() {
    new (g_listLockStorage) std::recursive_mutex();
    g_listLockAlive = true;
    zbase::setModuleLock(&kModuleLock);
    DllMain(_selfHandle(), dllreason::kProcessAttach, nullptr);
}

__attribute__((destructor(101))) void _moduleUnload() {
    DllMain(_selfHandle(), dllreason::kProcessDetach, nullptr);
    // Objects that outlive the module no longer reach into it.
    if (zbase::moduleLock() == &kModuleLock) zbase::setModuleLock(nullptr);
    g_listLockAlive = false;
    _listLock().~recursive_mutex();
}

void _detach() {
    g_module.handle = nullptr;
    if (g_module.held) {
        IUnknown* held = g_module.held;
        g_module.held = nullptr;
        held->Release();
    }
    if (!g_listLockAlive) return;
    std::lock_guard<std::recursive_mutex> guard(_listLock());
    while (TermNode* node = g_module.termHead) {
        g_module.termHead = node->next;
        node->fn(node->arg);
        delete node;
    }
}

}  // namespace

extern "C" int DllMain(void* module, uint32_t reason, void* reserved) {
    _XDllMainInit(module, reason, reserved);
    switch (reason) {
    case dllreason::kProcessAttach:
        _XDllMainInit(module, reason, reserved);
        g_module.handle = module;
        g_module.typeLibId = kTypeLibId;
        break;
    case dllreason::kProcessDetach:
        _detach();
        break;
    default:
        break;
    }
    return 1;
}

extern "C" int32_t lockModule() { return ++g_module.lockCount; }

extern "C" int32_t unlockModule() { return --g_module.lockCount; }

namespace dgmodule {

HRESULT addTermFunc(TermFunc fn, void* arg) {
    if (!fn) return status::kInvalidArg;  // it would be called at detach
    if (!g_listLockAlive) return status::kUnexpected;
    auto* node = new (std::nothrow) TermNode{fn, arg, nullptr};
    if (!node) return status::kOutOfMemory;
    std::lock_guard<std::recursive_mutex> guard(_listLock());
    node->next = g_module.termHead;
    g_module.termHead = node;
    return status::S_OK_;
}

void setHeldObject(IUnknown* obj) {
    if (obj) obj->AddRef();
    IUnknown* old = g_module.held;
    g_module.held = obj;
    if (old) old->Release();
}

int32_t lockCount() { return g_module.lockCount.load(); }

void* moduleHandle() { return g_module.handle; }

GUID typeLibId() { return g_module.typeLibId; }

}  // namespace dgmodule
