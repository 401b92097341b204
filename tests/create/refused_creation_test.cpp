// A creation whose step the host refuses to commit makes nothing: no shape,
// no step, nothing held, and nothing after the drop tells of a shape (no
// repaint of its handles, no insertion event, no cursor of a made box).
#include <gtest/gtest.h>

#include <functional>

#include "create/callout_create_share_info.h"
#include "host/command_ids.h"
#include "hostsim/hostsim.h"
#include "support/bring_up.h"
#include "support/gesture.h"

namespace {

struct RefusedCase {
    const char* name;
    std::function<void(hostsim::Host&)> arm;
};

const RefusedCase kRefusedCases[] = {
    {"a line", [](hostsim::Host& h) {
         h.document.compatibilityMode = true;
         h.exec(cmdid::kInsertLine);
     }},
    {"a connector", [](hostsim::Host& h) { h.exec(cmdid::kInsertLine); }},
    {"a text box", [](hostsim::Host& h) { h.exec(cmdid::kInsertTextboxHorizontal); }},
    {"a callout", [](hostsim::Host& h) {
         CalloutCreateShareInfo* callout = nullptr;
         queryShareInfo(&h.filterMgr, &callout);
         ASSERT_NE(nullptr, callout);
         callout->init(0, 41, -1, -1, false, nullptr);
     }},
    {"a rectangle", [](hostsim::Host& h) { h.exec(cmdid::kInsertRectangle); }},
};

class RefusedCreation : public ::testing::TestWithParam<RefusedCase> {
protected:
    void SetUp() override {
        hostsim::Runtime::instance().reset();
        ASSERT_EQ(0, support::bringUpLayer(host));
        // A selected shape away from the drawing, whose handles a made shape repaints.
        hostsim::Shape selected;
        selected.frame = QRectF(1000, 5000, 2000, 1000);
        host.model.selection = {host.model.add(selected).id};
    }

    // The drawing's drag, and what the host was told from its release on.
    QStringList draw() {
        GetParam().arm(host);
        support::Gesture gesture(host);
        gesture.press({10000, 1000});
        gesture.moveTo({10000, 1000}, {12000, 2500});
        host.log.take();
        gesture.release({12000, 2500});
        return host.log.take();
    }
    static int count(const QStringList& log, const QString& prefix) {
        int n = 0;
        for (const QString& line : log) n += line.startsWith(prefix) ? 1 : 0;
        return n;
    }

    hostsim::Host host;
};

TEST_P(RefusedCreation, AsItIsDrawnTheShapeIsMadeAndTold) {
    const QStringList after = draw();
    EXPECT_EQ(2, host.model.shapes.size());
    EXPECT_EQ(1, host.transactions.undoStack().size());
    // Told of it: its handles repainted, its insertion reported or the made box's cursor shown.
    EXPECT_GT(count(after, QStringLiteral("invalidate")) + count(after, QStringLiteral("appevent")) +
                  count(after, QStringLiteral("cursor 3")),
              0);
    EXPECT_EQ(0, host.transactions.depth());
    EXPECT_FALSE(host.uil.IsInCaptureState());
}

TEST_P(RefusedCreation, ARefusedCommitMakesNothingAndTellsOfNothing) {
    host.faults.fail(QStringLiteral("CommitTrans"));
    const QStringList after = draw();
    host.faults.clear();
    EXPECT_EQ(1, host.model.shapes.size());
    EXPECT_TRUE(host.transactions.undoStack().isEmpty());
    EXPECT_EQ(0, count(after, QStringLiteral("appevent")));
    EXPECT_EQ(0, count(after, QStringLiteral("notify")));
    EXPECT_EQ(0, count(after, QStringLiteral("followup")));
    EXPECT_EQ(0, count(after, QStringLiteral("cursor 3")));
    // The view may be repainted whole; no shape's handles are.
    for (const QString& line : after)
        EXPECT_TRUE(!line.startsWith(QStringLiteral("invalidate")) || line == QStringLiteral("invalidate all"))
            << line.toStdString();
    EXPECT_EQ(0, host.transactions.depth());
    EXPECT_FALSE(host.uil.IsInCaptureState());
    EXPECT_FALSE(host.view.viewportCaptured);
}

INSTANTIATE_TEST_SUITE_P(Filters, RefusedCreation, ::testing::ValuesIn(kRefusedCases),
                         [](const ::testing::TestParamInfo<RefusedCase>& info) {
                             QString name = QString::fromLatin1(info.param.name);
                             name.replace(QLatin1Char(' '), QLatin1Char('_'));
                             return name.toStdString();
                         });

}  // namespace
