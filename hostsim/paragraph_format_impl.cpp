#include "paragraph_format_impl.h"

namespace hostsim {

HRESULT ParagraphFormatImpl::get_Alignment(int32_t& alignment) {
    const QVector<ParaProps> all = m_segments.paragraphs();
    if (all.isEmpty()) return status::kFail;
    alignment = all.first().alignment;
    for (const ParaProps& p : all)
        if (p.alignment != alignment) alignment = -2;
    return 0;
}

HRESULT ParagraphFormatImpl::put_Alignment(int32_t alignment) {
    if (m_segments.fails(QStringLiteral("ParagraphFormat2.put_Alignment"))) return status::kFail;
    return m_segments.applyParagraphs([&](ParaProps& p) { p.alignment = alignment; }) ? 0 : status::kFail;
}

}  // namespace hostsim
