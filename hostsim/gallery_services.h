#pragma once
#include <QString>

#include "shape_container.h"

namespace hostsim {

class Host;

class GalleryServices {
public:
    explicit GalleryServices(Host* host);
    ~GalleryServices();
    GalleryServices(const GalleryServices&) = delete;
    GalleryServices& operator=(const GalleryServices&) = delete;

    ShapeContainer container;
    IZShapeContainer* shapeContainer() { return &container; }

    // Where resources of path kind 4 are found (_vux_GetFilePath). By default
    // a folder "vuxsim-resources" in the working directory, which need not exist.
    QString resourceFolder;
    // Factories made by the container and deleted again.
    int factoriesMade = 0, factoriesDeleted = 0;
    // Whether a shape a gallery factory made answers the text, record-flag
    // and rotation set-up interfaces (gallery_shape_setup.h).
    bool shapeAnswersText = true, shapeAnswersFlags = true, shapeAnswersRotation = true;

    // The services of the newest host still alive (the platform functions
    // have no host of their own); null when there is none.
    static GalleryServices* current();

private:
    Host* m_host;
    GalleryServices* m_previous = nullptr;
};

}  // namespace hostsim
