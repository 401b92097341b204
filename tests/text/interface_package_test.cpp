// The interface package: objects stored by interface identifier and the
// references it holds on them.
#include <gtest/gtest.h>

#include "text/interface_package.h"

namespace {

constexpr GUID kProbeIid = GUID::parse("{11111111-2222-3333-4444-555555555555}");

// An object with a visible reference count that answers IUnknown and kProbeIid.
class Probe final : public IUnknown {
public:
    // Follows the COM rules the package depends on: the out pointer is cleared before the
    // identifier is looked at, and a successful answer carries a reference the caller must
    // release.
    HRESULT QueryInterface(const GUID& iid, void** out) override {
        *out = nullptr;
        if (iid != iids::IUnknown && iid != kProbeIid) return status::kNoInterface;
        *out = this;
        AddRef();
        return 0;
    }
    uint32_t AddRef() override { return uint32_t(++refs); }
    // Reaching zero deletes nothing, since the probes live on the stack. The tests can read the
    // count after the package is gone.
    uint32_t Release() override { return uint32_t(--refs); }
    // Starting at 1 makes the counts easy to read: 2 while the package holds the probe, 1 again
    // when it has let go.
    int32_t refs = 1;  // the test's own
};

zv_comptr<IInterfacePackage> newPackage() {
    zv_comptr<IInterfacePackage> p;
    EXPECT_EQ(0, ZInterfacePackage::create(p.put()));
    return p;
}

}  // namespace

TEST(InterfacePackage, QueryOfAnAddedIdentifierGivesTheStoredObject) {
    Probe probe;
    zv_comptr<IInterfacePackage> package = newPackage();
    ASSERT_EQ(0, package->AddInterface(kProbeIid, &probe));
    EXPECT_EQ(2, probe.refs);

    void* out = nullptr;
    ASSERT_EQ(0, package->QueryInterface(kProbeIid, &out));
    EXPECT_EQ(static_cast<IUnknown*>(&probe), out);
    // A query gives the caller a reference besides the package's own, which is why the test
    // releases one next.
    EXPECT_EQ(3, probe.refs);
    probe.Release();

    // The package's own identifiers give the package.
    for (const GUID& own : {iids::IUnknown, iids::IInterfacePackage}) {
        ASSERT_EQ(0, package->QueryInterface(own, &out));
        EXPECT_EQ(static_cast<IUnknown*>(package.get()), out);
        package->Release();
    }
    // Starts as a pointer that is not null, so the check below shows that a failed query clears
    // it.
    out = &probe;
    EXPECT_EQ(status::kNoInterface, package->QueryInterface(GUID::parse("{99999999-0000-0000-0000-000000000001}"), &out));
    EXPECT_EQ(nullptr, out);
}

// The second add under the same identifier neither replaces the stored object nor raises the
// count.
TEST(InterfacePackage, TheFirstObjectUnderAnIdentifierStays) {
    Probe first, second;
    zv_comptr<IInterfacePackage> package = newPackage();
    package->AddInterface(kProbeIid, &first);
    package->AddInterface(kProbeIid, &second);
    EXPECT_EQ(1, package->GetInterfaceCount());
    EXPECT_EQ(1, second.refs);  // no lasting reference
    void* out = nullptr;
    ASSERT_EQ(0, package->QueryPackedInterface(kProbeIid, &out));
    EXPECT_EQ(static_cast<IUnknown*>(&first), out);
    first.Release();
}

// Removing is checked before the add, after it, and once more when the entry is gone; both calls
// without an entry give the same error.
TEST(InterfacePackage, RemovingReleasesAndAnAbsentIdentifierIsAnInvalidArgument) {
    Probe probe;
    zv_comptr<IInterfacePackage> package = newPackage();
    EXPECT_EQ(status::kInvalidArg, package->RemoveInterface(kProbeIid));
    package->AddInterface(kProbeIid, &probe);
    EXPECT_EQ(0, package->RemoveInterface(kProbeIid));
    EXPECT_EQ(1, probe.refs);
    EXPECT_EQ(0, package->GetInterfaceCount());
    EXPECT_EQ(status::kInvalidArg, package->RemoveInterface(kProbeIid));
}

TEST(InterfacePackage, IdentifiersOfEqualHashAreKeptApartAndTheLastReleaseReleasesEachObjectOnce) {
    // The hash ORs the fields: these three hash alike.
    const GUID ids[] = {GUID::parse("{000000F0-000F-0001-0000-000000000000}"),
                        GUID::parse("{000000F0-000F-0000-0000-000000000001}"),
                        GUID::parse("{000000FF-0000-0001-0000-000000000000}")};
    // Declared outside the block so that the probes outlive the package, which releases them as it
    // goes.
    Probe probes[3];
    {
        zv_comptr<IInterfacePackage> package = newPackage();
        for (int i = 0; i < 3; ++i) package->AddInterface(ids[i], &probes[i]);
        EXPECT_EQ(3, package->GetInterfaceCount());
        // Removes the middle one of three colliding entries. A lookup that trusted the hash alone
        // could drop a neighbour, whose count would then fall to 1.
        EXPECT_EQ(0, package->RemoveInterface(ids[1]));
        EXPECT_EQ(2, package->GetInterfaceCount());
        EXPECT_EQ(1, probes[1].refs);
        EXPECT_EQ(2, probes[0].refs);
        EXPECT_EQ(2, probes[2].refs);
    }
    // The removed probe was released earlier; a second release by the package's destruction would
    // show here as 0.
    for (const Probe& p : probes) EXPECT_EQ(1, p.refs);
}
