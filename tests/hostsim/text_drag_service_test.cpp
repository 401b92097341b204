// The stand-in's side of a text drop: the position under a point of a
// frame's fixed-pitch layout, and the drop of text at a point.
#include <gtest/gtest.h>

#include "hostsim/hostsim.h"

namespace {

// A text box "t" at 1500,1500 (3000x1500) holding "Hello world" and "two":
// characters 180 wide, lines 450 high; a second box "u" at 1500,4000.
struct TextDropStage : ::testing::Test {
    hostsim::Host host;
    int box = 0, other = 0;

    void SetUp() override {
        box = add(QStringLiteral("t"), 1500, {QStringLiteral("Hello world"), QStringLiteral("two")});
        other = add(QStringLiteral("u"), 4000, {QStringLiteral("Box")});
    }
    int add(const QString& name, double top, const QStringList& paragraphs) {
        hostsim::Shape s;
        s.name = name;
        s.type = hostsim::shapetype::kTextbox;
        s.frame = QRectF(1500, top, 3000, 1500);
        s.props.insert(QStringLiteral("textframe"), 1);
        s.text = hostsim::TextStory::fromParagraphs(paragraphs);
        return host.model.add(s).id;
    }
    IZTextDragService* service() { return host.textServices.textFrameLayer(box)->getTextDragService(); }
    QString text(int id) { return host.model.find(id)->text.plainText(); }
};

TEST_F(TextDropStage, ThePositionIsTheNearerSideOfTheCharacterHit) {
    struct Case {
        int x, y, pos;
    } cases[] = {
        {0, 10, 0},     {89, 10, 0},    {91, 10, 1},
        {1979, 10, 11}, {2900, 10, 11},  // past the line: before its paragraph mark
        {200, 500, 13}, {2900, 500, 15}, {200, 1400, 13},  // below the last line: the last line
        {-500, 10, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.pos, hostsim::TextDragService::positionAt(&host, box, QPoint(c.x, c.y))) << c.x << "," << c.y;
}

TEST_F(TextDropStage, DroppedTextGoesIntoTheFrameUnderThePoint) {
    EXPECT_EQ(0, service()->dropText(QStringLiteral("big "), 6 * 180 + 10, 100));
    EXPECT_EQ(QStringLiteral("Hello big world\ntwo"), text(box));
    // The second box lies 2500 below the first frame's top.
    EXPECT_EQ(0, service()->dropText(QStringLiteral("-"), 180 + 10, 2600));
    EXPECT_EQ(QStringLiteral("B-ox"), text(other));
}

TEST_F(TextDropStage, ADropThatCannotGoInChangesNothing) {
    host.model.find(other)->props.insert(QStringLiteral("readonly"), 1);
    struct Case {
        QString text;
        double x, y;
        HRESULT result;
    } cases[] = {
        {QString(), 100, 100, status::kInvalidArg},
        {QString(1 << 20 | 1, QChar('a')), 100, 100, status::kInvalidArg},
        {QStringLiteral("x"), qInf(), 100, status::kInvalidArg},
        {QStringLiteral("x"), 100, -5000, status::kFail},  // no frame there
        {QStringLiteral("x"), 100, 2600, HRESULT(0xFFF10020u)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.result, service()->dropText(c.text, c.x, c.y)) << c.x << "," << c.y;
    EXPECT_EQ(QStringLiteral("Hello world\ntwo"), text(box));
    EXPECT_EQ(QStringLiteral("Box"), text(other));
}

}  // namespace

namespace {

// The frame layer's hit test: family 7 over a frame, code 0x4000 over text
// flowing across, 0x4001 over vertically flowing text; nothing between frames.
TEST_F(TextDropStage, TheFrameHitCodeTellsTheTextsFlow) {
    hostsim::TextFrameLayer* layer = host.textServices.textFrameLayer(box);
    struct Case {
        int flowKind;
        double x, y;  // frame units of "t"
        uint32_t code;
    } cases[] = {{0, 100, 100, 0x74000}, {1, 100, 100, 0x74001}, {0, 100, 2000, 0x0}, {1, 100, 2600, 0x74000}};
    for (const Case& c : cases) {
        host.model.find(box)->props.insert(QStringLiteral("flowkind"), c.flowKind);
        VuxHitTest hit;
        ASSERT_EQ(0, layer->hitTest(c.x, c.y, -1, &hit));
        SCOPED_TRACE(c.y);
        EXPECT_EQ(c.code, hit.code());
    }
}

}  // namespace
