// The selection handler's keys and context menu of diagram nodes, called as
// a handler that routes them there would call them.
#include <gtest/gtest.h>

#include <QStringList>

#include "frame/shape_edit.h"
#include "host/command.h"
#include "hostsim/hostsim.h"
#include "support/bring_up.h"

namespace {

using hostsim::Shape;

// Drives the selection handler's diagram entry points directly against a simulated host. A test
// builds a small chart, sets which nodes are chosen, sends one key or right click, then reads the
// result back from the model, the undo stack and the host log. SetUp must have brought the layer
// up as far as its handlers, because edit() finds the handler through it. The node ids are fields
// shared by the helpers, so nodes must exist before choose() or chosen() can translate letters.
class ShapeEditDiagram : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(0, support::bringUpLayer(host, support::BringUp::kHandlers)); }

    // r over a, b and e; c under a.
    void makeChart(int kind = 1) {
        // The siblings end up in the order a, b, e, which the expected neighbours in the key cases
        // depend on. The second list passed to makeDiagram gives the parent for the same position
        // in the first, with 0 for the root.
        r = add("r");
        a = add("a");
        b = add("b");
        e = add("e");
        c = add("c");
        Shape g;
        g.name = QStringLiteral("org");
        ASSERT_TRUE(hostsim::makeDiagram(host.model, {r, a, b, e, c}, {0, r, r, r, a}, kind, g));
        chart = host.model.findByName(QStringLiteral("org"))->id;
        // Drops whatever building the chart logged, so a test sees lines from its own action.
        host.log.take();
    }
    int add(const char* name) {
        Shape s;
        s.name = QString::fromLatin1(name);
        // The position follows the number of shapes already in the model: the first starts at x
        // 1500, the second at 4500. With a width of 2400 they stand 600 apart and never overlap.
        s.frame = QRectF(1500 + 3000 * host.model.shapes.size(), 1500, 2400, 1200);
        return host.model.add(s).id;
    }
    int id(char letter) const {
        switch (letter) {
        case 'r': return r;
        case 'a': return a;
        case 'b': return b;
        case 'c': return c;
        case 'e': return e;
        // An unknown letter gives 0, the same value the fields hold before a node is created.
        default: return 0;
        }
    }
    // Chooses nodes (letters) inside the chart.
    void choose(const char* nodes) {
        host.model.selection = {chart};
        host.model.subSelection.clear();
        for (const char* p = nodes; *p; ++p) host.model.subSelection.append(id(*p));
    }
    // Turns the chosen ids back into letters in the order of the sub-selection. An id that belongs
    // to none of the five nodes adds no letter.
    QString chosen() const {
        QString out;
        for (int n : host.model.subSelection)
            for (char l : {'r', 'a', 'b', 'c', 'e'})
                if (id(l) == n) out += QLatin1Char(l);
        return out;
    }
    QStringList undoKeys() const {
        QStringList out;
        for (const hostsim::UndoEntry& u : host.transactions.undoStack()) out << u.key;
        return out;
    }
    // The cast gives null if the installed handler is not a ZShapeEdit, and key() uses the result
    // unchecked.
    ZShapeEdit* edit() { return dynamic_cast<ZShapeEdit*>(host.uil.selectionHandler()); }
    HRESULT key(uint32_t vkey) { return edit()->OnDgmKeyboard(vkey, &host.selection); }
    // Taking the log empties it, so lines with other prefixes are lost as well; one call per
    // action is all a test gets.
    QStringList logWith(const char* prefix) {
        QStringList out;
        for (const QString& line : host.log.take())
            if (line.startsWith(QLatin1String(prefix))) out << line;
        return out;
    }

    hostsim::Host host;
    int r = 0, a = 0, b = 0, c = 0, e = 0, chart = 0;
};

// ---- keys ------------------------------------------------------------------------------------

struct KeyCase {
    // Becomes part of the test name, so it must be unique in the table and hold nothing but
    // letters, digits or underscores.
    const char* name;
    uint32_t key;
    const char* chosen;
    HRESULT want;
    const char* after;    // the nodes chosen afterwards
    const char* gone;     // the node deleted, or empty
};

// In the chart r has the children a, b, e, and a has c. Deleting b therefore moves the choice on
// to e, deleting e falls back to b since nothing follows it, and deleting c, which has no
// siblings, moves up to a. When b and e go together, a is the sibling that remains.
const KeyCase kKeyCases[] = {
    {"DeleteSelectsTheNextSibling", vk::kDelete, "b", 0, "e", "b"},
    {"BackspaceOnTheLastSelectsThePrevious", vk::kBack, "e", 0, "b", "e"},
    {"DeleteOnAnOnlyChildSelectsTheParent", vk::kDelete, "c", 0, "a", "c"},
    {"DeleteOfSeveralNodes", vk::kDelete, "be", 0, "a", "be"},
    {"LeftGoesToThePreviousSibling", vk::kLeft, "b", 0, "a", ""},
    {"RightGoesToTheNextSibling", vk::kRight, "b", 0, "e", ""},
    {"UpGoesToTheParent", vk::kUp, "c", 0, "a", ""},
    {"DownGoesToTheFirstChild", vk::kDown, "a", 0, "c", ""},
    {"DownOnALeafStays", vk::kDown, "c", 0, "c", ""},
    {"EscClearsTheChoice", vk::kEscape, "b", 0, "", ""},
    {"OtherKeysPassOn", vk::kTab, "b", status::kNotHandled, "b", ""},
};

// Lets a failing case print its name instead of the raw bytes of the struct. It has to stay in the
// namespace of KeyCase, or the test library does not find it.
void PrintTo(const KeyCase& k, std::ostream* os) { *os << k.name; }

class ShapeEditDiagramKeys : public ShapeEditDiagram, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ShapeEditDiagramKeys, MoveTheChoiceOrDeleteInOneStep) {
    const KeyCase& k = GetParam();
    makeChart();
    choose(k.chosen);
    EXPECT_EQ(k.want, key(k.key));
    EXPECT_EQ(QString::fromLatin1(k.after), chosen());
    const QString gone = QString::fromLatin1(k.gone);
    for (QChar l : gone) EXPECT_EQ(nullptr, host.model.find(id(char(l.unicode())))) << l.toLatin1();
    // Deleting two nodes still leaves one entry, and a key that deletes nothing leaves none.
    EXPECT_EQ(gone.isEmpty() ? QStringList() : QStringList{QStringLiteral("DgUil_Clear")}, undoKeys());
    EXPECT_EQ(0, host.transactions.depth());
    if (!gone.isEmpty()) {
        // One undo has to bring all the deleted nodes back, which shows the entry covers the whole
        // deletion.
        ASSERT_TRUE(host.transactions.undo());
        for (QChar l : gone) EXPECT_NE(nullptr, host.model.find(id(char(l.unicode()))));
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, ShapeEditDiagramKeys, ::testing::ValuesIn(kKeyCases),
                         [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// Removing a does not take its subtree along: c moves up to r. The choice goes to the sibling b,
// not to the child that moved.
TEST_F(ShapeEditDiagram, DeleteKeepsTheChildrenUnderTheParent) {
    makeChart();
    choose("a");
    EXPECT_EQ(0, key(vk::kDelete));
    EXPECT_EQ(r, hostsim::nodeParent(host.model, c));
    EXPECT_EQ(QStringLiteral("b"), chosen());
}

// The same delete of b in the plain chart chooses e. Here b has node type 2 and e is related to a,
// and the choice goes to a instead.
TEST_F(ShapeEditDiagram, AnAssistantLeavesTheNodeItsNeighbourWorksFor) {
    makeChart();
    host.model.find(b)->props.insert(QStringLiteral("nodetype"), 2);
    host.model.find(e)->props.insert(QStringLiteral("related"), a);
    choose("b");
    EXPECT_EQ(0, key(vk::kDelete));
    EXPECT_EQ(QStringLiteral("a"), chosen());
}

TEST_F(ShapeEditDiagram, TheLastNodeLeavesTheDiagramShapeSelected) {
    r = add("r");
    a = add("a");
    ASSERT_TRUE(hostsim::makeDiagram(host.model, {r, a}, {0, r}, 1, Shape()));
    // This chart was made from an unnamed shape, so it cannot be looked up by name as in
    // makeChart.
    chart = host.model.shapes.first().id;
    choose("a");
    EXPECT_EQ(0, key(vk::kDelete));
    EXPECT_EQ(QStringLiteral("r"), chosen());
    // Works on the choice the first delete left behind, without a new choose(). With r gone no
    // node is left, so the selection falls back to the chart itself.
    EXPECT_EQ(0, key(vk::kDelete));
    EXPECT_EQ(nullptr, host.model.find(r));
    EXPECT_EQ(QVector<int>{chart}, host.model.selection);
    EXPECT_TRUE(host.model.subSelection.isEmpty());
    EXPECT_EQ(2, undoKeys().size());
}

// One marked node blocks the whole deletion: b is unmarked but stays because e was chosen with it.
// Both the document flag and a marked node among the chosen ones are needed for the refusal, as
// the second half shows.
TEST_F(ShapeEditDiagram, SecurityMarkedNodesAreNotDeletedInAMarkedDocument) {
    makeChart();
    host.securityInfo.xqMarked = true;
    host.model.find(e)->props.insert(QStringLiteral("marked"), 1);
    choose("be");
    const hostsim::Model before = host.model;
    EXPECT_EQ(status::kFail, key(vk::kDelete));
    EXPECT_TRUE(host.model == before);
    EXPECT_TRUE(undoKeys().isEmpty());
    // Without the marked node the delete goes ahead.
    choose("b");
    EXPECT_EQ(0, key(vk::kDelete));
    EXPECT_EQ(nullptr, host.model.find(b));
}

// A delete that fails midway must roll back completely: node, choice, undo stack and transaction
// depth are as before the key.
TEST_F(ShapeEditDiagram, AFailedDeleteLeavesTheChartAndNoStep) {
    makeChart();
    choose("b");
    host.faults.fail(QStringLiteral("DeleteNode"));
    EXPECT_EQ(status::kFail, key(vk::kDelete));
    EXPECT_NE(nullptr, host.model.find(b));
    EXPECT_EQ(QStringLiteral("b"), chosen());
    EXPECT_TRUE(undoKeys().isEmpty());
    EXPECT_EQ(0, host.transactions.depth());
}

TEST_F(ShapeEditDiagram, KeysPassOnWithoutADiagramOrChosenNodes) {
    const int plain = add("plain");
    host.model.selection = {plain};
    EXPECT_EQ(status::kNotHandled, key(vk::kDelete));
    makeChart();
    // The chart is selected but no node in it is, so Delete is passed on and must not remove the
    // chart.
    host.model.selection = {chart};
    EXPECT_EQ(status::kNotHandled, key(vk::kDelete));
    EXPECT_NE(nullptr, host.model.find(chart));
}

// ---- the context menu ------------------------------------------------------------------------

struct MenuCase {
    const char* name;
    int kind;
    const char* nodes;  // letters; "g" the chart shape itself; "p" a plain shape
    HRESULT want;
    const char* menu;   // empty: none
    bool hint;          // the node's text hint is shown
};

// For nodes the kind picks the menu: kind 1 gives HostMenu15, kinds 2 and 6 give HostMenu16. The
// chart itself and a plain shape get HostMenu7. Kind 9 has no menu and fails, yet the hint for the
// single node is still shown, so a caller cannot take a failure to mean that nothing happened.
const MenuCase kMenuCases[] = {
    {"OneOrgChartNode", 1, "b", 0, "HostMenu15", true},
    {"OneCycleNode", 2, "b", 0, "HostMenu16", true},
    {"OneTargetNode", 6, "b", 0, "HostMenu16", true},
    {"TwoNodes", 1, "ab", 0, "HostMenu15", false},
    {"TheDiagramItself", 1, "g", 0, "HostMenu7", false},
    {"APlainShape", 1, "p", 0, "HostMenu7", false},
    {"AnUnknownKind", 9, "b", status::kFail, "", true},
};

void PrintTo(const MenuCase& m, std::ostream* os) { *os << m.name; }

class ShapeEditDiagramMenu : public ShapeEditDiagram, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(ShapeEditDiagramMenu, ShowsTheMenuOfTheDiagramKind) {
    const MenuCase& m = GetParam();
    makeChart(m.kind);
    const int plain = add("p");
    std::vector<int> ids;
    for (const char* p = m.nodes; *p; ++p) ids.push_back(*p == 'g' ? chart : *p == 'p' ? plain : id(*p));
    hostsim::ShapeRange* range = new hostsim::ShapeRange(&host, QVector<int>(ids.begin(), ids.end()));
    EXPECT_EQ(m.want, edit()->OnDgmRButtonUp(3000, 2000, range, 1));
    // The range was made with new but is counted, so it is given up through Release and not
    // deleted.
    range->Release();
    // Taken once and sorted afterwards, because a second take would find the log already empty.
    const QStringList lines = host.log.take();
    QStringList menus, hints;
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1String("menu "))) menus << line.mid(5);
        if (line.startsWith(QLatin1String("text-hint "))) hints << line;
    }
    EXPECT_EQ(*m.menu ? QStringList{QString::fromLatin1(m.menu)} : QStringList(), menus);
    // All rows that expect a hint choose b alone, which is why the expected line can be fixed.
    EXPECT_EQ(m.hint ? QStringList{QStringLiteral("text-hint b 1")} : QStringList(), hints);
}

INSTANTIATE_TEST_SUITE_P(Menus, ShapeEditDiagramMenu, ::testing::ValuesIn(kMenuCases),
                         [](const ::testing::TestParamInfo<MenuCase>& info) { return std::string(info.param.name); });

// A shape outside a diagram answers success without a hint, so callers need not check first. For a
// real node a failure of the host call is handed back.
TEST_F(ShapeEditDiagram, TheTextHintIsOnlyForNodes) {
    makeChart();
    const int plain = add("p");
    zv_comptr<oldapi::VuxShape> shape(host.shapeRef(plain));
    EXPECT_EQ(0, edit()->_EnableDgmNodeTextHint(shape.get()));
    EXPECT_TRUE(logWith("text-hint").isEmpty());
    host.faults.fail(QStringLiteral("EnableTextHint"));
    zv_comptr<oldapi::VuxShape> node(host.shapeRef(b));
    EXPECT_EQ(status::kFail, edit()->_EnableDgmNodeTextHint(node.get()));
}

}  // namespace
