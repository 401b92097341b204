#pragma once
#include "../src/host/layer.h"
#include "sub_layer_link.h"

namespace hostsim {

// The host's view, context, filter manager and transactions (sub_layer.cpp).
IZView* hostView(Host* host);
AbstractContext* hostContext(Host* host);
GlobalFilterMgr* hostFilterMgr(Host* host);
IZTransactionTool* hostTransactionTool(Host* host);

// A layer beside the host's drawing layer (a SmartArt's, a text frame's, a web
// extension's ...): it shares the host's view and services, has a kind of its
// own and knows the control built for it (not referenced). Nothing is hit.
template <class Base>
class SubLayer : public Base, public SubLayerLink {
public:
    SubLayer(Host* host, int kind) : m_host(host), m_kind(kind) {}

    Host* host() const override { return m_host; }
    void setUilControl(LayerUilControl* control) override { m_control = control; }

    LayerUilControl* getUilControl() override { return m_control; }
    IZView* getView() override { return hostView(m_host); }
    AbstractContext* getContext() override { return hostContext(m_host); }
    GlobalFilterMgr* getGlobalFilterMgr() override { return hostFilterMgr(m_host); }
    IZTransactionTool* getTransactionTool() override { return hostTransactionTool(m_host); }
    int layerType() const override { return m_kind; }
    HRESULT hitTest(double, double, int, VuxHitTest* out) override {
        if (out) *out = VuxHitTest();
        return status::S_OK_;
    }
    void* layerCookie() override { return &m_cookie; }

private:
    Host* m_host;
    int m_kind;
    LayerUilControl* m_control = nullptr;
    int m_cookie = 0;
};

// A layer with nothing beyond the common part (a picture placeholder's, say).
using PlainLayer = SubLayer<AbstractLayerControl>;

}  // namespace hostsim
