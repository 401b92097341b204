/*
 * Translates a picture's stored properties into the effects Qt draws it with. Brightness and
 * contrast go through a whole percentage into fixed point, where 65536 is one, and back to float;
 * the order of the setters decides which effect prevails.
 */
#include "tools/picture_image_effects.h"

#include <QMatrix4x4>
#include <cstdint>

namespace {

// The percentage a value of -1 .. 1 stands for, rounded.
int64_t percent(double v) {
    v = v < -1.0 ? -1.0 : (v > 1.0 ? 1.0 : v);  // outside data: keep the fixed-point values in range
    // 0 becomes 50 percent and 0.5 becomes 75.
    return int64_t((v + 1.0) * 0.5 * 100.0 + 0.5);
}

}  // namespace

// 50 percent gives 0 and 75 gives 16384, a quarter, which toImageEffects doubles to 0.5 again.
int32_t brightnessToFixed(double brightness) {
    const double bp = double(percent(brightness));
    const double v = bp < 50 ? (bp / 100.0 + 0.5) * 65536.0 - 65535.0 : (bp / 100.0 - 0.5) * 65536.0;
    return int32_t(v + 0.5);
}

// The factor is 1 at 50 percent, halved at 25 (32768) and doubled at 75 (131072).
int32_t contrastToFixed(double contrast) {
    const int64_t cp = percent(contrast);
    if (cp < 50) return int32_t(double(cp) * 131072.0 / 100.0 + 0.5);
    // Full contrast has no finite factor; above 100 the factor would turn negative.
    if (cp >= 100) return INT32_MAX;
    return int32_t(32768.0 / (1.0 - double(cp) / 100.0) + 0.5);
}

QImageEffects toImageEffects(const drawing::BlipProperty& p, bool colorKey) {
    QImageEffects fx;
    // A substitute colour shuts out the other colour effects. The matrix is zero but for its last
    // column, so the source's own colours drop out.
    if (p.substitute) {
        const QRgb c = p.substituteColor;
        fx.setSubstituteColor(c);
        QMatrix4x4 m;
        m.fill(0.0f);
        m(0, 3) = float(qRed(c) / 255.0);
        m(1, 3) = float(qGreen(c) / 255.0);
        m(2, 3) = float(qBlue(c) / 255.0);
        m(3, 3) = float(qAlpha(c) / 255.0);
        fx.setColorMatrix(m);
        fx.setAlpha(qAlpha(c));
    } else {
        if (p.hasAlpha) fx.setAlpha(int(p.alpha * 255.0));
        if (p.hasDuotone) fx.setDuotone(p.duotone1, p.duotone2);
        if (p.hasBrightnessContrast) {
            fx.setBrightness(2.0f * fixed16ToFloat(brightnessToFixed(p.brightness)));
            fx.setContrast(fixed16ToFloat(contrastToFixed(p.contrast)));
        }
        if (p.blackWhite) {
            fx.setBilevel(p.bilevelThreshold);
        } else if (p.grayscale) {
            fx.setGray(true);
            // Comes after the picture's own duotone, so black to white prevails.
            fx.setDuotone(0xFF000000u, 0xFFFFFFFFu);
        }
        if (!p.remap.isEmpty() || !p.brushRemap.isEmpty()) {
            fx.setRemapTable(p.remap);
            fx.setBrushRemapTable(p.brushRemap);
        }
    }
    if (p.hasTransparentColor) {
        // A transparent colour that is present but disabled leaves the effect mode unset as well.
        if (p.transparentColorEnabled) {
            fx.setColorKey(p.transparentColor, colorKey ? 16 : 1);
            if (p.effectMode) fx.setEffectMode(1);
        }
    } else if (p.effectMode) {
        fx.setEffectMode(1);
    }
    return fx;
}
