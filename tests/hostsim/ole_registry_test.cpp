// The stand-in's registry calls over its class table.
#include <gtest/gtest.h>

#include "hostsim/hostsim.h"

namespace {

// Runs the ole calls against a small class table: a viewer document class with three verbs, and a
// slider added as a control. SetUp fills the table before each test, and the calls take no host
// argument yet answer from it. The tests turn ids to text and back, walk the enumerators and check
// what the out parameters hold after a failure.
const QString kViewer = QStringLiteral("{0A1B2C3D-0000-0000-C000-0000000000AA}");
const QString kSlider = QStringLiteral("{0A1B2C3D-0000-0000-C000-0000000000BB}");

CLSID idOf(const QString& text) {
    CLSID id;
    EXPECT_EQ(0, ole::CLSIDFromString(text, &id));
    return id;
}

class OleRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        hostsim::OleClass viewer;
        viewer.clsid = kViewer;
        viewer.progId = QStringLiteral("Sample.Viewer.1");
        viewer.shortType = QStringLiteral("Viewer");
        viewer.fullType = QStringLiteral("Sample Viewer Document");
        // The numbers are out of order and one name is empty, so an enumeration that sorted the
        // verbs or skipped the unnamed one would fail.
        viewer.verbs = {{0, QStringLiteral("&Edit")}, {-3, QString()}, {1, QStringLiteral("&Open")}};
        host.oleRegistry.classes << viewer;
        host.oleRegistry.addControl(kSlider, QStringLiteral("Sample.Slider"), QStringLiteral("Sample Slider"));
    }
    hostsim::Host host;
};

TEST_F(OleRegistryTest, VerbsComeInTableOrderOneAtATime) {
    IEnumOLEVERB* verbs = nullptr;
    ASSERT_EQ(0, ole::OleRegEnumVerbs(idOf(kViewer), &verbs));
    QStringList seen;
    OLEVERB v;
    uint32_t fetched = 0;
    while (verbs->Next(1, &v, &fetched) == 0) seen << QStringLiteral("%1:%2").arg(v.lVerb).arg(v.name);
    // The call that ends the loop must write 0 over the 1 left by the last successful fetch.
    EXPECT_EQ(0u, fetched);
    verbs->Release();
    EXPECT_EQ(QStringList({"0:&Edit", "-3:", "1:&Open"}), seen);
    // The slider has no verbs. verbs still holds the released pointer here, so the null check
    // below shows that the failing call cleared it.
    EXPECT_EQ(status::kNoMoreVerbs, ole::OleRegEnumVerbs(idOf(kSlider), &verbs));
    EXPECT_EQ(nullptr, verbs);
}

TEST_F(OleRegistryTest, ProgIdFindsItsClassInAnyCase) {
    CLSID id;
    ASSERT_EQ(0, ole::CLSIDFromProgID(QStringLiteral("sample.VIEWER.1"), &id));
    QString text;
    ASSERT_EQ(0, ole::StringFromCLSID(id, &text));
    EXPECT_EQ(kViewer, text);
    // Case is ignored but the rest must match in full: without the final .1 the class is not
    // found.
    EXPECT_EQ(status::kBadClassString, ole::CLSIDFromProgID(QStringLiteral("Sample.Viewer"), &id));
    ASSERT_EQ(0, ole::ProgIDFromCLSID(idOf(kSlider), &text));
    EXPECT_EQ(QStringLiteral("Sample.Slider"), text);
}

TEST_F(OleRegistryTest, UserTypeForms) {
    QString name;
    ASSERT_EQ(0, ole::OleRegGetUserType(idOf(kViewer), ole::kUserTypeShort, &name));
    EXPECT_EQ(QStringLiteral("Viewer"), name);
    // addControl was given one descriptive name, and the short form returns it too.
    ASSERT_EQ(0, ole::OleRegGetUserType(idOf(kSlider), ole::kUserTypeShort, &name));
    EXPECT_EQ(QStringLiteral("Sample Slider"), name);
    EXPECT_EQ(status::kInvalidArg, ole::OleRegGetUserType(idOf(kViewer), 4, &name));
    EXPECT_EQ(status::kClassNotRegistered, ole::OleRegGetUserType(CLSID{}, ole::kUserTypeFull, &name));
}

TEST_F(OleRegistryTest, ControlCategoryListsOnlyControls) {
    IEnumCLSID* classes = nullptr;
    ASSERT_EQ(0, ole::EnumClassesOfCategory(ole::kControlCategory, &classes));
    CLSID ids[3];
    uint32_t fetched = 0;
    // Three were asked for and one control exists, so the call fills one id and reports S_FALSE.
    // The viewer, not added as a control, is left out.
    EXPECT_EQ(status::S_FALSE_, classes->Next(3, ids, &fetched));
    classes->Release();
    ASSERT_EQ(1u, fetched);
    EXPECT_EQ(kSlider, hostsim::clsidText(ids[0]));
}

TEST_F(OleRegistryTest, InjectedFailureWritesNothing) {
    host.faults.fail(QStringLiteral("CLSIDFromProgID"));
    // The fault is armed for CLSIDFromProgID, so idOf still works through CLSIDFromString.
    // Starting from the viewer's id shows that the failing call overwrites it.
    CLSID id = idOf(kViewer);
    EXPECT_EQ(status::kFail, ole::CLSIDFromProgID(QStringLiteral("Sample.Viewer.1"), &id));
    EXPECT_EQ(QStringLiteral("{00000000-0000-0000-0000-000000000000}"), hostsim::clsidText(id));
}

}  // namespace
