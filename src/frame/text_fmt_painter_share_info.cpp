/*
 * Keeps one counted reference per record on the data of the held character format, through
 * copying, replacing and clearing. A copy adds its own reference, and clear and the destructor
 * both drop the format and lock before the base's clear runs.
 */
#include "frame/text_fmt_painter_share_info.h"

TextFmtPainterShareInfo::TextFmtPainterShareInfo(const TextFmtPainterShareInfo& o)
    : ZShareInfoBase<TextFmtPainterShareInfo>(o),
      m_medium(o.m_medium),
      m_hasTextFormat(o.m_hasTextFormat),
      m_locked(o.m_locked),
      m_noNeedResponse(o.m_noNeedResponse) {
    if (m_medium.data) m_medium.data->AddRef();
}

TextFmtPainterShareInfo& TextFmtPainterShareInfo::operator=(const TextFmtPainterShareInfo& o) {
    if (this == &o) return *this;
    ZShareInfoBase<TextFmtPainterShareInfo>::operator=(o);
    // Taken before the old medium goes, so data that both records hold never hangs on the source's
    // reference alone.
    if (o.m_medium.data) o.m_medium.data->AddRef();
    releaseFilterMedium(m_medium);
    m_medium = o.m_medium;
    m_hasTextFormat = o.m_hasTextFormat;
    m_locked = o.m_locked;
    m_noNeedResponse = o.m_noNeedResponse;
    return *this;
}

TextFmtPainterShareInfo::~TextFmtPainterShareInfo() {
    _dropFormat();
    // Named with its class, so no override is called while the record is being destroyed.
    DefaultFilterShareInfo::clear();
}

void TextFmtPainterShareInfo::_dropFormat() {
    releaseFilterMedium(m_medium);
    m_hasTextFormat = false;
    m_locked = false;
}

void TextFmtPainterShareInfo::clear() {
    _dropFormat();
    DefaultFilterShareInfo::clear();
}

void TextFmtPainterShareInfo::setFilterMedium(const tagFILTERMEDIUM* medium) {
    releaseFilterMedium(m_medium);
    m_hasTextFormat = false;
    if (!medium) return;
    m_medium = *medium;
    m_hasTextFormat = true;
}

HRESULT TextFmtPainterShareInfo::initialize(bool locked) {
    m_locked = locked;
    return status::S_OK_;
}
