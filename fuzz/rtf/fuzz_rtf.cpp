// Bytes to the RTF text reader. Whatever the bytes, it answers 0 and its
// text has no more UTF-16 units than the input has bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QString>

#include "gallery/rtf/rtf_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The corpus's largest document is 2 MB.
    if (size > 8u << 20) return 0;
    QString text;
    uint32_t fontSize = 0;
    if (readRtfText(data, uint32_t(size), &text, &fontSize) != 0) std::abort();
    if (size_t(text.size()) > size) std::abort();
    return 0;
}
