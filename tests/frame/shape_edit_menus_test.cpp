// The selection handler's context menus and double click on a brought-up
// drawing layer, driven through the host's mouse sequence.
#include <gtest/gtest.h>

#include <QStringList>
#include <string>

#include "frame/shape_edit.h"
#include "hostsim/hostsim.h"
#include "support/bring_up.h"
#include "support/gesture.h"

namespace {

using hostsim::Shape;

const QPointF kInside(3000, 2250);  // inside the first shape's frame

class ShapeEditMenusTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(0, support::bringUpLayer(host, support::BringUp::kHandlers));
        host.log.take();
    }

    int add(const char* name, QVariantMap props = {}, QRectF frame = QRectF(1500, 1500, 3000, 1500),
            int type = hostsim::shapetype::kRect) {
        Shape s;
        s.name = QString::fromLatin1(name);
        s.frame = frame;
        s.type = type;
        s.props = props;
        return host.model.add(s).id;
    }
    void select(std::initializer_list<int> ids) { host.model.selection = QVector<int>(ids); }

    ZShapeEdit* edit() { return dynamic_cast<ZShapeEdit*>(host.uil.selectionHandler()); }
    void rightClick(QPointF at = kInside) { gesture.click(at, 0, true); }
    // The menus the host showed since the last call.
    QStringList menus() {
        QStringList out;
        for (const QString& line : host.log.take())
            if (line.startsWith(QLatin1String("menu "))) out << line.mid(5);
        return out;
    }

    hostsim::Host host;
    support::Gesture gesture{host};
};

// ---- context menus ---------------------------------------------------------------

struct MenuCase {
    const char* name;
    const char* omtype;  // null: the stand-in's own type of the geometry
    int geometry;
    int count;           // shapes of that kind selected
    const char* menu;
};

const MenuCase kMenuCases[] = {
    {"OneConnector", nullptr, hostsim::shapetype::kConnector, 1, "HostMenu1"},
    {"ConnectorWhateverItsType", "13", hostsim::shapetype::kConnector, 1, "HostMenu1"},
    {"OnePicture", nullptr, hostsim::shapetype::kPicture, 1, "HostMenu6"},
    {"TwoPictures", nullptr, hostsim::shapetype::kPicture, 2, "HostMenu7"},
    {"TwoConnectorsAreShapes", nullptr, hostsim::shapetype::kConnector, 2, "Dml Shapes"},
    {"OneChart", "3", hostsim::shapetype::kRect, 1, "HostMenu5"},
    {"TwoCharts", "3", hostsim::shapetype::kRect, 2, "HostMenu7"},
    {"Comment", "4", hostsim::shapetype::kRect, 1, "Comment Shape"},
    {"EmbeddedOle", "7", hostsim::shapetype::kRect, 1, "HostMenu2"},
    {"LinkedOle", "10", hostsim::shapetype::kRect, 1, "HostMenu2"},
    {"FormControl", "8", hostsim::shapetype::kRect, 1, "Form Control"},
    {"OleControl", "12", hostsim::shapetype::kRect, 1, "HostMenu8"},
    {"ControlLikeKind", "100", hostsim::shapetype::kRect, 1, "HostMenu8"},
    {"WordArt", "15", hostsim::shapetype::kRect, 1, "HostMenu3"},
    {"Table", "19", hostsim::shapetype::kRect, 1, "HostMenu4"},
    {"Slicer", "25", hostsim::shapetype::kRect, 1, "Slicer"},
    {"WebExtension", "101", hostsim::shapetype::kRect, 1, "WebExtension Popup Menu"},
    {"WebExtensionPane", "103", hostsim::shapetype::kRect, 1, "WebExtension Popup Menu"},
    {"JdeControl", "102", hostsim::shapetype::kRect, 1, "JdeControl Popup Menu"},
    {"PlainShape", nullptr, hostsim::shapetype::kRect, 1, "Dml Shapes"},
};

class ContextMenuByType : public ShapeEditMenusTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(ContextMenuByType, ShowsTheMenuThatFitsTheSelection) {
    const MenuCase& c = GetParam();
    QVariantMap props;
    if (c.omtype) props.insert(QStringLiteral("omtype"), QString::fromLatin1(c.omtype).toInt());
    const int a = add("a", props, QRectF(1500, 1500, 3000, 1500), c.geometry);
    const int b = add("b", props, QRectF(6000, 1500, 3000, 1500), c.geometry);
    if (c.count == 2) select({a, b});
    else select({a});
    rightClick();
    EXPECT_EQ(QStringList{QString::fromLatin1(c.menu)}, menus());
}

INSTANTIATE_TEST_SUITE_P(Types, ContextMenuByType, ::testing::ValuesIn(kMenuCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShapeEditMenusTest, SlicerMenuComesWithoutItsMiniToolBar) {
    host.miniToolBars.toolBars = {QStringLiteral("Slicer"), QStringLiteral("Dml Shapes")};
    const int slicer = add("slicer", {{QStringLiteral("omtype"), 25}});
    const int plain = add("plain", {}, QRectF(6000, 1500, 3000, 1500));
    select({slicer});
    rightClick();
    select({plain});
    rightClick(QPointF(7500, 2250));
    QStringList bars;
    for (const QString& line : host.log.take())
        if (line.startsWith(QLatin1String("minitoolbar "))) bars << line;
    EXPECT_EQ(QStringList{QStringLiteral("minitoolbar Dml Shapes")}, bars);
}

TEST_F(ShapeEditMenusTest, PopupNameOverrideReplacesTheName) {
    select({add("pic", {}, QRectF(1500, 1500, 3000, 1500), hostsim::shapetype::kPicture)});
    host.popupNameOverride = QStringLiteral("Custom");
    rightClick();
    EXPECT_EQ(QStringList{QStringLiteral("Custom")}, menus());
}

TEST_F(ShapeEditMenusTest, HostMenuWithoutANameShowsNothing) {
    select({add("pic", {}, QRectF(1500, 1500, 3000, 1500), hostsim::shapetype::kPicture)});
    host.menus.names.insert(6, QString());
    EXPECT_EQ(status::kFail, edit()->OnRButtonUp(0, 3000, 2250, 1));
    EXPECT_TRUE(menus().isEmpty());
}

TEST_F(ShapeEditMenusTest, VmlShapesTakeTheHostMenus) {
    // One older-format shape: menu 0; older-format shapes that are no single
    // shape kind: the fallback menu 7 instead of the library's own.
    const int a = add("a", {{QStringLiteral("vml"), 1}});
    const int b = add("b", {{QStringLiteral("vml"), 1}}, QRectF(6000, 1500, 3000, 1500));
    select({a});
    rightClick();
    select({a, b});
    rightClick();
    EXPECT_EQ((QStringList{QStringLiteral("HostMenu0"), QStringLiteral("HostMenu7")}), menus());
}

TEST_F(ShapeEditMenusTest, FailingShapesMenuFallsBackToMenuSeven) {
    select({add("a")});
    host.commandBars.missingPopups.insert(QStringLiteral("Dml Shapes"));
    rightClick();
    EXPECT_EQ(QStringList{QStringLiteral("HostMenu7")}, menus());
}

TEST_F(ShapeEditMenusTest, NothingSelectedPassesTheRightClickOn) {
    add("a");
    EXPECT_EQ(status::kNotHandled, edit()->OnRButtonUp(0, 3000, 2250, 1));
    EXPECT_TRUE(menus().isEmpty());
}

}  // namespace
