// Bytes of a stream through a window, with one byte of push-back; the RTF
// tokenizer's only way to its input.
#pragma once
#include <cstddef>
#include <cstdint>

#include "host/com.h"
#include "host/istream.h"

namespace zfc {

class ZByteReader {
public:
    static constexpr uint32_t kWindow = 4096;

    explicit ZByteReader(IStream* stream);
    ZByteReader(const ZByteReader&) = delete;
    ZByteReader& operator=(const ZByteReader&) = delete;

    // The next byte, or -1 at the end of the input.
    int getByte() { return m_cursor < m_fill ? m_window[m_cursor++] : _refillAndGet(); }
    int peekByte() {
        if (m_cursor < m_fill) return m_window[m_cursor];
        const int c = _refillAndGet();
        if (c >= 0) --m_cursor;
        return c;
    }
    // Steps back one byte; nothing at the start of the stream. Raises
    // ZfcException when the stream cannot be moved back.
    void ungetByte() {
        if (m_cursor > 0) --m_cursor;
        else _stepBackOverWindow();
    }
    // Copies up to n bytes; fewer only at the end of the input.
    size_t readBytes(uint8_t* dst, size_t n);
    // The bytes already in the window from the cursor on, for a caller that
    // scans them in place; skip(n) then consumes n of them.
    size_t buffered(const uint8_t** bytes) const {
        *bytes = m_window + m_cursor;
        return m_fill - m_cursor;
    }
    void skip(size_t n) { m_cursor += uint32_t(n); }

private:
    int _refillAndGet();
    bool _refill();
    void _stepBackOverWindow();

    zv_comptr<IStream> m_stream;
    uint32_t m_cursor = 0;
    uint32_t m_fill = 0;
    bool m_ended = false;
    uint8_t m_window[kWindow];
};

}  // namespace zfc
