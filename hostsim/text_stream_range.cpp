/*
 * Gives out a reference-counted handle on a stretch of one shape's story. The bounds live in a
 * span shared with the story, so a deletion covers the text where it stands now, not where it
 * stood when the handle was made.
 */
#include "text_stream_range.h"

#include "host.h"
#include "shape.h"

namespace hostsim {

TextStreamRange::TextStreamRange(Host* host, int shapeId, std::shared_ptr<FollowedSpan> span)
    : m_host(host), m_shapeId(shapeId), m_span(std::move(span)) {}

HRESULT TextStreamRange::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = iid == iids::IUnknown ? static_cast<IUnknown*>(this) : nullptr;
    if (!*out) return status::kNoInterface;
    AddRef();
    return status::S_OK_;
}

uint32_t TextStreamRange::Release() {
    const uint32_t n = --m_refs;
    if (n == 0) delete this;
    return n;
}

HRESULT TextStreamRange::deleteText(int32_t) {
    Shape* s = m_host->model.find(m_shapeId);
    if (!s || m_host->faults.shouldFail(QStringLiteral("TextRange.deleteText"))) return status::kFail;
    // An empty span counts as success and leaves the story untouched.
    if (m_span->length <= 0) return status::S_OK_;
    s->text.replace(m_span->start, m_span->length, QString(), CharProps());
    return status::S_OK_;
}

}  // namespace hostsim
