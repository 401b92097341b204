// The effects command set: its handlers and their registration.
#include <gtest/gtest.h>

#include "commands/cmd_shape_selection.h"
#include "commands/dg_effects_cmds.h"
#include "hostsim/hostsim.h"

TEST(EffectsCmds, RegistersGalleriesColoursAndFormatPaneCommandsInOrder) {
    hostsim::Host host;
    ZDgEffectsCmds set;
    set.RegisterTo(&host.uil);
    const auto& regs = host.dispatcher.registrations();
    // Stops the test on a wrong count, because the checks below index up to 33.
    ASSERT_EQ(34u, regs.size());
    struct Row { uint32_t id, kind; };
    // The order is part of what is checked. The galleries come first with one registration each;
    // 41026 follows as a pair, 0x203 before 0x202.
    constexpr Row kHead[] = {{41215, 0x203}, {41216, 0x203}, {41217, 0x203}, {41218, 0x203},
                             {41026, 0x203}, {41026, 0x202}, {41025, 0x203}};
    for (size_t i = 0; i < std::size(kHead); ++i) {
        EXPECT_EQ(kHead[i].id, regs[i].id) << i;
        EXPECT_EQ(kHead[i].kind, regs[i].flags) << i;
    }
    // The dispatcher must hold the very handlers that the set returns, not copies, so both sides
    // share one state.
    EXPECT_EQ(set.GetCmdShapeEffects(), regs[0].handler);
    EXPECT_EQ(set.GetCmdShapeColor(), regs[4].handler);
    // 41225 is the one pair registered state first.
    EXPECT_EQ(41225u, regs[32].id);
    EXPECT_EQ(0x202u, regs[32].flags);
    EXPECT_EQ(0x203u, regs[33].flags);
    EXPECT_EQ(&getCmdShapeSelection(), regs[33].handler);
    for (const auto& r : regs) EXPECT_EQ(0, r.extra);
}

TEST(EffectsCmds, HandlersAreMadeOnceAndExecuteAsTheHostExpects) {
    ZDgEffectsCmds set;
    ZDgEffectCmdBase* color = set.GetCmdShapeColor();
    // A second request returns the same object, so whatever is set on a handler reaches all of its
    // registrations.
    EXPECT_EQ(color, set.GetCmdShapeColor());
    // Passing null for the host and the arguments works because this handler answers success
    // without using them.
    EXPECT_EQ(0, set.GetCmdShapeEffects()->Exec(nullptr, 41215, 0, nullptr, nullptr));
    // The host carries out the colour commands itself.
    EXPECT_EQ(status::kNotHandled, color->Exec(nullptr, 41025, 0, nullptr, nullptr));
}

TEST(EffectsCmds, ShapeColourStateIsCompletedByTheHost) {
    ZDgEffectsCmds set;
    hostsim::CommandItem item;
    // The handler fills in visible and enabled but still answers not handled, which leaves the
    // host to complete the state. A caller must not take that answer to mean the item is
    // untouched.
    EXPECT_EQ(status::kNotHandled, set.GetCmdShapeColor()->Get(41025, nullptr, nullptr, &item));
    EXPECT_TRUE(item.visible);
    EXPECT_TRUE(item.enabled);
    hostsim::CommandItem other;
    // An id outside the handler's own gets the same answer with the item left as it was, so the
    // fields, not the result, tell the two apart.
    EXPECT_EQ(status::kNotHandled, set.GetCmdShapeColor()->Get(41030, nullptr, nullptr, &other));
    EXPECT_FALSE(other.visible || other.enabled);
}

TEST(EffectsCmds, NoDispatcherRegistersNothing) {
    hostsim::Host host;
    host.uil.hasDispatcher = false;
    ZDgEffectsCmds set;
    // A host without a dispatcher is accepted quietly: the call returns and nothing is recorded.
    set.RegisterTo(&host.uil);
    EXPECT_TRUE(host.dispatcher.registrations().empty());
}

// ---- the galleries' state and the set's questions --------------------------------

namespace {

using hostsim::Host;

constexpr uint32_t kShapeEffects = 41215, kShapeStyles = 41216, kFontEffects = 41217, kFontStyles = 41218;

// Selects new rectangles with the properties, in order.
void select(Host& host, const QVector<QVariantMap>& shapes) {
    // Replaces the selection but leaves earlier shapes in the model, so one test can arrange more
    // than once.
    host.model.selection.clear();
    for (const QVariantMap& props : shapes) {
        hostsim::Shape s;
        s.type = hostsim::shapetype::kRect;
        s.frame = QRectF(0, 0, 1000, 1000);
        s.props = props;
        host.model.selection << host.model.add(s).id;
    }
}

// A group of two with its second shape chosen inside it.
void chooseInGroup(Host& host, const QVariantMap& chosen, const QVariantMap& other = {}) {
    // The order matters: the chosen shape comes second, which is why members[1] is picked below.
    select(host, {other, chosen});
    // Copied before grouping, since the ids of the members are needed once the selection holds
    // just the group.
    const QVector<int> members = host.model.selection;
    const int group = host.model.group(members, hostsim::Shape())->id;
    host.model.selection = {group};
    host.model.subSelection = {members[1]};
}

struct GalleryCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything and work on
    // the host they are given.
    void (*arrange)(Host&);
    uint32_t id;
    bool enabled;
};
void PrintTo(const GalleryCase& c, std::ostream* os) { *os << c.name; }

// Marks a shape as having a text frame, which is what the font galleries look for.
const QVariantMap kText{{"textframe", 1}};

// For shape effects and styles a single refusing shape turns the gallery off for the whole
// selection. For font effects one shape with text among others is enough, but a lone table is
// refused even with text. One canvas selected whole has no styles, while two canvases do. Inside a
// group the chosen shape decides.
const GalleryCase kGalleries[] = {
    {"ShapeEffectsOfOneShape", [](Host& h) { select(h, {{}}); }, kShapeEffects, true},
    {"ShapeEffectsWithoutShapes", [](Host&) {}, kShapeEffects, false},
    {"ShapeEffectsRefusedByTheExtension", [](Host& h) { select(h, {{}, {{"noeffects", 1}}}); }, kShapeEffects, false},
    {"ShapeEffectsOfADiagramShape", [](Host& h) { select(h, {{}, {{"kind", "smartart"}}}); }, kShapeEffects, false},
    {"ShapeEffectsOfADiagramElement", [](Host& h) { select(h, {{{"kind", "diagram"}}}); }, kShapeEffects, false},
    {"ShapeEffectsOfALockedCanvas", [](Host& h) { select(h, {{{"kind", "lockedcanvas"}}}); }, kShapeEffects, false},
    {"ShapeEffectsOfTheDocumentBarcode", [](Host& h) { select(h, {{{"barcode", 1}}}); }, kShapeEffects, false},
    {"ShapeEffectsRefusedByTheHost", [](Host& h) { select(h, {{{"nocommand", 1}}}); }, kShapeEffects, false},
    {"ShapeEffectsWithoutTheViewSelection",
     [](Host& h) {
         // The same barcode shape is refused in an earlier row. With the view's selection failing
         // the barcode cannot be recognised, and the gallery stays enabled.
         select(h, {{{"barcode", 1}}});
         h.faults.fail(QStringLiteral("GetSelection"));
     },
     kShapeEffects, true},
    {"ShapeEffectsOfAChoiceInAGroup", [](Host& h) { chooseInGroup(h, {}); }, kShapeEffects, true},
    {"ShapeStylesOfOneShape", [](Host& h) { select(h, {{}}); }, kShapeStyles, true},
    {"ShapeStylesRefusedByTheExtension", [](Host& h) { select(h, {{{"nostyles", 1}}}); }, kShapeStyles, false},
    {"ShapeStylesLocked", [](Host& h) { select(h, {{}, {{"styleslocked", 1}}}); }, kShapeStyles, false},
    {"ShapeStylesOfACanvasSelectedWhole", [](Host& h) { select(h, {{{"shapekind", 20}}}); }, kShapeStyles, false},
    {"ShapeStylesOfTwoCanvases", [](Host& h) { select(h, {{{"shapekind", 20}}, {{"shapekind", 20}}}); },
     kShapeStyles, true},
    {"ShapeStylesRefusedByTheHost",
     [](Host& h) {
         // The shape itself would allow styles, so the refusal comes from the failed question to
         // the host.
         select(h, {{}});
         h.faults.fail(QStringLiteral("IsCommandEnable"));
     },
     kShapeStyles, false},
    {"ShapeStylesWithoutTheExtension",
     [](Host& h) {
         select(h, {{}});
         h.faults.fail(QStringLiteral("get_DrawingExtension"));
     },
     kShapeStyles, false},
    {"FontEffectsOfText", [](Host& h) { select(h, {{}, kText}); }, kFontEffects, true},
    {"FontEffectsWithoutText", [](Host& h) { select(h, {{}}); }, kFontEffects, false},
    {"FontEffectsOfOneTable", [](Host& h) { select(h, {{{"textframe", 1}, {"omtype", 19}}}); }, kFontEffects, false},
    {"FontEffectsWhenTheFrameFails",
     [](Host& h) {
         // A text frame that cannot be read counts as no text, even though the shape has one.
         select(h, {kText});
         h.faults.fail(QStringLiteral("get_TextFrame2"));
     },
     kFontEffects, false},
    {"FontEffectsOfTheChosenShape", [](Host& h) { chooseInGroup(h, kText); }, kFontEffects, true},
    {"FontStylesOfText", [](Host& h) { select(h, {kText}); }, kFontStyles, true},
    {"FontStylesOfOneTable", [](Host& h) { select(h, {{{"textframe", 1}, {"omtype", 19}}}); }, kFontStyles, false},
};

class GalleryState : public ::testing::TestWithParam<GalleryCase> {
protected:
    // Registered before a case arranges its shapes, so the state is asked through the dispatcher
    // as in use.
    void SetUp() override { set.RegisterTo(&host.uil); }
    Host host;
    ZDgEffectsCmds set;
};

TEST_P(GalleryState, FollowsTheSelection) {
    const GalleryCase& c = GetParam();
    c.arrange(host);
    // A copy to compare with afterwards: asking for the state must not alter shapes or selection.
    const hostsim::Model before = host.model;
    hostsim::CommandItem item;
    EXPECT_EQ(0, host.state(c.id, cmdkind::kExec, &item));
    EXPECT_EQ(c.enabled, item.enabled);
    // The galleries answer with enabled alone; the other fields stay as the item was created.
    EXPECT_FALSE(item.visible || item.checked || item.hasValue);
    EXPECT_TRUE(host.model == before);
}

INSTANTIATE_TEST_SUITE_P(Rows, GalleryState, ::testing::ValuesIn(kGalleries),
                         [](const auto& info) { return std::string(info.param.name); });

struct QuestionCase {
    const char* name;
    void (*arrange)(Host&);
    // A member pointer lets one test ask any of the set's questions; overridden ones still resolve
    // through the object.
    bool (ZDgEffectsCmds::*ask)(AbstractLayerControl*);
    bool expected;
};
void PrintTo(const QuestionCase& c, std::ostream* os) { *os << c.name; }

void noLayerSelection(Host& h) {
    select(h, {kText});
    // This is the layer's getSelection; the gallery row above fails the view's GetSelection, and
    // the names differ in nothing but case. Text is selected first, so a false answer comes from
    // the fault.
    h.faults.fail(QStringLiteral("getSelection"));
}

// Ink has to be every shape in the selection, while one table is enough for hasTable. In the group
// the text sits in the shape not chosen, so the answer is false. canSetFontEffects is true even
// for an empty selection: it permits the effects in general, and the gallery's state checks for
// text separately.
const QuestionCase kQuestions[] = {
    {"InkShapes", [](Host& h) { select(h, {{{"shapekind", 23}}, {{"shapekind", 23}}}); },
     &ZDgEffectsCmds::isInkShape, true},
    {"InkAmongOtherKinds", [](Host& h) { select(h, {{{"shapekind", 23}}, {}}); }, &ZDgEffectsCmds::isInkShape, false},
    {"AllTablesOfTwo", [](Host& h) { select(h, {{{"omtype", 19}}, {{"omtype", 19}}}); },
     &ZDgEffectsCmds::isAllTableInSelectedShapes, true},
    {"TableAmongOthers", [](Host& h) { select(h, {{}, {{"omtype", 19}}}); }, &ZDgEffectsCmds::hasTable, true},
    {"TextOfTheChoiceOnly", [](Host& h) { chooseInGroup(h, {}, kText); }, &ZDgEffectsCmds::hasTextFrame2, false},
    {"FontEffectsOfAnySelection", [](Host& h) { select(h, {}); }, &ZDgEffectsCmds::canSetFontEffects, true},
    {"NoShapeWithoutTheLayerSelection", noLayerSelection, &ZDgEffectsCmds::hasShape, false},
    {"NoFontStylesWithoutTheLayerSelection", noLayerSelection, &ZDgEffectsCmds::canSetFontStyles, false},
};

class EffectsQuestion : public ::testing::TestWithParam<QuestionCase> {};

TEST_P(EffectsQuestion, AnswersForTheLayer) {
    const QuestionCase& c = GetParam();
    Host host;
    // Not registered anywhere: the questions need the layer passed to them and no dispatcher.
    ZDgEffectsCmds set;
    c.arrange(host);
    EXPECT_EQ(c.expected, (set.*c.ask)(&host.layer));
}

INSTANTIATE_TEST_SUITE_P(Rows, EffectsQuestion, ::testing::ValuesIn(kQuestions),
                         [](const auto& info) { return std::string(info.param.name); });

// A layer whose set refuses font effects, as the chart layer's does.
class NoFontEffects : public ZDgEffectsCmds {
public:
    // The gallery's handler puts this question to its set, so overriding it is enough to switch
    // the gallery off.
    bool canSetFontEffects(AbstractLayerControl*) override { return false; }
};

}  // namespace

TEST(EffectsCmds, ADerivedSetChangesTheStateThroughTheSameHandler) {
    Host host;
    NoFontEffects set;
    set.RegisterTo(&host.uil);
    select(host, {kText});
    hostsim::CommandItem effects, styles;
    EXPECT_EQ(0, host.state(kFontEffects, cmdkind::kExec, &effects));
    EXPECT_EQ(0, host.state(kFontStyles, cmdkind::kExec, &styles));
    EXPECT_FALSE(effects.enabled);
    // Font styles stay on for the same text, so refusing effects does not spill over to the other
    // font gallery.
    EXPECT_TRUE(styles.enabled);
}

TEST(EffectsCmds, GalleriesRefuseANullItem) {
    Host host;
    ZDgEffectsCmds set;
    select(host, {kText});
    for (ZDgEffectCmdBase* handler :
         {set.GetCmdShapeEffects(), set.GetCmdShapeStyles(), set.GetCmdFontEffects(), set.GetCmdFontStyles()}) {
        // Without registration the handler is given its layer here, which leaves the null item as
        // the reason for the failure. All four are asked with the same id, as the refusal does not
        // depend on it.
        handler->SetContext(&host.layer);
        EXPECT_EQ(status::kFail, handler->Get(kShapeEffects, nullptr, &host, nullptr));
    }
}
