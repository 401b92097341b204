// What the creation tools ask of the document a layer shows.
#pragma once
#include "host/layer.h"
#include "host/selection.h"

namespace create_document {

// The co-operative editing mode in which nothing may be created.
constexpr int32_t kCoopNoCreate = 2;

inline IZDocument* document(AbstractLayerControl* layer) { return layer ? layer->getDocument() : nullptr; }

// False without a layer or a document.
inline bool isCompatibilityMode(AbstractLayerControl* layer) {
    IZDocument* doc = document(layer);
    return doc && doc->isCompatibilityMode();
}

// False without a document.
inline bool isCoopNoCreate(AbstractLayerControl* layer) {
    IZDocument* doc = document(layer);
    return doc && doc->getCoopEditMode() == kCoopNoCreate;
}

// True without a document too: there is nothing to create in.
inline bool refusesCreation(AbstractLayerControl* layer) { return !document(layer) || isCoopNoCreate(layer); }

}  // namespace create_document
