#pragma once
#include <cstdint>

#include "../src/host/com.h"

namespace hostsim {

// The line object of a range and the picture object of a range. The picture
// object answers the compress-pictures part only when the range holds a picture.
class FormatPart final : public IUnknown {
public:
    FormatPart(const GUID& iid, const GUID& partIid, bool hasPart) : m_iid(iid), m_partIid(partIid), m_hasPart(hasPart) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override;

private:
    ~FormatPart() override = default;
    GUID m_iid, m_partIid;
    bool m_hasPart;
    int32_t m_ref = 1;
};

}  // namespace hostsim
