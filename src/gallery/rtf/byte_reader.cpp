#include "gallery/rtf/byte_reader.h"

#include <algorithm>
#include <cstring>

#include "gallery/rtf/zfc_exception.h"

namespace zfc {

namespace {
// How far back a step over the window's start rereads: a quarter window,
// so a run of push-backs does not reread every time.
constexpr uint32_t kStepBack = ZByteReader::kWindow / 4;
}  // namespace

ZByteReader::ZByteReader(IStream* stream) : m_stream(stream) {}

bool ZByteReader::_refill() {
    m_cursor = m_fill = 0;
    if (m_ended || !m_stream) return false;
    uint32_t got = 0;
    if (FAILED(m_stream->Read(m_window, kWindow, &got))) got = 0;
    got = std::min(got, kWindow);
    if (got < kWindow) m_ended = true;
    m_fill = got;
    return got > 0;
}

int ZByteReader::_refillAndGet() {
    if (!_refill()) return -1;
    return m_window[m_cursor++];
}

size_t ZByteReader::readBytes(uint8_t* dst, size_t n) {
    size_t done = 0;
    const size_t here = std::min<size_t>(n, m_fill - m_cursor);
    std::memcpy(dst, m_window + m_cursor, here);
    m_cursor += uint32_t(here);
    done += here;
    // Whole windows go straight to the caller; the window is then empty, so a
    // later step back measures from the stream's position alone.
    while (n - done > kWindow && !m_ended && m_stream) {
        m_cursor = m_fill = 0;
        uint32_t got = 0;
        if (FAILED(m_stream->Read(dst + done, kWindow, &got))) got = 0;
        got = std::min(got, kWindow);
        if (got < kWindow) m_ended = true;
        done += got;
    }
    while (done < n && _refill()) {
        const size_t part = std::min<size_t>(n - done, m_fill);
        std::memcpy(dst + done, m_window, part);
        m_cursor = uint32_t(part);
        done += part;
    }
    return done;
}

void ZByteReader::_stepBackOverWindow() {
    if (!m_stream) return;
    LARGE_INTEGER zero{0};
    ULARGE_INTEGER pos{0};
    HRESULT hr = m_stream->Seek(zero, STREAM_SEEK_CUR, &pos);
    if (FAILED(hr)) throw ZfcException(hr);
    if (pos.QuadPart < m_fill) throw ZfcException(status::kUnexpected);
    const uint64_t windowStart = pos.QuadPart - m_fill;
    if (windowStart == 0) return;  // at the start of the stream: nothing before it
    const uint32_t back = uint32_t(std::min<uint64_t>(windowStart, kStepBack));
    LARGE_INTEGER to{int64_t(windowStart - back)};
    hr = m_stream->Seek(to, STREAM_SEEK_SET, nullptr);
    if (FAILED(hr)) throw ZfcException(hr);
    m_ended = false;
    if (!_refill() || m_fill < back) throw ZfcException(status::kUnexpected);
    m_cursor = back - 1;
}

}  // namespace zfc
