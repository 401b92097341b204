// The picture store of a drawing group: its picture entries in file order.
#pragma once
#include <memory>
#include <vector>

#include "base_ref.h"
#include "blip_entry.h"
#include "stream_reader.h"

class ZBStoreParseEx : public ZBaseRef {
public:
    // Replaces the entries with those of the store whose header is at the
    // stream's position, its body cut at limit. 0, kWrongRecordType (the
    // entries before it kept) or E_FAIL (a broken entry; those before it kept).
    HRESULT Parse(IStream* stream, uint64_t limit = ioreader::ZStreamReader::kNoLimit);
    // 0, or E_INVALIDARG for an index outside the list; the store keeps the entry.
    HRESULT GetEntry(int index, BlipEntry** out) const;
    int count() const { return int(m_entries.size()); }
    void clear() { m_entries.clear(); }

private:
    void _readEntry(ioreader::ZStreamReader& reader);

    std::vector<std::unique_ptr<BlipEntry>> m_entries;
};
