// The document's bullet table of sequence fonts.
#include "bullet_table.h"

namespace hostsim {

bool BulletTable::isSequenceFont(const QString& font) const {
    // The empty name is ruled out first, so it cannot match whatever sequenceFont holds.
    return !font.isEmpty() && font.compare(sequenceFont, Qt::CaseInsensitive) == 0;
}

bool BulletTable::sequenceRange(const QString& font, char16_t ch, char16_t* lowOut, char16_t* highOut) const {
    // Both ends belong to the range. On false the out values are left untouched.
    if (!isSequenceFont(font) || ch < low || ch > high) return false;
    if (lowOut) *lowOut = low;
    if (highOut) *highOut = high;
    return true;
}

}  // namespace hostsim
