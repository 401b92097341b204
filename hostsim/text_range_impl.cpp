#include "text_range_impl.h"

#include "font_impl.h"
#include "paragraph_format_impl.h"

namespace hostsim {

HRESULT TextRangeImpl::get_Font(oldapi::VuxFont2** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (m_segments.fails(QStringLiteral("TextRange2.get_Font"))) return status::kFail;
    *out = new FontImpl(m_segments);
    return 0;
}

HRESULT TextRangeImpl::get_ParagraphFormat(oldapi::VuxParagraphFormat2** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (m_segments.fails(QStringLiteral("TextRange2.get_ParagraphFormat"))) return status::kFail;
    *out = new ParagraphFormatImpl(m_segments);
    return 0;
}

HRESULT TextRangeImpl::get_Text(QString& text) {
    text = m_segments.text();
    return 0;
}

}  // namespace hostsim
