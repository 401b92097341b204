// Read streams on files: the host opens a file that the library reads as a
// stream of bytes.
#pragma once
#include <cstdint>

#include "com.h"

namespace iids {
constexpr GUID IZReadStream = GUID::parse("{6E0C8A52-3B71-4F0D-9A2E-5D4C1B7F8E30}");
}

struct IZReadStream : IUnknown {
    // Reads at most size bytes into buffer and writes the count to *read
    // (when given). S_OK when size bytes were read, 1 when the stream ended
    // first (fewer or none), a failure when it cannot be read.
    virtual HRESULT Read(void* buffer, uint32_t size, uint32_t* read) = 0;
};

// Opens the file at path for reading (mode 0 is the only mode) and writes a
// stream with one reference to *stream; the stream answers IUnknown and
// IZReadStream. A file that cannot be opened gives a failure and a null stream.
HRESULT _XCreateStreamOnFile(const char16_t* path, uint32_t mode, IUnknown** stream);
