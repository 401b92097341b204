// The format dialog, the fill-effects and compress-pictures dialogs and the
// format task pane of a layer's selection, with the bridge objects they hand
// the host.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include "bridges/fill_format_proxy.h"
#include "bridges/obj_property_dlg.h"
#include "bridges/textures.h"
#include "module/exports.h"
#include "support/shape_host_test.h"

namespace {

// Application kinds that both dialogs accept. Tests that set no kind still expect commands 20622
// and 20625, the ones of kKindB, so the simulated host has to start out as that kind.
constexpr uint32_t kKindA = 0x80000117, kKindB = 0x800002A1, kKindC = 0x800003FF;

// Fetches one bridge object out of a dialog parameter by interface id. The HRESULT is dropped on
// purpose: a null package or an id the package does not carry leaves the pointer empty, and the if
// conditions in onRun then skip that probe.
template <class T>
zv_comptr<T> packed(IUnknown* package, const GUID& iid) {
    zv_comptr<T> object;
    if (package) package->QueryInterface(iid, object.putVoid());
    return object;
}

// What a host dialog finds in its parameters while it is open.
struct Seen {
    // Counts entries into onRun, not attempts to open a dialog. A run that the host refuses is
    // recorded in host.dialogs.runs while this stays 0.
    int runs = 0;
    uint32_t command = 0;
    // Stays -1 when no range arrived, which keeps that case apart from a range of zero shapes.
    int32_t rangeCount = -1;
    size_t proxyTargets = 0;
    bool hasProxy = false;
    int32_t activePage = 0, pageFlags = 0, pageIndex = 0;
    // Stays -1 when the parameter holds no texture list; 0 means that a list came but was empty.
    int32_t textures = -1;
    // Starts as false, so a true also proves that a tip object was handed over.
    bool showTip = false;
};

// One fixture serves all the suites below; their names are aliases of it. Each test gets its own
// simulated host with two selected shapes, its own configuration folder and a fresh record of what
// the dialog saw.
class DialogTest : public support::ShapeHostTest {
protected:
    void SetUp() override {
        a = add(hostsim::shapetype::kRect, QRectF(0, 0, 1500, 1500));
        b = add(hostsim::shapetype::kEllipse, QRectF(3000, 0, 1500, 1500));
        host.model.selection = {a, b};
        ASSERT_TRUE(cfg.isValid());
        // The folder name is reached without a host object, so it is shared by the whole process.
        // It must be set before the first dialog, since the tip switch is read from there.
        hostsim::DialogServices::userConfigDir() = cfg.path();
        // Called by the simulated host while a dialog is open. Only plain values are copied into
        // seen; the pointers end with their if blocks, so the probe holds no bridge object after
        // the run and does not disturb the lock and reference counts.
        host.dialogs.onRun = [this](uint32_t command, IUnknown* param, IUnknown* param2) {
            ++seen.runs;
            seen.command = command;
            if (zv_comptr<oldapi::VuxShapeRange> range = packed<oldapi::VuxShapeRange>(param, iids::PackedShapeRange))
                range->get_Count(seen.rangeCount);
            if (zv_comptr<oldapi::VuxFillFormat> fill = packed<oldapi::VuxFillFormat>(param, iids::VuxFillFormat)) {
                // The cast tells the proxy, which forwards to several fills, from any other object
                // that answers to the same interface. Without a proxy the target count is 0.
                auto* proxy = dynamic_cast<ZFillFormatProxy*>(fill.get());
                seen.hasProxy = proxy != nullptr;
                seen.proxyTargets = proxy ? proxy->targetCount() : 0;
            }
            if (zv_comptr<IDlgPageControl> pages = packed<IDlgPageControl>(param, iids::IDlgPageControl)) {
                seen.activePage = pages->GetActivePage();
                seen.pageFlags = pages->GetPageFlags();
                seen.pageIndex = pages->GetPageIndex();
            }
            if (zv_comptr<IVuxTextureMgr> list = packed<IVuxTextureMgr>(param, iids::IVuxTextureMgr))
                seen.textures = list->GetCount();
            // The tip travels in the second parameter, next to the application object, and not
            // with the range and the fill.
            if (zv_comptr<IShowCompressPicturesTip> tip =
                    packed<IShowCompressPicturesTip>(param2, iids::IShowCompressPicturesTip)) {
                // Read before it is changed below: seen.showTip is the state the dialog found,
                // even in a run that then hides the tip.
                seen.showTip = tip->GetShowTip();
                if (hideTipDuringRun) tip->SetShowTip(false);
            }
        };
    }
    // The shared folder name would outlive this test, while the folder itself is deleted together
    // with cfg. Clearing it keeps the next test from looking in a folder that is gone.
    void TearDown() override { hostsim::DialogServices::userConfigDir().clear(); }

    // With page 0 and flag 0 the dialog behaves as for page 41104: kKindB gets command 20622 for
    // both, and the pump is asked for the value of 41104.
    HRESULT propertyDlg(unsigned page = 0, IDataPump* pump = nullptr, int flag = 0) {
        return _ObjPropertyDlg(&host, &host.layer, page, pump, flag);
    }
    // Kind 0 asks for the fill and 0xFFFF for the patterned line. 41027 is the command whose value
    // is looked up in the pump.
    HRESULT fillEffects(uint16_t kind = 0, IDataPump* pump = nullptr) {
        return ShowFillEffectsDlg(kind, 41027, 0, pump, &host, &host.layer);
    }
    // Built from cfg and not from userConfigDir(), so a test that clears the shared name can still
    // check that no file appeared here.
    QString configPath() const { return QDir(cfg.path()).filePath(hostsim::DialogServices::userConfigFileName()); }
    // Opening with WriteOnly replaces earlier contents. The file is flushed and closed when f
    // leaves the scope, so the next dialog reads it complete.
    void writeConfig(const QString& text) {
        QFile f(configPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }
    // A missing file gives an empty string, which makes the contains() checks fail instead of
    // stopping the test. The file is read in binary mode, so the expected line ends are plain \n.
    QString readConfig() const {
        QFile f(configPath());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // Reads the log without emptying it, unlike take(), so several checks can look at the same
    // run.
    QStringList linesStarting(const QString& prefix) {
        QStringList out;
        for (const QString& l : host.log.lines())
            if (l.startsWith(prefix)) out << l;
        return out;
    }

    // Ids of the two shapes, not indexes. They serve as selection entries and as keys for
    // host.model.find().
    int a = 0, b = 0;
    QTemporaryDir cfg;
    Seen seen;
    // Looked up at each run, so a test can switch it between two dialogs without installing a new
    // onRun.
    bool hideTipDuringRun = false;
};

using ObjPropertyDlg = DialogTest;
using FillEffectsDlg = DialogTest;
using CompressPicturesDlg = DialogTest;
using CompressPicturesTip = DialogTest;

}  // namespace

// ---- the format dialog ---------------------------------------------------------------------

TEST_F(ObjPropertyDlg, TheRangeStateDecidesWhetherTheDialogOpens) {
    struct Case { HRESULT state; HRESULT result; int runs; };
    // The host's range state is asked first. 0 and 7 end the call as a success without a dialog, 1
    // ends it as a failure without one, and the two error codes let the dialog run.
    const Case cases[] = {
        {0, status::S_OK_, 0},
        {1, status::kFail, 0},
        {7, status::S_OK_, 0},
        {status::kNotImpl, status::S_OK_, 1},
        {status::kFail, status::S_OK_, 1},
    };
    for (const Case& c : cases) {
        // The run counter adds up over calls, so it has to start at 0 for each case.
        seen = Seen();
        host.dialogs.rangeDialogState = c.state;
        EXPECT_EQ(c.result, propertyDlg()) << std::hex << c.state;
        EXPECT_EQ(c.runs, seen.runs) << std::hex << c.state;
    }
}

TEST_F(ObjPropertyDlg, TheCommandFollowsApplicationKindPageAndFlag) {
    struct Case { uint32_t kind; unsigned page; int flag; uint32_t command; };
    // Flag 1 gives 20568 for all three known kinds, whatever the page. With flag 0 the page
    // matters for kKindB alone: 41233 gives 20619, while 0 and 41104 give 20622. An unknown kind
    // gives no command, with or without the flag.
    const Case cases[] = {
        {kKindB, 41233, 0, 20619}, {kKindB, 0, 0, 20622},     {kKindB, 41104, 0, 20622},
        {kKindA, 0, 0, 20623},     {kKindA, 41233, 0, 20623}, {kKindC, 0, 0, 20624},
        {kKindA, 0, 1, 20568},     {kKindB, 41233, 1, 20568}, {kKindC, 0, 1, 20568},
        {0x80000001, 0, 0, 0},     {0x80000001, 0, 1, 0},
    };
    for (const Case& c : cases) {
        seen = Seen();
        host.dialogs.appKindCode = c.kind;
        const HRESULT hr = propertyDlg(c.page, nullptr, c.flag);
        // Command 0 in the table stands for no dialog: the call must fail, and seen.command must
        // keep the 0 it got from the fresh Seen.
        EXPECT_EQ(c.command ? status::S_OK_ : status::kFail, hr) << std::hex << c.kind << " " << std::dec << c.page;
        EXPECT_EQ(c.command, seen.command) << std::hex << c.kind << " " << std::dec << c.page;
    }
}

TEST_F(ObjPropertyDlg, TheDialogGetsTheSelectionItsFillTexturesAndPageState) {
    ASSERT_EQ(0, propertyDlg());
    // An ASSERT, because the following lines index runs[0].
    ASSERT_EQ(1u, host.dialogs.runs.size());
    EXPECT_EQ(QStringLiteral("range,fillformat,pages,textures"), host.dialogs.runs[0].param);
    EXPECT_EQ(QStringLiteral("app,tip"), host.dialogs.runs[0].param2);
    EXPECT_EQ(2, seen.rangeCount);
    EXPECT_EQ(2, seen.activePage);
    EXPECT_EQ(15, seen.pageFlags);
    // Seen starts with 0 here, so the -1 can only come from the page control itself.
    EXPECT_EQ(-1, seen.pageIndex);
    EXPECT_EQ(3, seen.textures);  // the stand-in's three preset textures
    EXPECT_TRUE(seen.showTip);
}

TEST_F(ObjPropertyDlg, ShapesChosenInsideAGroupAreTheRange) {
    // The selection still holds a and b. A count of 1 therefore shows that the shapes chosen
    // inside the group take precedence over it.
    host.model.subSelection = {b};
    ASSERT_EQ(0, propertyDlg());
    EXPECT_EQ(1, seen.rangeCount);
}

TEST_F(ObjPropertyDlg, TheResultTakesTheCommandsValueAndItsStateDecides) {
    hostsim::DataPump pump;
    // The key joins 0x205 with a command id. Flag 0 looks up 41104 and hands over 77, flag 1 looks
    // up 41501 and hands over 88. The third call has no pump and adds nothing, so the list stays
    // at two values.
    pump.values.insert(cmdkind::packed(0x205, 41104), 77);
    pump.values.insert(cmdkind::packed(0x205, 41501), 88);
    EXPECT_EQ(0, propertyDlg(0, &pump, 0));
    EXPECT_EQ(0, propertyDlg(0, &pump, 1));
    EXPECT_EQ(0, propertyDlg(0, nullptr, 0));
    EXPECT_EQ((QVector<int32_t>{77, 88}), host.dialogs.handedValues);

    host.dialogs.resultState = 0;  // the user cancelled
    // The value is handed over before the state is judged: this cancelled call fails, yet it adds
    // the third entry that is counted below.
    EXPECT_EQ(status::kFail, propertyDlg(0, &pump, 0));
    host.dialogs.resultState = 1;
    host.dialogs.resultTakesValue = false;
    EXPECT_EQ(0, propertyDlg(0, &pump, 0));
    // Still three, as a result that takes no value adds none. The call succeeds all the same
    // because the state is 1, and below a dialog that gives no result object at all counts as a
    // success too.
    EXPECT_EQ(3, host.dialogs.handedValues.size());
    host.dialogs.giveResult = false;
    EXPECT_EQ(0, propertyDlg(0, &pump, 0));
}

TEST_F(ObjPropertyDlg, ADialogThatCouldNotRunIsNoSuccess) {
    host.dialogs.runFails = true;
    EXPECT_EQ(status::kFail, propertyDlg());
    // The attempt is on record although the dialog never opened, which shows that the failure
    // comes from the run and not from a missing host object.
    EXPECT_EQ(1u, host.dialogs.runs.size());
    EXPECT_EQ(0, seen.runs);
}

TEST_F(ObjPropertyDlg, MissingHostObjectsFailWithoutADialog) {
    struct Case {
        const char* name;
        std::function<void(hostsim::Host&)> take;
    };
    // Each entry takes away one thing the dialog needs before it can open. The last two concern
    // its surroundings, the others the range of shapes.
    const Case cases[] = {
        {"selection", [](hostsim::Host& h) { h.faults.fail(QStringLiteral("getSelection")); }},
        {"range", [](hostsim::Host& h) { h.faults.fail(QStringLiteral("get_ShapeRange")); }},
        {"empty range", [](hostsim::Host& h) { h.model.selection.clear(); }},
        {"shapes collection", [](hostsim::Host& h) { h.faults.fail(QStringLiteral("getLayerShape")); }},
        {"application object", [](hostsim::Host& h) { h.dialogs.hasAppObject = false; }},
        {"shell", [](hostsim::Host& h) { h.dialogs.hasShellService = false; }},
    };
    // Taken before the first host is built and compared after the last one is gone, so a reference
    // leaked on one of the early exits shows up as a difference.
    const int32_t locks = dgmodule::lockCount();
    for (const Case& c : cases) {
        // A host of its own for each case keeps one fault from hiding the next. The fixture's host
        // stays whole for the two null checks at the end.
        hostsim::Host other;
        other.model.add(shapeOf(1, QRectF(0, 0, 100, 100)));
        other.model.selection = {other.model.shapes[0].id};
        // Has to follow the set-up of the selection, because the "empty range" case clears that
        // selection again.
        c.take(other);
        EXPECT_EQ(status::kFail, _ObjPropertyDlg(&other, &other.layer, 0, nullptr, 0)) << c.name;
        EXPECT_TRUE(other.dialogs.runs.empty()) << c.name;
    }
    EXPECT_EQ(locks, dgmodule::lockCount());  // every bridge object was released
    // A null host is an invalid argument, whereas a null layer is reported as a plain failure.
    EXPECT_EQ(status::kInvalidArg, _ObjPropertyDlg(nullptr, &host.layer, 0, nullptr, 0));
    EXPECT_EQ(status::kFail, _ObjPropertyDlg(&host, nullptr, 0, nullptr, 0));
}

TEST_F(ObjPropertyDlg, WithoutATextureSourceTheTextureListIsEmpty) {
    host.dialogs.hasTextureSource = false;
    ASSERT_EQ(0, propertyDlg());
    // 0 and not -1: the list object is handed over even when there is nothing to fill it from, so
    // the dialog can rely on getting one.
    EXPECT_EQ(0, seen.textures);
}

TEST_F(ObjPropertyDlg, TheVmlDialogExportIsTheFormatDialogOfCommand41104) {
    hostsim::DataPump pump;
    // The only value in the pump belongs to 41104, so a 5 in the handed values proves that the
    // export looked up this command.
    pump.values.insert(cmdkind::packed(0x205, 41104), 5);
    EXPECT_EQ(0, ShowVmlObjPropertyDlg(&host, &host.layer, &pump, 0));
    EXPECT_EQ(20622u, seen.command);
    EXPECT_EQ((QVector<int32_t>{5}), host.dialogs.handedValues);
    EXPECT_EQ(0, ShowVmlObjPropertyDlg(&host, &host.layer, &pump, 1));
    EXPECT_EQ(20568u, seen.command);
}

// ---- the tip switch ------------------------------------------------------------------------

TEST_F(CompressPicturesTip, IsReadFromTheUserConfiguration) {
    struct Case { const char* file; bool shown; };
    // The value is read as a number, and all but 0 shows the tip: "abc" counts as 0 and hides it,
    // 12 shows it. Without a file, without the key in the right section or with a broken section
    // header the tip is shown.
    const Case cases[] = {
        {nullptr, true},
        {"[ShowCompressPicturesTipDialog]\nvalue=0\n", false},
        {"[ShowCompressPicturesTipDialog]\nvalue=abc\n", false},
        {"[ShowCompressPicturesTipDialog]\nvalue=1\n", true},
        {"[ShowCompressPicturesTipDialog]\nvalue=12\n", true},
        {"[ShowCompressPicturesTipDialog]\nother=0\n", true},
        {"[OtherKey]\nvalue=0\n", true},
        {"garbage without structure\n[unclosed\nvalue=0\n", true},
    };
    // An over-long line is dropped whole: its tail is no value of its own.
    const QByteArray longLine =
        "[ShowCompressPicturesTipDialog]\n#" + QByteArray(4096, 'x') + "value=0\n";
    for (const Case& c : cases) {
        // Removes what the previous case left behind; the case without a file depends on it.
        QFile::remove(configPath());
        if (c.file) writeConfig(QString::fromLatin1(c.file));
        hideTipDuringRun = false;
        seen = Seen();
        ASSERT_EQ(0, propertyDlg());
        EXPECT_EQ(c.shown, seen.showTip) << (c.file ? c.file : "no file");
    }
    QFile::remove(configPath());
    // The long line has 4104 characters before its end: 1 for the #, 4096 for the filling and 7
    // for "value=0". A reader that cut it into pieces could take the last piece for a setting and
    // hide the tip.
    writeConfig(QString::fromLatin1(longLine));
    seen = Seen();
    ASSERT_EQ(0, propertyDlg());
    EXPECT_TRUE(seen.showTip);
}

TEST_F(CompressPicturesTip, IsSavedWhenTheDialogLetsItGo) {
    hideTipDuringRun = true;
    ASSERT_EQ(0, propertyDlg());
    // The dialog only changed the switch in memory. The file can be checked once propertyDlg() has
    // returned, as the tip object is released by then.
    EXPECT_TRUE(readConfig().contains(QStringLiteral("[ShowCompressPicturesTipDialog]\nvalue=0\n")));
    seen = Seen();
    // The second dialog leaves the switch alone, so the hidden state it finds comes from the file,
    // and letting the tip go must not turn it back to 1.
    hideTipDuringRun = false;
    ASSERT_EQ(0, propertyDlg());
    EXPECT_FALSE(seen.showTip);
    EXPECT_TRUE(readConfig().contains(QStringLiteral("value=0")));
}

TEST_F(CompressPicturesTip, WithoutAUserConfigurationTheTipIsShownAndNothingIsWritten) {
    // Must come after SetUp and before the dialog: the folder name is looked up while the tip
    // object is in use.
    hostsim::DialogServices::userConfigDir().clear();
    hideTipDuringRun = true;
    ASSERT_EQ(0, propertyDlg());
    // True although this run hides the tip, because the probe reads the state before changing it.
    EXPECT_TRUE(seen.showTip);
    EXPECT_FALSE(QFile::exists(configPath()));
}

// ---- the fill bridge -------------------------------------------------------------------------

TEST_F(ObjPropertyDlg, TheFillBridgeAnswersOneUntilTheDialogSetsItsTarget) {
    using FillObject = zbase::ZComObject<ZWFillFormat, zbase::ZMultiThreadModel>;
    zv_comptr<FillObject> bridge;
    // The bridge is made here without a dialog and without SetTargetFill(), the state in which a
    // host may call it too early.
    ASSERT_EQ(0, FillObject::CreateInstance(bridge.put()));
    zv_comptr<ZWTextureMgr> list;
    ZWTextureMgr::create(list.put());
    list->fillFrom(&host.dialogs.textures);
    zv_comptr<IVuxTexture> water;
    list->GetItem(1, water.put());

    // Every setter answers 1, which is neither an error nor the 0 of a texture that was applied.
    EXPECT_EQ(1, bridge->ApplyTextureObject(water.get()));
    EXPECT_EQ(1, bridge->ApplyTextureFile(water.get()));
    EXPECT_EQ(1, bridge->ApplyTexture(water.get()));
    EXPECT_EQ(1, bridge->SetValueA(1));
    EXPECT_EQ(1, bridge->SetValueB(1));
    zv_comptr<IVuxTexture> current;
    EXPECT_EQ(1, bridge->GetCurrentTexture(current.put()));
    EXPECT_FALSE(current);
    // No target: no texture is current (not the entry at index 1).
    EXPECT_EQ(-1, bridge->GetCurrentTextureIndex({QStringLiteral("Pane1"), QStringLiteral("Water")}, 0));
}

TEST_F(ObjPropertyDlg, TheFillBridgeAppliesTexturesToItsTarget) {
    using FillObject = zbase::ZComObject<ZWFillFormat, zbase::ZMultiThreadModel>;
    zv_comptr<FillObject> bridge;
    ASSERT_EQ(0, FillObject::CreateInstance(bridge.put()));
    zv_comptr<oldapi::VuxFillFormat> fill;
    ASSERT_EQ(0, host.shapeRef(a)->get_Fill(fill.put()));
    // From here on the bridge passes its calls to the fill of shape a, so the effects can be read
    // from the model's properties.
    bridge->SetTargetFill(fill.get());

    zv_comptr<ZWTextureMgr> list;
    ZWTextureMgr::create(list.put());
    list->fillFrom(&host.dialogs.textures);
    zv_comptr<IVuxTexture> water;
    // Index 1 of the source's three textures, which lie in the order Pane1, Water, Fell.
    list->GetItem(1, water.put());
    EXPECT_EQ(0, bridge->ApplyTexture(water.get()));  // a preset
    const hostsim::Shape* s = host.model.find(a);
    // Checked in the model and not through the bridge, to show that the texture reached the shape
    // itself.
    EXPECT_EQ(6, s->props.value("fillType").toInt());
    EXPECT_EQ(QStringLiteral("water"), s->props.value("fillTexture").toString());
    EXPECT_EQ(1, s->props.value("fillTextureType").toInt());

    const QStringList names{QStringLiteral("Pane1"), QStringLiteral("Water"), QStringLiteral("Fell")};
    // The answer is a position in the names the caller passes in: the current texture shows as
    // "Water", which stands at index 1 there.
    EXPECT_EQ(1, bridge->GetCurrentTextureIndex(names, 0));
    zv_comptr<IVuxTexture> current;
    ASSERT_EQ(0, bridge->GetCurrentTexture(current.put()));
    BSTR name = nullptr;
    current->GetName(&name);
    EXPECT_EQ(QStringLiteral("Water"), qstringFromBstr(name));
    // The string returned by GetName() belongs to the caller and has to be freed here.
    SysFreeString(name);

    // The two setters get different values, 1 and -1, so that a mix-up of the properties they end
    // in would show.
    EXPECT_EQ(0, bridge->SetValueA(1));
    EXPECT_EQ(0, bridge->SetValueB(-1));
    EXPECT_EQ(1, s->props.value("fillTile").toInt());
    EXPECT_EQ(-1, s->props.value("fillRotate").toInt());

    // A fill that is no texture fill has no current texture.
    fill->setSolid();
    EXPECT_EQ(status::kFail, bridge->GetCurrentTexture(current.put()));
    // "Water" is still among the names, but the fill is solid now, so the name must not be matched
    // against the texture applied earlier.
    EXPECT_EQ(-1, bridge->GetCurrentTextureIndex(names, 0));
}

TEST_F(ObjPropertyDlg, AUserTextureFallsBackToItsFileWhenItsObjectIsRefused) {
    QTemporaryDir pics;
    const QString file = pics.filePath(QStringLiteral("brick.png"));
    // A real picture on disk, since the fill is going to be given its path and nothing else.
    QImage(16, 16, QImage::Format_RGB32).save(file);
    using FillObject = zbase::ZComObject<ZWFillFormat, zbase::ZMultiThreadModel>;
    zv_comptr<FillObject> bridge;
    ASSERT_EQ(0, FillObject::CreateInstance(bridge.put()));
    zv_comptr<oldapi::VuxFillFormat> fill;
    host.shapeRef(a)->get_Fill(fill.put());
    bridge->SetTargetFill(fill.get());
    // A user entry without a texture object: the file is applied.
    ZWVuxTexture* raw = nullptr;
    ZWVuxTexture::create(0, file, nullptr, nullptr, &raw);
    // create() hands out a reference of its own. adopt() takes it over without adding another, so
    // the entry goes away with this pointer.
    zv_comptr<IVuxTexture> user = zv_comptr<IVuxTexture>::adopt(raw);
    EXPECT_EQ(1, bridge->ApplyTextureObject(user.get()));
    // ApplyTexture() tries the texture object first. That step answers 1 here, as seen above, so
    // it goes on to the file and succeeds.
    EXPECT_EQ(0, bridge->ApplyTexture(user.get()));
    EXPECT_EQ(file, host.model.find(a)->props.value("fillTextureFile").toString());
    EXPECT_EQ(0, bridge->ApplyTextureFile(user.get()));
    // A fill that refuses the file.
    host.model.find(a)->props.insert("fillrefuse", 1);
    // The refusal comes back as a failure and not as the 1 that stands for nothing to apply.
    EXPECT_EQ(status::kFail, bridge->ApplyTextureFile(user.get()));
}

// ---- fill effects and patterned lines --------------------------------------------------------

TEST_F(FillEffectsDlg, TheProxyStandsForTheRangesFillAndEveryShapesFill) {
    ASSERT_EQ(0, fillEffects());
    EXPECT_EQ(20625u, seen.command);
    EXPECT_TRUE(seen.hasProxy);
    // Three targets: the fill of the range as a whole, the fill of a and the fill of b.
    EXPECT_EQ(3u, seen.proxyTargets);
    EXPECT_EQ(2, seen.activePage);
    EXPECT_EQ(15, seen.pageFlags);
    EXPECT_EQ(QStringLiteral("range,fill,fillformat,pages,textures"), host.dialogs.runs[0].param);
    EXPECT_EQ(QStringLiteral("app"), host.dialogs.runs[0].param2);
}

TEST_F(FillEffectsDlg, ARangeOfFillType19GivesOnlyTheShapesFills) {
    // Both shapes get the type, so the range as a whole reports 19 as well. Its own fill is then
    // left out, which leaves the two shapes' fills, and the dialog opens on page 3 instead of 2.
    for (int id : {a, b}) host.model.find(id)->props.insert("fillType", 19);
    ASSERT_EQ(0, fillEffects());
    EXPECT_EQ(2u, seen.proxyTargets);
    EXPECT_EQ(3, seen.activePage);
}

TEST_F(FillEffectsDlg, ShapesWithoutAFillAreSkipped) {
    host.model.find(b)->props.insert("nofill", 1);
    ASSERT_EQ(0, fillEffects());
    // The fill of the range and the fill of a; b is passed over without making the call fail.
    EXPECT_EQ(2u, seen.proxyTargets);
}

TEST_F(FillEffectsDlg, PatternedLinesGetTheRangesLineObject) {
    // 0xFFFF selects the line variant: the range's line object takes the place of the fill proxy,
    // and the page flags drop from 15 to 4.
    ASSERT_EQ(0, fillEffects(0xFFFF));
    EXPECT_FALSE(seen.hasProxy);
    EXPECT_EQ(QStringLiteral("range,line,fillformat,pages,textures"), host.dialogs.runs[0].param);
    EXPECT_EQ(4, seen.pageFlags);
    EXPECT_EQ(2, seen.activePage);
}

TEST_F(FillEffectsDlg, TheCommandFollowsTheApplicationKind) {
    struct Case { uint32_t kind; HRESULT result; uint32_t command; };
    // Unlike the format dialog, neither page nor flag plays a part here: the kind alone picks the
    // command, and an unknown kind fails before a dialog opens.
    const Case cases[] = {
        {kKindA, 0, 20626}, {kKindB, 0, 20625}, {kKindC, 0, 20627}, {0x12345678, status::kFail, 0}};
    for (const Case& c : cases) {
        seen = Seen();
        host.dialogs.appKindCode = c.kind;
        EXPECT_EQ(c.result, fillEffects()) << std::hex << c.kind;
        EXPECT_EQ(c.command, seen.command) << std::hex << c.kind;
    }
}

TEST_F(FillEffectsDlg, TheResultTakesTheFillEffectsValueAndACancelIsOne) {
    hostsim::DataPump pump;
    pump.values.insert(cmdkind::packed(0x205, 41027), 9);
    EXPECT_EQ(0, fillEffects(0, &pump));
    EXPECT_EQ((QVector<int32_t>{9}), host.dialogs.handedValues);
    host.dialogs.resultState = 2;
    // A state other than success is answered with 1 here, where the format dialog answers a cancel
    // with kFail. Callers of the two exports have to tell them apart.
    EXPECT_EQ(1, fillEffects(0, &pump));
    host.dialogs.runFails = true;
    // The result state is still 2, so this also shows that a failed run outranks the state.
    EXPECT_EQ(status::kFail, fillEffects(0, &pump));
}

TEST_F(FillEffectsDlg, AnEmptySelectionIsOneAndMissingHostObjectsFail) {
    host.model.selection.clear();
    // Nothing selected is 1 in this export, while the format dialog reports an empty range as
    // kFail.
    EXPECT_EQ(1, fillEffects());
    host.model.selection = {a};
    host.dialogs.hasShellService = false;
    EXPECT_EQ(status::kFail, fillEffects());
    // Each fault is taken back before the next one is set, so that every failure has a single
    // cause.
    host.dialogs.hasShellService = true;
    host.dialogs.hasAppObject = false;
    EXPECT_EQ(status::kFail, fillEffects());
    host.dialogs.hasAppObject = true;
    host.faults.fail(QStringLiteral("getSelection"));
    EXPECT_EQ(status::kFail, fillEffects());
    host.faults.clear();
    host.faults.fail(QStringLiteral("range.get_Line"));
    // The line kind is needed for this fault, because the range's line object is fetched for
    // patterned lines only.
    EXPECT_EQ(status::kFail, fillEffects(0xFFFF));
    // Covers all the calls above at once: none of them got as far as a dialog.
    EXPECT_TRUE(host.dialogs.runs.empty());
    EXPECT_EQ(status::kInvalidArg, ShowFillEffectsDlg(0, 41027, 0, nullptr, nullptr, &host.layer));
}

// ---- compress pictures -----------------------------------------------------------------------

TEST_F(CompressPicturesDlg, RunsOnTheSelectionsPicturesAndRefreshesTheView) {
    const int pic = add(hostsim::shapetype::kPicture, QRectF(0, 3000, 1500, 1500));
    host.model.selection = {a, pic};
    // Drops what building the scene may have logged, since the whole log is compared below.
    host.log.clear();
    ASSERT_EQ(0, showCompressPicturesDlg(&host, &host.layer));
    // The order counts: the view is invalidated after the dialog has closed, when the pictures may
    // have changed. Shape a is selected too but does not stop the dialog.
    EXPECT_EQ((QStringList{"dialog 20503 pictures app", "invalidate all"}), host.log.lines());

    host.dialogs.resultState = 0;
    host.log.clear();
    EXPECT_EQ(status::kFail, showCompressPicturesDlg(&host, &host.layer));
    // A cancel changes no picture, so no refresh is sent.
    EXPECT_EQ(0, linesStarting(QStringLiteral("invalidate")).size());

    // The view is refreshed also when the dialog could not run, which is no success.
    host.dialogs.resultState = 1;
    host.dialogs.runFails = true;
    host.log.clear();
    EXPECT_EQ(status::kFail, showCompressPicturesDlg(&host, &host.layer));
    EXPECT_EQ(1, linesStarting(QStringLiteral("invalidate all")).size());
}

TEST_F(CompressPicturesDlg, ARangeWithoutPicturesOrAnApplicationObjectOpensNothing) {
    // The selection from SetUp holds a rectangle and an ellipse, neither of them a picture.
    EXPECT_EQ(status::kFail, showCompressPicturesDlg(&host, &host.layer));
    const int pic = add(hostsim::shapetype::kPicture, QRectF(0, 3000, 1500, 1500));
    host.model.selection = {pic};
    host.dialogs.hasAppObject = false;
    EXPECT_EQ(status::kFail, showCompressPicturesDlg(&host, &host.layer));
    // Cleared while the application object is restored on the next line, so the empty selection is
    // the only reason left to fail.
    host.model.selection.clear();
    host.dialogs.hasAppObject = true;
    EXPECT_EQ(status::kFail, showCompressPicturesDlg(&host, &host.layer));
    EXPECT_TRUE(host.dialogs.runs.empty());
    EXPECT_EQ(status::kInvalidArg, showCompressPicturesDlg(nullptr, &host.layer));
}

// ---- the format task pane --------------------------------------------------------------------

TEST_F(ObjPropertyDlg, TheTaskPaneIsMadeOnceShownAndToldWhatToShow) {
    // Set before the plain call as well: its log has no extension line, so only the Ex variant
    // called with 1 asks for the preview.
    host.dialogs.extensions.answers.insert(QStringLiteral("canShowImagePreviewOnShapeProp"), true);
    ASSERT_EQ(0, ShowDmlObjPropertyTaskpane(&host, FormatOptionType(3), FormatPropertyType(16), GroupContentType(0x4000)));
    // The three arguments reach the pane unchanged behind 1804, with 0x4000 written as 16384.
    // Layout and content are refreshed before that, and the main window is told last.
    EXPECT_EQ((QStringList{"pane create", "pane set-id 24583", "pane add 24583", "panestate 2", "pane 24583 show 1",
                           "pane 24583 refresh-layout", "pane 24583 refresh-content",
                           "pane 24583 notify 1804 3 16 16384", "notify window 2074"}),
              host.log.take());

    ASSERT_EQ(0, ShowDmlObjPropertyTaskpaneEx(&host, FormatOptionType(0), FormatPropertyType(0), GroupContentType(0), 1));
    // No create, set-id or add this time, as the pane is found again by its id 24583. The yes from
    // the extensions adds 2054, which goes out before 2074.
    EXPECT_EQ((QStringList{"extension canShowImagePreviewOnShapeProp", "pane 24583 show 1", "pane 24583 refresh-layout",
                           "pane 24583 refresh-content", "pane 24583 notify 1804 0 0 0", "notify window 2054",
                           "notify window 2074"}),
              host.log.take());
    EXPECT_EQ(1, host.dialogs.mainWindow.paneManager.created);
    ASSERT_EQ(1u, host.dialogs.mainWindow.paneManager.panes.size());
    EXPECT_EQ(1, host.dialogs.mainWindow.paneManager.panes[0]->refCount());  // the manager's; the library let its own go
}

TEST_F(ObjPropertyDlg, ThePreviewNeedsAYesFromTheExtensions) {
    struct Case { const char* name; std::function<void(hostsim::DialogServices&)> set; };
    // A missing answer counts as a no. Even a host without a shell still gets its pane, in
    // contrast to the dialogs, which fail without one.
    const Case cases[] = {
        {"no answer", [](hostsim::DialogServices&) {}},
        {"no", [](hostsim::DialogServices& d) { d.extensions.answers.insert("canShowImagePreviewOnShapeProp", false); }},
        {"no extension service", [](hostsim::DialogServices& d) { d.hasExtensionService = false; }},
        {"no shell", [](hostsim::DialogServices& d) { d.hasShellService = false; }},
    };
    for (const Case& c : cases) {
        hostsim::Host other;
        c.set(other.dialogs);
        EXPECT_EQ(0, ShowDmlObjPropertyTaskpaneEx(&other, FormatOptionType(0), FormatPropertyType(0), GroupContentType(0), 1))
            << c.name;
        // 2074 alone: only the notification for the preview, 2054, is held back, and the call is
        // still a success.
        EXPECT_EQ(QVector<int32_t>{2074}, other.dialogs.mainWindow.notifications) << c.name;
    }
}

TEST_F(ObjPropertyDlg, TheTaskPaneNeedsAWindowAPaneManagerAndAPane) {
    struct Case { const char* name; std::function<void(hostsim::Host&)> take; };
    // Taken away in the order in which they are needed. In the last case the pane has already been
    // created but cannot be added.
    const Case cases[] = {
        {"main window", [](hostsim::Host& h) { h.dialogs.hasMainWindow = false; }},
        {"pane manager", [](hostsim::Host& h) { h.dialogs.mainWindow.hasPaneManager = false; }},
        {"pane creation", [](hostsim::Host& h) { h.faults.fail(QStringLiteral("createPane")); }},
        {"pane adding", [](hostsim::Host& h) { h.faults.fail(QStringLiteral("addPane")); }},
    };
    for (const Case& c : cases) {
        hostsim::Host other;
        c.take(other);
        EXPECT_EQ(status::kFail,
                  ShowDmlObjPropertyTaskpaneEx(&other, FormatOptionType(0), FormatPropertyType(0), GroupContentType(0), 0))
            << c.name;
        EXPECT_TRUE(other.dialogs.mainWindow.notifications.isEmpty()) << c.name;
        // A pane that was not added must not be shown either, so the calls stop at the first
        // failure.
        EXPECT_EQ(0, other.log.count(QStringLiteral("pane 24583 show"))) << c.name;
    }
    EXPECT_EQ(status::kInvalidArg,
              ShowDmlObjPropertyTaskpaneEx(nullptr, FormatOptionType(0), FormatPropertyType(0), GroupContentType(0), 0));
}
