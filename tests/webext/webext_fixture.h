// A web-extension layer with the control the library's creator builds for
// it, as the host makes it: the extension's calls are what a test reads.
#pragma once
#include <gtest/gtest.h>

#include <QStringList>

#include "host/uil_capture.h"
#include "hostsim/hostsim.h"
#include "module/exports.h"

namespace webexttest {

struct WebExtLayer : ::testing::Test {
    hostsim::Host host;
    hostsim::WebExtensionSubLayer layer{&host, QStringLiteral("w")};
    zv_comptr<LayerUilControl> control;  // declared after its layer: it goes first

    void SetUp() override {
        ASSERT_EQ(0, _dguil_AddUilControlCreators(&host.controlFactory));
        LayerUilControl* made = nullptr;
        ASSERT_EQ(0, host.controlFactory.create(13, &layer, &made));
        control = zv_comptr<LayerUilControl>::adopt(made);
        ASSERT_TRUE(control);
    }
    hostsim::WebExtensionObject& ext() { return layer.object; }
    // The calls since the last take.
    QStringList take() {
        QStringList c = layer.object.calls;
        layer.object.calls.clear();
        return c;
    }
    bool captured() {
        zv_comptr<IZUilCapture> capture;
        return SUCCEEDED(control->GetInterface(iids::IZUilCapture, capture.putVoid())) && capture &&
               capture->IsCaptureUil();
    }
    // In edit state, as a first click leaves it, the pointer let go.
    void enterEdit() {
        layer.visual.editing = true;
        layer.object.keyboard = true;
    }
};

}  // namespace webexttest
