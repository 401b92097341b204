// The stand-in host's own rules: undo, routing, the mouse sequence, share
// infos, translation keys. Handlers here are plain classes (no ZComObject).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hostsim/hostsim.h"
#include "hostsim/plain_msg_handler.h"

using namespace hostsim;

namespace {

// A handler that writes each event it sees into a shared journal. Its
// reference count starts at 1 (the test's) and it is never deleted.
template <class I>
class Probe : public hostsim::PlainMsgHandler<I> {
public:
    // A null journal makes a silent probe, for tests that look at reference counts or callbacks
    // instead.
    Probe(std::string name, std::vector<std::string>* journal) : name(std::move(name)), journal(journal) {}
    // Counting is all this does, so a test can compare refs with the 1 it started from to learn
    // how many references the host holds.
    uint32_t AddRef() override { return ++refs; }
    uint32_t Release() override { return --refs; }
    // Painting ignores the answer field and passes on, so a handler set to swallow events still
    // lets the others paint.
    HRESULT OnPaint(zpt::PainterExt*, tagVUX_PaintStruct*) override {
        note("paint");
        return status::kNotHandled;
    }
    // A callback, when set, decides the result in place of the fixed answer. The journal entry is
    // written before it runs, so whatever the callback triggers is noted after it.
    HRESULT OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) override {
        note("mouse");
        if (onMouse) return onMouse(ev, ss, x, y);
        return answer;
    }
    HRESULT OnKeyboard(VUX_KeyEvent, uint32_t, VUX_ShiftState) override {
        note("key");
        return answer;
    }
    HRESULT OnCommand(const GUID&, uint32_t, OLECMDEXECOPT, IDataPump*) override {
        note("command");
        return answer;
    }

    void note(const char* what) {
        if (journal) journal->push_back(name + " " + what);
    }
    std::string name;
    std::vector<std::string>* journal;
    // By default an event is passed on, which lets it travel the whole route. A test sets 0 to
    // stop it at this handler.
    HRESULT answer = status::kNotHandled;
    std::function<HRESULT(VUX_MouseEvent, VUX_ShiftState, int, int)> onMouse;
    uint32_t refs = 1;
};

// Counts its resets and, when it knows its share info, drops out of that list from inside Reset.
// The list therefore shrinks while the manager is still working through it.
class Filter : public Probe<IZSharedMsgHandler> {
public:
    using Probe::Probe;
    HRESULT Reset() override {
        ++resets;
        if (info) info->unregisterFilter(this);  // as the library's filters do
        return 0;
    }
    int resets = 0;
    // Set by the test. Left null, Reset only counts.
    IFilterShareInfo* info = nullptr;
};

// A tool that remembers the hit code it was entered with and can be told to refuse entry through
// enterAnswer.
class Tool : public Probe<IZMouseLocalUil> {
public:
    using Probe::Probe;
    HRESULT OnEnterUil(const VUX_HitTest& hit, VUX_MouseEvent, VUX_ShiftState, int, int) override {
        note("enter");
        enteredCode = hit.code;
        return enterAnswer;
    }
    // Starts at a value no test enters with, so a tool that was never entered can be told from one
    // entered with code 0.
    uint32_t enteredCode = 0xFFFFFFFF;
    HRESULT enterAnswer = 0;
};

class HostTest : public ::testing::Test {
protected:
    // The runtime is one object for the whole process, so settings, translations and the clock
    // would otherwise leak from one test into the next. The host is a fixture member and is
    // already built when this runs.
    void SetUp() override { Runtime::instance().reset(); }
    // Ids count up from 1 in a new host, which is why the tests look up the first shape as
    // find(1).
    Shape& addRect(const QString& name, QRectF frame, double rot = 0) {
        Shape s;
        s.name = name;
        s.frame = frame;
        s.rot = rot;
        return host.model.add(s);
    }
    // Handlers outlive the host, which releases them when it goes.
    template <class T>
    T& make(const char* name, bool journaled = true) {
        // The handler is kept as a shared_ptr<void>, which still destroys it as a T. The returned
        // reference stays good until the fixture goes.
        auto p = std::make_shared<T>(name, journaled ? &journal : nullptr);
        owned.push_back(p);
        return *p;
    }
    // Members are destroyed in reverse order, so the host goes first and its last Release calls
    // reach live handlers. Moving host above these two would break that.
    std::vector<std::shared_ptr<void>> owned;
    std::vector<std::string> journal;
    Host host;
};

// ---- transactions ----------------------------------------------------------------

TEST_F(HostTest, RollbackLeavesTheModelExactlyAsBefore) {
    addRect("a", QRectF(0, 0, 100, 100));
    // A full copy of the model, compared by value afterwards.
    const Model before = host.model;
    ASSERT_EQ(host.transactions.StartTrans(0), 0);
    // The changes touch a frame, a property, the number of shapes and the selection, so the
    // rollback has to restore each of these.
    host.model.find(1)->frame = QRectF(50, 50, 10, 10);
    host.model.find(1)->props["lock"] = 1;
    host.model.add(Shape());
    host.model.selection = {1};
    // Makes sure the comparison notices the changes. Without it the equality after the rollback
    // would prove nothing.
    ASSERT_FALSE(host.model == before);
    EXPECT_EQ(host.transactions.RollbackTrans(), 0);
    EXPECT_TRUE(host.model == before);
    EXPECT_FALSE(host.transactions.IsInTrans());
    // A rolled back transaction leaves nothing to undo.
    EXPECT_TRUE(host.transactions.undoStack().isEmpty());
}

TEST_F(HostTest, CommitIsOneUndoEntryThatUndoRevertsAndRedoRestores) {
    addRect("a", QRectF(0, 0, 100, 100));
    const Model before = host.model;
    host.transactions.StartTrans(0);
    host.model.find(1)->frame.translate(300, 0);
    host.transactions.CommitTrans("DgUil_MoveObject", "Move Object", VuxCommitTrans_Normal);
    const Model after = host.model;
    ASSERT_EQ(host.transactions.undoStack().size(), 1);
    // The entry keeps the key and the readable text apart, both as given to the commit.
    EXPECT_EQ(host.transactions.undoStack()[0].key, "DgUil_MoveObject");
    EXPECT_EQ(host.transactions.undoStack()[0].text, "Move Object");
    ASSERT_TRUE(host.transactions.undo());
    EXPECT_TRUE(host.model == before);
    ASSERT_TRUE(host.transactions.redo());
    EXPECT_TRUE(host.model == after);
    // A commit that changed nothing is still one entry, and it clears redo.
    host.transactions.undo();
    // The undo just before emptied the undo stack and filled the redo stack. The empty commit then
    // brings the first back to one entry and clears the second.
    host.transactions.StartTrans(0);
    host.transactions.CommitTrans("DgUil_Nothing", "Nothing", VuxCommitTrans_Normal);
    EXPECT_EQ(host.transactions.undoStack().size(), 1);
    EXPECT_TRUE(host.transactions.redoStack().isEmpty());
}

TEST_F(HostTest, NestedTransactionJoinsTheOuterOne) {
    addRect("a", QRectF(0, 0, 100, 100));
    const Model original = host.model;
    host.transactions.StartTrans(0);
    host.model.find(1)->rot = 30;
    // Kept to show at the end that the outer change was real, so that the outer rollback had
    // something to restore.
    const Model afterOuterChange = host.model;
    host.transactions.StartTrans(0);
    host.model.find(1)->text = "inner";
    EXPECT_EQ(host.transactions.CommitTrans("DgUil_Inner", "Inner", VuxCommitTrans_Normal), 0);
    EXPECT_TRUE(host.transactions.undoStack().isEmpty());  // joined: no entry of its own
    // The inner commit lowered the depth from 2 to 1, so the outer transaction is still open.
    EXPECT_EQ(host.transactions.depth(), 1);
    // An inner rollback undoes only its own part.
    host.transactions.StartTrans(0);
    host.model.find(1)->flipH = true;
    // Goes back to the state at the third StartTrans: the flip is gone, but the text of the inner
    // commit stays.
    host.transactions.RollbackTrans();
    EXPECT_FALSE(host.model.find(1)->flipH);
    EXPECT_EQ(host.model.find(1)->text, "inner");
    // The outer rollback restores everything since it opened.
    host.transactions.RollbackTrans();
    EXPECT_TRUE(host.model == original);
    EXPECT_FALSE(afterOuterChange == original);
    EXPECT_TRUE(host.transactions.undoStack().isEmpty());
}

TEST_F(HostTest, MergeCommitExtendsThePreviousEntryOfTheSameKey) {
    addRect("a", QRectF(0, 0, 100, 100));
    const Model original = host.model;
    for (int i = 0; i < 3; ++i) {
        host.transactions.StartTrans(0);
        host.model.find(1)->frame.translate(15, 0);
        // The first commit has to be a normal one to open the entry. The two merges carry the same
        // key and extend it.
        host.transactions.CommitTrans("DgUil_Nudge", "Nudge", i ? VuxCommitTrans_Merge : VuxCommitTrans_Normal);
    }
    ASSERT_EQ(host.transactions.undoStack().size(), 1);
    // The entry works in both directions: before() turns the present model into the original, and
    // after() turns the original into the present one. The single entry thus covers all three
    // steps, 3 * 15 = 45 units.
    EXPECT_TRUE(host.transactions.undoStack()[0].before(host.model) == original);
    EXPECT_TRUE(host.transactions.undoStack()[0].after(original) == host.model);
}

TEST_F(HostTest, InjectedFaultsFailTheNamedOperation) {
    // Without a call number the rule hits the next call. The failed start must not leave a
    // transaction open.
    host.faults.fail("StartTrans");
    EXPECT_EQ(host.transactions.StartTrans(0), status::kFail);
    EXPECT_FALSE(host.transactions.IsInTrans());
    host.faults.fail("setCursor", 2);  // only the second call
    EXPECT_EQ(host.view.setCursor(3), 0);
    // The refused call writes no log line, so three calls leave two lines.
    EXPECT_EQ(host.view.setCursor(4), status::kFail);
    EXPECT_EQ(host.view.setCursor(3), 0);
    EXPECT_EQ(host.log.lines(), QStringList({"cursor 3", "cursor 3"}));  // every set, repeats too
}

// ---- routing --------------------------------------------------------------------

TEST_F(HostTest, EventsRouteLocalToolModalsHooksSelectionUntilHandled) {
    // All six handlers answer that they did not handle the event, so the first key press visits
    // the whole route.
    auto& sel = make<Probe<IZMsgHandler>>("sel");
    auto& m1 = make<Probe<IZMsgHandler>>("m1");
    auto& m2 = make<Probe<IZMsgHandler>>("m2");
    auto& h1 = make<Filter>("h1");
    auto& h2 = make<Filter>("h2");
    auto& tool = make<Tool>("tool");
    ASSERT_EQ(host.uil.SetSelectionUil(&sel), 0);
    // Within the hooks, and within the modal filters, the one pushed last is asked first. Hence h2
    // before h1 and m2 before m1.
    host.uil.PushHookFilterUil(&h1);
    host.uil.PushHookFilterUil(&h2);
    host.uil.PushFilterUil(&m1);
    host.uil.PushFilterUil(&m2);
    host.uil.EnterLocalUil(&tool);

    EXPECT_EQ(host.uil.OnKeyboard(keyev::kKeyDown, vk::kEscape, 0), status::kNotHandled);
    EXPECT_EQ(journal, (std::vector<std::string>{"tool key", "m2 key", "m1 key", "h2 key", "h1 key", "sel key"}));

    journal.clear();
    // An answer of 0 ends the walk at h2, so h1 and the selection no longer see the key.
    h2.answer = 0;
    EXPECT_EQ(host.uil.OnKeyboard(keyev::kKeyDown, vk::kEscape, 0), 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"tool key", "m2 key", "m1 key", "h2 key"}));

    journal.clear();
    host.uil.LeaveLocalUil(0);
    host.uil.RemoveFilterUil(&m2);
    // Removing the filter gives its reference back and leaves the test's own.
    EXPECT_EQ(m2.refs, 1u);
    host.render();
    // Painting runs the opposite way, from the selection up, so what gets events first is painted
    // last and lies on top. The answer of 0 in h2 doesn't stop it, as painting ignores that field.
    EXPECT_EQ(journal, (std::vector<std::string>{"sel paint", "h1 paint", "h2 paint", "m1 paint"}));
}

TEST_F(HostTest, ToolEnteredDuringAPressGetsThatPress) {
    addRect("a", QRectF(0, 0, 1500, 1500));
    auto& tool = make<Tool>("tool");
    tool.answer = 0;
    auto& hook = make<Filter>("hook");
    // The hook enters the tool as _vux_EnterLocalUil does, and passes the press on.
    hook.onMouse = [&](VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) {
        // Only the left press enters the tool. Other events pass through the hook untouched.
        if (ev != mouse::kLButtonDown) return status::kNotHandled;
        IZMouseLocalUils* reg = nullptr;
        EXPECT_EQ(host.uil.GetInterface(iids::IZMouseLocalUils, reinterpret_cast<void**>(&reg)), 0);
        VuxHitTest raw;
        // The raw hit names what lies under the point. TranslateHitTest turns it into the code
        // that tools are registered under, and EnterLocalUil looks the tool up by that code.
        host.layer.hitTest(x, y, -1, &raw);
        VUX_HitTest hit;
        reg->TranslateHitTest(raw, ss, &hit);
        reg->EnterLocalUil(hit, ev, ss, x, y);
        // GetInterface handed out a reference, which has to be given back here.
        reg->Release();
        return status::kNotHandled;
    };
    // Family and part combine to 0x50000, the code that a hit on the body of a shape translates
    // to. With another code the press would find no tool.
    ASSERT_EQ(host.uil.localUils()->RegisterLocalUil(hit::make(hit::kFamilyShape, hit::kBody), &tool), 0);
    host.uil.PushHookFilterUil(&hook);

    // The point is the middle of shape a. The hook passes the press on, yet the result is the
    // tool's 0, because the tool became active during the routing and is given the press too.
    EXPECT_EQ(host.uil.OnMouse(mouse::kLButtonDown, 0, 750, 750), 0);  // the tool's answer
    EXPECT_EQ(journal, (std::vector<std::string>{"hook mouse", "tool enter", "tool mouse"}));
    EXPECT_EQ(tool.enteredCode, 0x50000u);
    EXPECT_EQ(host.uil.localTool(), &tool);
    journal.clear();
    // An active tool is asked before the hooks and answers 0, so the hook doesn't see the move.
    host.uil.OnMouse(mouse::kMove, 0, 800, 800);
    EXPECT_EQ(journal, (std::vector<std::string>{"tool mouse"}));  // the tool owns the drag

    // A failing OnEnterUil leaves the tool again.
    host.uil.LeaveLocalUil(0);
    tool.enterAnswer = status::kFail;
    host.uil.OnMouse(mouse::kLButtonDown, 0, 750, 750);
    // The registry doesn't keep a tool that refused entry as the active one.
    EXPECT_EQ(host.uil.localTool(), nullptr);
}

TEST_F(HostTest, RegistryRules) {
    auto& a = make<Tool>("a", false);
    auto& b = make<Tool>("b", false);
    LocalUils* reg = host.uil.localUils();
    reg->RegisterLocalUil(0x5000A, &a);
    reg->RegisterLocalUil(0x50002, &b);
    // The row keeps its place in the list and gets the new tool. The reference to a is given back,
    // and b is now held by two rows: 1 + 2 = 3.
    reg->RegisterLocalUil(0x5000A, &b);  // a repeated code replaces the tool of its row
    ASSERT_EQ(reg->tools().size(), 2u);
    EXPECT_EQ(reg->tools()[0].hitCode, 0x5000Au);
    EXPECT_EQ(reg->tools()[0].tool, &b);
    EXPECT_EQ(a.refs, 1u);
    EXPECT_EQ(b.refs, 3u);

    VUX_HitTest none;
    none.code = 0x50011;
    // No row has this code, so entering fails.
    EXPECT_EQ(reg->EnterLocalUil(none, mouse::kLButtonDown, 0, 0, 0), status::kFail);
    // The model is empty, so nothing is hit. Translating such a hit still succeeds and gives code
    // 0.
    VuxHitTest empty = host.hitTestAt(10, 10);
    EXPECT_EQ(empty.family, 0);
    VUX_HitTest out;
    EXPECT_EQ(reg->TranslateHitTest(empty, 0, &out), 0);
    EXPECT_EQ(out.code, 0u);

    int cursor = -1;
    EXPECT_EQ(host.uil.translateCursor(0, &cursor), 0);  // the arrow, unregistered
    EXPECT_EQ(cursor, 0);
    // A registered tool brings no cursor with it. The code needs a RegisterCursor of its own.
    EXPECT_EQ(host.uil.translateCursor(0x5000A, &cursor), status::kFail);
    reg->RegisterCursor(0x5000A, 7);
    EXPECT_EQ(host.uil.translateCursor(0x5000A, &cursor), 0);
    EXPECT_EQ(cursor, 7);

    // With the flag off, GetInterface no longer offers the registry, but releaseAll still gives
    // back the references its rows hold.
    host.uil.hasRegistry = false;
    void* p = nullptr;
    EXPECT_EQ(host.uil.GetInterface(iids::IZMouseLocalUils, &p), status::kNoInterface);
    host.uil.releaseAll();
    EXPECT_EQ(b.refs, 1u);
}

TEST_F(HostTest, ControlKeepsItsReferencesUntilTeardown) {
    // Declared outside the inner block so that they outlive the host and their counts can be read
    // after it is gone.
    Probe<IZMsgHandler> sel("sel", nullptr), modal("modal", nullptr);
    Filter hook("hook", nullptr);
    {
        Host h;
        // A null selection handler is refused as an invalid argument.
        EXPECT_EQ(h.uil.SetSelectionUil(nullptr), status::kInvalidArg);
        h.faults.fail("PushHookFilterUil", 1);
        // The failed push adds nothing to the list and takes no reference. Had it taken one, the
        // sum below would be 7 and not 6.
        EXPECT_EQ(h.uil.PushHookFilterUil(&hook), status::kFail);
        EXPECT_TRUE(h.uil.hookFilters().empty());
        EXPECT_EQ(h.uil.PushHookFilterUil(&hook), 0);
        h.uil.SetSelectionUil(&sel);
        h.uil.PushFilterUil(&modal);
        // Each of the three has the test's reference and the host's.
        EXPECT_EQ(sel.refs + hook.refs + modal.refs, 6u);
    }
    // Destroying the host gave back its three references without any removal call.
    EXPECT_EQ(sel.refs + hook.refs + modal.refs, 3u);
}

// ---- commands --------------------------------------------------------------------

class Cmd : public ICommandHandle {
public:
    // The commands live on the test's stack. The journal pointer is used unchecked by Exec and
    // Get, so it must not be null when either runs.
    Cmd(std::string name, std::vector<std::string>* journal, HRESULT answer)
        : name(std::move(name)), journal(journal), answer(answer) {}
    HRESULT Exec(const GUID*, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication*) override {
        // The value travels in the pump under a key made from the command id. With nothing there
        // the variant stays invalid and is written as 0.
        QVariant v;
        pump->GetData(nullptr, pumpkey::value(id), 0, &v);
        journal->push_back(name + " exec " + std::to_string(v.toInt()) + " " + std::to_string(opt));
        return answer;
    }
    HRESULT Get(uint32_t packed, void*, IZApplication*, ICommandItem* item) override {
        // The upper 16 bits of the packed number hold the kind: 516 is 0x204, the toggle kind used
        // below.
        journal->push_back(name + " get " + std::to_string(packed >> 16));
        item->setChecked(true);
        return answer;
    }
    HRESULT GetStrings(uint32_t, void*, IZApplication*, ICommandItem*) override { return 0; }
    // The dispatcher hands over the layer the command works on, which the test reads back from
    // ctx.
    void SetContext(AbstractLayerControl* c) override { ctx = c; }
    AbstractLayerControl* GetContext() const override { return ctx; }
    std::string name;
    std::vector<std::string>* journal;
    HRESULT answer;
    AbstractLayerControl* ctx = nullptr;
};

TEST_F(HostTest, CommandsGoToTheLayerFirstThenToRegistrationsInOrder) {
    Cmd pass("pass", &journal, status::kNotHandled), take("take", &journal, 0), late("late", &journal, 0),
        state("state", &journal, 0);
    // Four registrations share one id. An exec passes over state because its kind differs, and the
    // -1 given for take doesn't move it ahead of pass.
    host.dispatcher.Register(41013, cmdkind::kExec, &pass, 0);
    host.dispatcher.Register(41013, cmdkind::kToggle, &state, 0);
    host.dispatcher.Register(41013, cmdkind::kExec, &take, -1);
    host.dispatcher.Register(41013, cmdkind::kExec, &late, 0);
    auto& hook = make<Filter>("hook");
    host.uil.PushHookFilterUil(&hook);

    EXPECT_EQ(host.exec(41013, 7, cmdopt::kKeepArmed), 0);
    // The layer's hook comes first and passes on, then pass does the same. The 0 from take ends
    // the walk, so late isn't run.
    EXPECT_EQ(journal, (std::vector<std::string>{"hook command", "pass exec 7 4194304", "take exec 7 4194304"}));
    EXPECT_EQ(take.ctx, &host.layer);

    journal.clear();
    CommandItem item;
    EXPECT_EQ(host.state(41013, cmdkind::kToggle, &item), 0);
    // A state request goes to the toggle registration alone. The hook isn't in the journal.
    EXPECT_EQ(journal, (std::vector<std::string>{"state get 516"}));
    EXPECT_TRUE(item.checked);
    // An id without a registration is reported as not handled and not as an error.
    EXPECT_EQ(host.state(41014, cmdkind::kToggle, &item), status::kNotHandled);

    hook.answer = 0;  // the layer's handlers answer first
    journal.clear();
    EXPECT_EQ(host.exec(41013), 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"hook command"}));
}

// Reads the group it was sent and the value under one pump key.
class GroupCmd : public Cmd {
public:
    // The null journal is fine because the Exec below replaces the one that writes to it. The
    // inherited Get still would write, so this command is for exec calls only.
    GroupCmd() : Cmd("group", nullptr, 0) {}
    HRESULT Exec(const GUID* group, uint32_t, OLECMDEXECOPT, IDataPump* pump, IZApplication*) override {
        // A null group is stored as the all-zero id, which differs from either group the test
        // expects.
        sent = group ? *group : GUID{};
        // Cleared on each call, so a key that isn't in the pump leaves an invalid value and not
        // the one from the call before.
        value = QVariant();
        pump->GetData(group, key, 0, &value);
        return 0;
    }
    // Has to be set before the exec whose value is to be read.
    uint32_t key = 0;
    GUID sent;
    QVariant value;
};

// The dispatcher keeps the fault table's slot of Register after its first
// registration: a rule set later, the counts after a clear and a rule set
// after the clear are still those of Register.
TEST_F(HostTest, RegisterFailsByItsRuleOnceItsSlotIsKept) {
    Cmd take("take", &journal, 0);
    // The number of registrations already there and the calls counted so far. The test works with
    // differences from both, as a new host need not start at zero.
    const size_t made = host.dispatcher.registrations().size();
    const int counted = host.faults.calls("Register");
    EXPECT_EQ(host.dispatcher.Register(41013, cmdkind::kExec, &take, 0), 0);
    // Call numbers count from the start of the table, not from the moment the rule is set. The
    // next Register is counted + 1, so the rule reaches the one for 41015.
    host.faults.fail("Register", counted + 3);
    EXPECT_EQ(host.dispatcher.Register(41014, cmdkind::kExec, &take, 0), 0);
    EXPECT_EQ(host.dispatcher.Register(41015, cmdkind::kExec, &take, 0), status::kFail);
    host.faults.clear();
    // Clearing drops the counts as well, so the next rule counts from 1 again.
    EXPECT_EQ(host.faults.calls("Register"), 0);
    host.faults.fail("Register", 2);
    EXPECT_EQ(host.dispatcher.Register(41016, cmdkind::kExec, &take, 0), 0);
    EXPECT_EQ(host.dispatcher.Register(41017, cmdkind::kExec, &take, 0), status::kFail);
    EXPECT_EQ(host.faults.calls("Register"), 2);
    // Five calls were made and two failed. The failed ones added no registration.
    EXPECT_EQ(host.dispatcher.registrations().size(), made + 3);
}

TEST_F(HostTest, ExecSendsGroupOneUnlessToldAndKeysAValueByItsKind) {
    GroupCmd cmd;
    host.dispatcher.Register(42028, cmdkind::kExec, &cmd, 0);
    // The key has to match what exec puts in the pump when no kind is given.
    cmd.key = pumpkey::value(42028);
    host.exec(42028, 5);
    EXPECT_TRUE(cmd.sent == GUID::parse("{00040001-0000-4583-A6CE-16D4FC87A9A8}"));
    EXPECT_EQ(cmd.value.toInt(), 5);

    // For a kind, the key has the kind in the upper 16 bits and the command id in the lower ones.
    cmd.key = (0x104u << 16) | 42028;
    // The last two arguments choose group 2 and the kind 0x104.
    host.exec(42028, 6, 0, 2, 0x104);
    EXPECT_TRUE(cmd.sent == GUID::parse("{00040002-0000-4583-A6CE-16D4FC87A9A8}"));
    EXPECT_EQ(cmd.value.toInt(), 6);
    // The same exec again, now read under the plain key: nothing is found there, and Exec has
    // cleared the 6 from the call before.
    cmd.key = pumpkey::value(42028);
    host.exec(42028, 6, 0, 2, 0x104);
    EXPECT_FALSE(cmd.value.isValid()) << "a kind's value is under its own key only";
}

// ---- mouse sequence ----------------------------------------------------------------

struct Step {
    // One letter picks the action, and the fields it doesn't use keep their defaults.
    char op;  // p press, m move, r release, c clock advance, b break double click
    // For a clock step x holds seconds and not a position.
    double x = 0, y = 0;  // device pixels from the origin at 100 % (layer = 15 * px)
    bool right = false;
    uint32_t mods = 0;
};
struct Event {
    // The table shows the codes: a left press is 0x101 and its release 0x102, a double click press
    // 0x105, a triple one 0x10B. A drag starts with 0x10A and 0x106 and ends with 0x107. The right
    // button adds 0x10000.
    uint32_t ev, ss;
    int x, y;  // device pixels at 100 %
    bool operator==(const Event& o) const { return ev == o.ev && ss == o.ss && x == o.x && y == o.y; }
};
// Used by gtest when a case fails. Codes and modifiers are printed in hex to match the table, and
// the stream is set back to decimal for the coordinates.
std::ostream& operator<<(std::ostream& os, const Event& e) {
    return os << std::hex << "0x" << e.ev << " ss=0x" << e.ss << std::dec << " @" << e.x << "," << e.y;
}
struct SequenceCase {
    // Also becomes the name of the test, so it may hold only letters, digits and underscores and
    // has to be unique in the table.
    const char* name;
    int zoom;
    std::vector<Step> steps;
    // The whole stream in order. An extra event fails the case just as a missing one does.
    std::vector<Event> expected;
};
// Lets gtest show a failing case by its name instead of dumping the bytes of the struct.
void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.name; }

class MouseSequence : public ::testing::TestWithParam<SequenceCase> {};

constexpr uint32_t kS = shift::kShift, kC = shift::kCtrl, kMv = mouse::kMove;

TEST_P(MouseSequence, DeliversTheHostSequence) {
    // This suite has no SetUp of its own, so the clock and the rest of the runtime are reset here.
    Runtime::instance().reset();
    const SequenceCase& c = GetParam();
    std::vector<Event> seen;
    Probe<IZMsgHandler> sel("sel", nullptr);  // outlives the host
    Host host;
    host.view.zoomPercent = c.zoom;
    sel.onMouse = [&](VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) {
        // Handlers receive layer units. Dividing by 15 brings them back to the pixels of the
        // table, 150 to 10, at any zoom, since the steps were multiplied by the same 15.
        seen.push_back(Event{ev, ss, x / 15, y / 15});
        // The probe only listens, so it doesn't alter what the host sends next.
        return status::kNotHandled;
    };
    host.uil.SetSelectionUil(&sel);
    for (const Step& s : c.steps) {
        const QPointF p(s.x * 15, s.y * 15);
        switch (s.op) {
        case 'p': host.mouse.press(p, s.right, s.mods); break;
        case 'm': host.mouse.move(p, s.mods); break;
        case 'r': host.mouse.release(p, s.right, s.mods); break;
        // Time moves only when a step says so. The timing cases thus need no waiting, and presses
        // without a clock step between them happen at the same instant.
        case 'c': Runtime::instance().clock += s.x; break;
        case 'b': host.mouse.breakDoubleClick(); break;
        }
    }
    EXPECT_EQ(seen, c.expected);
}

// A move of 2,1 pixels stays a click and 2,2 starts a drag. The start pair carries the position
// and modifiers of the press, then the move follows, and the drag end comes before the release. At
// 200 % an offset of 2 counts as 4 device pixels and is enough. A second press 0.3 seconds later
// and 1,1 away is a double click; 0.6 seconds or 4 pixels is too much. After a triple click the
// next press counts as a first one again.
INSTANTIATE_TEST_SUITE_P(
    Table, MouseSequence,
    ::testing::Values(
        SequenceCase{"click", 100, {{'p', 10, 10}, {'r', 10, 10}}, {{0x101, 0, 10, 10}, {0x102, 0, 10, 10}}},
        SequenceCase{"below_threshold",
                     100,
                     {{'p', 10, 10}, {'m', 12, 11}, {'r', 12, 11}},
                     {{0x101, 0, 10, 10}, {kMv, 0, 12, 11}, {0x102, 0, 12, 11}}},
        SequenceCase{"drag",
                     100,
                     {{'p', 10, 10, false, kS}, {'m', 11, 11, false, 0}, {'m', 12, 12, false, 0},
                      {'m', 30, 12, false, 0}, {'r', 30, 12, false, kC}},
                     {{0x101, kS, 10, 10}, {kMv, 0, 11, 11}, {0x10A, kS, 10, 10}, {0x106, kS, 10, 10},
                      {kMv, 0, 12, 12}, {kMv, 0, 30, 12}, {0x107, kC, 30, 12}, {0x102, kC, 30, 12}}},
        // 30 layer units are 2 px at 100 % but 4 px at 200 %.
        SequenceCase{"threshold_in_device_pixels",
                     200,
                     {{'p', 10, 10}, {'m', 12, 10}, {'r', 12, 10}},
                     {{0x101, 0, 10, 10}, {0x10A, 0, 10, 10}, {0x106, 0, 10, 10}, {kMv, 0, 12, 10},
                      {0x107, 0, 12, 10}, {0x102, 0, 12, 10}}},
        SequenceCase{"double_click",
                     100,
                     {{'p', 10, 10}, {'r', 10, 10}, {'c', 0.3}, {'p', 11, 11}, {'r', 11, 11}},
                     {{0x101, 0, 10, 10}, {0x102, 0, 10, 10}, {0x105, 0, 11, 11}, {0x102, 0, 11, 11}}},
        // A press within the time and distance of the double click's own press is a triple click.
        SequenceCase{"triple_click",
                     100,
                     {{'p', 10, 10}, {'r', 10, 10}, {'c', 0.3}, {'p', 11, 11}, {'r', 11, 11}, {'c', 0.4},
                      {'p', 13, 12}, {'r', 13, 12}, {'p', 13, 12}, {'r', 13, 12}},
                     {{0x101, 0, 10, 10}, {0x102, 0, 10, 10}, {0x105, 0, 11, 11}, {0x102, 0, 11, 11},
                      {0x10B, 0, 13, 12}, {0x102, 0, 13, 12}, {0x101, 0, 13, 12}, {0x102, 0, 13, 12}}},
        SequenceCase{"too_slow_for_triple",
                     100,
                     {{'p', 10, 10}, {'r', 10, 10}, {'p', 10, 10}, {'r', 10, 10}, {'c', 0.6}, {'p', 10, 10},
                      {'r', 10, 10}},
                     {{0x101, 0, 10, 10}, {0x102, 0, 10, 10}, {0x105, 0, 10, 10}, {0x102, 0, 10, 10},
                      {0x101, 0, 10, 10}, {0x102, 0, 10, 10}}},
        SequenceCase{"right_triple_click",
                     100,
                     {{'p', 10, 10, true}, {'r', 10, 10, true}, {'p', 10, 10, true}, {'r', 10, 10, true},
                      {'p', 10, 10, true}, {'r', 10, 10, true}},
                     {{0x10101, 0, 10, 10}, {0x10102, 0, 10, 10}, {0x10105, 0, 10, 10}, {0x10102, 0, 10, 10},
                      {0x1010B, 0, 10, 10}, {0x10102, 0, 10, 10}}},
        SequenceCase{"too_slow_for_double",
                     100,
                     {{'p', 10, 10}, {'r', 10, 10}, {'c', 0.6}, {'p', 10, 10}, {'r', 10, 10}},
                     {{0x101, 0, 10, 10}, {0x102, 0, 10, 10}, {0x101, 0, 10, 10}, {0x102, 0, 10, 10}}},
        SequenceCase{"too_far_for_double",
                     100,
                     {{'p', 10, 10}, {'r', 10, 10}, {'p', 14, 10}, {'r', 14, 10}},
                     {{0x101, 0, 10, 10}, {0x102, 0, 10, 10}, {0x101, 0, 14, 10}, {0x102, 0, 14, 10}}},
        SequenceCase{"broken_double",
                     100,
                     {{'p', 10, 10}, {'r', 10, 10}, {'b'}, {'p', 10, 10}, {'r', 10, 10}},
                     {{0x101, 0, 10, 10}, {0x102, 0, 10, 10}, {0x101, 0, 10, 10}, {0x102, 0, 10, 10}}},
        SequenceCase{"right_drag",
                     100,
                     {{'p', 10, 10, true}, {'m', 10, 20}, {'r', 10, 20, true}},
                     {{0x10101, 0, 10, 10}, {0x1010A, 0, 10, 10}, {0x10106, 0, 10, 10}, {kMv, 0, 10, 20},
                      {0x10107, 0, 10, 20}, {0x10102, 0, 10, 20}}},
        SequenceCase{"hover", 100, {{'m', 5, 5}}, {{kMv, 0, 5, 5}}}),
    [](const ::testing::TestParamInfo<SequenceCase>& i) { return std::string(i.param.name); });

// ---- share infos --------------------------------------------------------------------

class Info : public DefaultFilterShareInfo {
public:
    // Counts the records alive through a counter of the test. A copy constructor would bypass the
    // count, so the test builds its copy with this one and then assigns.
    Info(uint32_t t, int* alive) : t(t), alive(alive) { ++*alive; }
    ~Info() override { --*alive; }
    uint32_t type() const override { return t; }
    // Answers any id with itself and takes no reference.
    HRESULT QueryInterface(const GUID&, void** out) override {
        *out = this;
        return 0;
    }
    // Sets the base class flag that makes a record count as active, which decides whether deActive
    // touches it.
    void init() { m_active = true; }
    uint32_t t;
    int* alive;
};

TEST_F(HostTest, ShareInfoRecordsAreMadeOnceAndResetOnDeActive) {
    int alive = 0;
    // The factories hold a reference to the local counter, so they must not run after the test
    // body has ended.
    for (uint32_t t : {0x40000u, 0x40001u, 0x20000u})
        host.filterMgr.registerShareInfoFactory(t, [t, &alive] { return new Info(t, &alive); });
    // A type without a factory gives null, even in a family that has others.
    EXPECT_EQ(host.filterMgr.getShareInfo(0x40009), nullptr);
    EXPECT_EQ(alive, 0);  // made on first request only
    // The cast holds because the factories above make nothing but Info objects.
    auto* common = static_cast<Info*>(host.filterMgr.getShareInfo(0x40000));
    auto* connector = static_cast<Info*>(host.filterMgr.getShareInfo(0x40001));
    auto* painter = static_cast<Info*>(host.filterMgr.getShareInfo(0x20000));
    // A second request returns the same record, so filters asking for one type share its state.
    EXPECT_EQ(host.filterMgr.getShareInfo(0x40000), common);
    EXPECT_EQ(common->filterMgr(), &host.filterMgr);

    Filter f1("f1", nullptr), f2("f2", nullptr), idle("idle", nullptr), fp("fp", nullptr);
    // With info set, these two unregister themselves during Reset. The other two stay listed.
    f1.info = f2.info = common;
    common->registerFilter(&f1);
    common->registerFilter(&f2);
    common->registerFilter(&f1);  // no duplicates
    EXPECT_EQ(common->registeredFilters().size(), 2u);
    // The connector record is never made active, so its filter shows what happens to inactive
    // records of the same family.
    connector->registerFilter(&idle);  // inactive: neither cleared nor reset
    painter->registerFilter(&fp);
    common->init();
    painter->init();

    // Clearing makes the record inactive but keeps its filters listed, so it can be made active
    // again without registering them anew.
    common->clear();  // clear alone resets nobody
    EXPECT_EQ(f1.resets + f2.resets, 0);
    EXPECT_EQ(common->registeredFilters().size(), 2u);
    // The argument is the upper half of the type: 4 covers 0x40000 and 0x40001, and neither is
    // active now.
    EXPECT_FALSE(host.filterMgr.isActive(4));

    common->init();
    EXPECT_TRUE(host.filterMgr.isActive(4));
    // Resets the filters of the active records in family 4 and makes those records inactive.
    host.filterMgr.deActive(4);
    EXPECT_FALSE(common->isActive());
    EXPECT_EQ(f1.resets, 1);
    EXPECT_EQ(f2.resets, 1);  // still reached after f1 unregistered itself
    EXPECT_TRUE(common->registeredFilters().empty());
    // Its record belongs to family 4 too but was not active.
    EXPECT_EQ(idle.resets, 0);
    // Its record is in family 2, which the call didn't concern.
    EXPECT_EQ(fp.resets, 0);
    EXPECT_TRUE(host.filterMgr.isActive(2));

    Info copy(0x40000, &alive);
    // Assignment takes over the active flag, the list of filters and the manager. The counter
    // pointer is the same in both, so the count stays right when the copy goes.
    copy = *painter;
    // Assigning through a reference keeps the compiler from warning about a plain self-assignment.
    Info& same = copy;
    copy = same;  // self-assignment keeps everything
    EXPECT_TRUE(copy.isActive());
    EXPECT_EQ(copy.registeredFilters(), painter->registeredFilters());
    EXPECT_EQ(copy.filterMgr(), &host.filterMgr);

    // Needed before the test ends: the host outlives this body, and a record destroyed later would
    // count down a local variable that no longer exists.
    host.filterMgr.destroyRecords();
    EXPECT_EQ(alive, 1);  // only the copy is left
}

// ---- runtime ------------------------------------------------------------------------

TEST(Translation, KeyIsTheIdentifierLikeStringInEitherOrder) {
    Runtime::instance().reset();
    struct Case { const char *a, *b, *key; };
    // A prefix with an underscore, capitals with a digit, and mixed case without an underscore all
    // count as identifiers. If neither string looks like one, the second is the key.
    const Case cases[] = {{"Insert Shape", "DgUil_InsertShape", "DgUil_InsertShape"},
                          {"DgUil_InsertShape", "Insert Shape", "DgUil_InsertShape"},
                          {"Move", "DRAWING2_MOVE", "DRAWING2_MOVE"},
                          {"DgUilResize", "Resize Object", "DgUilResize"},
                          {"Group", "Ungroup", "Ungroup"}};  // neither: the third argument
    for (const Case& c : cases) EXPECT_STREQ(zrt::trKeyOf(c.a, c.b), c.key) << c.a << " / " << c.b;

    // Without a translation the result is the readable text, not the key.
    EXPECT_EQ(zrt::kCachedTr("dguil", "DgUil_InsertShape", "Insert Shape"), "Insert Shape");
    Runtime::instance().setTranslation("dguil", "DgUil_InsertShape", "Form einfügen");
    // The arguments are swapped here and the translation is still found, as the key doesn't depend
    // on their order.
    EXPECT_EQ(zrt::kCachedTr("dguil", "Insert Shape", "DgUil_InsertShape"), "Form einfügen");
    // Translations belong to a context, so the one set for dguil isn't used for another.
    EXPECT_EQ(zrt::kCachedTr("other", "Insert Shape", "DgUil_InsertShape"), "Insert Shape");
}

TEST(Runtime, ServicesAnswerFromTheRuntimeState) {
    Runtime& rt = Runtime::instance();
    rt.reset();
    // A feature that was never set counts as off.
    EXPECT_FALSE(zrt::zcmc::support("HOZUseOfficialInsertBarcode"));
    rt.features["HOZUseOfficialInsertBarcode"] = true;
    EXPECT_TRUE(zrt::zcmc::support("HOZUseOfficialInsertBarcode"));
    // The runtime stores a setting under one string, the group and the name joined by a slash,
    // while the service takes the two apart.
    rt.settings["Backup/IncbackupAutoTest"] = 1;
    EXPECT_EQ(zrt::zcc::value("Backup", "IncbackupAutoTest", 0).toInt(), 1);
    // The third argument is returned when the setting is missing.
    EXPECT_EQ(zrt::zcc::value("Backup", "Missing", 5).toInt(), 5);
    rt.clock += 2.5;
    // A reset puts the clock at 1000 seconds, so 2.5 more gives 1002.5. The sum is exact in
    // binary.
    EXPECT_DOUBLE_EQ(zrt::monotonicSeconds(), 1002.5);
    EXPECT_EQ(_XDllMainInit(reinterpret_cast<void*>(0x1234), dllreason::kThreadAttach, nullptr), 1);
    // Stops the test here if nothing was recorded, since back() on an empty list is undefined.
    ASSERT_FALSE(dllMainInitCalls().empty());
    EXPECT_EQ(dllMainInitCalls().back().reason, dllreason::kThreadAttach);
    EXPECT_EQ(dllMainInitCalls().back().module, reinterpret_cast<void*>(0x1234));
}

// ---- view, hit test, names ------------------------------------------------------------------

TEST_F(HostTest, ViewMapsLayerUnitsAndHitTestFindsTheTopmostShape) {
    host.view.zoomPercent = 0;  // counts as 100 %
    EXPECT_DOUBLE_EQ(host.unitsPerPixel(), 15.0);
    host.view.zoomPercent = 200;
    host.view.scrollPx = QPointF(10, 0);
    // At 200 % a pixel is 7.5 units, so 150 units are 20 pixels. The scroll of 10 is then taken
    // from x alone, giving 10,20.
    EXPECT_EQ(host.view.layerToDevice(QPointF(150, 150)), QPointF(10, 20));
    EXPECT_EQ(host.view.deviceToLayer(QPointF(10, 20)), QPointF(150, 150));
    // The page is in layer units and doesn't change with zoom or scroll.
    EXPECT_EQ(host.page(), QRectF(0, 0, 15000, 12000));

    addRect("bottom", QRectF(0, 0, 1000, 1000));
    addRect("top", QRectF(400, 0, 200, 1000), 90);  // rotated: across x 0..1000, y 400..600
    VuxHitTest hit;
    // The point lies in both shapes once the upper one is turned, and the later one, id 2, wins.
    ASSERT_EQ(host.layer.hitTest(100, 500, -1, &hit), 0);
    EXPECT_EQ(hit.code(), 0x50000u);
    EXPECT_EQ(Host::shapeIdOf(hit.object), 2);
    // This point is inside the unturned frame of the upper shape but outside the turned one. The
    // hit falls through to id 1, so the rotation is taken into account.
    host.layer.hitTest(500, 100, -1, &hit);
    EXPECT_EQ(Host::shapeIdOf(hit.object), 1);
    host.layer.hitTest(5000, 5000, -1, &hit);
    IUnknown* const object = hit.object;  // packed record: no reference to the field
    // A miss is still a successful call. The record is overwritten, so the shape of the previous
    // hit doesn't linger.
    EXPECT_EQ(hit.family, 0);
    EXPECT_EQ(object, nullptr);

    // A null rectangle stands for the whole view.
    host.view.invalidateRect(nullptr, true);
    const QRect r(1, 2, 3, 4);
    host.view.invalidateRect(&r, true);
    EXPECT_EQ(host.log.take(), QStringList({"invalidate all", "invalidate 1,2,3,4"}));
}

namespace drawing {
// The virtual destructor makes the type polymorphic, so its real class can be found through a
// pointer.
struct ZShapeEditLike {
    virtual ~ZShapeEditLike() = default;
};
}  // namespace drawing

TEST(ClassName, DropsTheWrapperAndTheNamespaces) {
    // Takes the first template argument of the wrapper and cuts its namespaces. The threading
    // argument is dropped.
    EXPECT_EQ(Host::simplifyClassName("zbase::ZComObject<drawing::ZShapeEdit, zbase::ZMultiThreadModel>"),
              "ZShapeEdit");
    // A plain name comes back unchanged.
    EXPECT_EQ(Host::simplifyClassName("ZCmdShapeSelection"), "ZCmdShapeSelection");
    drawing::ZShapeEditLike obj;
    EXPECT_EQ(classNameOf(&obj), "ZShapeEditLike");
    // The third decimal is lost and no trailing zeros are printed, so recorded calls stay short
    // and comparable as text.
    EXPECT_EQ(RecordingPainter::num(1.004), "1");
    EXPECT_EQ(RecordingPainter::num(-0.25), "-0.25");
    EXPECT_EQ(RecordingPainter::num(10.5), "10.5");
}

}  // namespace
