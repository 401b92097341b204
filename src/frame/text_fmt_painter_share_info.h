// The record of the text format painter: the character format picked up in
// edited text, whether one is held, and whether painting stays on after an
// application. The host's filter manager owns it and makes it through the
// factory registered at bring-up.
#pragma once
#include "frame/share_info_base.h"
#include "host/filter_medium.h"

class TextFmtPainterShareInfo : public ZShareInfoBase<TextFmtPainterShareInfo> {
public:
    static constexpr uint32_t kType = 0x20001;
    static constexpr GUID kIid = GUID::parse("{A3ADC360-F826-4088-A2C1-BBE3A69110AE}");

    TextFmtPainterShareInfo() = default;
    // A copy holds the medium with a reference of its own, so the copy and
    // the original each give back only their own.
    TextFmtPainterShareInfo(const TextFmtPainterShareInfo& o);
    TextFmtPainterShareInfo& operator=(const TextFmtPainterShareInfo& o);
    ~TextFmtPainterShareInfo() override;

    // Drops the format and the lock (not noNeedResponse), then the base's clear.
    void clear() override;

    tagFILTERMEDIUM* getFilterMedium() { return &m_medium; }
    // Gives back the held medium; takes over the new one's data (its
    // reference passes to the record) and marks a format held. Null holds none.
    void setFilterMedium(const tagFILTERMEDIUM* medium);
    bool hasTextFormat() const { return m_hasTextFormat; }
    HRESULT initialize(bool locked);
    bool isLocked() const { return m_locked; }
    void setLocked(bool locked) { m_locked = locked; }
    bool getNoNeedResponse() const { return m_noNeedResponse; }
    void setNoNeedResponse(bool on) { m_noNeedResponse = on; }

private:
    void _dropFormat();

    tagFILTERMEDIUM m_medium;
    bool m_hasTextFormat = false;
    bool m_locked = false;
    bool m_noNeedResponse = false;
};
