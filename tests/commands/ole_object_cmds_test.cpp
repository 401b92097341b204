// The object menus of OLE objects and controls, their verbs, links and dialogs,
// driven through the dispatcher as the host's menus drive them.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "bridges/ro_strings_impl.h"
#include "hostsim/hostsim.h"
#include "support/bring_up.h"
#include "support/shape_host_test.h"

namespace {

// ---- the string list ---------------------------------------------------------------------

struct InterfaceRow {
    // Labels the row in the test's name through INSTANTIATE_TEST_SUITE_P, so it must be unique in
    // its table and consist of letters, digits and underscores.
    const char* name;
    GUID iid;
    // 0 also tells the test to expect the list's own pointer back; any other value makes it expect
    // a cleared pointer.
    HRESULT expected;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in failure
// messages instead of a dump of its bytes.
void PrintTo(const InterfaceRow& r, std::ostream* os) { *os << r.name; }

class RoStringsInterfaces : public ::testing::TestWithParam<InterfaceRow> {};

// The out pointer starts as 1 rather than null, so the storage row passes only if a refused query
// clears it. The two accepted rows must both yield the IROStrings pointer, which also serves as
// the object's IUnknown.
TEST_P(RoStringsInterfaces, AnswersItsOwnInterfacesOnly) {
    ZROStringsImpl list;
    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(GetParam().expected, list.QueryInterface(GetParam().iid, &out));
    EXPECT_EQ(GetParam().expected == 0 ? static_cast<IROStrings*>(&list) : nullptr, out);
}

// IUnknown and IROStrings are the two answered interfaces; IStorage stands for one the list does
// not implement.
constexpr InterfaceRow kInterfaceRows[] = {
    {"unknown", iids::IUnknown, 0},
    {"strings", iids::IROStrings, 0},
    {"storage", iids::IStorage, status::kNoInterface},
};

INSTANTIATE_TEST_SUITE_P(Rows, RoStringsInterfaces, ::testing::ValuesIn(kInterfaceRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Indexes count from 0, so with two strings Item(1) is the last valid call and Item(2) the first
// refused one. The largest uint32_t is tried as well, which would slip through a check done in
// signed arithmetic as -1.
TEST(RoStrings, ItemBeyondTheCountIsRefused) {
    ZROStringsImpl list;
    list.strings() << QStringLiteral("Open") << QStringLiteral("&Edit");
    uint32_t count = 0;
    ASSERT_EQ(0, list.Count(&count));
    EXPECT_EQ(2u, count);
    BSTR s = nullptr;
    ASSERT_EQ(0, list.Item(1, &s));
    EXPECT_EQ(QStringLiteral("&Edit"), qstringFromBstr(s));
    // Item hands over a BSTR that belongs to the caller, so it is freed here before the variable
    // is reused.
    SysFreeString(s);
    // A non-null start value shows that the refused call itself sets the pointer to null. The
    // value is no real string and must not reach SysFreeString.
    s = reinterpret_cast<BSTR>(1);
    EXPECT_EQ(status::kInvalidArg, list.Item(2, &s));
    EXPECT_EQ(nullptr, s);
    EXPECT_EQ(status::kInvalidArg, list.Item(0xFFFFFFFFu, &s));
    // Copying the list object must carry its strings along.
    const ZROStringsImpl copy(list);
    EXPECT_EQ(list.strings(), copy.strings());
}

// ---- the object and control menus -------------------------------------------------------

const QString kViewerId = QStringLiteral("{0A1B2C3D-0000-0000-C000-0000000000AA}");
// This class is registered with an empty verb list in SetUp, which makes it the known class that
// has nothing to offer.
const QString kPlainId = QStringLiteral("{0A1B2C3D-0000-0000-C000-0000000000CC}");
const QString kSliderId = QStringLiteral("{0A1B2C3D-0000-0000-C000-0000000000BB}");
// The menu and its verb list are separate commands. A state query on the menu supplies the caption
// and visibility, while the verb list command hands over the strings and runs a verb by its index.
constexpr uint32_t kObjectMenu = 42018, kObjectVerbs = 41206, kControlMenu = 41144, kControlVerbs = 42043;
constexpr uint32_t kUpdateLink = 41103, kConvert = 41229, kLinks = 41230;
// Passed to exec together with an index argument, so that the argument is taken as a position in
// the verb list.
constexpr uint32_t kIndexKind = 0x205;

// The full type gets a different ending from the short one, for example "Viewer Document" against
// "Viewer". A caption built from the wrong field would therefore fail the expected "Viewer
// Object".
hostsim::OleClass oleClass(const QString& clsid, const QString& progId, const QString& shortType,
                           QVector<OLEVERB> verbs) {
    hostsim::OleClass c;
    c.clsid = clsid;
    c.progId = progId;
    c.shortType = shortType;
    c.fullType = shortType + QStringLiteral(" Document");
    c.verbs = verbs;
    return c;
}

// Tests work on a fresh host with three registered classes. Objects are described by shape
// properties: "oleprogid" makes an embedded object, "progid" a control.
class OleObjectCmds : public support::ShapeHostTest {
protected:
    // The viewer's verbs are chosen so that ids and positions differ and the middle one has no
    // name. Only 7 and 3 are offered, at positions 0 and 1, so mixing up a verb's id, its registry
    // position and its menu position shows in the tests.
    void SetUp() override {
        ASSERT_EQ(0, support::bringUpLayer(host));
        host.oleRegistry.classes << oleClass(kViewerId, "Sample.Viewer.1", "Viewer",
                                             {{7, "&Open"}, {-2, QString()}, {3, "&&Edit"}})
                                 << oleClass(kPlainId, "Sample.Plain", "Plain", {});
        hostsim::OleClass slider = oleClass(kSliderId, "Sample.Slider", "Slider", {{0, "&Properties"}, {5, "Re&set"}});
        host.oleRegistry.classes << slider;
    }
    // The translations sit in a process-wide runtime object and would otherwise carry over into
    // later tests, where the untranslated ProgID prefix is expected to apply.
    void TearDown() override { hostsim::Runtime::instance().translations.clear(); }
    // An embedded object of the ProgID, the first of the document's active objects.
    int activeObject(const QString& progId, QVariantMap props = {}) {
        // Overwrites an "oleprogid" already present in the given properties; the argument wins.
        props.insert("oleprogid", progId);
        const int id = add(hostsim::shapetype::kRect, QRectF(0, 0, 600, 400), props);
        // Prepending puts the newest object in front, so a test that needs a certain object to be
        // first must create it last.
        host.oleObjects.active.prepend(id);
        return id;
    }
    // Expects the query itself to succeed. Tests that arm a fault on the host call host.state
    // directly instead, as the result may then differ.
    hostsim::CommandItem state(uint32_t id, uint32_t kind = cmdkind::kState) {
        hostsim::CommandItem item;
        EXPECT_EQ(0, host.state(id, kind, &item));
        return item;
    }
    // Returns the single entry "-" when no list was handed over, which keeps that case apart from
    // a list that is present but empty.
    QStringList strings(uint32_t id) {
        hostsim::CommandItem item;
        EXPECT_EQ(0, host.strings(id, &item));
        return item.hasStrings ? item.strings : QStringList{"-"};
    }
};

TEST_F(OleObjectCmds, ObjectMenuIsCaptionedWithTheClassAndOffersItsNamedVerbs) {
    activeObject("Sample.Viewer.1");
    const hostsim::CommandItem menu = state(kObjectMenu);
    EXPECT_EQ(QStringLiteral("Viewer Object"), menu.text);
    EXPECT_TRUE(menu.visible);
    EXPECT_TRUE(menu.enabled);
    // The unnamed verb -2 is left out. Accelerator marks are resolved in the rest: "&Open" becomes
    // "Open", and the doubled mark in "&&Edit" becomes one literal ampersand.
    EXPECT_EQ(QStringList({"Open", "&Edit"}), strings(kObjectVerbs));
    EXPECT_TRUE(state(kObjectVerbs, cmdkind::kStringList).enabled);
}

// The caption is still filled in from the class, although the menu stays hidden and disabled.
// Having no verbs must lead to no list at all rather than an empty one.
TEST_F(OleObjectCmds, AClassWithoutVerbsLeavesTheMenuHiddenAndNoList) {
    activeObject("Sample.Plain");
    const hostsim::CommandItem menu = state(kObjectMenu);
    EXPECT_EQ(QStringLiteral("Plain Object"), menu.text);
    EXPECT_FALSE(menu.visible);
    EXPECT_FALSE(menu.enabled);
    EXPECT_EQ(QStringList{"-"}, strings(kObjectVerbs));
    EXPECT_FALSE(state(kObjectVerbs, cmdkind::kStringList).enabled);
}

// Neither the ProgID nor the storage class used here is in the registry of SetUp, so the visible
// menu comes from recognising the drawing program and not from registered verbs.
TEST_F(OleObjectCmds, TheDrawingProgramsObjectsGetTheFixedCaption) {
    auto& tr = hostsim::Runtime::instance().translations;
    // The key is the context and the string's name joined by the character 0x1F. The literal is
    // split after the escape because the D that follows is a hexadecimal digit and would be read
    // as part of it.
    tr.insert(QStringLiteral("vux_drawing\x1f" "DRAWINGSTR_DRAWING_PROGRAM_PROGID"), QStringLiteral("Sketch.Drawing"));
    tr.insert(QStringLiteral("vux_drawing\x1f" "DRAWINGSTR_DRAWING_PROGRAM_NAME"), QStringLiteral("Sketch Drawing"));
    // Matches the translated "Sketch.Drawing" in spite of the other letter case and the ".11"
    // after it.
    const int id = activeObject("sKETCH.drawing.11");
    EXPECT_EQ(QStringLiteral("Sketch Drawing Object"), state(kObjectMenu).text);
    EXPECT_TRUE(state(kObjectMenu).visible);
    // No ProgID: the class its storage carries decides.
    host.model.find(id)->props.insert("oleprogid", QString());
    // The ProgID was emptied just before, so the class id in the storage is what identifies the
    // object now.
    host.model.find(id)->props.insert("olestorage", "{00021A14-0000-0000-C000-000000000046}");
    EXPECT_EQ(QStringLiteral("Sketch Drawing Object"), state(kObjectMenu).text);
    // With the storage of the plain class, which has no verbs, the same shape loses its menu. This
    // shows that the answer is worked out again at the query and not kept from the last one.
    host.model.find(id)->props.insert("olestorage", kPlainId);
    EXPECT_FALSE(state(kObjectMenu).visible);
}

// Untranslated, the drawing program's objects are known by their ProgID's
// first 13 characters in any letter case.
struct InstallRow {
    const char* name;
    const char* progId;
    // Decides both visibility and enabling; the caption is compared only for rows where this is
    // true.
    bool known;
};

void PrintTo(const InstallRow& r, std::ostream* os) { *os << r.name; }

// OleObjectCmds already is a GoogleTest fixture, so the parameter comes in through
// WithParamInterface. TestWithParam would add a second Test base.
class OleObjectInstallInfo : public OleObjectCmds, public ::testing::WithParamInterface<InstallRow> {};

// No translation is inserted and none of the ProgIDs is registered, so the menu's appearance
// depends on the built-in prefix alone.
TEST_P(OleObjectInstallInfo, TheDrawingProgramsPrefixGivesItsCaption) {
    activeObject(QLatin1String(GetParam().progId));
    const hostsim::CommandItem menu = state(kObjectMenu);
    EXPECT_EQ(GetParam().known, menu.visible);
    EXPECT_EQ(GetParam().known, menu.enabled);
    if (GetParam().known) {
        EXPECT_EQ(QStringLiteral("Microsoft Visio Drawing Object"), menu.text);
    }
}

// "vISIO.dRAWING.15" matches in its first 13 characters and the rest is ignored. "Visio.Drawin"
// has 12 and falls one short. "Sketch.Drawing.11" would need the translation that another test
// inserts, so that row also relies on TearDown clearing it.
const InstallRow kInstallRows[] = {
    {"mixed_case", "vISIO.dRAWING.15", true},
    {"the_prefix_alone", "VISIO.DRAWING", true},
    {"twelve_characters", "Visio.Drawin", false},
    {"another_program", "Sketch.Drawing.11", false},
};

INSTANTIATE_TEST_SUITE_P(Rows, OleObjectInstallInfo, ::testing::ValuesIn(kInstallRows),
                         [](const auto& info) { return std::string(info.param.name); });

// The list of active objects stays empty here, which makes the menu fall back to the selection.
// The two shapes differ in the property that names the class: with "progid" in place of
// "oleprogid" the object menu ignores the shape, even though the class is registered and has
// verbs.
TEST_F(OleObjectCmds, ASelectedObjectServesWhenNoneIsActive) {
    host.model.selection = QVector<int>{add(hostsim::shapetype::kRect, QRectF(0, 0, 60, 40), {{"oleprogid", "Sample.Viewer.1"}})};
    EXPECT_TRUE(state(kObjectMenu).visible);
    // A control is the control menu's.
    host.model.selection = QVector<int>{add(hostsim::shapetype::kRect, QRectF(0, 0, 60, 40), {{"progid", "Sample.Viewer.1"}})};
    EXPECT_FALSE(state(kObjectMenu).visible);
}

struct VerbIndexRow {
    const char* name;
    // A position in the offered list, not a verb id. An empty QVariant stands for a call without
    // an index.
    QVariant index;
    HRESULT expected;
    // The log lines expected from the run; empty when the index must be refused before a verb is
    // reached.
    QStringList ran;
};

void PrintTo(const VerbIndexRow& r, std::ostream* os) { *os << r.name; }

class OleObjectVerbIndex : public OleObjectCmds, public ::testing::WithParamInterface<VerbIndexRow> {};

TEST_P(OleObjectVerbIndex, OnlyAListedVerbRuns) {
    // With "oleavailable" at 0 the run would succeed without doing a verb, and the accepted rows
    // would find no log line.
    activeObject("Sample.Viewer.1", {{"oleavailable", 1}});
    // The log names the shape, which is how "viewer" gets into the expected lines.
    host.model.find(host.oleObjects.active.front())->name = "viewer";
    // The menu is queried before the run, in the order a user would cause: the index refers to the
    // list that this query brings up.
    state(kObjectMenu);
    EXPECT_EQ(GetParam().expected, host.exec(kObjectVerbs, GetParam().index, 0, 0, kIndexKind));
    EXPECT_EQ(GetParam().ran, logged("ole do-verb"));
}

// Index 0 runs verb 7 and index 1 runs verb 3, because the unnamed verb -2 between them takes up
// no position. Index 2 is thus already past the end, although three verbs are registered.
const VerbIndexRow kVerbIndexRows[] = {
    {"first", 0, 0, {"ole do-verb viewer 7"}},
    {"second", 1, 0, {"ole do-verb viewer 3"}},
    {"past_the_end", 2, status::kInvalidArg, {}},
    {"negative", -1, status::kInvalidArg, {}},
    {"none", QVariant(), status::kInvalidArg, {}},
};

INSTANTIATE_TEST_SUITE_P(Rows, OleObjectVerbIndex, ::testing::ValuesIn(kVerbIndexRows),
                         [](const auto& info) { return std::string(info.param.name); });

// The menu asked about another object: the verbs of the first are neither
// listed nor run on it.
struct OtherObjectRow {
    const char* name;
    // Written over the properties of the object already shown, so the shape and its id stay the
    // same while its class changes.
    QVariantMap props;
    // Visibility after the change. It can be true while no verbs are offered, as the drawing
    // program's row shows.
    bool menuShown;
};
void PrintTo(const OtherObjectRow& r, std::ostream* os) { *os << r.name; }
// The first row empties the ProgID so that the storage's class decides, which shows the menu with
// its fixed caption. The second names a class that is not registered, which hides it.
const OtherObjectRow kOtherObjectRows[] = {
    {"DrawingProgramsStorage", {{"oleprogid", QString()}, {"olestorage", "{00021A14-0000-0000-C000-000000000046}"}}, true},
    {"UnknownClass", {{"oleprogid", "Sample.Unknown"}}, false},
};
class OleObjectOtherObject : public OleObjectCmds, public ::testing::WithParamInterface<OtherObjectRow> {};

TEST_P(OleObjectOtherObject, DropsTheOldVerbs) {
    const int id = activeObject("Sample.Viewer.1", {{"oleavailable", 1}});
    host.model.find(id)->name = "viewer";
    // Brings up the viewer's two verbs, the old list that must be gone after the next query.
    state(kObjectMenu);
    for (auto it = GetParam().props.begin(); it != GetParam().props.end(); ++it)
        host.model.find(id)->props.insert(it.key(), it.value());
    // This second query has to replace the old list, even with an empty one, before the strings
    // are asked for and a verb is tried.
    EXPECT_EQ(GetParam().menuShown, state(kObjectMenu).visible);
    const QStringList listed = strings(kObjectVerbs);  // "-": no list handed over
    EXPECT_TRUE(listed.isEmpty() || listed == QStringList{"-"}) << listed.join(',').toStdString();
    // Index 1 was valid in the viewer's list and would have run verb 3, so the refusal shows that
    // the old list is not used.
    EXPECT_EQ(status::kInvalidArg, host.exec(kObjectVerbs, 1, 0, 0, kIndexKind));
    EXPECT_EQ(QStringList(), logged("ole do-verb"));
}
INSTANTIATE_TEST_SUITE_P(Rows, OleObjectOtherObject, ::testing::ValuesIn(kOtherObjectRows),
                         [](const auto& info) { return std::string(info.param.name); });

// An object with "oleavailable" at 0 makes the run return success without doing a verb. Once the
// object is entered in withoutOperations, the same call does reach verb 7, although the property
// is unchanged.
TEST_F(OleObjectCmds, AnUnavailableObjectRunsNoVerbAndOneWithoutOperationsUsesItsOwn) {
    const int id = activeObject("Sample.Viewer.1", {{"oleavailable", 0}});
    host.model.find(id)->name = "viewer";
    state(kObjectMenu);
    EXPECT_EQ(0, host.exec(kObjectVerbs, 0, 0, 0, kIndexKind));
    EXPECT_EQ(QStringList(), logged("ole do-verb"));
    host.oleObjects.withoutOperations.insert(id);
    EXPECT_EQ(0, host.exec(kObjectVerbs, 0, 0, 0, kIndexKind));
    EXPECT_EQ(QStringList({"ole do-verb viewer 7"}), logged("ole do-verb"));
}

// The class id and the application name must both fit before a usage line is logged. The first
// run, under the test program's own name, logs nothing; the second, under "HOZ", logs one line
// with the name in lower case as its component.
TEST_F(OleObjectCmds, TheReportedClassSendsAClickUnderTheReportingApplication) {
    host.oleRegistry.classes << oleClass("{0002CE21-0000-0000-C000-000000000046}", "Sample.Reported", "Reported",
                                         {{0, "&Edit"}});
    activeObject("Sample.Reported");
    state(kObjectMenu);
    // The application name is global to the process, so it is kept and put back before the log is
    // compared, which leaves later tests unaffected.
    const QString before = QCoreApplication::applicationName();
    EXPECT_EQ(0, host.exec(kObjectVerbs, 0, 0, 0, kIndexKind));
    EXPECT_EQ(QStringList(), logged("usage"));
    QCoreApplication::setApplicationName("HOZ");
    EXPECT_EQ(0, host.exec(kObjectVerbs, 0, 0, 0, kIndexKind));
    QCoreApplication::setApplicationName(before);
    EXPECT_EQ(QStringList({"usage command_click command=ZMenuWidget:OLE Object|ZMenuWidget:EditObject|"
                           "ZMenuWidgetTriggerItem:ZMRUItemCommand component=hoz type=1"}),
              logged("usage"));
}

TEST_F(OleObjectCmds, ControlMenuTakesTheControlsNameAndVerbs) {
    // The control has its own name in "olename". The caption comes from there with the accelerator
    // mark removed, and not from the class, which would have given "Slider".
    const int id = add(hostsim::shapetype::kRect, QRectF(0, 0, 60, 40), {{"progid", "Sample.Slider"}, {"olename", "&Slider1"}});
    host.model.find(id)->name = "slider";
    host.model.selection = {id};
    const hostsim::CommandItem menu = state(kControlMenu);
    EXPECT_EQ(QStringLiteral("Slider1"), menu.text);
    EXPECT_TRUE(menu.visible);
    EXPECT_TRUE(menu.enabled);
    EXPECT_EQ(QStringList({"Properties", "Reset"}), strings(kControlVerbs));
    // Position 1 is "Re&set", whose verb id is 5. Position 2 is the first one past the two
    // registered verbs.
    EXPECT_EQ(0, host.exec(kControlVerbs, 1, 0, 0, kIndexKind));
    EXPECT_EQ(status::kInvalidArg, host.exec(kControlVerbs, 2, 0, 0, kIndexKind));
    EXPECT_EQ(QStringList({"ole do-verb slider 5"}), logged("ole do-verb"));
    // Once the control is no longer selected its verbs are gone.
    host.model.selection = {};
    // This query finds no control and empties the stored verb list, which the steps below depend
    // on.
    EXPECT_FALSE(state(kControlMenu).visible);
    EXPECT_EQ(QStringList{"-"}, strings(kControlVerbs));
    // Without a selected control the run fails with kFail. The later run, with the control
    // selected but no verbs listed, gives kInvalidArg, so the two causes stay distinguishable.
    EXPECT_EQ(status::kFail, host.exec(kControlVerbs, 0, 0, 0, kIndexKind));
    // Selected again but not asked about: nothing of the old list runs.
    host.model.selection = {id};
    // No state query has been made since the control was selected again, so the list is still
    // empty and even index 0 is refused.
    EXPECT_EQ(status::kInvalidArg, host.exec(kControlVerbs, 0, 0, 0, kIndexKind));
    EXPECT_EQ(QStringList({"ole do-verb slider 5"}), logged("ole do-verb"));
}

// The bit 0x2000 in "oleflags" disables the command without hiding it. With 0x1FFF the thirteen
// lower bits are all set and that one is clear, and the command is enabled, so the lower bits do
// not block it.
TEST_F(OleObjectCmds, UpdateLinkFollowsTheFlagWordAndUpdatesTheFirstRecord) {
    // Created before the other object on purpose: activeObject prepends, so the one added later
    // ends up first in the list and is the one updated.
    const int second = activeObject("Sample.Plain");
    host.model.find(second)->name = "second";
    const int first = activeObject("Sample.Viewer.1", {{"oleflags", 0x2000}});
    host.model.find(first)->name = "first";
    EXPECT_FALSE(state(kUpdateLink).enabled);
    EXPECT_TRUE(state(kUpdateLink).visible);
    host.model.find(first)->props.insert("oleflags", 0x1FFF);
    EXPECT_TRUE(state(kUpdateLink).enabled);
    EXPECT_EQ(0, host.exec(kUpdateLink));
    EXPECT_EQ(QStringList({"ole update-link first"}), logged("ole update-link"));
    // The shapes remain in the document; emptying the active list is enough to hide the command
    // and make a run fail.
    host.oleObjects.active.clear();
    EXPECT_FALSE(state(kUpdateLink).visible);
    EXPECT_EQ(status::kFail, host.exec(kUpdateLink));
}

// The dialog line ends with the object's "olehandle", 77, which shows that the handle is passed
// on. The "in-trans" mark shows that the result is applied inside the transaction that yields the
// one undo entry.
TEST_F(OleObjectCmds, ConvertAppliesTheDialogsResultAsOneUndoStep) {
    activeObject("Sample.Viewer.1", {{"olehandle", 77}});
    EXPECT_EQ(0, host.exec(kConvert));
    EXPECT_EQ(QStringList({"dialog 20577 object 0 0 77"}), logged("dialog"));
    EXPECT_EQ(QStringList({"ole-dialog apply 20577 in-trans"}), logged("ole-dialog"));
    EXPECT_EQ(QStringList({"DRAWING2_CONVERTOLEOBJECT \"Convert OLE Object\""}), undoKeys());
    // When applying the result fails, the command still returns 0 but must not leave an undo
    // entry, so the count stays at the 1 from the first run.
    host.faults.fail("OleDialogResult.apply");
    EXPECT_EQ(0, host.exec(kConvert));
    EXPECT_EQ(1, undoKeys().size());
}

// Unlike the conversion, the result is applied here without the "in-trans" mark.
TEST_F(OleObjectCmds, LinksDialogIsOfferedWithAnActiveObject) {
    EXPECT_FALSE(state(kLinks).visible);
    activeObject("Sample.Viewer.1");
    EXPECT_TRUE(state(kLinks).visible);
    EXPECT_EQ(0, host.exec(kLinks));
    EXPECT_EQ(QStringList({"ole-dialog apply 20569"}), logged("ole-dialog"));
    // The dialog now ends without a result. The log still holds the line of the first run, so a
    // size of 1 means that nothing was applied the second time.
    host.dialogs.giveResult = false;
    EXPECT_EQ(0, host.exec(kLinks));
    EXPECT_EQ(1, logged("ole-dialog").size());
}

struct HostFaultRow {
    const char* name;
    // Name of the host call to fail, matched as text by the host's fault list.
    const char* fault;
    uint32_t id;
    uint32_t kind;  // 0: exec, else the state query's kind
};

void PrintTo(const HostFaultRow& r, std::ostream* os) { *os << r.name; }

class OleObjectHostFaults : public OleObjectCmds, public ::testing::WithParamInterface<HostFaultRow> {};

// A failing host call leaves the item off and nothing run, logged or recorded.
TEST_P(OleObjectHostFaults, LeaveTheItemOffAndNothingDone) {
    activeObject("Sample.Viewer.1");
    // Queried before the fault is armed, so that the row that runs a verb has a list for its index
    // 0.
    state(kObjectMenu);
    // Drops the lines from the preparation, so that what is checked below can come from the
    // failing call alone.
    host.log.clear();
    host.faults.fail(GetParam().fault);
    if (GetParam().kind) {
        hostsim::CommandItem item;
        // The returned status is left unjudged, as the rows require just that the item ends up
        // disabled.
        host.state(GetParam().id, GetParam().kind, &item);
        EXPECT_FALSE(item.enabled);
    } else {
        // Index 0 is passed for the link and conversion commands too, which lets one call serve
        // all the run rows.
        host.exec(GetParam().id, 0, 0, 0, kIndexKind);
    }
    EXPECT_EQ(QStringList(), logged("ole"));
    EXPECT_EQ(QStringList(), undoKeys());
}

// The first four rows query a state and the rest run a command. "getInfo" appears in both halves,
// because updating a link and converting depend on it at different moments.
const HostFaultRow kHostFaultRows[] = {
    {"verbs_unreadable", "OleRegEnumVerbs", kObjectMenu, cmdkind::kState},
    {"progid_unreadable", "getProgID", kObjectMenu, cmdkind::kState},
    {"object_list_unreadable", "getObjects", kUpdateLink, cmdkind::kState},
    {"information_unreadable", "getInfo", kUpdateLink, cmdkind::kState},
    {"verb_fails", "doVerb", kObjectVerbs, 0},
    {"link_update_fails", "updateLink", kUpdateLink, 0},
    {"convert_without_information", "getInfo", kConvert, 0},
    {"convert_dialog_fails", "runObjectDialog", kConvert, 0},
    {"conversion_fails", "OleDialogResult.apply", kConvert, 0},
    {"links_dialog_fails", "runObjectDialog", kLinks, 0},
};

INSTANTIATE_TEST_SUITE_P(Rows, OleObjectHostFaults, ::testing::ValuesIn(kHostFaultRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
