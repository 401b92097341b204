// The connector rules of a drawing, in file order. Nothing reads them after
// the parse; they live as long as the drawing container's parse.
#pragma once
#include <cstdint>
#include <vector>

#include "host/istream.h"

#include "base_ref.h"
#include "stream_reader.h"

struct ConnectorRule {
    uint32_t ruid = 0;
    uint32_t spidA = 0;
    uint32_t spidB = 0;
    uint32_t spidC = 0;
    uint32_t cptiA = 0;
    uint32_t cptiB = 0;
};

class ZSolverContainerParse final : public ZBaseRef {
public:
    static constexpr uint32_t kRuleSize = 24;

    // Appends the rules of the container whose header is at the stream's
    // position, its body cut at limit. Throws the reader's errors (an
    // unreadable header, a rule cut short): the drawing's parse stops on them.
    void Parse(IStream* stream, uint64_t limit = ioreader::ZStreamReader::kNoLimit);
    const std::vector<ConnectorRule>& rules() const { return m_rules; }

private:
    ~ZSolverContainerParse() override = default;

    std::vector<ConnectorRule> m_rules;
};
