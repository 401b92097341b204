// The layers of a SmartArt graphic as the host shows them: the graphic's own
// layer (kind 4), the layer of its node shapes (kind 5), a node's text frame
// (kind 6) and a node's picture placeholder (kind 7).
#pragma once
#include <QSizeF>
#include <QString>

#include "events.h"
#include "layer.h"
#include "smartart_graphic.h"
#include "smartart_tree.h"
#include "text_frame_layer.h"

namespace drawing::smartart {

// The keyboard edits of selected nodes, which the shape-tree layer's control owns.
struct IZSmartArtShapeOperateHelper {
    virtual ~IZSmartArtShapeOperateHelper() = default;
    virtual bool resizeNodes(uint32_t key, VUX_ShiftState ss) = 0;
    virtual bool moveNodes(uint32_t key, VUX_ShiftState ss) = 0;
    virtual bool rotateNodes(uint32_t key, VUX_ShiftState ss) = 0;
};

class SmartArtShapeTreeControl;

class SmartArt {
public:
    virtual ~SmartArt() = default;
    // Whether the graphic may be edited at all.
    virtual bool isEnabled() const = 0;

    // The operations below answer "none" here; the host's graphic overrides them.
    // The graphic's sub-layers: their kinds, and the node layer (kind 5) of
    // one for a drawing context (null for any other kind).
    virtual int32_t subLayerCount() const { return 0; }
    virtual int32_t subLayerKind(int32_t index) const { return (void)index, 0; }
    virtual SmartArtShapeTreeControl* subLayerShapeTree(int32_t index, AbstractContext* ctx) {
        (void)index, (void)ctx;
        return nullptr;
    }
    // The key of a view's node selection, and that selection (not owned).
    virtual int32_t selectionKey(IZView* view) { return (void)view, 0; }
    virtual SmartArtSelection* getSelection(int32_t key) { return (void)key, nullptr; }
    // Takes the node selection from the node layer's selected shapes.
    virtual void synSelectionDataFromShapeTree(int32_t key) { (void)key; }
    // Structure edits of the selected nodes.
    virtual bool canDeleteShapes(int32_t key) { return (void)key, false; }
    virtual HRESULT deleteShapes(int32_t key) { return (void)key, status::kNotImpl; }
    virtual bool canChangeNodeRelation(int32_t key, SmartArtEditNodeRelation relation) {
        (void)key, (void)relation;
        return false;
    }
    virtual HRESULT changeNodeRelation(int32_t key, SmartArtEditNodeRelation relation) {
        (void)key, (void)relation;
        return status::kNotImpl;
    }
    // Lays the node shapes out anew from the data; needRelayout says a
    // change is waiting for it.
    virtual HRESULT layout() { return status::kNotImpl; }
    virtual bool needRelayout() { return false; }
    // The presentation node of a data point, and the node a node moves with
    // (null when none); not owned.
    virtual Node* findPresNode(int32_t pointId) { return (void)pointId, nullptr; }
    virtual Node* moveWithNode(Node* node) { return (void)node, nullptr; }
    // The lock a node tool holds while it works.
    virtual void lockLocalUil() {}
    virtual void unlockLocalUil() {}
    // The relayout lock, and whether the graphic is exempt from it.
    virtual bool isLockRelayout() { return false; }
    virtual void lockRelayout() {}
    virtual void unlockRelayout() {}
    virtual bool isRelayoutLockExempt() { return false; }

    // Readies the data model for a change inside the open transaction.
    virtual void mutableDataModel() {}
    // The size of the graphic's anchor: no node grows beyond it.
    virtual QSizeF getAnchorSize() { return QSizeF(); }
    // Lays the nodes out anew after their custom values changed.
    virtual HRESULT refresh() { return status::kNotImpl; }
    // Whether the graphic uses the standard layout of that identifier.
    virtual bool isSpecificSmartArt(const char* layoutId) { return (void)layoutId, false; }

    // What the SmartArt commands change.
    // The view showing the graphic's host shape: its layer control, and the
    // tree that gives the host shape's visual.
    virtual AbstractLayerControl* getHostLayerControl() { return nullptr; }
    virtual SmartArtShapeTree* getShapeTree() { return nullptr; }
    virtual void setAnchorSize(const QSizeF& size) { (void)size; }
    // A node after the last one; a node placed from the selected one.
    virtual HRESULT addShape() { return status::kNotImpl; }
    virtual bool canAddNode(int32_t key, SmartArtEditAddNodePos pos) {
        (void)key, (void)pos;
        return false;
    }
    virtual HRESULT addNode(int32_t key, SmartArtEditAddNodePos pos) {
        (void)key, (void)pos;
        return status::kNotImpl;
    }
    virtual bool canSetRightToLeft() { return false; }
    virtual bool isRightToLeft() { return false; }
    // Turns the graphic's direction over.
    virtual HRESULT setRightToLeft() { return status::kNotImpl; }
    // The organisation-chart layout of the selected nodes' children.
    virtual bool canChangeNodeLayout(int32_t key) { return (void)key, false; }
    virtual HRESULT changeNodeLayout(int32_t key, int32_t layout) {
        (void)key, (void)layout;
        return status::kNotImpl;
    }
    // Drops every manual edit of the nodes.
    virtual HRESULT resetGraphics() { return status::kNotImpl; }
    // The layout's type; with fallback, the type of the layout it derives from.
    virtual SmartArtLayoutType getSmartArtLayoutType(bool fallback) { return (void)fallback, kNoLayoutType; }
    virtual HRESULT setSmartArtLayoutType(SmartArtLayoutType type, bool keepData) {
        (void)type, (void)keepData;
        return status::kNotImpl;
    }
    // The identifier of the graphic's layout; empty when none.
    virtual QString getLayoutUniqueId() { return QString(); }
};

// Turns a graphic into plain shapes.
class SmartArtTransformAssistant {
public:
    virtual ~SmartArtTransformAssistant() = default;
    // The shape that replaces the graphic, with a reference.
    virtual HRESULT transform(SmartArt* smartArt, oldapi::VuxShape** out) = 0;
};

// The caller owns the assistant; null when the host gives none.
SmartArtTransformAssistant* createSmartArtTransformAssistant(IZApplication* app);

// The identifier of the standard layout of three arrows, whose divider node
// may not be widened beyond its layout size.
constexpr const char* kLayoutArrow3 = "layout/arrow3";

// Converts a rectangle from the node layer's units in place (mode 2: into
// device pixels).
struct IZSmartArtCoordConverter {
    virtual ~IZSmartArtCoordConverter() = default;
    virtual void convert(QRect& rect, int32_t mode) = 0;
};

class SmartArtControl : public AbstractLayerControl {
public:
    // The graphic the layer shows; null when none.
    virtual SmartArt* getSmartArt() = 0;
    // Whether the object that owns the layer lets its SmartArt be edited.
    virtual bool ownerAllowsEditing() = 0;
};

class SmartArtShapeTreeControl : public ShapeTreeControl {
public:
    // Whether the node shapes take interaction (tools, keyboard edits).
    virtual bool supportUil() = 0;
    // Not owned: the layer's control keeps it.
    virtual void setShapeOperateHelper(IZSmartArtShapeOperateHelper* helper) = 0;
    virtual IZSmartArtShapeOperateHelper* getShapeOperateHelper() = 0;
    // The graphic whose nodes the layer shows; null when none.
    virtual SmartArt* getSmartArt() { return nullptr; }
    // The host's hit test of an inner layer of the tree's root visual.
    virtual VuxHitTest hitTestInnerLayer(const QPointF& pt, int32_t flag) {
        (void)pt, (void)flag;
        return VuxHitTest();
    }
    // Paints what the layer keeps over its nodes.
    virtual HRESULT paint(zpt::PainterExt* painter) {
        (void)painter;
        return status::kNotImpl;
    }
    // Tells the layer that a node tool took a press.
    virtual void updateLocalUil() {}
    // Sets the cursor over the layer.
    virtual HRESULT setCursor(int cursorCode) {
        (void)cursorCode;
        return status::kNotImpl;
    }
    // The selected node shapes, with a reference; null when none.
    virtual HRESULT getSelectedShapeRange(oldapi::VuxShapeRange** out) {
        if (out) *out = nullptr;
        return status::kNotImpl;
    }
    // The layer's coordinate converter; null when it has none.
    virtual IZSmartArtCoordConverter* getCoordConverter() { return nullptr; }
};

// The layer of a node's empty picture placeholder (kind 7).
class SmartArtPicturePlaceholderControl : public AbstractLayerControl {
public:
    // The node shape the placeholder belongs to; null when it is gone.
    virtual drawing::AbstractShape* getShape() = 0;
};

class SmartArtTextFrameControl : public TextFrameLayerControl {
public:
    // The graphic whose node owns the frame; null when none.
    virtual SmartArt* getSmartArt() = 0;
};

}  // namespace drawing::smartart
