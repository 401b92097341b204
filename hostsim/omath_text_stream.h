#pragma once
#include "../src/host/omath.h"
#include "../src/host/property_bag.h"

namespace hostsim {

class OMathManager;
struct CharProps;

// The math text stream of a frame's equations: a stretch's character
// properties as a property bag of the stand-in's math definition (the
// equation ids of src/host/omath.h with their kinds, every other index a
// 4-byte value), holding the values the characters give explicitly; a bag
// written back sets those values and unsets the equation properties it
// lacks; bold and italic (kBold, kItalic) go into a bag when set and come
// out of one only when it holds them. Faults: OMathTextStream.getChpx, OMathTextStream.setChpx,
// OMathTextStream.insertText.
class OMathTextStream final : public IZOMathTextStream {
public:
    explicit OMathTextStream(OMathManager* manager) : m_manager(manager) {}
    HRESULT getChpx(int32_t start, int32_t length, vux::ZPropertyBag** out) override;
    HRESULT getParaChpx(int32_t pos, vux::ZPropertyBag** out) override;
    HRESULT setChpx(int32_t start, int32_t length, vux::ZPropertyBag* bag) override;
    HRESULT insertText(int32_t pos, const QString& text, vux::ZPropertyBag* bag) override;
    HRESULT insertTextInFont(int32_t pos, const QString& text, IZTextFont* font) override;
    HRESULT getText(int32_t pos, int32_t count, QString* out) override;

    static constexpr uint32_t kBold = 0xE0000001u;
    static constexpr uint32_t kItalic = 0xE0000002u;
    static const vux::ZPropertyDefinition* definition();
    // A bag of the properties' equation values; the properties a bag gives.
    static HRESULT bagOf(const CharProps& props, vux::ZPropertyBag** out);
    static void applyBag(vux::ZPropertyBag* bag, CharProps& props);

private:
    HRESULT _insert(int32_t pos, const QString& text, const CharProps& props);
    OMathManager* m_manager;
};

}  // namespace hostsim
