#pragma once
#include <QVariant>
#include <QVector>
#include <cstdint>

#include "../src/host/command_state.h"
#include "../src/host/shape.h"

namespace hostsim {

class Host;

// The picture object of a range: brightness and contrast of its pictures
// (props brightness, contrast; 0.5 each by default). It answers the
// compress-pictures part only when the range holds a picture.
class PictureFormat final : public oldapi::VuxPictureFormat, public oldapi::VuxPictureFormatEx,
                            public oldapi::VuxPictureCrop {
public:
    PictureFormat(Host* host, const QVector<int>& ids, bool hasPicture)
        : m_host(host), m_ids(ids), m_hasPicture(hasPicture) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override;
    HRESULT get_Brightness(float& v) override;
    HRESULT get_Contrast(float& v) override;
    HRESULT IncrementBrightness(float d) override;
    HRESULT IncrementContrast(float d) override;
    // The crop of each side (props cropleft, croptop, cropright, cropbottom; points, 0 when absent)
    HRESULT put_CropLeft(float v) override;
    HRESULT put_CropTop(float v) override;
    HRESULT put_CropRight(float v) override;
    HRESULT put_CropBottom(float v) override;
    // Setters, colour type and the extension's reset (props colortype,
    // transparentbg, transparencycolor, effects; hostsim/README.md)
    HRESULT put_Brightness(float v) override;
    HRESULT put_Contrast(float v) override;
    HRESULT get_ColorType(int32_t& v) override;
    HRESULT put_ColorType(int32_t v) override;
    HRESULT put_TransparentBackground(oldapi::VuxTriState v) override;
    HRESULT put_TransparencyColor(int32_t rgb) override;
    HRESULT Reset() override;
    // The crop interface, offered while the range holds a picture; its flag
    // is clear when a picture has prop nocrop (command_state_services.cpp).
    int32_t cropFlag() override;

private:
    ~PictureFormat() override = default;
    HRESULT _get(const char* key, float& v) const;
    HRESULT _increment(const char* key, const char* op, float d);
    HRESULT _crop(const char* key, float v);
    HRESULT _set(const char* key, const char* op, const QVariant& v);
    Host* m_host;
    QVector<int> m_ids;
    bool m_hasPicture;
    int32_t m_ref = 1;
};

}  // namespace hostsim
