// Undo steps kept as deltas: whatever a step does to the page, undo gives
// the state before it back exactly and redo the state after it, and a step
// keeps only the shapes it touched.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <string>

#include "hostsim/hostsim.h"

using namespace hostsim;

namespace {

// A page of six shapes: a, b, a group g of c and d, a connector from a to b
// and a text box with properties.
void fillPage(Model& m) {
    const auto add = [&](const char* name, int type, QRectF frame) -> Shape& {
        Shape s;
        s.name = QString::fromLatin1(name);
        s.type = type;
        s.frame = frame;
        return m.add(s);
    };
    add("a", shapetype::kRect, QRectF(0, 0, 100, 100));
    add("b", shapetype::kEllipse, QRectF(300, 0, 100, 100));
    const int c = add("c", shapetype::kRect, QRectF(0, 300, 50, 50)).id;
    const int d = add("d", shapetype::kRect, QRectF(100, 300, 50, 50)).id;
    Shape g;
    g.name = QStringLiteral("g");
    m.group({c, d}, g);
    Shape& conn = add("conn", shapetype::kConnector, QRectF(100, 50, 200, 0));
    conn.beginShape = m.findByName(QStringLiteral("a"))->id;
    conn.endShape = m.findByName(QStringLiteral("b"))->id;
    conn.beginSite = 2;
    conn.endSite = 4;
    Shape& t = add("t", shapetype::kTextbox, QRectF(500, 500, 200, 80));
    t.text = QStringLiteral("hello");
    t.props.insert(QStringLiteral("lock"), 3);
    m.selection = {m.findByName(QStringLiteral("a"))->id};
}

int idOf(Model& m, const char* name) { return m.findByName(QString::fromLatin1(name))->id; }

void moveToTop(Model& m, int id) {
    const int i = m.indexOf(id);
    const Shape s = m.shapes[i];
    m.shapes.removeAt(i);
    m.shapes.append(s);
}

struct Case {
    const char* name;
    std::function<void(Model&)> step;
};

const Case kCases[] = {
    {"create", [](Model& m) {
         Shape s;
         s.frame = QRectF(10, 10, 20, 20);
         m.add(s);
         m.selection = {m.shapes.last().id};
     }},
    {"create in the middle", [](Model& m) {
         Shape s;
         s.id = 50;
         s.name = QStringLiteral("mid");
         m.shapes.insert(2, s);
         m.nextId = 51;
     }},
    {"delete", [](Model& m) { m.remove(idOf(m, "b")); }},  // the connector lets go of b
    {"delete a group", [](Model& m) { m.remove(idOf(m, "g")); }},
    {"delete the bottom and the top", [](Model& m) {
         m.remove(idOf(m, "a"));
         m.remove(idOf(m, "t"));
     }},
    {"reorder", [](Model& m) { moveToTop(m, idOf(m, "a")); }},
    {"reverse", [](Model& m) { std::reverse(m.shapes.edit().begin(), m.shapes.edit().end()); }},
    {"change", [](Model& m) {
         Shape* t = m.findByName(QStringLiteral("t"));
         t->frame.translate(15, -30);
         t->rot = 45;
         t->flipV = true;
         t->text = QStringLiteral("bye");
         t->props.insert(QStringLiteral("kind"), QStringLiteral("ink"));
     }},
    {"selection only", [](Model& m) {
         m.selection = {idOf(m, "b"), idOf(m, "t")};
         m.subSelection = {idOf(m, "c")};
     }},
    {"create delete reorder and change", [](Model& m) {
         Shape s;
         s.name = QStringLiteral("new");
         m.add(s);
         m.remove(idOf(m, "d"));
         moveToTop(m, idOf(m, "b"));
         m.find(idOf(m, "a"))->frame.translate(300, 0);
         m.nextAutoName = 9;
     }},
    {"ids repeated", [](Model& m) {
         Shape twin = m.shapes[0];
         twin.frame.translate(5, 5);
         m.shapes.append(twin);
     }},
};

class Delta : public ::testing::TestWithParam<Case> {};

TEST_P(Delta, UndoAndRedoGiveEachSideBackExactly) {
    Host host;
    fillPage(host.model);
    const Model before = host.model;
    ASSERT_EQ(0, host.transactions.StartTrans(0));
    GetParam().step(host.model);
    ASSERT_EQ(0, host.transactions.CommitTrans(QStringLiteral("K"), QStringLiteral("T"), VuxCommitTrans_Normal));
    const Model after = host.model;
    ASSERT_FALSE(before == after);
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(host.transactions.undo());
        EXPECT_TRUE(host.model == before);
        ASSERT_TRUE(host.transactions.redo());
        EXPECT_TRUE(host.model == after);
    }
    const UndoEntry& e = host.transactions.undoStack()[0];
    EXPECT_TRUE(e.before(after) == before);
    EXPECT_TRUE(e.after(before) == after);
}

INSTANTIATE_TEST_SUITE_P(Steps, Delta, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string n;
                             for (const char* p = info.param.name; *p; ++p) n += std::isalnum(*p) ? *p : '_';
                             return n;
                         });

TEST(DeltaSteps, AStepKeepsTheShapesItTouchedOnly) {
    Model m;
    fillPage(m);
    Model changed = m;
    changed.find(idOf(changed, "t"))->frame.translate(15, 0);
    const ModelDelta one = ModelDelta::between(m, changed);
    const int64_t shapeBytes = ModelDelta::heldBytes(*changed.findByName(QStringLiteral("t")));
    const int64_t none = ModelDelta::between(m, m).bytes();
    // Before and after of the one shape, and the selection's id on both sides.
    EXPECT_EQ(none + 2 * shapeBytes, one.bytes());
}

TEST(DeltaSteps, MergedStepsRunFromTheFirstBeforeToTheLastAfter) {
    Host host;
    fillPage(host.model);
    const Model original = host.model;
    const std::function<void(Model&)> steps[] = {
        [](Model& m) { m.find(idOf(m, "a"))->frame.translate(15, 0); },
        [](Model& m) {
            Shape s;
            s.name = QStringLiteral("added");
            m.add(s);
        },
        [](Model& m) { m.remove(idOf(m, "b")); },
        [](Model& m) { moveToTop(m, idOf(m, "a")); },
        [](Model& m) { m.remove(idOf(m, "added")); },
    };
    bool first = true;
    for (const auto& step : steps) {
        host.transactions.StartTrans(0);
        step(host.model);
        host.transactions.CommitTrans("DgUil_Nudge", "Nudge", first ? VuxCommitTrans_Normal : VuxCommitTrans_Merge);
        first = false;
    }
    const Model last = host.model;
    ASSERT_EQ(1, host.transactions.undoStack().size());
    ASSERT_TRUE(host.transactions.undo());
    EXPECT_TRUE(host.model == original);
    EXPECT_TRUE(host.transactions.undoStack().isEmpty());
    ASSERT_TRUE(host.transactions.redo());
    EXPECT_TRUE(host.model == last);
}

TEST(DeltaSteps, UndoWalksBackThroughEveryStep) {
    Host host;
    fillPage(host.model);
    QVector<Model> states{host.model};
    for (const char* name : {"create", "change", "reorder", "selection only", "delete", "create in the middle"}) {
        const Case& c = *std::find_if(std::begin(kCases), std::end(kCases),
                                      [&](const Case& k) { return std::strcmp(k.name, name) == 0; });
        host.transactions.StartTrans(0);
        c.step(host.model);
        host.transactions.CommitTrans(QString::fromLatin1(c.name), QString(), VuxCommitTrans_Normal);
        states.append(host.model);
    }
    for (int i = states.size() - 2; i >= 0; --i) {
        ASSERT_TRUE(host.transactions.undo());
        EXPECT_TRUE(host.model == states[i]) << "undo to state " << i;
    }
    for (int i = 1; i < states.size(); ++i) {
        ASSERT_TRUE(host.transactions.redo());
        EXPECT_TRUE(host.model == states[i]) << "redo to state " << i;
    }
}

}  // namespace
