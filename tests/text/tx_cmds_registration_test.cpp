// Registration of the text command sets on a layer's dispatcher.
#include <gtest/gtest.h>

#include "hostsim/hostsim.h"
#include "text/dg_tx_cmds.h"
#include "text/dg_tx_cmds_shape_tree.h"
#include "text/dg_tx_tri_state.h"

namespace {

// The kind is taken from a registration's flags; one ID can occur in several pairs, once for each
// kind it is registered under.
struct Pair { uint32_t id, kind; };

// Keeps the dispatcher's registration order, which the tests rely on when they read the front, the
// back and the sequence of kinds.
std::vector<Pair> pairsOf(const hostsim::Host& host) {
    std::vector<Pair> out;
    for (const auto& r : host.dispatcher.registrations()) out.push_back({r.id, r.flags});
    return out;
}

// A set that replaces one getter gets its own handler registered under the same IDs.
class OwnAlignmentSet : public ZDgTxCmds {
public:
    // Registration has to obtain its handler through this virtual getter for the replacement to
    // take effect. The handler is a member of the set, so the pointer is valid just as long as the
    // set lives.
    ZDgTxCmd* GetCmdAlignment() override { return &own; }
    ZDgTxCmdAlignment own;
};

}  // namespace

// Pins the size, both ends and one repeated ID of the common table, so a row added, removed or
// moved there shows up here.
TEST(TxCmdsRegistration, ShapeTreeSetRegistersTheCommonPairsOnly) {
    hostsim::Host host;
    drawing::ZDgTxCmds_ShapeTree set;
    set.RegisterTo(&host.uil);
    const auto pairs = pairsOf(host);
    ASSERT_EQ(85u, pairs.size());
    // First and last rows of the common table, and the kinds of one multi-kind row.
    EXPECT_EQ(44016u, pairs.front().id);
    EXPECT_EQ(0x203u, pairs.front().kind);
    EXPECT_EQ(41279u, pairs.back().id);
    EXPECT_EQ(0x204u, pairs.back().kind);
    // Vector equality compares order as well as content: 0x202 has to be registered first and
    // 0x206 last.
    const std::vector<uint32_t> kinds42023 = {0x202, 0x203, 0x104, 0x206};
    std::vector<uint32_t> got;
    for (const Pair& p : pairs)
        if (p.id == 42023) got.push_back(p.kind);
    EXPECT_EQ(kinds42023, got);
    // These are the two IDs that the plain set appends after the common rows; the shape tree set
    // must not offer them.
    for (const Pair& p : pairs) {
        EXPECT_NE(43003u, p.id);
        EXPECT_NE(44031u, p.id);
    }
}

TEST(TxCmdsRegistration, PlainSetAddsSelectAllAndTheParagraphDialog) {
    hostsim::Host host;
    ZDgTxCmds set;
    set.RegisterTo(&host.uil);
    const auto& regs = host.dispatcher.registrations();
    // The 85 common pairs come first, so the three additions sit at indexes 85 to 87. The
    // assertion stops the test before those indexes could run past the end.
    ASSERT_EQ(88u, regs.size());
    EXPECT_EQ(43003u, regs[85].id);
    EXPECT_EQ(0x203u, regs[85].flags);
    EXPECT_EQ(set.GetCmdSelectAll(), regs[85].handler);
    // One ID registered twice, first as kind 0x203 and then as 0x202.
    EXPECT_EQ(44031u, regs[86].id);
    EXPECT_EQ(0x203u, regs[86].flags);
    EXPECT_EQ(44031u, regs[87].id);
    EXPECT_EQ(0x202u, regs[87].flags);
    EXPECT_EQ(set.GetCmdParagraphDlg(), regs[87].handler);
    for (const auto& r : regs) EXPECT_EQ(0, r.extra);
}

TEST(TxCmdsRegistration, AReplacedGetterIsRegisteredUnderItsIds) {
    hostsim::Host host;
    OwnAlignmentSet set;
    set.RegisterTo(&host.uil);
    int alignment = 0;
    for (const auto& r : host.dispatcher.registrations()) {
        if (r.id >= 44003 && r.id <= 44007) {
            EXPECT_EQ(&set.own, r.handler);
        }
        // Counting by handler also catches registrations outside the range above: 44003 to 44007
        // spans five IDs, while the replaced getter serves six.
        if (r.handler == &set.own) ++alignment;
    }
    EXPECT_EQ(18, alignment);  // six IDs, three kinds each
}

TEST(TxCmdsRegistration, NoDispatcherRegistersNothing) {
    hostsim::Host host;
    // Two ways to have no dispatcher: a host object that reports none, and a null host pointer.
    // Neither may crash or register.
    host.uil.hasDispatcher = false;
    ZDgTxCmds set;
    set.RegisterTo(&host.uil);
    set.RegisterTo(nullptr);
    EXPECT_TRUE(host.dispatcher.registrations().empty());
}

TEST(TxCmds, GettersMakeEachHandlerOnceAndOwnIt) {
    ZDgTxCmds set;
    // The second call has to return the same pointer, since a dispatcher keeps the handler
    // addresses it was given.
    ZDgTxCmd* first = set.GetCmdBasicFont();
    EXPECT_EQ(first, set.GetCmdBasicFont());
    EXPECT_EQ(&set, first->cmds());
    EXPECT_NE(static_cast<void*>(first), static_cast<void*>(set.GetCmdFontDlg()));
}

TEST(TxCmds, BaseHandlerEnablesAnItemAndPassesExecutionOn) {
    hostsim::CommandItem item;
    // The base's own answers, which every handler kind now replaces.
    ZDgTxCmd base;
    ZDgTxCmd* cmd = &base;
    // Without an item to fill in, the query is not handled; with one it succeeds and enables the
    // item.
    EXPECT_EQ(status::kNotHandled, cmd->Get(44003, nullptr, nullptr, nullptr));
    EXPECT_EQ(0, cmd->Get(44003, nullptr, nullptr, &item));
    EXPECT_TRUE(item.enabled);
    EXPECT_EQ(status::kNotHandled, cmd->Exec(nullptr, 44003, 0, nullptr, nullptr));
    // A font handler without a set has no font to work on.
    hostsim::CommandItem font;
    // The query still returns 0 without a set, and the item's disabled state tells that there is
    // no font. Execution reports the command as not handled.
    EXPECT_EQ(status::kNotHandled, ZDgTxCmdBasicFont().Exec(nullptr, 42025, 0, nullptr, nullptr));
    EXPECT_EQ(0, ZDgTxCmdBasicFont().Get(42025, nullptr, nullptr, &font));
    EXPECT_FALSE(font.enabled);
}

TEST(TxTriState, BoolAndToggleRules) {
    // Reversing is not the plain opposite of the bool: -3 counts as true yet reverses to -1, which
    // is true as well. The other true values, -1 and 1, reverse to 0, and both false values, 0 and
    // -2, reverse to -1.
    struct Case { int32_t v; int asBool; int32_t reversed; };
    constexpr Case kCases[] = {{-1, 1, 0}, {0, 0, -1}, {-2, 0, -1}, {-3, 1, -1}, {1, 1, 0}};
    for (const Case& c : kCases) {
        EXPECT_EQ(c.asBool, DgTxVuxTriState2Bool(c.v)) << c.v;
        EXPECT_EQ(c.reversed, DgTxReverseVuxTriState(c.v)) << c.v;
    }
}
