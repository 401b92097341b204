/*
 * Walks a sorted copy of a storage's elements with one cursor, m_next. Next() and Skip() move it
 * forward and answer S_FALSE when fewer elements are left than asked for; Reset() takes it back to
 * the start. A clone begins at the same position and then moves on its own.
 */
#include "element_enum.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace hostsim {

ElementEnum::ElementEnum(QVector<Element> elements) : RefCounted(iids::IEnumSTATSTG), m_elements(std::move(elements)) {
    // QString's operator< compares UTF-16 code units.
    std::sort(m_elements.begin(), m_elements.end(),
              [](const Element& a, const Element& b) { return a.name < b.name; });
}

HRESULT ElementEnum::Next(uint32_t count, STATSTG* elements, uint32_t* fetched) {
    if (fetched) *fetched = 0;
    if (!elements && count) return status::kStgInvalidPointer;
    // Without a count to write to, one element at a time.
    if (!fetched && count > 1) return status::kStgInvalidPointer;
    uint32_t n = 0;
    for (; n < count && m_next < m_elements.size(); ++n) {
        const Element& e = m_elements[m_next];
        // Counts the terminating null: a name of three units takes 8 bytes. The enumerator keeps
        // no pointer to the block, so freeing it falls to the caller.
        const size_t bytes = (size_t(e.name.size()) + 1) * sizeof(char16_t);
        auto* name = static_cast<char16_t*>(std::malloc(bytes));
        // Ends the batch early: the elements already filled stay good, and the cursor still points
        // at the one that failed.
        if (!name) break;
        std::memcpy(name, e.name.utf16(), bytes);
        elements[n] = STATSTG{};
        elements[n].pwcsName = name;
        elements[n].type = e.type;
        elements[n].cbSize.QuadPart = e.size;
        ++m_next;
    }
    if (fetched) *fetched = n;
    return n == count ? status::S_OK_ : status::S_FALSE_;
}

HRESULT ElementEnum::Skip(uint32_t count) {
    const int left = m_elements.size() - m_next;
    // Compared unsigned, so a count above the int range is cut to what is left instead of turning
    // negative.
    const int n = int(std::min<uint32_t>(count, uint32_t(left)));
    m_next += n;
    return uint32_t(n) == count ? status::S_OK_ : status::S_FALSE_;
}

HRESULT ElementEnum::Reset() {
    m_next = 0;
    return status::S_OK_;
}

HRESULT ElementEnum::Clone(IEnumSTATSTG** out) {
    if (!out) return status::kStgInvalidPointer;
    auto* clone = new ElementEnum(m_elements);
    clone->m_next = m_next;
    *out = clone;
    return status::S_OK_;
}

}  // namespace hostsim
