// The start argument of a node-text command's step: the node layer's text
// commands open theirs with 0, where the same command on a text box's text
// opens its step as a text edit (1). Read at the commit, which is made to
// fail so that the step rolls back and leaves the text as it was.
#include <gtest/gtest.h>

#include "host/command_ids.h"
#include "host/command_params.h"
#include "hostsim/hostsim.h"
#include "module/exports.h"
#include "support/bring_up.h"
#include "support/smart_art_stage.h"

namespace {

struct StartCase {
    const char* name;
    uint32_t id;
    QVariant value;
    uint32_t kind;
};

const StartCase kCommands[] = {
    {"font size", cmdid::kFontSize, 240, cmdkind::kValue},
    {"bold", cmdid::kBold, QVariant(), 0},
    {"centre alignment", cmdid::kAlignTextCenter, QVariant(), 0},
    {"paragraph spacing step", cmdid::kIncreaseParagraphSpacing, QVariant(), 0},
    {"text direction", cmdid::kTextDirection, 2, cmdkind::kValue},
};

struct StartFlags : ::testing::Test {
    hostsim::Host host;
    QVector<int32_t> starts;

    void SetUp() override {
        ASSERT_EQ(0, support::bringUpLayer(host));
        host.faults.onFail = [this](const QString& op, int) {
            if (op == QLatin1String("CommitTrans")) starts << host.transactions.openFlags();
        };
    }
    void TearDown() override { host.faults.onFail = nullptr; }
    // The start arguments of the steps the command opened, the text's
    // story unchanged and no step kept.
    QVector<int32_t> startsOf(const StartCase& c, const hostsim::Shape& holder) {
        starts.clear();
        const hostsim::TextStory before = holder.text;
        const int steps = host.transactions.undoStack().size();
        host.faults.fail(QStringLiteral("CommitTrans"));
        host.exec(c.id, c.value, 0, 0, c.kind);
        host.faults.clear();
        EXPECT_EQ(before, holder.text);
        EXPECT_EQ(steps, host.transactions.undoStack().size());
        EXPECT_EQ(0, host.transactions.depth());
        return starts;
    }
};

TEST_F(StartFlags, ANodesTextCommandOpensItsStepWithZero) {
    ASSERT_EQ(0, _dguil_AddUilControlCreators(&host.controlFactory));
    int graphic = 0;
    ASSERT_TRUE(support::makeSmartArt(host, QRectF(0, 0, 6000, 3000), 3, &graphic));
    ASSERT_EQ(0, host.smartArts.activate(graphic, 5));
    support::smartArtNode(host, 1)->props.insert(QStringLiteral("nodesel"), 1);
    for (const StartCase& c : kCommands) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QVector<int32_t>{0}, startsOf(c, *support::smartArtNode(host, 1)));
    }
}

TEST_F(StartFlags, TheSameCommandOnATextBoxOpensItsStepAsATextEdit) {
    hostsim::Shape s;
    s.type = hostsim::shapetype::kTextbox;
    s.frame = QRectF(1000, 1000, 2000, 1000);
    s.text = hostsim::TextStory::fromParagraphs({QStringLiteral("Text")});
    s.props.insert(QStringLiteral("textframe"), 1);
    const int box = host.model.add(s).id;
    host.model.selection = {box};
    for (const StartCase& c : kCommands) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QVector<int32_t>{1}, startsOf(c, *host.model.find(box)));
    }
}

}  // namespace
