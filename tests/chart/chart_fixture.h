// A chart on the page brought up through the library's creators: the chart C
// lies at 1000,1000 (6000 x 4000); events go to the element tree's control.
#pragma once
#include <gtest/gtest.h>

#include <QString>
#include <memory>

#include "chart/chart_selection_handler.h"
#include "host/default_layer_uil_control.h"
#include "hostsim/hostsim.h"
#include "module/exports.h"

namespace charttest {

constexpr HRESULT kNotHandled = status::kNotHandled;
constexpr QPointF kOrigin(1000, 1000);

// SetUp only registers the creators; a test calls make itself, which lets it choose the numbers of
// series and points. Until then chartObject, tree and handler are null, and the helpers that use
// them must not be called.
class ChartFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The runtime is one instance shared by the tests of the process, so what an earlier test
        // left in it is cleared first.
        hostsim::Runtime::instance().reset();
        ASSERT_EQ(0, _dguil_AddUilControlCreators(&host->controlFactory));
        ASSERT_EQ(0, _chartuil_AddUilControlCreators(&host->controlFactory));
    }

    // The steps depend on each other: the model gives the shape its id, the chart is made for that
    // id, and the control and its handler are fetched once the chart is active. A failed assertion
    // leaves make only, with the later pointers still null.
    void make(int series = 2, int points = 3) {
        hostsim::Shape s;
        s.name = QStringLiteral("C");
        s.frame = QRectF(kOrigin, QSizeF(6000, 4000));
        chartId = host->model.add(s).id;
        chartObject = host->charts.make(chartId, series, points);
        ASSERT_TRUE(chartObject);
        ASSERT_EQ(0, host->charts.activate(chartId));
        // 14 is the layer kind of the chart's element tree.
        tree = host->charts.control(chartId, 14);
        ASSERT_TRUE(tree);
        // The cast gives null if another kind of handler was installed, which the next assertion
        // catches.
        handler = dynamic_cast<chart::ZCTSelectionHandler*>(static_cast<DefaultLayerUilControl*>(tree)->selectionUil());
        ASSERT_TRUE(handler);
        // Tests then find only their own entries in the log.
        host->log.take();
    }

    // The chart point at the centre of an element's frame.
    QPoint centreOf(const char* path) {
        // The centre is cut to whole units, so 10.5 becomes 10.
        const QPointF c = chartObject->frame(chartObject->indexOf(QLatin1String(path))).center();
        return QPoint(int(c.x()), int(c.y()));
    }
    HRESULT press(QPoint p, VUX_ShiftState ss = 0, bool right = false) {
        return tree->OnMouse(right ? mouse::kRButtonDown : mouse::kLButtonDown, ss, p.x(), p.y());
    }
    HRESULT release(QPoint p, bool right = false) {
        return tree->OnMouse(right ? mouse::kRButtonUp : mouse::kLButtonUp, 0, p.x(), p.y());
    }
    // Only the result of the release is returned; a test that needs the result of the press calls
    // press and release itself.
    HRESULT click(QPoint p, bool right = false) {
        press(p, 0, right);
        return tree->OnMouse(right ? mouse::kRButtonUp : mouse::kLButtonUp, 0, p.x(), p.y());
    }
    HRESULT key(uint32_t k, VUX_ShiftState ss = 0) { return tree->OnKeyboard(keyev::kKeyDown, k, ss); }
    // Goes straight to the handler, without a mouse event or a hit test.
    void select(const char* path, int64_t point = -1) {
        handler->selectChartElement(chartObject->elementAt(QLatin1String(path)), point);
    }
    // Sets the state KEY of the element at a path (an invalid value takes it away).
    void setState(const char* path, const char* key, const QVariant& value) {
        const int row = chartObject->indexOf(QLatin1String(path));
        // An unknown path fails here, but the assertion leaves only this helper and the test goes
        // on.
        ASSERT_GE(row, 0) << path;
        chartObject->setState(row, key, value);
    }
    // The selection as "PATH point=I", "-" when empty.
    QString selection() {
        hostsim::ChartSelection& s = chartObject->selection;
        const int row = chartObject->rowOf(s.shapeAt(0), -1);
        if (row < 0) return QStringLiteral("-");
        return QStringLiteral("%1 point=%2").arg(chartObject->row(row).path).arg(s.pointIndex());
    }
    bool deleted(const char* path) { return chartObject->isDeleted(chartObject->indexOf(QLatin1String(path))); }
    hostsim::Shape* chartShape() { return host->model.find(chartId); }

    // Built with the fixture object, before SetUp runs. The raw pointers below are filled by make
    // and are not released here.
    std::unique_ptr<hostsim::Host> host = std::make_unique<hostsim::Host>();
    int chartId = 0;
    hostsim::ChartObject* chartObject = nullptr;
    LayerUilControl* tree = nullptr;
    chart::ZCTSelectionHandler* handler = nullptr;
};

// The chart made and active, with its chart layer's control and dispatcher,
// for commands sent as the host sends them.
class ChartLayerFixture : public ChartFixture {
protected:
    // The base has to run first, because make needs the registered creators.
    void SetUp() override {
        ChartFixture::SetUp();
        make();
        chartLayer = host->charts.control(chartId, 10);
        ASSERT_TRUE(chartLayer);
        dispatcher = dynamic_cast<hostsim::Dispatcher*>(chartLayer->getCmdDispatch());
        ASSERT_TRUE(dispatcher);
    }
    // The item is returned and the result code is kept in lastState, which the next call
    // overwrites.
    hostsim::CommandItem state(uint32_t id, uint32_t kind = cmdkind::kState) {
        hostsim::CommandItem item;
        lastState = host->state(id, kind, &item);
        return item;
    }
    int steps() const { return host->transactions.undoStack().size(); }
    // An empty stack gives an empty string, since last() may not be called on an empty list.
    QString lastStep() const {
        return host->transactions.undoStack().isEmpty() ? QString() : host->transactions.undoStack().last().key;
    }

    LayerUilControl* chartLayer = nullptr;
    hostsim::Dispatcher* dispatcher = nullptr;
    HRESULT lastState = 0;
};

}  // namespace charttest
