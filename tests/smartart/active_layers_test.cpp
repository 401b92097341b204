// The active object's layers see each event before the page: the layer whose
// local tool owns the drag, then the innermost active layer, then its parents.
#include <gtest/gtest.h>

#include <QStringList>

#include "frame/uil_bases.h"
#include "host/default_layer_uil_control.h"
#include "hostsim/hostsim.h"

namespace {

// Recording handlers stand in for the layers' selection handlers and for a mouse tool. Each
// appends its name to one shared list, so a test can read the order in which the host offered an
// event. The fixture puts two layers on one host, gives each a control with such a handler and
// makes them the active layers, innermost first. Handlers answer not handled until a test changes
// that, which lets an event travel on. The list is global, so it is emptied before each test and
// between two events of one test.
template <class T>
using Obj = zbase::ZComObject<T, zbase::ZMultiThreadModel>;

QStringList g_order;

// Answers every key and press with its answer, noting its name.
template <class Base>
struct Recorder : Base {
    HRESULT OnKeyboard(VUX_KeyEvent, uint32_t, VUX_ShiftState) override { return note(); }
    HRESULT OnMouse(VUX_MouseEvent, VUX_ShiftState, int x, int y) override {
        lastPoint = QPoint(x, y);
        return note();
    }
    // The name is noted before the answer is given, so a handler that ends the event's round still
    // appears in the list.
    HRESULT note() {
        g_order << name;
        return answer;
    }
    QString name;
    HRESULT answer = status::kNotHandled;
    QPoint lastPoint;
};
using Handler = Recorder<ZSelectionUil>;
struct Tool : Recorder<ZMouseLocalUil> {
    HRESULT OnEnterUil(const VUX_HitTest&, VUX_MouseEvent, VUX_ShiftState, int, int) override { return 0; }
};

struct Level {
    explicit Level(hostsim::Host* host, int kind, const char* name) : layer(host, kind) {
        Obj<DefaultLayerUilControl>* c = nullptr;
        EXPECT_EQ(0, Obj<DefaultLayerUilControl>::CreateInstance(&c));
        c->Init(&layer);
        control = zv_comptr<LayerUilControl>::adopt(c);
        Obj<Handler>* h = nullptr;
        EXPECT_EQ(0, Obj<Handler>::CreateInstance(&h));
        h->name = QString::fromLatin1(name);
        handler = h;
        control->SetSelectionUil(h);
        // Drops the reference from CreateInstance. The control holds its own, which keeps the raw
        // handler pointer usable as long as the control lives.
        h->Release();
    }
    hostsim::PlainLayer layer;
    zv_comptr<LayerUilControl> control;
    Handler* handler = nullptr;  // the control's
};

class ActiveLayersTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_order.clear();
        // The point is where the active layers' origin lies on the page: an event at 1500, 700
        // reaches the handlers as 500, 200.
        host.activeLayers.set({inner.control.get(), outer.control.get()}, QPointF(1000, 500));
    }
    // The levels are declared after host and so are destroyed before it; the host has to let go of
    // their controls first.
    void TearDown() override { host.activeLayers.clear(); }

    hostsim::Host host;
    Level outer{&host, 4, "outer"};
    Level inner{&host, 5, "inner"};
};

TEST_F(ActiveLayersTest, TheInnermostLayerGoesFirstThenItsParentsThenThePage) {
    EXPECT_EQ(status::kNotHandled, host.uil.OnKeyboard(keyev::kKeyDown, vk::kTab, 0));
    EXPECT_EQ((QStringList{"inner", "outer"}), g_order);

    g_order.clear();
    inner.handler->answer = status::S_OK_;
    EXPECT_EQ(0, host.uil.OnKeyboard(keyev::kKeyDown, vk::kTab, 0));
    EXPECT_EQ(QStringList{"inner"}, g_order);
}

TEST_F(ActiveLayersTest, TheLayerWhoseToolOwnsTheDragGoesFirst) {
    Obj<Tool>* tool = nullptr;
    ASSERT_EQ(0, Obj<Tool>::CreateInstance(&tool));
    tool->name = QStringLiteral("tool");
    outer.control->EnterLocalUil(tool);
    EXPECT_EQ(status::kNotHandled, host.uil.OnMouse(mouse::kMove, 0, 1500, 700));
    // The tool belongs to outer, so both of outer's handlers go before inner, although inner is
    // the innermost layer.
    EXPECT_EQ((QStringList{"tool", "outer", "inner"}), g_order);
    // Points are in the active layers' coordinates.
    EXPECT_EQ(QPoint(500, 200), tool->lastPoint);
    outer.control->LeaveLocalUil(0);
    tool->Release();
}

TEST_F(ActiveLayersTest, WithoutActiveLayersThePageAloneSeesTheEvent) {
    host.activeLayers.clear();
    EXPECT_EQ(status::kNotHandled, host.uil.OnKeyboard(keyev::kKeyDown, vk::kTab, 0));
    EXPECT_TRUE(g_order.isEmpty());
}

}  // namespace
