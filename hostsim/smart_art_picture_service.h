#pragma once
#include <QString>

#include "../src/host/smartart_tree.h"

namespace hostsim {

class Host;

// The document's picture store as a SmartArt graphic's host shape tree gives
// it: a file that QImageReader reads becomes the next blip atom (from 1),
// logged `smartart picture-load FILE ATOM`; one it cannot read (or fault
// SmartArt.loadBlip) gives 0x80004005, logged `smartart picture-load FILE failed`.
class SmartArtPictureService final : public drawing::smartart::PictureService {
public:
    explicit SmartArtPictureService(Host* host) : m_host(host) {}
    HRESULT loadBlip(const QString& path, int32_t mode, bool link, int32_t* atom) override;
    int loads = 0;  // pictures read

private:
    Host* m_host;
};

}  // namespace hostsim
