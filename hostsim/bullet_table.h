#pragma once
#include <QString>

#include "../src/host/text_edit_host.h"

namespace hostsim {

// The document's bullet table: one sequence font, whose bullets are the
// consecutive symbols of one character range (by default "Numbered
// Symbols", U+2460..U+2473, the circled numbers 1 to 20). Fonts compare
// without regard to case.
class BulletTable final : public IZBulletTable {
public:
    bool isSequenceFont(const QString& font) const override;
    // False for another font or a character outside the range.
    bool sequenceRange(const QString& font, char16_t ch, char16_t* low, char16_t* high) const override;

    QString sequenceFont = QStringLiteral("Numerals");
    char16_t low = 0x2460, high = 0x2473;
};

}  // namespace hostsim
