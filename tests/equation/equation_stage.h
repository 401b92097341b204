// An edited text box with the stand-in application's equation handler
// registered: its story, equations and structures set up directly.
#pragma once
#include <gtest/gtest.h>

#include "sandbox/omath_app_handle.h"
#include "support/text_filter_stage.h"

namespace equationtest {

using dgsandbox::SimOMathCommandHandle;

// Brings up a host with one text box in text editing and the equation handler on its dispatcher,
// so that tests can lay text, equations and structures straight into the story and send commands
// at them. A test calls edit first, since it replaces the whole story along with the equations and
// functions in it. The id that addMath gives then ties each addFunction to its equation. The host
// is new for each test, while the handler comes from one shared instance.
struct EquationStage : ::testing::Test {
    hostsim::Host host;
    int box = 0;

    void SetUp() override {
        ASSERT_EQ(0, support::bringUpTextBox(host, &box));
        handler().registeOMathCmds(&host.dispatcher);
    }
    static SimOMathCommandHandle& handler() { return SimOMathCommandHandle::instance(); }
    hostsim::TextStory& story() { return host.model.find(box)->text; }
    hostsim::TextFrameLayer* layer() { return host.textServices.textFrameLayer(box); }
    // The box's text, edited, the selection from start to end (the caret at end).
    void edit(const QString& text, int start, int end) {
        story() = hostsim::TextStory::fromParagraphs({text});
        host.model.selection = {box};
        host.textServices.frameControl(box);
        ASSERT_EQ(0, host.shapeRef(box)->shapeEx()->EnterTextEdit(nullptr, 0));
        // setRange takes the caret first and the other end of the selection second, hence end
        // before start.
        layer()->textSelection().setRange(end, start);
    }
    int32_t addMath(int start, int length, int jc = 0) {
        hostsim::MathZone m;
        m.id = story().nextMathId++;
        m.start = start;
        m.length = length;
        m.justification = jc;
        story().maths.append(m);
        return m.id;
    }
    void addFunction(int32_t math, int start, int length, int type, int vertAlign = 0) {
        hostsim::MathFunction f;
        f.id = story().nextFunctionId++;
        f.start = start;
        f.length = length;
        f.type = type;
        f.math = math;
        f.vertAlign = vertAlign;
        story().functions.append(f);
    }
    HRESULT exec(uint32_t id, const PumpValue* unnamed = nullptr, bool withPump = true) {
        hostsim::DataPump pump;
        // Without a value the pump still goes out, only empty; withPump false sends null instead,
        // which 49070 and 49071 answer with a failure.
        if (unnamed) pump.unnamed = *unnamed;
        return handler().Exec(&cmdgroup::kShape, id, 0, withPump ? &pump : nullptr, &host);
    }
    QStringList undoKeys() {
        QStringList keys;
        for (const auto& e : host.transactions.undoStack()) keys << e.key;
        return keys;
    }
    QString text() { return story().text(); }
};

}  // namespace equationtest
