// New OLE objects through the host's insert-object dialog (command 42022), and
// the conversion of a shape to SmartArt through the host's command.
#include <gtest/gtest.h>

#include <algorithm>

#include "commands/cmd_insert_object.h"
#include "commands/insert_ole_object.h"
#include "bridges/ole_insert_ui_object.h"
#include "frame/library_services.h"
#include "support/bring_up.h"
#include "support/shape_host_test.h"

namespace {

constexpr uint32_t kInsertObject = 42022;
constexpr const char* kInsertStep = "DgUil_VUX_Cmd_InsertOle \"Insert OLE Object\"";
const QString kFile = QStringLiteral("/docs/plan.sheet");

// Selects which of the host's protected-path sets the test file is put into before the command
// runs; kNone leaves it in neither. Both of the other values must lead to the same refusal and the
// same message.
enum class Protect { kNone, kIrm, kSecure };

// One scripted run of the dialog and what must follow from it. When inserted is false the test
// also demands that no object and no undo entry remain, so a new failing row gets those checks
// without further work.
struct InsertCase {
    const char* name;
    int32_t state;                                // the dialog's answer
    QVector<QPair<QString, QString>> values;      // what the dialog fills in
    Protect protect;
    const char* failOp;                           // a host operation made to fail, or null
    HRESULT expected;
    bool inserted;
    const char* olefile;                          // the file handed on, "" for none
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// InsertCase; otherwise a failing row is printed as raw bytes instead of its name.
void PrintTo(const InsertCase& c, std::ostream* os) { *os << c.name; }

QPair<QString, QString> kv(const char* k, const QString& v) { return {QLatin1String(k), v}; }

// State 1 goes on to the insertion, 2 ends quietly with result 1, and 0 is a failure. In the
// confirmed rows the flags decide whether the file counts: with flag1 set the filled-in path is
// dropped and olefile is empty, while flag2, or flag3 alone, hands /docs/plan.sheet on. The
// failing rows each break a different stage: the dialog run, the start of the step, the add or the
// commit.
const InsertCase kInserts[] = {
    {"CancelledDialog", 2, {kv("class", QStringLiteral("Pkg.Sheet"))}, Protect::kNone, nullptr, 1, false, ""},
    {"DialogInNeitherState", 0, {}, Protect::kNone, nullptr, status::kFail, false, ""},
    {"NewObjectOfAClassNamesNoFile", 1,
     {kv("flag1", QStringLiteral("-1")), kv("file", kFile), kv("class", QStringLiteral("Pkg.Sheet"))}, Protect::kNone,
     nullptr, status::S_OK_, true, ""},
    {"ObjectFromAFile", 1, {kv("flag2", QStringLiteral("-1")), kv("file", kFile)}, Protect::kNone, nullptr,
     status::S_OK_, true, "/docs/plan.sheet"},
    {"ThirdFlagAlonePassesTheFile", 1,
     {kv("flag3", QStringLiteral("-1")), kv("file", kFile), kv("class", QStringLiteral("Pkg.Sheet")),
      kv("iconfile", QStringLiteral("/icons/sheet.ico")), kv("iconindex", QStringLiteral("2")),
      kv("iconlabel", QStringLiteral("Plan"))},
     Protect::kNone, nullptr, status::S_OK_, true, "/docs/plan.sheet"},
    {"RightsManagedFile", 1, {kv("flag2", QStringLiteral("-1")), kv("file", kFile)}, Protect::kIrm, nullptr,
     status::kFail, false, ""},
    {"SecurityMarkedFile", 1, {kv("flag2", QStringLiteral("-1")), kv("file", kFile)}, Protect::kSecure, nullptr,
     status::kFail, false, ""},
    {"FailingAdd", 1, {kv("flag2", QStringLiteral("-1")), kv("file", kFile)}, Protect::kNone, "AddOLEObject",
     status::kFail, false, ""},
    {"FailingDialogRun", 1, {}, Protect::kNone, "executeCommand", status::kFail, false, ""},
    {"RefusedStepAddsNothing", 1, {kv("flag2", QStringLiteral("-1")), kv("file", kFile)}, Protect::kNone,
     "StartTrans", status::kFail, false, ""},
    {"RefusedCommitIsNoInsertion", 1, {kv("flag2", QStringLiteral("-1")), kv("file", kFile)}, Protect::kNone,
     "CommitTrans", status::kFail, false, ""},
};

// Base for the insertion tests: the dialog's answer is scripted with queue(), the command is run
// through the host, and the outcome is read back from the host's shape model, undo keys and
// message list.
class InsertOle : public support::ShapeHostTest {
protected:
    void SetUp() override {
        ASSERT_EQ(status::S_OK_, support::bringUpLayer(host));
        // The protected paths are a process-wide singleton, so marks and recorded checks from an
        // earlier test would carry over. A leftover mark on kFile would refuse a plain row, and
        // leftover checks would break the exact comparison of the check list.
        hostsim::ProtectedPaths::instance() = hostsim::ProtectedPaths();
    }
    // Recognises objects by their "kind" property and returns their ids in model order, so other
    // shapes in the model don't disturb the counts.
    QVector<int> oleShapes() const {
        QVector<int> ids;
        for (const hostsim::Shape& s : host.model.shapes)
            if (s.props.value(QStringLiteral("kind")) == QLatin1String("ole")) ids << s.id;
        return ids;
    }
    // Scripts the answer for dialog command 20489, and has to be called before the command is
    // executed because the dialog runs inside it. The ASSERT returns only from this helper; the
    // calling test carries on after a failure here.
    void queue(int32_t state, const QVector<QPair<QString, QString>>& values) {
        hostsim::ScriptedAnswer a;
        a.command = 20489;
        a.state = state;
        a.values = values;
        ASSERT_TRUE(host.answers.queue(a));
    }
};

class InsertOleRow : public InsertOle, public ::testing::WithParamInterface<InsertCase> {};

// Runs one row end to end. The answer, the path marks and the fault are all put in place first,
// since a single exec call goes through the dialog, the protection checks, the add and the commit.
TEST_P(InsertOleRow, ExecInsertsAsTheDialogAnswered) {
    const InsertCase& c = GetParam();
    queue(c.state, c.values);
    hostsim::ProtectedPaths& paths = hostsim::ProtectedPaths::instance();
    if (c.protect == Protect::kIrm) paths.irm.insert(kFile);
    if (c.protect == Protect::kSecure) paths.securityDocs.insert(kFile);
    if (c.failOp) host.faults.fail(QLatin1String(c.failOp));

    EXPECT_EQ(c.expected, host.exec(kInsertObject));

    const QVector<int> made = oleShapes();
    // Checked for every row, because a failed start, add or commit must not leave a transaction
    // open for the next command to fall into.
    EXPECT_FALSE(host.transactions.IsInTrans());
    if (!c.inserted) {
        EXPECT_TRUE(made.isEmpty());
        EXPECT_TRUE(undoKeys().isEmpty());
    } else {
        // Asserted rather than expected, since made[0] is read in the lines below. Success means
        // exactly one object, one undo entry and a selection holding just the new object.
        ASSERT_EQ(1, made.size());
        EXPECT_EQ(QStringList{QLatin1String(kInsertStep)}, undoKeys());
        EXPECT_EQ(QVector<int>{made[0]}, host.model.selection);
        const QVariantMap& props = shape(made[0]).props;
        // A property that was never set also reads as an empty string, so the row with no file
        // passes whether olefile is absent or empty.
        EXPECT_EQ(QLatin1String(c.olefile), props.value(QStringLiteral("olefile")).toString());
    }
    const bool refused = c.protect != Protect::kNone;
    // Only a protected file brings up a message. FailingAdd and the other failing rows return the
    // same kFail but must stay silent, so the result code alone can't tell the two apart.
    ASSERT_EQ(refused ? 1 : 0, host.messages.shown.size());
    if (refused) {
        EXPECT_EQ(QStringLiteral("_vux_zrim_Error_insertOleInvalid"), host.messages.shown[0].key);
        EXPECT_TRUE(host.messages.shown[0].text.startsWith(QStringLiteral("Permission for /docs/plan.sheet is")));
    }
}

// The row names become part of the test names, so they must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Rows, InsertOleRow, ::testing::ValuesIn(kInserts),
                         [](const auto& info) { return std::string(info.param.name); });

// Sets three flags at once and gives every field its own value, so that two fields swapped on the
// way from the dialog to the add would show up. Flag4 ends up as olelink and flag3 as oleicon,
// both keeping the -1 the dialog gave.
TEST_F(InsertOle, TheObjectCarriesTheDialogsRecordInTheAddOrder) {
    queue(1, {kv("flag2", QStringLiteral("-1")), kv("flag3", QStringLiteral("-1")), kv("flag4", QStringLiteral("-1")),
              kv("file", kFile), kv("class", QStringLiteral("Pkg.Sheet")),
              kv("iconfile", QStringLiteral("/icons/sheet.ico")), kv("iconindex", QStringLiteral("3")),
              kv("iconlabel", QStringLiteral("Plan"))});
    ASSERT_EQ(status::S_OK_, host.exec(kInsertObject));
    ASSERT_EQ(1, oleShapes().size());
    const QVariantMap& p = shape(oleShapes()[0]).props;
    EXPECT_EQ(QStringLiteral("Pkg.Sheet"), p.value(QStringLiteral("oleclass")).toString());
    EXPECT_EQ(-1, p.value(QStringLiteral("olelink")).toInt());  // the fourth flag
    EXPECT_EQ(-1, p.value(QStringLiteral("oleicon")).toInt());  // the third flag
    EXPECT_EQ(QStringLiteral("/icons/sheet.ico"), p.value(QStringLiteral("oleiconfile")).toString());
    EXPECT_EQ(3, p.value(QStringLiteral("oleiconindex")).toInt());
    EXPECT_EQ(QStringLiteral("Plan"), p.value(QStringLiteral("oleiconlabel")).toString());
    // Checked, once each, before anything was added.
    EXPECT_EQ((QStringList{QStringLiteral("irm /docs/plan.sheet"), QStringLiteral("secure /docs/plan.sheet")}),
              hostsim::ProtectedPaths::instance().checks);
    // A single undo has to take the object out again, which shows that the add ran inside the
    // recorded step.
    ASSERT_TRUE(host.transactions.undo());
    EXPECT_TRUE(oleShapes().isEmpty());
}

// Two failures with the same result at different stages. Without a part container the command
// stops before the dialog, so no answer is queued; with a container whose drawing part has no
// layer control, the dialog runs first and the failure follows.
TEST_F(InsertOle, TargetLayerComesFromTheDocumentsDrawingPart) {
    host.hasPartContainer = false;
    EXPECT_EQ(status::kFail, host.exec(kInsertObject));
    EXPECT_TRUE(logged(QStringLiteral("dialog ")).isEmpty());

    host.hasPartContainer = true;
    host.documentParts.drawing.hasLayerControl = false;
    queue(1, {kv("class", QStringLiteral("Pkg.Sheet"))});
    EXPECT_EQ(status::kFail, host.exec(kInsertObject));  // the dialog ran, but no layer takes the object
    EXPECT_EQ(QStringList{QStringLiteral("dialog 20489 object -")}, logged(QStringLiteral("dialog ")));
    EXPECT_TRUE(oleShapes().isEmpty());
}

// The second set() passes null for the class name, the class identifier and the icon file. The two
// strings become null, but the identifier from the first call stays, so a caller can't clear it by
// passing null.
TEST(OleInsertUiObject, SetReplacesTheRecordAndANullIdentifierKeepsTheOneHeld) {
    zbase::ZComObject<ZOleInsertUiObject>* record = nullptr;
    ASSERT_EQ(status::S_OK_, zbase::ZComObject<ZOleInsertUiObject>::CreateInstance(&record));
    auto held = zv_comptr<IZOleInsertUi>::adopt(record);
    constexpr GUID kClass = GUID::parse("{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}");
    record->set(-1, 0, -1, 0, u"/a", u"Pkg.A", &kClass, u"/a.ico", u"A", 4);
    record->set(0, -1, 0, -1, u"/b", nullptr, nullptr, nullptr, u"B", 5);
    EXPECT_EQ((std::vector<int>{0, -1, 0, -1}),
              (std::vector<int>{record->flag(0), record->flag(1), record->flag(2), record->flag(3)}));
    EXPECT_EQ(QStringLiteral("/b"), record->filePath());
    EXPECT_TRUE(record->className().isNull());
    EXPECT_TRUE(record->iconFile().isNull());
    EXPECT_EQ(QStringLiteral("B"), record->iconLabel());
    EXPECT_EQ(5, record->iconIndex());
    EXPECT_EQ(kClass, record->classId());
    void* other = nullptr;
    EXPECT_EQ(status::kNoInterface, record->QueryInterface(iids::IZShellResultValue, &other));
}

// Mended: a null application is refused rather than read through.
TEST_F(InsertOle, NullApplicationIsRefused) {
    EXPECT_EQ(status::kInvalidArg, insertOleObject(kInsertObject, 0, nullptr, nullptr, &host.layer));
}

TEST_F(InsertOle, ItemIsDisabledInASecurityMarkedDocumentOrWhileTheLayerIsLocked) {
    struct Row {
        const char* name;
        bool marked, layerEnabled, enabled;
    };
    const Row rows[] = {
        {"plain document", false, true, true},
        {"security-marked document", true, true, false},
        {"layer's commands disabled", false, false, false},
    };
    // The handler is called directly instead of through the host's dispatch, so the test has to
    // give it the layer as its context itself.
    ZCmdInsertObject& handler = getCmdInsertObject();
    handler.SetContext(&host.layer);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        host.securityInfo.xqMarked = r.marked;
        host.layer.commandsEnabled = r.layerEnabled;
        hostsim::CommandItem item;
        // Starts from the opposite of the expected value, so a Get that returned success without
        // writing the item would fail the row.
        item.enabled = !r.enabled;
        EXPECT_EQ(status::S_OK_, handler.Get(kInsertObject, nullptr, &host, &item));
        EXPECT_EQ(r.enabled, item.enabled);
    }
}

// A confirmed command and a failing run both return success and refresh the layer; only a run that
// comes back unconfirmed gives kFail and no refresh.
TEST_F(InsertOle, ConvertToSmartArtRefreshesTheLayerOnlyWhenTheCommandConfirms) {
    struct Row {
        const char* name;
        int32_t state;
        bool runFails;
        HRESULT expected;
        bool refreshed;
    };
    const Row rows[] = {
        {"confirmed", 1, false, status::S_OK_, true},
        {"not confirmed", 0, false, status::kFail, false},
        {"failing run", 1, true, status::S_OK_, true},
    };
    const int id = add(hostsim::shapetype::kRect, QRectF(0, 0, 1500, 1500));
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The list grows across rows, so without this the refresh from the "confirmed" row would
        // still be found in the "not confirmed" one.
        host.view.invalidated.clear();
        host.dialogs.runFails = r.runFails;
        hostsim::ScriptedAnswer a;
        a.command = 20597;
        a.state = r.state;
        // Nothing is queued for the failing run, so its state of 1 never reaches the host and the
        // expected success can't come from a confirmation.
        if (!r.runFails) {
            ASSERT_TRUE(host.answers.queue(a));
        }
        EXPECT_EQ(r.expected, _DgCmdConvertToSmartArt(&host, &host.layer, host.shapeRef(id)));
        // The refresh is recognised by a default-constructed QRect anywhere in the list, so other
        // invalidated rectangles neither satisfy nor break the check.
        EXPECT_EQ(r.refreshed, std::find(host.view.invalidated.begin(), host.view.invalidated.end(), QRect()) !=
                                   host.view.invalidated.end());
    }
}

}  // namespace
