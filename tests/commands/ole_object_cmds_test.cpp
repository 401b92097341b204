// The object menus of OLE objects and controls, their verbs, links and dialogs,
// driven through the dispatcher as the host's menus drive them.
#include <gtest/gtest.h>

#include "commands/ro_strings_impl.h"
#include "hostsim/hostsim.h"

namespace {

// ---- the string list ---------------------------------------------------------------------

struct InterfaceRow {
    const char* name;
    GUID iid;
    HRESULT expected;
};

void PrintTo(const InterfaceRow& r, std::ostream* os) { *os << r.name; }

class RoStringsInterfaces : public ::testing::TestWithParam<InterfaceRow> {};

TEST_P(RoStringsInterfaces, AnswersItsOwnInterfacesOnly) {
    ZROStringsImpl list;
    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(GetParam().expected, list.QueryInterface(GetParam().iid, &out));
    EXPECT_EQ(GetParam().expected == 0 ? static_cast<IROStrings*>(&list) : nullptr, out);
}

constexpr InterfaceRow kInterfaceRows[] = {
    {"unknown", iids::IUnknown, 0},
    {"strings", iids::IROStrings, 0},
    {"storage", iids::IStorage, status::kNoInterface},
};

INSTANTIATE_TEST_SUITE_P(Rows, RoStringsInterfaces, ::testing::ValuesIn(kInterfaceRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RoStrings, ItemBeyondTheCountIsRefused) {
    ZROStringsImpl list;
    list.strings() << QStringLiteral("Open") << QStringLiteral("&Edit");
    uint32_t count = 0;
    ASSERT_EQ(0, list.GetCount(&count));
    EXPECT_EQ(2u, count);
    BSTR s = nullptr;
    ASSERT_EQ(0, list.GetItem(1, &s));
    EXPECT_EQ(QStringLiteral("&Edit"), qstringFromBstr(s));
    SysFreeString(s);
    s = reinterpret_cast<BSTR>(1);
    EXPECT_EQ(status::kInvalidArg, list.GetItem(2, &s));
    EXPECT_EQ(nullptr, s);
    EXPECT_EQ(status::kInvalidArg, list.GetItem(0xFFFFFFFFu, &s));
    const ZROStringsImpl copy(list);
    EXPECT_EQ(list.strings(), copy.strings());
}

}  // namespace
