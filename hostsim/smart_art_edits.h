#pragma once
#include <QString>
#include <map>
#include <memory>

#include "smart_art_shape_tree_layer.h"

namespace hostsim {

class Host;

// The shape commands' side of SmartArt graphics: each graphic's shape-tree
// layer (made on first use; prop notreelayer=1: none), its transaction lock
// and the sync of the graphic's data (prop noshapeedit=1: the shape's format
// cannot be edited, so nothing is synced). Locks, unlocks and syncs are
// logged as `smartart lock|unlock|sync NAME ...`; the sync fails by name.
class SmartArtEdits {
public:
    explicit SmartArtEdits(Host* host) : m_host(host) {}
    SmartArtShapeTreeLayer* layerOf(int shapeId);
    // The shape whose layer it is; 0 for none.
    int ownerOf(const AbstractLayerControl* layer) const;
    void lock(const AbstractLayerControl* layer, bool locked);
    void unlock(const AbstractLayerControl* layer);

    int lockDepth = 0;
    int syncs = 0;

private:
    QString _name(int shapeId) const;
    Host* m_host;
    std::map<int, std::unique_ptr<SmartArtShapeTreeLayer>> m_layers;
};

}  // namespace hostsim
