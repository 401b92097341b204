// What a SmartArt shape-tree layer tells about the document that hosts it.
#pragma once
#include <QString>
#include <QTransform>

#include "com.h"

#include "fwd.h"

namespace drawing::smartart {

class SmartArtLayer {
public:
    virtual ~SmartArtLayer() = default;
    virtual int32_t id() const = 0;
    virtual bool isActive() const = 0;
};

// The host document's picture store.
class PictureService {
public:
    virtual ~PictureService() = default;
    // Loads the picture of a file (mode 1: read from the file; link false:
    // stored in the document) into a blip atom; a file it cannot read gives
    // the failure and no atom.
    virtual HRESULT loadBlip(const QString& path, int32_t mode, bool link, int32_t* atom) = 0;
};

// The shape tree of the document that hosts the SmartArt.
class HostShapeTree {
public:
    virtual ~HostShapeTree() = default;
    // Not owned; null when the document keeps no pictures.
    virtual PictureService* getPictureService() { return nullptr; }
    // The visual of the SmartArt's host shape in a context; null when none.
    virtual ShapeVisual* getVisual(AbstractContext* ctx) = 0;
    virtual ShapeTreeControl* getShapeTreeControl(AbstractContext* ctx) = 0;
};

class SmartArtShapeTree {
public:
    virtual ~SmartArtShapeTree() = default;
    // Null when the SmartArt has no layer of its own.
    virtual SmartArtLayer* getSmartArtLayer() = 0;
    virtual HostShapeTree* getHostShapeTree() = 0;
    // The transform from the SmartArt's coordinates into the host document's,
    // for the host shape's visual; false when the tree cannot give one.
    virtual bool getHostTransform(ShapeVisual* hostVisual, QTransform& out) = 0;
};

}  // namespace drawing::smartart
