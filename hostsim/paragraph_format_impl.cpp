/*
 * Reads and changes paragraph properties over a set of text segments, for callers that hold a
 * counted interface pointer. Getters pass a small reader to _get, which folds the paragraphs'
 * values into one; setters check their argument and then pass a change to _put, which asks for an
 * injected fault before applying it. The object works on its own TextSegments member and hands the
 * same segments to the bullet format it creates.
 */
#include "paragraph_format_impl.h"

#include "bullet_format.h"
#include "host.h"

namespace hostsim {

HRESULT ParagraphFormatImpl::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    // The two interfaces are separate bases, so each needs its own cast. IUnknown goes through the
    // first one, which gives callers one pointer to compare for identity.
    if (iid == iids::IUnknown || iid == iids::VuxParagraphFormat2)
        *out = static_cast<oldapi::VuxParagraphFormat2*>(this);
    else if (iid == iids::VuxParagraphFormat2Ex)
        *out = static_cast<oldapi::VuxParagraphFormat2Ex*>(this);
    else
        return status::kNoInterface;
    AddRef();
    return 0;
}

uint32_t ParagraphFormatImpl::Release() {
    const int32_t n = --m_ref;
    // The count starts at 1 for the creator. The result comes from the local n, since the member
    // is gone after the delete.
    if (n == 0) delete this;
    return uint32_t(n);
}

// Starts from the first paragraph and turns to -2 at the first difference. Alignments 1, 2, 1 give
// -2: the last 1 is compared with -2 and cannot bring the value back. With no paragraphs it fails
// and leaves out untouched.
template <class T, class F>
HRESULT ParagraphFormatImpl::_get(F read, T& out) const {
    const QVector<ParaProps> all = m_segments.paragraphs();
    if (all.isEmpty()) return status::kFail;
    out = read(all.first());
    for (const ParaProps& p : all)
        if (!(read(p) == out)) out = T(-2);
    return 0;
}

template <class F>
HRESULT ParagraphFormatImpl::_put(const char* name, F change) {
    if (m_segments.fails(QStringLiteral("ParagraphFormat2.") + QLatin1String(name))) return status::kFail;
    return m_segments.applyParagraphs(change) ? 0 : status::kFail;
}

HRESULT ParagraphFormatImpl::get_Alignment(int32_t& alignment) {
    return _get([](const ParaProps& p) { return p.alignment; }, alignment);
}

HRESULT ParagraphFormatImpl::put_Alignment(int32_t alignment) {
    return _put("put_Alignment", [&](ParaProps& p) { p.alignment = alignment; });
}

HRESULT ParagraphFormatImpl::get_FontAlignment(int32_t& alignment) {
    // The 0 is mapped before the comparison, so paragraphs holding 0 and 2 read as 2, not as
    // mixed.
    return _get([](const ParaProps& p) { return p.fontAlign == 0 ? 2 : p.fontAlign; }, alignment);
}

HRESULT ParagraphFormatImpl::put_FontAlignment(int32_t alignment) {
    if (alignment < 1 || alignment > 4) return status::kInvalidArg;
    return _put("put_FontAlignment", [&](ParaProps& p) { p.fontAlign = alignment; });
}

HRESULT ParagraphFormatImpl::get_LineRuleWithin(oldapi::VuxTriState& rule) {
    return _get([](const ParaProps& p) { return oldapi::VuxTriState(p.rule); }, rule);
}

HRESULT ParagraphFormatImpl::put_LineRuleWithin(oldapi::VuxTriState rule) {
    // The mixed value -2 is refused, so a mixed reading cannot be written back.
    if (rule != -1 && rule != 0) return status::kInvalidArg;
    return _put("put_LineRuleWithin", [&](ParaProps& p) { p.rule = rule; });
}

HRESULT ParagraphFormatImpl::get_SpaceWithin(float& spacing) {
    return _get([](const ParaProps& p) { return p.spacing; }, spacing);
}

HRESULT ParagraphFormatImpl::put_SpaceWithin(float spacing) {
    // A default ParaProps carries the new spacing through isValid(), so a bad value is refused
    // before a paragraph changes.
    ParaProps check;
    check.spacing = spacing;
    if (!check.isValid()) return status::kInvalidArg;
    return _put("put_SpaceWithin", [&](ParaProps& p) { p.spacing = spacing; });
}

HRESULT ParagraphFormatImpl::get_Bullet(oldapi::VuxBulletFormat2** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (m_segments.paragraphs().isEmpty()) return status::kFail;
    *out = new BulletFormat(m_segments);
    return 0;
}

HRESULT ParagraphFormatImpl::get_TextDirection(int32_t& direction) {
    return _get([](const ParaProps& p) { return p.dir; }, direction);
}

HRESULT ParagraphFormatImpl::put_TextDirection(int32_t direction) {
    if (direction != 1 && direction != 2) return status::kInvalidArg;
    return _put("put_TextDirection", [&](ParaProps& p) { p.dir = direction; });
}

HRESULT ParagraphFormatImpl::GetDialogPage(int32_t& page) {
    if (!m_segments.host()) return status::kFail;
    page = m_segments.host()->textServices.paragraphDialogPage;
    return 0;
}

HRESULT ParagraphFormatImpl::GetLineSpacing(float& spacing) {
    const QVector<ParaProps> all = m_segments.paragraphs();
    if (all.isEmpty()) return status::kFail;
    // Differences are ignored here: spacings 1 and 2 give 1, where get_SpaceWithin gives -2.
    spacing = all.first().spacing;
    return 0;
}

}  // namespace hostsim
