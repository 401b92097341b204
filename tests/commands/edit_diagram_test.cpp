// The diagram and organisation-chart commands driven through the dispatcher,
// read back from the stand-in's diagram tree, selection, undo steps and log.
#include <gtest/gtest.h>

#include "bridges/dgm_style_proxy.h"
#include "hostsim/hostsim.h"
#include "support/bring_up.h"
#include "support/shape_host_test.h"

namespace {

using hostsim::Shape;

// The key of the undo step that the diagram commands share, whatever they do. Comparing whole
// lists of it proves both the text and that a command left exactly one step.
constexpr const char* kStep = "DgUil_InsertShape \"Insert Shape\"";

// A test builds a tree with makeTree or makeChart, chooses a node or the diagram, executes a
// command and reads the model, undo steps or log. Nodes are named by single letters and looked up
// by name each time, so ids never need to be known in advance.
class EditDiagram : public support::ShapeHostTest {
protected:
    // Brings up the handlers stage, and the assertion stops a test from running against a host
    // without it.
    void SetUp() override { ASSERT_EQ(0, support::bringUpLayer(host, support::BringUp::kHandlers)); }

    int node(const char* name) {
        Shape s;
        s.name = QString::fromLatin1(name);
        // The count of shapes spaces the nodes out: the first starts at 1500 and the second at
        // 4500. At 2400 wide they keep a gap of 600 and never overlap.
        s.frame = QRectF(1500 + 3000 * host.model.shapes.size(), 1500, 2400, 1200);
        return add(s);
    }
    // The organisation chart r over a, b and e; c under a.
    void makeChart() { makeTree(1, "rabec", {0, 'r', 'r', 'r', 'a'}); }
    // names[i] has parents[i] (a letter, 0 for a root).
    void makeTree(int kind, const char* names, std::vector<char> parents) {
        QVector<int> ids, parentIds;
        for (int i = 0; names[i]; ++i) {
            // The parent is looked up by name among shapes already added, so a parent's letter
            // must come before its children's in names. In the chart r comes first and c, which
            // hangs under a, last.
            ids << node(std::string(1, names[i]).c_str());
            parentIds << (parents[size_t(i)] ? id(parents[size_t(i)]) : 0);
        }
        Shape g;
        g.name = QStringLiteral("dg");
        ASSERT_TRUE(hostsim::makeDiagram(host.model, ids, parentIds, kind, g));
        // Found again by name because g is a local shape; the id belongs to the one in the model.
        diagram = host.model.findByName(QStringLiteral("dg"))->id;
        // Throws away what building the tree logged, so later checks see the command's entries
        // alone. It also drops the entries of earlier cases when a test loops.
        host.log.take();
    }
    // The name must exist: the result of the lookup is used without a check, so asking for a
    // deleted node would crash.
    int id(char letter) { return host.model.findByName(QString(QLatin1Char(letter)))->id; }
    // Selects through the shape's own interface and not by writing to the model, so the host
    // places a node in the selection inside the diagram. This also means an armed Select fault
    // would hit it.
    void choose(char letter) { ASSERT_EQ(0, host.shapeRef(id(letter))->Select(oldapi::kVuxTrue)); }
    void chooseDiagram() { ASSERT_EQ(0, host.shapeRef(diagram)->Select(oldapi::kVuxTrue)); }
    // Lists the nodes chosen inside the diagram in selection order, and is empty when the diagram
    // is selected as a whole.
    QString chosen() const {
        QStringList names;
        for (int i : host.model.subSelection) names << host.model.find(i)->name;
        return names.join(QLatin1Char(','));
    }
    hostsim::CommandItem item(uint32_t cmd, uint32_t kind = cmdkind::kExec) {
        hostsim::CommandItem it;
        // Starts as visible so that a command which hides itself can be told from one that leaves
        // the field alone. Enabled is not preset, so a handler has to grant it.
        it.visible = true;
        host.state(cmd, kind, &it);
        return it;
    }
    QVector<int> childrenOf(char letter) { return hostsim::nodeChildren(host.model, diagram, id(letter)); }
    // A property that was never set reads as 0.
    int prop(int shape, const char* key) { return host.model.find(shape)->props.value(QLatin1String(key)).toInt(); }

    int diagram = 0;
};

TEST_F(EditDiagram, CommandsThatDoNothingAnswerAsTheirHandlerSays) {
    struct Case {
        const char* name;
        int kind;
        uint32_t cmd;
        HRESULT hr;
        int steps;
    };
    // Three answers are kept apart: success without a step, failure without a step, and 1, which
    // as an HRESULT still counts as success and so keeps its undo step.
    const Case kCases[] = {
        {"chart-41168", 1, 41168, 0, 0},
        {"chart-41174", 1, 41174, 0, 0},
        {"diagram-41185", 2, 41185, status::kFail, 0},
        {"diagram-41199", 2, 41199, status::kFail, 0},
        {"chart-41173", 1, 41173, status::kFail, 0},
        {"chart-41195", 1, 41195, status::kFail, 0},
        {"chart-node-action", 1, 41193, 1, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Every case starts from an empty model, since the same letters are used again and a
        // lookup could find an earlier tree's node. The undo steps live outside the model and are
        // cleared separately.
        host.model = hostsim::Model();
        host.transactions.clear();
        makeTree(c.kind, "rab", {0, 'r', 'r'});
        choose('a');
        EXPECT_EQ(c.hr, host.exec(c.cmd));
        EXPECT_EQ(c.steps, undoKeys().size());
        if (c.steps) {
            EXPECT_EQ(kStep, undoKeys().front());
        }
    }
    // Building each tree empties the log, so this sees the last case alone; the node action has to
    // stay the final row.
    EXPECT_EQ(QStringList{"shape-action a"}, logged("shape-action"));
}

TEST_F(EditDiagram, DeletingIsOfferedForNodesThatCanGo) {
    struct Case {
        const char* name;
        int kind;
        uint32_t cmd;
        char node;
        bool enabled;
    };
    // A root or radial centre cannot go while other nodes depend on it. A cycle has no centre, so
    // its first node can be deleted like the rest.
    const Case kCases[] = {
        {"chart-root-with-children", 1, 41194, 'r', false},
        {"chart-leaf", 1, 41194, 'c', true},
        {"radial-centre-with-nodes", 3, 41198, 'r', false},
        {"radial-outer-node", 3, 41198, 'a', true},
        {"cycle-first-node", 2, 41198, 'r', true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        host.model = hostsim::Model();
        if (c.kind == 1) {
            makeChart();
        } else {
            // Radial: the centre r has no parent node, its spokes hang on it.
            makeTree(c.kind, "rab", {0, 0, 0});
            // One related node is enough to hold the centre back. The cycle case gets the same
            // property and must still allow deletion.
            host.model.find(id('r'))->props.insert(QStringLiteral("related"), id('a'));
        }
        choose(c.node);
        EXPECT_EQ(c.enabled, item(c.cmd).enabled);
    }
}

TEST_F(EditDiagram, DeletingANodeSelectsItsNextSiblingElsePreviousElseParent) {
    struct Case {
        const char* name;
        char deleted;
        const char* selected;
    };
    // The children of r are a, b and e in that order. Deleting a moves on to b, deleting e falls
    // back to b, and c has no sibling, so its parent a is chosen.
    const Case kCases[] = {
        {"middle-takes-next", 'a', "b"},
        {"last-takes-previous", 'e', "b"},
        {"only-child-takes-parent", 'c', "a"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        host.model = hostsim::Model();
        host.transactions.clear();
        makeChart();
        // Taken before the command runs, because the letter can no longer be looked up afterwards.
        const int gone = id(c.deleted);
        choose(c.deleted);
        EXPECT_EQ(0, host.exec(41194));
        EXPECT_EQ(nullptr, host.model.find(gone));
        EXPECT_EQ(QString::fromLatin1(c.selected), chosen());
        // Deleting the node and selecting its successor make up a single undo step.
        EXPECT_EQ(QStringList{kStep}, undoKeys());
    }
}

TEST_F(EditDiagram, TypeCommandsOfferTheOtherTypesAndChangeToOne) {
    makeTree(2, "rab", {0, 0, 0});
    choose('a');
    for (uint32_t cmd = 41188; cmd <= 41192; ++cmd) {
        SCOPED_TRACE(cmd);
        // The tree is of type 2, which 41188 stands for, so that one is not offered while the
        // other four are. By the same count 41190 stands for type 4, the value checked below.
        EXPECT_EQ(cmd != 41188, item(cmd).enabled);
    }
    EXPECT_EQ(0, host.exec(41190));
    EXPECT_EQ(4, prop(diagram, "diagram"));
    // After the change the diagram is selected as a whole and the node chosen before is no longer.
    EXPECT_EQ(QVector<int>{diagram}, host.model.selection);
    EXPECT_EQ(QString(), chosen());
    EXPECT_EQ(QStringList{kStep}, undoKeys());
    EXPECT_FALSE(host.view.invalidated.isEmpty());
}

TEST_F(EditDiagram, AFailedCommandRollsBackWhatItHadDone) {
    makeTree(2, "rab", {0, 0, 0});
    choose('a');
    const int shapes = host.model.shapes.size();
    // The node is added, then selecting it fails: the whole command goes.
    host.faults.fail(QStringLiteral("Select"));
    EXPECT_EQ(status::kFail, host.exec(41181));
    // The log is not rolled back with the model, so it still proves that the node was added before
    // the failure. Cutting to eight characters leaves just the entry's name, and value(0) yields
    // an empty text instead of crashing when nothing was logged.
    EXPECT_EQ(QStringList{"node-add"}, QStringList{logged("node-add").value(0).left(8)});
    EXPECT_EQ(shapes, host.model.shapes.size());
    EXPECT_TRUE(undoKeys().isEmpty());
}

TEST_F(EditDiagram, ChartNodesAreAddedUnderTheChosenNode) {
    makeChart();
    choose('a');
    EXPECT_EQ(0, host.exec(41165));
    // The chart already has c under a, so the new node is the second child and stands last.
    ASSERT_EQ(2, childrenOf('a').size());
    const int added = childrenOf('a').back();
    EXPECT_EQ(1, prop(added, "nodetype"));
    EXPECT_EQ(QStringList{QStringLiteral("node-add %1 under a type 1 pos 2 beside a").arg(host.model.find(added)->name)},
              logged("node-add"));
    // Adding leaves a chosen, which is why the next command can add under the same node without
    // choosing again.
    EXPECT_EQ("a", chosen());

    EXPECT_EQ(0, host.exec(41167));
    // The two commands differ in the type of node they add: 1 above, 2 here.
    EXPECT_EQ(2, prop(childrenOf('a').back(), "nodetype"));
    EXPECT_EQ(QStringList({kStep, kStep}), undoKeys());

    // The root gets no sibling.
    const int adds = logged("node-add").size();
    choose('r');
    // The item is off for the root, yet executing it anyway answers 0 and leaves tree and
    // selection as they were.
    EXPECT_FALSE(item(41166).enabled);
    EXPECT_EQ(0, host.exec(41166));
    EXPECT_EQ(adds, logged("node-add").size());
    EXPECT_EQ("r", chosen());
}

TEST_F(EditDiagram, ChartSelectionsReachLevelsBranchesAndAssistants) {
    struct Case {
        const char* name;
        char node;
        uint32_t cmd;
        const char* selected;
    };
    // A level is listed outwards from the chosen node, so starting at e gives e, b, a. A branch
    // goes level by level: r, a, b, e, then c, where going depth first would put c straight after
    // a. Assistants are found beside the chosen node too, as e is a sibling of a.
    const Case kCases[] = {
        {"level-from-first", 'a', 41175, "a,b,e"},
        {"level-from-last-nearest-first", 'e', 41175, "e,b,a"},
        {"branch-of-root", 'r', 41176, "r,a,b,e,c"},
        {"assistants", 'a', 41177, "e"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        host.model = hostsim::Model();
        makeChart();
        // Makes e an assistant. The level rows still include it, so that selection does not filter
        // by node type.
        host.model.find(id('e'))->props.insert(QStringLiteral("nodetype"), 2);
        choose(c.node);
        EXPECT_EQ(0, host.exec(c.cmd));
        EXPECT_EQ(QString::fromLatin1(c.selected), chosen());
    }
}

TEST_F(EditDiagram, ANodeChosenInTheChartTakesTheNewNodeAndStaysChosen) {
    makeChart();
    choose('b');
    EXPECT_EQ(0, host.exec(41164));
    EXPECT_EQ(1, childrenOf('b').size());
    EXPECT_EQ("b", chosen());
    // Without a node the chart's own node would take it; the stand-in's diagram shape has none.
    chooseDiagram();
    EXPECT_EQ(status::kFail, host.exec(41164));
    // The failed attempt adds no step to the one left by the first command.
    EXPECT_EQ(1, undoKeys().size());
}

TEST_F(EditDiagram, DiagramNodeCommandsAreOfferedByTheNodesPlace) {
    struct Case {
        const char* name;
        int kind;
        char node;
        uint32_t cmd;
        bool enabled;
    };
    // Position decides about moving down: a cycle's first node may, the last node may not, and a
    // radial centre may not although other nodes follow it.
    const Case kCases[] = {
        {"radial-centre-stays-first", 3, 'r', 41182, false},
        {"cycle-first-moves-down", 2, 'r', 41182, true},
        {"last-does-not-move-down", 2, 'b', 41182, false},
        {"node-with-action", 2, 'a', 41197, true},
        {"node-without-action", 2, 'b', 41197, false},
        {"format-with-node", 2, 'b', 41200, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        host.model = hostsim::Model();
        makeTree(c.kind, "rab", {0, 0, 0});
        host.model.find(id('a'))->props.insert(QStringLiteral("action"), 1);
        choose(c.node);
        EXPECT_EQ(c.enabled, item(c.cmd).enabled);
    }
    // Runs on the node of the last row, so that row must keep b chosen. The item is disabled for
    // b, but executing does not ask the state first and the action still reaches the shape.
    EXPECT_EQ(0, host.exec(41197));
    EXPECT_EQ(QStringList{"shape-action b"}, logged("shape-action"));
}

TEST_F(EditDiagram, NodesMoveAmongTheirSiblings) {
    makeTree(2, "rab", {0, 0, 0});
    choose('r');
    EXPECT_FALSE(item(41183).enabled);
    EXPECT_TRUE(item(41182).enabled);
    EXPECT_EQ(0, host.exec(41182));
    EXPECT_EQ(QStringList{"node-move r after a"}, logged("node-move"));
    // The nodes here have no parent, so the top level is asked for with 0. The order goes from r,
    // a, b to a, r, b, and r now has a node before it, which turns 41183 on.
    EXPECT_EQ(QVector<int>({id('a'), id('r'), id('b')}), hostsim::nodeChildren(host.model, diagram, 0));
    EXPECT_TRUE(item(41183).enabled);
}

TEST_F(EditDiagram, LayoutCommandsSetAndShowTheNodesLayout) {
    makeChart();
    choose('a');
    // Off until the node has a layout of its own; the command below sets one and the item comes
    // on.
    EXPECT_FALSE(item(41205).enabled);
    EXPECT_EQ(0, host.exec(41170));
    EXPECT_EQ(2, prop(id('a'), "layout"));
    EXPECT_TRUE(item(41170, cmdkind::kToggle).checked);
    EXPECT_FALSE(item(41169, cmdkind::kToggle).checked);
    EXPECT_TRUE(item(41205).enabled);
}

TEST_F(EditDiagram, HiddenCommandsAndStatesWithoutAChart) {
    // The helper presets visible to true, so false here means that the handler hid the command.
    EXPECT_FALSE(item(41173, cmdkind::kState).visible);
    EXPECT_FALSE(item(41185, cmdkind::kState).visible);
    // Nothing selected: the chart commands are off.
    EXPECT_FALSE(item(41164).enabled);
    makeChart();
    chooseDiagram();
    EXPECT_TRUE(item(41164).enabled);
    // With just the diagram selected a node can be added to the chart, but not relative to a node,
    // because none is chosen.
    EXPECT_FALSE(item(41165).enabled);
    EXPECT_FALSE(item(41177).enabled);
    EXPECT_TRUE(item(41178).enabled);
}

// The dialog's view of the proxy as the run sees it.
struct DialogSeen {
    // No row expects zero, so if the dialog never runs the checks fail instead of passing by
    // chance.
    int32_t kind = 0, count = 0, style = 0;
};

TEST_F(EditDiagram, TheStyleDialogGetsTheListOfTheDiagramsType) {
    struct Case {
        const char* name;
        int type;
        uint32_t cmd;
        int32_t kind, count;
    };
    // The proxy numbers its kinds differently from the diagram types: type 2 becomes kind 3 and
    // type 3 becomes kind 2, while 1 and 4 stay the same.
    const Case kCases[] = {
        {"chart", 1, 41180, 1, 14},
        {"cycle", 2, 41186, 3, 10},
        {"radial", 3, 41186, 2, 10},
        {"pyramid", 4, 41186, 4, 10},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        host.model = hostsim::Model();
        // The null character is what makeTree takes as no parent, so outside the chart all three
        // nodes stand at the top level.
        const char parent = c.type == 1 ? 'r' : '\0';
        makeTree(c.type, "rab", {0, parent, parent});
        chooseDiagram();
        DialogSeen seen;
        // Called in place of a real dialog while the command executes, which is why it can fill a
        // local by reference. It is set anew in each round, before the command, since the previous
        // one refers to a variable that is gone.
        host.dialogs.onRun = [&](uint32_t command, IUnknown* param, IUnknown*) {
            zv_comptr<IDgmStyleProxy> proxy;
            ASSERT_EQ(20516u, command);
            ASSERT_EQ(0, param->QueryInterface(iids::IDgmStyleProxy, proxy.putVoid()));
            proxy->GetKind(&seen.kind);
            proxy->GetCount(&seen.count);
            proxy->SetStyle(3);
        };
        EXPECT_EQ(0, host.exec(c.cmd));
        EXPECT_EQ(c.kind, seen.kind);
        EXPECT_EQ(c.count, seen.count);
        // The style set on the proxy inside the dialog must reach the diagram's own property.
        EXPECT_EQ(3, prop(diagram, "dgstyle"));
    }
}

TEST_F(EditDiagram, ACancelledStyleDialogLeavesTheStyle) {
    struct Case {
        const char* name;
        int32_t state;
        bool fails;
        HRESULT hr;
        int style;
    };
    // A style of 5 is prepared in all cases. It arrives when the run succeeds with state 1; with
    // state 2, or when the run fails, the property stays unset and reads 0.
    const Case kCases[] = {
        {"confirmed", 1, false, 0, 5},
        {"cancelled", 2, false, 0, 0},
        {"run-failed", 1, true, status::kFail, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        host.model = hostsim::Model();
        makeTree(4, "rab", {0, 0, 0});
        host.dialogs.resultState = c.state;
        host.dialogs.runFails = c.fails;
        host.dialogs.onRun = [](uint32_t, IUnknown* param, IUnknown*) {
            zv_comptr<IDgmStyleProxy> proxy;
            param->QueryInterface(iids::IDgmStyleProxy, proxy.putVoid());
            if (proxy) proxy->SetStyle(5);
        };
        // The function is called without the dispatcher, so the test opens and commits the
        // transaction around it.
        host.transactions.StartTrans(0);
        EXPECT_EQ(c.hr, showDiagramStyleDialog(host.shapeRef(diagram), &host));
        host.transactions.CommitTrans(QString(), QString(), VuxCommitTrans_Normal);
        EXPECT_EQ(c.style, prop(diagram, "dgstyle"));
    }
}

TEST(DgmStyleProxy, NamesOutsideTheListLeaveTheOutValue) {
    zbase::ZComObject<ZDgmStyleProxy>* made = nullptr;
    ASSERT_EQ(0, zbase::ZComObject<ZDgmStyleProxy>::CreateInstance(&made));
    auto proxy = zv_comptr<ZDgmStyleProxy>::adopt(made);
    struct Case {
        const char* name;
        int32_t kind, index;
        // A row with null expects success all the same, so the result alone does not tell whether
        // a name was found.
        const char16_t* expected;  // null: untouched
    };
    // Indexes count from 0: a chart's fourteen names end at 13 and a pyramid's ten at 9, so 14, 10
    // and -1 are the nearest values outside.
    const Case kCases[] = {
        {"chart-first", 1, 0, u"Default"},
        {"chart-last", 1, 13, u"Double Outline"},
        {"chart-past-end", 1, 14, nullptr},
        {"pyramid-shaded", 4, 5, u"Shaded"},
        {"pyramid-at-count", 4, 10, nullptr},
        {"negative", 4, -1, nullptr},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        proxy->SetKind(c.kind);
        // Set to null before each call, so an untouched out value can be recognised.
        BSTR out = nullptr;
        EXPECT_EQ(0, proxy->GetName(c.index, &out));
        if (c.expected) {
            ASSERT_NE(nullptr, out);
            EXPECT_EQ(std::u16string(c.expected), std::u16string(out));
        } else {
            EXPECT_EQ(nullptr, out);
        }
        // Freeing null does nothing, so the rows without a name can share this line.
        SysFreeString(out);
    }
}

}  // namespace
