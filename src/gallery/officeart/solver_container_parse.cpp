/*
 * Collects the fixed-size connector rules of one container, passing over records of other types.
 * Each rule is appended as soon as it is read, so those before an error stay.
 */
#include "solver_container_parse.h"

using ioreader::ZStreamReader;

namespace {

constexpr uint16_t kConnectorRule = 0xF012;

uint32_t le32(const uint8_t* b) { return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24; }

}  // namespace

void ZSolverContainerParse::Parse(IStream* stream, uint64_t limit) {
    ZStreamReader reader;
    reader.open(stream, limit);
    // Steps over nested containers whole; a broken record ends the loop without an exception.
    while (reader.next(true)) {
        if (reader.header().type != kConnectorRule) continue;
        // next() left the stream after the rule's header.
        ZStreamReader::need(reader.headerPos() + ZStreamReader::kHeaderSize, kRuleSize, reader.recordEnd());
        uint8_t b[kRuleSize];
        ZStreamReader::read(stream, b, kRuleSize);
        m_rules.push_back({le32(b), le32(b + 4), le32(b + 8), le32(b + 12), le32(b + 16), le32(b + 20)});
    }
}
