// The module record: lock count, termination callbacks and module entry.
#include <gtest/gtest.h>

#include <vector>

#include "frame/shape_edit.h"
#include "host/module_host.h"
#include "hostsim/hostsim.h"
#include "module/exports.h"
#include "support/bring_up.h"

namespace {
// Follows the module's lock count as objects are made and released, and calls DllMain by hand to
// see what attach, thread attach and detach do. The count, the lock hook and the termination list
// are process-wide, so the tests measure against a count taken at their start, and the one that
// swaps the hook puts the module's own back. Termination callbacks append their numbers to this
// vector, which makes the order of the calls visible.
std::vector<int> g_order;
void record(void* arg) { g_order.push_back(*static_cast<int*>(arg)); }

// Release counts its calls and deletes nothing, because the test keeps this object on the stack.
struct Held final : IUnknown {
    int released = 0;
    HRESULT QueryInterface(const GUID&, void**) override { return status::kNoInterface; }
    uint32_t AddRef() override { return 2; }
    uint32_t Release() override { ++released; return 1; }
};

// The lock count of another module.
int32_t g_otherLocks = 0;
int32_t otherLock() { return ++g_otherLocks; }
int32_t otherUnlock() { return --g_otherLocks; }
}  // namespace

TEST(Module, HandlersReturnTheLockCountToZero) {
    // Process-wide objects made by earlier tests (the gallery's, say) live
    // until unload: count from what is there now.
    const int32_t atStart = dgmodule::lockCount();
    {
        hostsim::Host host;
        ASSERT_EQ(0, support::bringUpLayer(host));
        // The count goes by objects, not references: the move tool adds one, although it is
        // registered under several hit codes.
        EXPECT_EQ(atStart + 18, dgmodule::lockCount());  // the selection handler, eleven hook filters, six local tools

        IZMsgHandler* equidistant = nullptr;
        ASSERT_EQ(0, _DgCreateEquidistantUil(&host.layer, &equidistant));
        ASSERT_NE(nullptr, equidistant);
        EXPECT_EQ(atStart + 19, dgmodule::lockCount());
        // The out pointer carries a reference that this raw pointer must give back by hand;
        // otherwise the final count would stay one too high.
        equidistant->Release();
    }
    EXPECT_EQ(atStart, dgmodule::lockCount());
}

TEST(Module, ObjectsCountThroughTheLockHookTheModuleSetAtLoad) {
    using Edit = zbase::ZComObject<ZShapeEdit>;
    ASSERT_NE(nullptr, zbase::moduleLock());
    const int32_t atStart = dgmodule::lockCount();
    {
        zv_comptr<Edit> edit;
        ASSERT_EQ(0, Edit::CreateInstance(edit.put()));
        EXPECT_EQ(atStart + 1, dgmodule::lockCount());
    }
    EXPECT_EQ(atStart, dgmodule::lockCount());

    // Another module's hook takes the count of what is made while it is set.
    const zbase::ModuleLock* own = zbase::moduleLock();
    const zbase::ModuleLock other{&otherLock, &otherUnlock};
    zbase::setModuleLock(&other);
    {
        zv_comptr<Edit> edit;
        ASSERT_EQ(0, Edit::CreateInstance(edit.put()));
        EXPECT_EQ(1, g_otherLocks);
        EXPECT_EQ(atStart, dgmodule::lockCount());
    }
    EXPECT_EQ(0, g_otherLocks);
    // The module's own hook returns only after edit is gone, so making and releasing it are both
    // counted by the other hook. It has to return, because other is a local whose address must not
    // stay installed.
    zbase::setModuleLock(own);
}

TEST(Module, DetachRunsTerminationCallbacksHeadFirstAndReleasesTheHeldObject) {
    // The termination list keeps these addresses until detach, so static storage keeps the numbers
    // valid even if an assertion ends the test early.
    static int one = 1, two = 2, three = 3;
    ASSERT_EQ(0, dgmodule::addTermFunc(&record, &one));
    ASSERT_EQ(0, dgmodule::addTermFunc(&record, &two));
    ASSERT_EQ(0, dgmodule::addTermFunc(&record, &three));
    // A null function is refused and adds no entry, which the three-element order checked below
    // confirms.
    EXPECT_EQ(status::kInvalidArg, dgmodule::addTermFunc(nullptr, &one));
    Held held;
    dgmodule::setHeldObject(&held);

    // The handle is taken before the detach, which clears it, because the second detach needs it
    // again.
    void* handle = dgmodule::moduleHandle();
    ASSERT_NE(nullptr, handle);
    hostsim::clearDllMainInitCalls();
    EXPECT_EQ(1, DllMain(handle, dllreason::kProcessDetach, nullptr));
    EXPECT_EQ((std::vector<int>{3, 2, 1}), g_order);
    EXPECT_EQ(1, held.released);
    EXPECT_EQ(nullptr, dgmodule::moduleHandle());
    ASSERT_EQ(1u, hostsim::dllMainInitCalls().size());

    // The list is empty now: a second detach runs nothing.
    g_order.clear();
    DllMain(handle, dllreason::kProcessDetach, nullptr);
    EXPECT_TRUE(g_order.empty());
}

TEST(Module, AttachCallsTheHostTwiceAndSetsTheTypeLibrary) {
    hostsim::clearDllMainInitCalls();
    // Only the address counts: it serves as a module handle that is passed on and compared.
    int fake = 0;
    EXPECT_EQ(1, DllMain(&fake, dllreason::kProcessAttach, nullptr));
    const auto calls = hostsim::dllMainInitCalls();
    ASSERT_EQ(2u, calls.size());
    for (const auto& c : calls) {
        EXPECT_EQ(&fake, c.module);
        EXPECT_EQ(dllreason::kProcessAttach, c.reason);
    }
    EXPECT_EQ(&fake, dgmodule::moduleHandle());
    EXPECT_EQ(GUID::parse("{2DF8D04C-5BFA-101B-BDE5-00AA0044DE52}"), dgmodule::typeLibId());

    hostsim::clearDllMainInitCalls();
    // A thread attach reaches the host once, not twice as a process attach does, and leaves the
    // module handle as it was.
    EXPECT_EQ(1, DllMain(&fake, dllreason::kThreadAttach, nullptr));
    EXPECT_EQ(1u, hostsim::dllMainInitCalls().size());
    EXPECT_EQ(&fake, dgmodule::moduleHandle());
}
