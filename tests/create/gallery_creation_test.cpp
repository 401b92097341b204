// Gallery shapes through the shape-insertion command: choosing an item arms
// the creation tool its kind asks for, and a drag or a click draws the item's
// shape, made by the gallery in the layer, as one undo step.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "commands/cmd_create_shape.h"
#include "create/common_create_share_info.h"
#include "create/curve_create_share_info.h"
#include "create/text_box_create_share_info.h"
#include "hostsim/hostsim.h"
#include "module/exports.h"
#include "support/bring_up.h"
#include "support/gesture.h"

namespace {

constexpr uint32_t kGalleryCommand = 41145;
constexpr uint32_t kShapeInserted = 4737;

constexpr uint32_t item(uint32_t group, uint32_t index) { return (group << 16) | index; }

// A drawing file of the stand-in's format in dir.
QString writeShapeFile(const QTemporaryDir& dir, const char* name, const char* content) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(content);
    return path;
}

// A parameter bag whose gallery parameter and named values a test sets. The
// online item is chosen with a first value of 0xFFFFFFFE; a read that passes
// the input 1 then gets the item's own code.
class GalleryPump final : public IDataPump {
public:
    HRESULT GetData(const GUID*, uint32_t key, uint32_t, QVariant* value) override {
        if (key != pumpkey::value(kGalleryCommand)) return status::S_FALSE_;
        *value = (value->isValid() && value->toInt() == 1) ? QVariant(onlineCode) : QVariant(first);
        return 0;
    }
    HRESULT SetData(const GUID*, uint32_t, const QVariant&) override { return status::kNotImpl; }
    HRESULT GetNamedData(const QString& name, QVariant* value) override {
        if (!named.contains(name)) return status::S_FALSE_;
        *value = named.value(name);
        return 0;
    }
    uint32_t first = 0, onlineCode = 0;
    QVariantMap named;
};

class GalleryCreationTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(0, support::bringUpLayer(host));
    }
    void TearDown() override {
        // The handler is process-wide; it forgets this test's layer.
        getCmdCreateShape().SetContext(nullptr);
        getCmdResourceLib().SetContext(nullptr);
    }
    template <class Record>
    Record* record() {
        Record* r = nullptr;
        queryShareInfo(&host.filterMgr, &r);
        return r;
    }
    void drag(QPointF from, QPointF to, uint32_t mods = 0) { support::Gesture(host).drag(from, to, mods); }
    void click(QPointF at) { support::Gesture(host).click(at); }
    QStringList undoKeys() const {
        QStringList out;
        for (const hostsim::UndoEntry& e : host.transactions.undoStack()) out << e.key;
        return out;
    }
    hostsim::Host host;
};

TEST_F(GalleryCreationTest, ADragDrawsTheChosenItemAsOneStep) {
    ASSERT_EQ(host.exec(kGalleryCommand, int(item(1, 0))), 0);
    CommonCreateShareInfo* common = record<CommonCreateShareInfo>();
    ASSERT_TRUE(common->isActive());
    EXPECT_EQ(common->getShapeType(), 4);
    EXPECT_EQ(getCmdCreateShape().IsLocalResource(common->getPopupShape()), 1);

    drag({1000, 1000}, {3000, 2500});
    ASSERT_EQ(host.model.shapes.size(), 1);
    const hostsim::Shape& s = host.model.shapes[0];
    EXPECT_EQ(s.frame, QRectF(1000, 1000, 2000, 1500));
    EXPECT_EQ(s.props.value("preset").toInt(), 4);
    EXPECT_FALSE(s.props.contains("dummy"));
    EXPECT_EQ(s.name, "s1") << "the built-in gallery's shapes keep the host's own names";
    EXPECT_EQ(host.model.selection, QVector<int>{s.id});
    EXPECT_EQ(undoKeys(), QStringList{"DgUil_InsertShape"});
    EXPECT_EQ(host.transactions.undoStack()[0].text, "Insert Shape");
    EXPECT_EQ(host.layerNotifier.posted.size(), 1);
    EXPECT_EQ(host.layerNotifier.posted[0].code, int32_t(kShapeInserted));
    EXPECT_FALSE(common->isActive());
    EXPECT_EQ(host.gallery.factoriesMade, host.gallery.factoriesDeleted);
}

TEST_F(GalleryCreationTest, AClickGivesTheItemsDefaultSize) {
    struct Case {
        uint32_t group, index;
        QSizeF size;
    };
    const Case cases[] = {{3, 0, {1542, 765}}, {1, 0, {1440, 1440}}, {5, 8, {1440, 476}}};
    double x = 1000;
    for (const Case& c : cases) {
        ASSERT_EQ(host.exec(kGalleryCommand, int(item(c.group, c.index))), 0);
        click({x, 2000});
        ASSERT_FALSE(host.model.shapes.isEmpty());
        EXPECT_EQ(host.model.shapes.last().frame, QRectF(QPointF(x, 2000), c.size)) << c.group << "/" << c.index;
        x += 2000;
    }
    EXPECT_EQ(host.model.shapes.size(), 3);
}

TEST_F(GalleryCreationTest, EscapeLeavesNoShapeAndNoStep) {
    ASSERT_EQ(host.exec(kGalleryCommand, int(item(2, 2))), 0);
    host.mouse.breakDoubleClick();
    host.mouse.press({1000, 1000}, false, 0);
    for (int i = 1; i <= 5; ++i) host.mouse.move({1000.0 + i * 300, 1000.0 + i * 200}, 0);
    host.uil.OnKeyboard(keyev::kKeyDown, vk::kEscape, 0);
    host.uil.OnKeyboard(keyev::kKeyUp, vk::kEscape, 0);
    host.mouse.release({2500, 2000}, false, 0);
    EXPECT_TRUE(host.model.shapes.isEmpty());
    EXPECT_TRUE(undoKeys().isEmpty());
    EXPECT_FALSE(record<CommonCreateShareInfo>()->isActive());
}

TEST_F(GalleryCreationTest, ItemKindsArmTheirTools) {
    ASSERT_EQ(host.exec(kGalleryCommand, int(item(0, 9))), 0);
    EXPECT_TRUE(record<CurveCreateShareInfo>()->isActive());
    ASSERT_EQ(host.exec(kGalleryCommand, int(item(2, 1))), 0);
    EXPECT_FALSE(record<CurveCreateShareInfo>()->isActive());
    auto* textBox = record<TextBoxCreateShareInfo>();
    ASSERT_TRUE(textBox->isActive());
    EXPECT_EQ(textBox->getTextOrientation(), textorientation::kVertical);
}

TEST_F(GalleryCreationTest, NoItemAndCompatibilityModeArmNothing) {
    EXPECT_EQ(host.exec(kGalleryCommand, int(0xFFFFFFFF)), 0);
    EXPECT_FALSE(record<CommonCreateShareInfo>()->isActive());
    // In a compatibility-mode document the resource library serves the
    // command; without a library it is left to the host.
    host.document.compatibilityMode = true;
    EXPECT_EQ(host.exec(kGalleryCommand, int(item(1, 0))), status::kNotHandled);
    EXPECT_FALSE(record<CommonCreateShareInfo>()->isActive());
}

TEST_F(GalleryCreationTest, KeepArmedWithAnotherItemArmedArmsUnlocked) {
    ASSERT_EQ(host.exec(kGalleryCommand, int(item(1, 0))), 0);
    hostsim::DataPump pump;
    pump.values.insert(pumpkey::value(kGalleryCommand), int(item(2, 2)));
    // Straight to the handler, as a host that offers the command to no filter first.
    ASSERT_EQ(host.dispatcher.Exec(&host.commandGroup, kGalleryCommand, cmdopt::kKeepArmed, &pump, &host), 0);
    CommonCreateShareInfo* common = record<CommonCreateShareInfo>();
    ASSERT_TRUE(common->isActive());
    EXPECT_EQ(common->getItemIdx(), 2);
    EXPECT_FALSE(common->bLocked());
}

TEST_F(GalleryCreationTest, StateGivesTheSourcesAndTheArmedItem) {
    hostsim::CommandItem idle;
    host.state(kGalleryCommand, cmdkind::kExec, &idle);
    EXPECT_TRUE(idle.enabled);
    EXPECT_EQ(idle.value, -1);
    ASSERT_NE(idle.gallerySources, nullptr);
    uint32_t count = 0;
    idle.gallerySources->GetCount(&count);
    EXPECT_EQ(count, 2u) << "the gallery and the online item";

    ASSERT_EQ(host.exec(kGalleryCommand, int(item(1, 3))), 0);
    hostsim::CommandItem armed;
    host.state(kGalleryCommand, cmdkind::kExec, &armed);
    // The built-in gallery's item is marked as the document's own.
    EXPECT_EQ(uint32_t(armed.value), 0x01010003u);

    host.layer.commandsEnabled = false;
    hostsim::CommandItem disabled;
    disabled.enabled = true;
    host.state(kGalleryCommand, cmdkind::kExec, &disabled);
    EXPECT_FALSE(disabled.enabled);
}

TEST_F(GalleryCreationTest, AnOnlineItemIsNamedWhileMacrosAreHeldOff) {
    QTemporaryDir dir;
    const QString path = writeShapeFile(dir, "cloud.shape", "shape ellipse 900 600\n");

    {
        // The command's bag is gone by the time the shape is drawn.
        GalleryPump pump;
        pump.first = 0xFFFFFFFE;
        pump.onlineCode = item(4, 1);
        pump.named.insert("itemShapeName", QStringLiteral("Cloud"));
        pump.named.insert("itemSourcePath", path);
        ASSERT_EQ(host.dispatcher.Exec(&host.commandGroup, kGalleryCommand, 0, &pump, &host), 0);
    }
    CommonCreateShareInfo* common = record<CommonCreateShareInfo>();
    ASSERT_TRUE(common->isActive());
    EXPECT_EQ(common->getGrpIdx(), 4);
    EXPECT_EQ(common->getItemIdx(), 1);
    EXPECT_EQ(getCmdCreateShape().IsLocalResource(common->getPopupShape()), 0);

    host.log.take();
    drag({1000, 1000}, {3000, 2500});
    ASSERT_EQ(host.model.shapes.size(), 1);
    EXPECT_EQ(host.model.shapes[0].name, "Cloud");
    EXPECT_EQ(host.model.shapes[0].type, hostsim::shapetype::kEllipse);
    EXPECT_EQ(host.model.shapes[0].frame, QRectF(1000, 1000, 2000, 1500));
    const QStringList log = host.log.take();
    const int off = log.indexOf("macro off");
    EXPECT_GE(off, 0);
    EXPECT_GT(log.indexOf("macro on"), off);
    EXPECT_EQ(undoKeys(), QStringList{"DgUil_InsertShape"});
}

TEST_F(GalleryCreationTest, AnUnnamedOnlineItemIsNamedByItsId) {
    QTemporaryDir dir;
    const QString path = writeShapeFile(dir, "a.shape", "shape rect 900 600\n");
    GalleryPump pump;
    pump.first = 0xFFFFFFFE;
    pump.onlineCode = item(0, 0);
    pump.named.insert("itemSourcePath", path);
    host.document.hasMacroController = false;
    ASSERT_EQ(host.dispatcher.Exec(&host.commandGroup, kGalleryCommand, 0, &pump, &host), 0);
    drag({1000, 1000}, {3000, 2500});
    ASSERT_EQ(host.model.shapes.size(), 1);
    EXPECT_EQ(host.model.shapes[0].name, QStringLiteral(" %1").arg(host.model.shapes[0].id));
}

TEST_F(GalleryCreationTest, AnOnlineItemWhoseFileIsGoneCreatesNothing) {
    GalleryPump pump;
    pump.first = 0xFFFFFFFE;
    pump.onlineCode = item(0, 0);
    pump.named.insert("itemSourcePath", QStringLiteral("/nonexistent/dir/x.shape"));
    ASSERT_EQ(host.dispatcher.Exec(&host.commandGroup, kGalleryCommand, 0, &pump, &host), 0);
    drag({1000, 1000}, {3000, 2500});
    EXPECT_TRUE(host.model.shapes.isEmpty());
    EXPECT_TRUE(undoKeys().isEmpty());
    EXPECT_FALSE(host.transactions.IsInTrans());
    EXPECT_FALSE(record<CommonCreateShareInfo>()->isActive());
}

}  // namespace
