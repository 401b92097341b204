#pragma once
#include <QString>
#include <QVector>
#include <map>
#include <memory>

#include "../src/host/smartart_layers.h"
#include "../src/host/smartart_text_frame.h"
#include "../src/host/smartart_tree.h"
#include "smart_art_editor.h"
#include "smart_art_node_data.h"

namespace hostsim {

class Host;
struct Shape;

// A SmartArt graphic. Unbound (no host shape) it answers only whether it may
// be edited. Bound to a host shape of kind=smartart it is the graphic's model,
// kept in the document's shapes so that undo restores it: the host shape
// (props can.OP, presspoint) holds one node group (prop smartartnodes, its
// parent the host shape) whose children are the node shapes (type 8, props
// shapekind 8, containerkind 5, point, level, angle, twin, movewith,
// noshapeedit, nodesel, caret, cust*), in the coordinates of the node layer:
// the host shape's frame moved to the origin. There is one view, whose
// selection key is 1. Structure edits fail by name (SmartArt.OP) and are
// logged as `smartart OP NAME ...`; layout() puts the nodes in a row, counted.
class SmartArtGraphic final : public drawing::smartart::SmartArt,
                              public drawing::smartart::SmartArtSelection,
                              public drawing::smartart::SmartArtShapeTree,
                              public drawing::smartart::HostShapeTree,
                              public drawing::smartart::SmartArtLayer,
                              public drawing::smartart::SmartArtTextEditing {
public:
    SmartArtGraphic();
    ~SmartArtGraphic() override;
    void bind(Host* host, int shapeId) {
        m_host = host;
        m_shapeId = shapeId;
    }
    int shapeId() const { return m_shapeId; }
    // Builds the node group and n nodes, laid out once.
    void makeNodes(int n);

    bool isEnabled() const override { return enabled; }
    bool enabled = true;

    // SmartArt
    int32_t subLayerCount() const override;
    int32_t subLayerKind(int32_t index) const override;
    drawing::smartart::SmartArtShapeTreeControl* subLayerShapeTree(int32_t index, AbstractContext* ctx) override;
    int32_t selectionKey(IZView* view) override;
    drawing::smartart::SmartArtSelection* getSelection(int32_t key) override;
    void synSelectionDataFromShapeTree(int32_t key) override;
    bool canDeleteShapes(int32_t key) override;
    HRESULT deleteShapes(int32_t key) override;
    bool canChangeNodeRelation(int32_t key, drawing::smartart::SmartArtEditNodeRelation relation) override;
    HRESULT changeNodeRelation(int32_t key, drawing::smartart::SmartArtEditNodeRelation relation) override;
    HRESULT layout() override;
    bool needRelayout() override;
    drawing::smartart::Node* findPresNode(int32_t pointId) override;
    drawing::smartart::Node* moveWithNode(drawing::smartart::Node* node) override;
    void lockLocalUil() override { ++localUilLocks; }
    void unlockLocalUil() override { --localUilLocks; }
    // The relayout lock is a state, not a count: locking it twice needs one unlock.
    bool isLockRelayout() override { return relayoutLocked; }
    void lockRelayout() override { relayoutLocked = true; }
    void unlockRelayout() override { relayoutLocked = false; }
    bool isRelayoutLockExempt() override { return relayoutExempt; }
    // Counted in dataModelWrites.
    void mutableDataModel() override;
    // The host shape's size.
    QSizeF getAnchorSize() override;
    // Counted in refreshes, logged `smartart refresh NAME`; lays the nodes out.
    HRESULT refresh() override;
    // The host shape's prop layout=NAME is the standard layout "layout/NAME".
    bool isSpecificSmartArt(const char* layoutId) override;
    int dataModelWrites = 0, refreshes = 0;

    // The commands' edits (see hostsim/README.md, SmartArt commands): each
    // changes the model, is logged `smartart OP ... NAME` and fails by name.
    AbstractLayerControl* getHostLayerControl() override;
    drawing::smartart::SmartArtShapeTree* getShapeTree() override { return m_host ? this : nullptr; }
    void setAnchorSize(const QSizeF& size) override;
    HRESULT addShape() override;
    bool canAddNode(int32_t key, drawing::smartart::SmartArtEditAddNodePos pos) override;
    HRESULT addNode(int32_t key, drawing::smartart::SmartArtEditAddNodePos pos) override;
    bool canSetRightToLeft() override;
    bool isRightToLeft() override;
    HRESULT setRightToLeft() override;
    bool canChangeNodeLayout(int32_t key) override;
    HRESULT changeNodeLayout(int32_t key, int32_t layout) override;
    HRESULT resetGraphics() override;
    drawing::smartart::SmartArtLayoutType getSmartArtLayoutType(bool fallback) override;
    HRESULT setSmartArtLayoutType(drawing::smartart::SmartArtLayoutType type, bool keepData) override;
    QString getLayoutUniqueId() override;
    // The layouts the stand-in knows, by type: the name a host shape's prop
    // layout=NAME gives; empty for a type it does not know, -1 for a name.
    static QString layoutName(int32_t type);
    static int32_t layoutType(const QString& name);
    int localUilLocks = 0;  // lockLocalUil calls less unlockLocalUil calls
    bool relayoutLocked = false, relayoutExempt = false;

    // SmartArtTextEditing. A node shape's prop incomplete=1 asks for its
    // text point to be completed (completeTextPoint clears it), ownsize=1
    // gives it a font size of its own; the host shape's prop broken=1 fails
    // the integrity check (calibrate repairs it). Logged `smartart
    // complete-point|calibrate|layout-for-text|repaint ... NAME`; calibrate
    // and layoutForTextEdit are counted. inLayout answers inLayoutProcess.
    bool inLayoutProcess() override { return inLayout; }
    bool needCompleteTextPointWhenEditText(int32_t pointId) override;
    HRESULT completeTextPoint(int32_t pointId) override;
    bool hasCustomFontSize(const QString& pointId) override;
    bool checkIntegrity() override;
    HRESULT calibrate() override;
    HRESULT layoutForTextEdit(drawing::smartart::SmartArtTextFrame* frame) override;
    bool hasViewSelection() override { return m_host != nullptr; }
    // The host shape's frame.
    QRectF visualBoundingRect() override;
    void invalidateView(const QRect& rect, int32_t flag) override;
    bool inLayout = false;
    int calibrations = 0, textEditLayouts = 0;
    // The selection syncs from the node tree, counted.
    int selectionSyncs = 0;
    // SmartArtSelection (of the view's key)
    QVector<int32_t> getSelectedPointId() const override;
    void updatePressPointInfo(int32_t pointId) override;

    // SmartArtShapeTree, HostShapeTree, SmartArtLayer
    drawing::smartart::SmartArtLayer* getSmartArtLayer() override { return m_host ? this : nullptr; }
    drawing::smartart::HostShapeTree* getHostShapeTree() override { return m_host ? this : nullptr; }
    bool getHostTransform(drawing::ShapeVisual* hostVisual, QTransform& out) override;
    drawing::ShapeVisual* getVisual(AbstractContext* ctx) override;
    drawing::ShapeTreeControl* getShapeTreeControl(AbstractContext* ctx) override;
    // The document's (smart_art_picture_service.h).
    drawing::smartart::PictureService* getPictureService() override;
    int32_t id() const override { return m_shapeId; }
    bool isActive() const override;

    // The model
    Shape* hostShape() const;
    int nodeGroupId() const;
    QVector<int> nodeIds() const;     // the group's children, in order
    QVector<int> selectedNodes() const;
    // The node objects of a node shape (made on first use); null for another shape.
    SmartArtNodeData* nodeData(int shapeId);
    SmartArtNodeData* nodeOfPoint(int pointId);
    // The translation from the node layer into the page.
    QPointF origin() const;
    int layouts = 0;  // layout() calls

    // The level changes of a node's text answer the host shape's prop
    // can.changeTextNodeRelation (1) for the view's key; the editor is the
    // graphic's own (smart_art_editor.h).
    bool canChangeTextNodeRelation(int32_t key, drawing::smartart::SmartArtEditNodeRelation relation) override;
    drawing::smartart::SmartartEditor* getEditor() override { return m_host ? &m_editor : nullptr; }

private:
    bool _fails(const char* op) const;
    // A new node shape in the node group at an index, of a level; its id.
    int _insertNode(int at, int level, const QString& role);
    QSizeF m_anchor;  // set by setAnchorSize; empty: the host shape's size
    // A node moved, scaled, turned and mirrored from its layout place by its custom values.
    void _place(int id);
    void _log(const QString& line) const;
    Host* m_host = nullptr;
    int m_shapeId = 0;
    std::map<int, std::unique_ptr<SmartArtNodeData>> m_nodes;
    SmartArtEditor m_editor{this};
};

// The graphic of a node shape (type 8) or a graphic's host shape; null for any other.
SmartArtGraphic* graphicOfShape(Host* host, int shapeId);

}  // namespace hostsim
