// One picture of a picture store: its fixed fields as stored, its name and
// its picture bytes (the embedded picture record, header included).
#pragma once
#include <cstdint>

#include "host/bstr.h"
#include "host/istream.h"

struct BlipEntry {
    static constexpr uint32_t kFixedSize = 36;
    static constexpr uint32_t kNameLengthOffset = 33;

    BlipEntry() = default;
    ~BlipEntry();
    BlipEntry(const BlipEntry&) = delete;
    BlipEntry& operator=(const BlipEntry&) = delete;

    uint8_t fbse[kFixedSize] = {};
    uint32_t pictureType = 0;
    BSTR name = nullptr;       // none when the entry names no picture
    IStream* data = nullptr;   // over global memory; none without bytes or memory
};
