#pragma once
#include <QTransform>
#include <map>
#include <memory>

#include "../src/host/com.h"
#include "../src/host/layer_uil_control.h"
#include "smart_art_graphic.h"
#include "smart_art_layer.h"
#include "smart_art_picture_service.h"
#include "smart_art_placeholder_layer.h"

namespace hostsim {

class Host;

// The document's SmartArt graphics by host shape: each graphic's model, its
// own layer (kind 4) with its node layer (kind 5, SmartArtEdits::layerOf),
// the picture-placeholder layers of its nodes (kind 7),
// and their controls, made through the creators the library registered on
// the first activation. Activating a graphic selects its host shape and makes
// its layers active down to a kind: the page's active child is the graphic's
// layer, whose active child is the node layer (kind 5).
class SmartArtGraphics {
public:
    explicit SmartArtGraphics(Host* host) : pictures(host), m_host(host) {}
    ~SmartArtGraphics();
    // Makes the shape a graphic (kind=smartart) of n nodes; null when there is no such shape.
    SmartArtGraphic* make(int shapeId, int nodes);
    SmartArtGraphic* graphicOf(int shapeId);
    SmartArtLayer* layerOf(int shapeId);
    // The control of the graphic's layer of a kind (4 or 5), made on first use; null when none.
    LayerUilControl* control(int shapeId, int kind);
    // 0x80004005 when the shape is no graphic or a control cannot be made.
    HRESULT activate(int shapeId, int kind);
    void deactivate();
    int activeGraphic() const { return m_active; }
    void releaseControls();
    // The control of the picture-placeholder layer (kind 7) of the active
    // graphic's node at a point of the node layer: a node with prop
    // placeholder=1, topmost first; its layer and control made on first use.
    // Null when no such node is there.
    LayerUilControl* placeholderControlAt(const QPointF& pt);
    SmartArtPlaceholderLayer* placeholderLayerOf(int nodeId);
    // The document's picture store.
    SmartArtPictureService pictures;

private:
    struct Placeholder {
        std::unique_ptr<SmartArtPlaceholderLayer> layer;
        zv_comptr<LayerUilControl> control;
    };
    struct Entry {
        std::unique_ptr<SmartArtGraphic> graphic;
        std::unique_ptr<SmartArtLayer> layer;
        zv_comptr<LayerUilControl> controls[2];  // kinds 4 and 5
        std::map<int, Placeholder> placeholders;  // by node
    };
    Entry* _entry(int shapeId);
    Host* m_host;
    std::map<int, Entry> m_entries;
    int m_active = 0;
};

// For a shape inside a SmartArt graphic (its node group and nodes), the move
// from the graphic's coordinates into the page; the identity for any other.
QTransform nodeLayerToPage(Host& host, const Shape& s);

}  // namespace hostsim
