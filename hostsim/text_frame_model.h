#pragma once
#include "../src/host/layer.h"
#include "../src/host/text_frame_layer.h"

namespace hostsim {

// The model objects behind the layers' text-frame interfaces: a shape's (on
// its text-frame layer) and the shape tree's (on the drawing layer). Only
// the shape tree passes drawing::isShapeTreeModel.
class ShapeTreeModel final : public AbstractModel {};

class TextFrameModel final : public drawing::AbstractTextFrame, public AbstractModel {
public:
    explicit TextFrameModel(int shapeId, int32_t layerType = 8) : m_id(shapeId), m_type(layerType) {}
    int32_t layerType() const override { return m_type; }
    AbstractModel* modelObject() override { return this; }
    // The one its layer hands it (text_frame_layer.h); null for none.
    IZOMathMgr* mathManager() override { return m_math; }
    void setMathManager(IZOMathMgr* manager) { m_math = manager; }
    // The ones its layer hands it; null for none.
    drawing::TextMathDocument* textDocument() override { return m_document; }
    drawing::TextSelection* textSelection() override { return m_selection; }
    void setTextParts(drawing::TextMathDocument* document, drawing::TextSelection* selection) {
        m_document = document;
        m_selection = selection;
    }
    int shapeId() const { return m_id; }

private:
    int m_id;
    int32_t m_type;
    IZOMathMgr* m_math = nullptr;
    drawing::TextMathDocument* m_document = nullptr;
    drawing::TextSelection* m_selection = nullptr;
};

// The drawing layer's interface: its own kind and the shape tree.
class ShapeTreeTextFrame final : public drawing::AbstractTextFrame {
public:
    explicit ShapeTreeTextFrame(const AbstractLayerControl* layer) : m_layer(layer) {}
    int32_t layerType() const override { return m_layer->layerType(); }
    AbstractModel* modelObject() override { return &m_model; }

private:
    const AbstractLayerControl* m_layer;
    ShapeTreeModel m_model;
};

}  // namespace hostsim
