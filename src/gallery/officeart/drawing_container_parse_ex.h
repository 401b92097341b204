// What one drawing container yields: its top group of shapes, its connector
// rules and its colour scheme.
#pragma once
#include <cstdint>
#include <vector>

#include "host/istream.h"

#include "base_ref.h"
#include "shape_parse_ex.h"
#include "solver_container_parse.h"
#include "stream_reader.h"

class ZDrawingContainerParseEx final : public ZBaseRef {
public:
    ZDrawingContainerParseEx() = default;

    // Clears, then walks the drawing container at the stream's position, its
    // body cut at limit. 0; kNoContainerHeader when its header cannot be
    // read; kWrongRecordType for another record; E_FAIL when the walk broke
    // off (what was stored before stays).
    HRESULT Parse(IStream* stream, uint64_t limit = ioreader::ZStreamReader::kNoLimit);
    // 0 with a counted reference, or E_NOINTERFACE without a group.
    HRESULT GetTopGroup(ZShapeParseEx** out) const;
    void Clear();

    // Null until a connector-rule container is read.
    const ZSolverContainerParse* solver() const { return m_solver; }
    bool hasColourScheme() const { return m_hasScheme; }
    const std::vector<uint32_t>& colourScheme() const { return m_scheme; }

private:
    ~ZDrawingContainerParseEx() override;
    void _readColourScheme(const ioreader::ZStreamReader& reader, IStream* stream);

    ZShapeParseEx* m_topGroup = nullptr;
    ZSolverContainerParse* m_solver = nullptr;
    bool m_hasScheme = false;
    std::vector<uint32_t> m_scheme;
};
