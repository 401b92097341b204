// The insertion of WordArt: the layer's add operation.
#include "hostsim.h"

namespace hostsim {

namespace {
constexpr int32_t kWordArtType = 15;
// Presets from 0 to 29 are accepted, both ends included.
constexpr int32_t kLastPresetTextEffect = 29;
constexpr double kTwipsPerPoint = 20.0;
// Where the host puts a WordArt given no position, and its size: layer units.
constexpr double kDefaultLeft = 1500, kDefaultTop = 1500, kWordArtWidth = 6000, kWordArtHeight = 1500;
}  // namespace

HRESULT ShapeFactory::AddTextEffect(int32_t presetTextEffect, const char16_t* font, const char16_t* text, float size,
                                    oldapi::VuxTriState bold, oldapi::VuxTriState italic, float left, float top,
                                    oldapi::VuxShape** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    // Written as a negated comparison so that a NaN size is refused along with zero and negative
    // ones.
    if (!font || !text || presetTextEffect < 0 || presetTextEffect > kLastPresetTextEffect || !(size > 0.0f))
        return status::kInvalidArg;
    if (m_host->faults.shouldFail(QStringLiteral("AddTextEffect"))) return status::kFail;
    // Adding a shape needs an open transaction; this is checked before the model is touched, so a
    // refusal leaves nothing behind.
    if (!m_host->transactions.IsInTrans()) return status::kUnexpected;
    Shape s;
    s.type = shapetype::kRect;
    // Positions arrive in points: left 72 becomes 1440 layer units. A negative value means no
    // position and gives 1500, for each axis on its own, while 0 is a real position at the edge.
    // The size is fixed, whatever the text or font size.
    s.frame = QRectF(left < 0 ? kDefaultLeft : left * kTwipsPerPoint, top < 0 ? kDefaultTop : top * kTwipsPerPoint,
                     kWordArtWidth, kWordArtHeight);
    s.text.setPlainText(QString::fromUtf16(text));
    s.props.insert(QStringLiteral("omtype"), kWordArtType);
    s.props.insert(QStringLiteral("waFont"), QString::fromUtf16(font));
    s.props.insert(QStringLiteral("waSize"), double(size));
    s.props.insert(QStringLiteral("waBold"), bold);
    s.props.insert(QStringLiteral("waItalic"), italic);
    // Name and id are read from the stored shape that add returns, not from the local s.
    const Shape& added = m_host->model.add(s);
    m_host->log.add(QStringLiteral("wordart add %1 %2 \"%3\" \"%4\" %5 %6 %7")
                        .arg(added.name)
                        .arg(presetTextEffect)
                        .arg(added.text.plainText(), QString::fromUtf16(font))
                        .arg(double(size))
                        .arg(bold)
                        .arg(italic));
    ShapeRef* ref = m_host->shapeRef(added.id);
    zv_comptr<IUnknown> part;
    // The preset is applied through the shape's own effect object. If that can't be reached, the
    // shape stays and the call still returns 0.
    zv_comptr<oldapi::VuxTextEffectFormat> effect;
    if (SUCCEEDED(ref->get_TextEffect(part.put())) && part &&
        SUCCEEDED(part->QueryInterface(iids::TextEffect, effect.putVoid())) && effect)
        effect->put_PresetTextEffect(presetTextEffect);
    // The caller gets a reference of its own, to be released by it.
    ref->AddRef();
    *out = ref;
    return 0;
}

}  // namespace hostsim
