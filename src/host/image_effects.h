// The image effects a picture is drawn with: a value type that the library
// fills and the host's image render reads.
#pragma once
#include <QMatrix4x4>
#include <QRgb>
#include <QVector>
#include <utility>

// Gathers the settings of a picture's effects and hands them back unchanged; it neither checks
// ranges nor touches pixels. Substitute colour, matrix, alpha, duotone, bilevel and colour key
// each raise a flag when set, so a reader asks the has-method before using the value. The other
// settings have no flag and are judged by value alone. No setter lowers a flag, so dropping such
// an effect takes a fresh object.
class QImageEffects {
public:
    using RemapTable = QVector<std::pair<QRgb, QRgb>>;

    void setSubstituteColor(QRgb c) { m_substitute = c, m_hasSubstitute = true; }
    void setColorMatrix(const QMatrix4x4& m) { m_matrix = m, m_hasMatrix = true; }
    // Even setAlpha(255), equal to the default, makes hasAlpha() true.
    void setAlpha(int alpha) { m_alpha = alpha, m_hasAlpha = true; }
    void setDuotone(QRgb a, QRgb b) { m_duotone = {a, b}, m_hasDuotone = true; }
    void setBrightness(float v) { m_brightness = v; }
    void setContrast(float v) { m_contrast = v; }
    // The flag tells a threshold of 0 from none set.
    void setBilevel(int threshold) { m_bilevel = threshold, m_hasBilevel = true; }
    void setGray(bool on) { m_gray = on; }
    // Replaces the whole table; pairs keep their order and duplicates stay.
    void setRemapTable(const RemapTable& t) { m_remap = t; }
    void setBrushRemapTable(const RemapTable& t) { m_brushRemap = t; }
    void setColorKey(QRgb c, int tolerance) { m_colorKey = c, m_keyTolerance = tolerance, m_hasColorKey = true; }
    void setEffectMode(int mode) { m_effectMode = mode; }

    bool hasSubstituteColor() const { return m_hasSubstitute; }
    QRgb substituteColor() const { return m_substitute; }
    bool hasColorMatrix() const { return m_hasMatrix; }
    // The identity until a matrix is set.
    const QMatrix4x4& colorMatrix() const { return m_matrix; }
    bool hasAlpha() const { return m_hasAlpha; }
    int alpha() const { return m_alpha; }
    bool hasDuotone() const { return m_hasDuotone; }
    std::pair<QRgb, QRgb> duotone() const { return m_duotone; }
    // 0 and 1.0 leave the picture as it is.
    float brightness() const { return m_brightness; }
    float contrast() const { return m_contrast; }
    bool hasBilevel() const { return m_hasBilevel; }
    int bilevel() const { return m_bilevel; }
    bool gray() const { return m_gray; }
    // The reference lives only as long as this object, and a later setRemapTable changes what it
    // shows.
    const RemapTable& remapTable() const { return m_remap; }
    const RemapTable& brushRemapTable() const { return m_brushRemap; }
    bool hasColorKey() const { return m_hasColorKey; }
    QRgb colorKey() const { return m_colorKey; }
    int colorKeyTolerance() const { return m_keyTolerance; }
    int effectMode() const { return m_effectMode; }

private:
    QRgb m_substitute = 0, m_colorKey = 0;
    QMatrix4x4 m_matrix;
    int m_alpha = 255, m_bilevel = 0, m_keyTolerance = 0, m_effectMode = 0;
    std::pair<QRgb, QRgb> m_duotone{0, 0};
    float m_brightness = 0.0f, m_contrast = 1.0f;
    bool m_hasSubstitute = false, m_hasMatrix = false, m_hasAlpha = false, m_hasDuotone = false;
    bool m_hasBilevel = false, m_gray = false, m_hasColorKey = false;
    // QVector shares its data until written, so copying the effects stays cheap even with long
    // tables.
    RemapTable m_remap, m_brushRemap;
};
