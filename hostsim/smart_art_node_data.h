#pragma once
#include <QRectF>

#include "../src/host/smartart_graphic.h"
#include "../src/host/text_edit_host.h"

namespace hostsim {

class Host;
struct Shape;
class SmartArtNodeTextFrame;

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
    // The layout's place of the node (props size=W,H and offset=X,Y, else
    // its cell of the row), its neighbours (props nx=J, ny=J, else the next
    // node, the previous one for the last), its parent (the nearest node
    // before it of a lower level), its anchor's offset (prop anchor=X,Y),
    // algorithm type (prop alg) and presentation name (prop pres).
    double normalWidth() const override;
    double normalHeight() const override;
    double normalOffsetX() const override;
    double normalOffsetY() const override;
    drawing::smartart::Node* getNeigbor(int32_t axis) override;
    drawing::smartart::Node* getParent() override;
    bool normalAnchorOffset(double* x, double* y) const override;
    bool getAlg(int32_t* type) const override;
    QString getPresName() const override;
    // PropertySet: prop custI holds the value of the group-3 entry I; the
    // custom values are the props custLinFactX ... custAng, each write logged
    // `smartart cust NODE KEY=V` (a reset: `KEY=-`).
    bool isSet(uint32_t id) const override;
    int64_t value(uint32_t id) const override;
    bool hasCust(drawing::smartart::NodeCust which) const override;
    int64_t cust(drawing::smartart::NodeCust which) const override;
    void setCust(drawing::smartart::NodeCust which, int64_t value) override;
    void resetCust(drawing::smartart::NodeCust which) override;
    static QString custName(drawing::smartart::NodeCust which);
    // The layout's frame of the node before its custom values (set by the
    // graphic's layout()).
    QRectF normalFrame;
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

    // The node's text frame (smart_art_node_text_frame.h), made on first use
    // and kept while the node data lives; not referenced.
    SmartArtNodeTextFrame* textFrame();
    ~SmartArtNodeData() override;

private:
    const Shape* _shape() const;
    void _writeCust(drawing::smartart::NodeCust which, const QVariant* value);
    Host* m_host;
    int m_graphic;
    int m_shape;
    SmartArtNodeTextFrame* m_textFrame = nullptr;  // one reference held
};

}  // namespace hostsim
