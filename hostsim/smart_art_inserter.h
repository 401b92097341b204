#pragma once
#include "../src/host/smartart_inserter.h"
#include "ref_counted.h"

namespace hostsim {

class Host;

// The application's inserter of SmartArt graphics: a layout value the
// stand-in knows (SmartArtGraphic::layoutType) becomes a new shape
// "SmartArt N" at the inserter's frame, a graphic of three nodes with that
// layout, selected when asked. Logged `smartart insert LAYOUT NAME`; fault
// SmartArt.insert, and 0x80070057 for a layout it does not know.
class SmartArtInserter final : public RefCounted<IZSmartArtInserter> {
public:
    explicit SmartArtInserter(Host* host) : RefCounted(iids::IZSmartArtInserter), m_host(host) {}
    HRESULT insertSmartArt(int32_t layout, IUnknown** newShape, int32_t reserved, bool select) override;

private:
    ~SmartArtInserter() override = default;
    Host* m_host;
};

}  // namespace hostsim
