// Dropped bytes to the drag descriptor's reader, to the link source's
// descriptor reader and to the dropped-text reader. Whatever the bytes, the
// offsets read fit in them, a source-of-copy string lies inside them and
// dropped text is whole characters inside them.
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
    // The same bytes as dropped text: whole characters inside them, up to a NUL.
    if (VuxDataStream* stream = mime.createFormatStream(QStringLiteral("text/plain"))) {
        uint32_t written = 0;
        stream->Write(bytes.constData(), uint32_t(bytes.size()), &written);
        const QString text = mime.streamData(QStringLiteral("text/plain"), QVariant::String).toString();
        if (2 * size_t(text.size()) > size || text.contains(QChar(0))) std::abort();
    }
    return 0;
}
