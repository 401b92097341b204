// The control menu's format control on selected form controls, and the code
// view of selected shapes that are scripts or ActiveX controls.
#include <gtest/gtest.h>

#include <QStringList>
#include <vector>

#include "commands/cmd_control_creation.h"
#include "hostsim/hostsim.h"
#include "support/bring_up.h"

namespace {

constexpr uint32_t kViewCode = 41127;
constexpr uint32_t kFormatControl = 41161;
// Kept apart from -1, which is stored as a real property value in one of the rows below.
constexpr int kNotAFormControl = -100;  // a shape without the formcontrol property

// Brings up the layer and sends commands through the host instead of calling a handler directly.
// The runtime is reset first, so that refused policies from an earlier test are gone before the
// layer starts.
class ControlFormat : public ::testing::Test {
protected:
    void SetUp() override {
        hostsim::Runtime::instance().reset();
        ASSERT_EQ(0, support::bringUpLayer(host));
    }
    void select(const QVariantMap& props) {
        hostsim::Shape s;
        s.frame = QRectF(0, 0, 100, 100);
        // The number is taken before the shape joins the selection, so the shapes are named s1, s2
        // and so on in the order of the calls. The expected log lines rely on these names.
        s.name = QStringLiteral("s%1").arg(host.model.selection.size() + 1);
        s.props = props;
        host.model.selection << host.model.add(s).id;
    }
    // The lines of the code views and editors opened.
    QStringList opened() const {
        QStringList lines;
        for (const QString& line : host.log.lines())
            for (const char* prefix : {"script-view ", "code-view ", "script-editor ", "macro-editor"})
                if (line.startsWith(QLatin1String(prefix))) lines << line;
        return lines;
    }

    hostsim::Host host;
};

// ---- format control -------------------------------------------------------------------------

struct KindsRow {
    const char* name;
    std::vector<int> kinds;
    bool enabled;
};

void PrintTo(const KindsRow& r, std::ostream* os) { *os << r.name; }

class FormatControlState : public ControlFormat, public ::testing::WithParamInterface<KindsRow> {};

// The control is enabled when there is at least one shape, each has a kind other than -1, and all
// the kinds are equal.
TEST_P(FormatControlState, EnabledForFormControlsOfOneKind) {
    for (int kind : GetParam().kinds) {
        QVariantMap props;
        if (kind != kNotAFormControl) props.insert(QStringLiteral("formcontrol"), kind);
        select(props);
    }
    hostsim::CommandItem item;
    ASSERT_EQ(0, host.state(kFormatControl, cmdkind::kExec, &item));
    EXPECT_EQ(GetParam().enabled, item.enabled);
}

// Kind 0 is a valid kind and must not be taken for a missing one. The row 3, 3, 4 shows that the
// comparison goes on past the first two shapes.
const KindsRow kKindsRows[] = {
    {"TwoOfOneKindEnable", {3, 3}, true},
    {"OneFormControlEnables", {0}, true},
    {"TwoKindsDisable", {3, 4}, false},
    {"ThreeWithTheLastOfAnotherKindDisable", {3, 3, 4}, false},
    {"AShapeThatIsNoFormControlDisables", {3, kNotAFormControl}, false},
    {"KindMinusOneDisablesEvenWhenShared", {-1, -1}, false},
    {"NoShapeDisables", {}, false},
};

INSTANTIATE_TEST_SUITE_P(Rows, FormatControlState, ::testing::ValuesIn(kKindsRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlFormat, FormatControlOpensTheRangesDialogAndIsItsResult) {
    select({{QStringLiteral("formcontrol"), 3}});
    select({{QStringLiteral("formcontrol"), 3}});
    EXPECT_EQ(0, host.exec(kFormatControl));
    // One line naming both shapes means one dialog for the whole range, not one for each shape.
    EXPECT_EQ(QStringList{"format control s1,s2"}, host.log.take().filter(QStringLiteral("format control")));
    host.faults.fail(QStringLiteral("FormatControl"));
    EXPECT_EQ(status::kFail, host.exec(kFormatControl));
}

TEST_F(ControlFormat, FormatControlWithoutShapeOrMacroSupportDoesNothing) {
    EXPECT_EQ(0, host.exec(kFormatControl));
    select({{QStringLiteral("formcontrol"), 3}});
    // The selection is valid by now, so only the refused policy can hold the dialog back. Both
    // cases answer 0, as if the command had succeeded.
    hostsim::Runtime::instance().refusedPolicies.insert(QStringLiteral("VbaSupport"));
    EXPECT_EQ(0, host.exec(kFormatControl));
    EXPECT_EQ(0, host.log.count(QStringLiteral("format control")));
    // A call that failed would leave no log line either, so the call count is what proves that the
    // dialog was never requested.
    EXPECT_EQ(0, host.faults.calls(QStringLiteral("FormatControl")));
}

// ---- view code ------------------------------------------------------------------------------

enum class Face { Plain, Script, OleControl, OleControlScript, OleWithoutCodeView };

QVariantMap propsOf(Face face) {
    const QString omtype = QStringLiteral("omtype"), script = QStringLiteral("script"),
                  control = QStringLiteral("control");
    const int ole = oldapi::shapetype::kOleControl;
    switch (face) {
    case Face::Plain: return {};
    case Face::Script: return {{script, 1}};
    case Face::OleControl: return {{omtype, ole}, {control, 1}};
    case Face::OleControlScript: return {{omtype, ole}, {control, 1}, {script, 1}};
    // It carries a script as well, yet opens no script view: for this shape type the script is not
    // consulted, and the macro mode decides.
    case Face::OleWithoutCodeView: return {{omtype, ole}, {script, 1}};
    }
    return {};
}

struct ViewRow {
    const char* name;
    std::vector<Face> shapes;
    int32_t macroMode;
    const char* opened;
    HRESULT result;
};

void PrintTo(const ViewRow& r, std::ostream* os) { *os << r.name; }

class ScriptView : public ControlFormat, public ::testing::WithParamInterface<ViewRow> {};

// The mode is left exactly once whichever view follows, and the one-element list rules out a
// second view opened as a fallback.
TEST_P(ScriptView, OpensTheViewTheSelectionAsksFor) {
    const ViewRow& row = GetParam();
    for (Face face : row.shapes) select(propsOf(face));
    host.macroPolicy.macroMode = row.macroMode;
    EXPECT_EQ(row.result, host.exec(kViewCode));
    EXPECT_EQ(1, host.log.count(QStringLiteral("leave-mode 0 0 0")));
    EXPECT_EQ(QStringList{QString::fromLatin1(row.opened)}, opened());
}

// One plain shape follows the macro mode, and one script shape opens its own view. Several shapes
// ignore the mode: if all have scripts the script editor opens even at 0, and if one has none the
// macro editor opens even at 1. A control with a code view comes before its script, and the
// command then answers kNotHandled although the view did open.
const ViewRow kViewRows[] = {
    {"ScriptShapeOpensItsView", {Face::Script}, 1, "script-view s1", status::S_OK_},
    {"PlainShapeWithMacroModeShowsScriptEditor", {Face::Plain}, 1, "script-editor 1", status::S_OK_},
    {"PlainShapeOpensMacroEditor", {Face::Plain}, 0, "macro-editor", status::S_OK_},
    {"TwoScriptShapesShowScriptEditor", {Face::Script, Face::Script}, 0, "script-editor 1", status::S_OK_},
    {"OneOfTwoWithoutScriptOpensMacroEditor", {Face::Script, Face::Plain}, 1, "macro-editor", status::S_OK_},
    {"OleControlOpensItsCodeView", {Face::OleControl}, 1, "code-view s1 1", status::kNotHandled},
    {"OleControlWithScriptStillOpensItsCodeView", {Face::OleControlScript}, 0, "code-view s1 1", status::kNotHandled},
    {"OleControlWithoutCodeViewLeavesItToMacroMode", {Face::OleWithoutCodeView}, 0, "macro-editor", status::S_OK_},
};

INSTANTIATE_TEST_SUITE_P(Rows, ScriptView, ::testing::ValuesIn(kViewRows),
                         [](const auto& info) { return std::string(info.param.name); });

// The failure is returned as it is, and no editor opens in place of the view.
TEST_F(ControlFormat, AScriptViewThatFailsIsTheResult) {
    select(propsOf(Face::Script));
    host.faults.fail(QStringLiteral("OpenScriptView"));
    EXPECT_EQ(status::kFail, host.exec(kViewCode));
    EXPECT_TRUE(opened().isEmpty());
}

}  // namespace
