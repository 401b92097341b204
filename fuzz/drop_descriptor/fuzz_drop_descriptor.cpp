// Dropped bytes to the drag descriptor's reader and to the link source's
// descriptor reader. Whatever the bytes, the offsets read fit in them and a
// source-of-copy string lies inside them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QByteArray>

#include "data/vux_data_stream.h"
#include "data/vux_mime_data.h"
#include "tools/ddr_stream_tool.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1 << 20) return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));

    if (VuxDataStream* stream = VuxDataStream::fromBytes(bytes)) {
        size_t pairs = 0;
        {
            DDRStreamTool tool(stream);
            pairs = tool.readOffsets().size();
        }
        stream->Release();
        // At least one header and 8 bytes a pair.
        if (pairs && 4 + 8 * pairs > size) std::abort();
    }

    QString source;
    if (VuxMimeData::sourceOfCopy(bytes, source) && 2 * size_t(source.size()) > size) std::abort();
    VuxMimeData mime;
    if (VuxDataStream* stream = mime.createFormatStream(QStringLiteral("Link Source Descriptor"))) {
        uint32_t written = 0;
        stream->Write(bytes.constData(), uint32_t(bytes.size()), &written);
        mime.isLinkSourceOf(QStringLiteral("a"));
    }
    return 0;
}
