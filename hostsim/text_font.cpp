// A font of characters as the typing path hands it around.
#include "text_font.h"

namespace hostsim {

HRESULT TextFontImpl::getProperty(uint32_t key, int32_t* value) const {
    if (!value) return status::kPointer;
    if (key != textfont::kMathFont || math == 0) return HRESULT(0xFFF10001u);
    *value = math;
    return 0;
}

}  // namespace hostsim
