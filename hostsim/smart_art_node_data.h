#pragma once
#include "../src/host/smartart_graphic.h"
#include "../src/host/text_edit_host.h"

namespace hostsim {

class Host;
struct Shape;

// What the graphic's model keeps of one node shape: its data point (props
// point, cust*: the property set, a property set once it is given), its
// presentation point and node (angle, twin=J: the J-th node of the graphic
// shows the same data, movewith=J) and the selection of its text (caret).
class SmartArtNodeData final : public drawing::smartart::Point,
                               public drawing::smartart::PresPoint,
                               public drawing::smartart::Node,
                               public drawing::smartart::PropertySet,
                               public drawing::TextSelection {
public:
    SmartArtNodeData(Host* host, int graphicId, int shapeId) : m_host(host), m_graphic(graphicId), m_shape(shapeId) {}
    int shapeId() const { return m_shape; }

    // Point
    int32_t id() const override;
    drawing::smartart::PropertySet* getPrSet() override { return this; }
    // PresPoint
    drawing::smartart::Point* getPoint() override { return this; }
    bool getTwins(drawing::smartart::PresPoint** first, drawing::smartart::PresPoint** second) override;
    // Node
    double getLayoutAngle() const override;
    drawing::smartart::Point* getData() override { return this; }
    // PropertySet: prop custI holds the value of the group-3 entry I.
    bool isSet(uint32_t id) const override;
    int64_t value(uint32_t id) const override;
    // TextSelection: a caret only
    int32_t insertionPoint() const override;
    int32_t referencePoint() const override { return insertionPoint(); }
    TxSelectionType selectionType() const override { return TxSel_Caret; }
    void setSelectionType(TxSelectionType) override {}
    void setRange(int32_t insertion, int32_t reference) override;
    int32_t invertedReference() const override { return -1; }
    void setInvertedReference(int32_t) override {}
    void beginEdit() override {}
    void endEdit() override {}
    bool isActive() const override { return false; }
    QVector<IZTextRange*> getAllSelection() override { return {}; }
    // The caret's position twice and no inverted reference; restoring places the caret at the first value.
    HRESULT saveSelectionData(TextSelectionState* state) const override;
    HRESULT restoreSelectionData(const TextSelectionState* state) override;

    // The node the prop names (1-based among the graphic's nodes); null when none.
    SmartArtNodeData* nodeNamedBy(const char* prop) const;

private:
    const Shape* _shape() const;
    Host* m_host;
    int m_graphic;
    int m_shape;
};

}  // namespace hostsim
