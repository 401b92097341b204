// Undo steps kept as deltas: whatever a step does to the page, undo gives
// the page before it back exactly and redo the page after it, and a step
// keeps only the shapes it touched. The id and name counters never go back:
// the shapes a step gives back keep ids no new shape can take.
#include <gtest/gtest.h>

#include <QSet>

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

// The shapes and the selection, the counters left out.
bool samePage(const Model& a, const Model& b) {
    return a.shapes == b.shapes && a.selection == b.selection && a.subSelection == b.subSelection;
}

// The counters are at least the other model's.
bool countersPast(const Model& m, const Model& other) {
    return m.nextId >= other.nextId && m.nextAutoName >= other.nextAutoName;
}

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
    ASSERT_FALSE(samePage(before, after));
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(host.transactions.undo());
        EXPECT_TRUE(samePage(host.model, before));
        EXPECT_TRUE(countersPast(host.model, after));
        ASSERT_TRUE(host.transactions.redo());
        EXPECT_TRUE(host.model == after);
    }
    const UndoEntry& e = host.transactions.undoStack()[0];
    EXPECT_TRUE(samePage(e.before(after), before));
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
    EXPECT_TRUE(samePage(host.model, original));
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
        EXPECT_TRUE(samePage(host.model, states[i])) << "undo to state " << i;
        EXPECT_TRUE(countersPast(host.model, states.last())) << "undo to state " << i;
    }
    for (int i = 1; i < states.size(); ++i) {
        ASSERT_TRUE(host.transactions.redo());
        EXPECT_TRUE(samePage(host.model, states[i])) << "redo to state " << i;
    }
    EXPECT_TRUE(host.model == states.last());
}

// A shape added outside any step, then the step before it undone: the next
// shape takes an id and a name no shape has, the undone one included.
TEST(DeltaSteps, UndoNeverHandsOutAnIdOrNameInUse) {
    Host host;
    fillPage(host.model);
    host.transactions.StartTrans(0);
    Shape made;
    const int madeId = host.model.add(made).id;
    host.transactions.CommitTrans("K", "T", VuxCommitTrans_Normal);
    Shape outside;
    const int outsideId = host.model.add(outside).id;
    ASSERT_TRUE(host.transactions.undo());
    ASSERT_NE(nullptr, host.model.find(outsideId));
    ASSERT_EQ(nullptr, host.model.find(madeId));
    Shape next;
    const Shape& added = host.model.add(next);
    EXPECT_NE(outsideId, added.id);
    EXPECT_NE(madeId, added.id);
    QStringList names;
    for (const Shape& s : host.model.shapes) names << s.name;
    EXPECT_EQ(names.size(), QSet<QString>(names.begin(), names.end()).size()) << names.join(' ').toStdString();
    // The undone shape comes back beside both.
    ASSERT_TRUE(host.transactions.redo());
    EXPECT_NE(nullptr, host.model.find(madeId));
    EXPECT_NE(nullptr, host.model.find(outsideId));
    EXPECT_EQ(0, host.model.shapeInCycle());
}

// A shape made in a step and undone keeps its id for its redo: the next
// shape takes another, though no shape on the page has it.
TEST(DeltaSteps, AnUndoneShapesIdIsNotTakenByTheNext) {
    Host host;
    fillPage(host.model);
    host.transactions.StartTrans(0);
    const int madeId = host.model.add(Shape()).id;
    const QString madeName = host.model.find(madeId)->name;
    host.transactions.CommitTrans("K", "T", VuxCommitTrans_Normal);
    ASSERT_TRUE(host.transactions.undo());
    const Shape& next = host.model.add(Shape());
    EXPECT_NE(madeId, next.id);
    EXPECT_NE(madeName, next.name);
    ASSERT_TRUE(host.transactions.redo());
    QSet<int> ids;
    for (const Shape& s : host.model.shapes) ids.insert(s.id);
    EXPECT_EQ(host.model.shapes.size(), ids.size());
}

// The id counter behind a shape that took a larger id by hand: the next shape
// skips the ids in use.
TEST(DeltaSteps, AnAddedShapeSkipsIdsInUse) {
    Model m;
    Shape a;
    a.id = 1;
    m.add(a);
    m.nextId = 1;  // behind, as a restored counter could be
    Shape b;
    const int id = m.add(b).id;
    EXPECT_NE(1, id);
    Shape g;
    Shape* group = m.group({1, id}, g);
    ASSERT_NE(nullptr, group);
    EXPECT_NE(1, group->id);
    EXPECT_NE(id, group->id);
    EXPECT_EQ(0, m.shapeInCycle());
}

TEST(DeltaSteps, AShapePutInDirectlyKeepsItsIdFromTheShapesAddedAfter) {
    Model m;
    m.add(Shape());  // the highest id in use is known from here on
    Shape direct;
    direct.id = 3;  // past the counter, which does not hear of it
    m.shapes.append(direct);
    QSet<int> ids{m.shapes[0].id, 3};
    for (int i = 0; i < 3; ++i) {
        const int id = m.add(Shape()).id;
        EXPECT_FALSE(ids.contains(id)) << "id " << id << " handed out twice";
        ids.insert(id);
    }
}

// Members and parents that lead back to a shape are found, through either.
TEST(DeltaSteps, AShapeInsideItselfIsFound) {
    Model m;
    for (int i = 0; i < 3; ++i) m.add(Shape());
    EXPECT_EQ(0, m.shapeInCycle());
    m.shapes[0].children = {2};
    m.shapes[1].parent = 1;
    m.shapes[1].children = {3};
    m.shapes[2].parent = 2;
    EXPECT_EQ(0, m.shapeInCycle());
    Model byMembers = m;
    byMembers.shapes[2].children = {1};
    EXPECT_NE(0, byMembers.shapeInCycle());
    Model byParent = m;
    byParent.shapes[0].parent = 3;
    EXPECT_NE(0, byParent.shapeInCycle());
    Model itself = m;
    itself.shapes[0].children.append(1);
    EXPECT_NE(0, itself.shapeInCycle());
    EXPECT_FALSE(itself.isInside(1, 4));  // ends although the chain does not
}

// An undo that would put a shape inside itself (a shape the step did not
// touch was put between its group and it outside any step) is refused: the
// page and both stacks stay as they are.
TEST(DeltaSteps, AStepThatWouldPutAShapeInsideItselfIsRefused) {
    Host host;
    const int a = host.model.add(Shape()).id, b = host.model.add(Shape()).id, c = host.model.add(Shape()).id;
    host.model.find(a)->parent = b;
    host.model.find(b)->children = {a};
    // The step takes a out of b.
    host.transactions.StartTrans(0);
    host.model.find(a)->parent = 0;
    host.model.find(b)->children.clear();
    host.transactions.CommitTrans("K", "T", VuxCommitTrans_Normal);
    // Outside any step: c goes into a and holds b.
    host.model.find(c)->parent = a;
    host.model.find(c)->children = {b};
    ASSERT_EQ(0, host.model.shapeInCycle());
    const Model held = host.model;
    host.log.take();
    EXPECT_FALSE(host.transactions.undo());
    EXPECT_TRUE(host.model == held);
    EXPECT_EQ(1, host.transactions.undoStack().size());
    EXPECT_TRUE(host.transactions.redoStack().isEmpty());
    EXPECT_EQ(1, host.log.count(QStringLiteral("undo refused")));
}

}  // namespace
