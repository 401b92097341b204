/*
 * Keeps ordered lists of shape sources behind a COM interface and makes the two kinds of list,
 * which differ only in class. Add takes a reference for the list, GetItem takes another for the
 * caller, and the destructor gives the list's own back. Nothing removes an entry, so an index from
 * Add or IndexOf stays valid as long as the list.
 */
#include "gallery/popup_shapes.h"

#include <limits>

ZPopupShapeList::~ZPopupShapeList() {
    for (IZPopupShape* p : m_items) p->Release();
}

HRESULT ZPopupShapeList::_InternalQueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid == iids::IUnknown || iid == iids::IZPopupShapes) {
        *out = static_cast<IZPopupShapes*>(this);
        return status::S_OK_;
    }
    return status::kNoInterface;
}

HRESULT ZPopupShapeList::GetCount(uint32_t* count) {
    if (!count) return status::kPointer;
    *count = uint32_t(m_items.size());
    return status::S_OK_;
}

int32_t ZPopupShapeList::Add(IZPopupShape* source) {
    // A null entry could be neither referenced nor handed out later; the
    // index range is that of the 32-bit answer.
    if (!source || m_items.size() >= size_t(std::numeric_limits<int32_t>::max())) return -1;
    source->AddRef();
    m_items.push_back(source);
    return int32_t(m_items.size()) - 1;
}

HRESULT ZPopupShapeList::GetItem(int32_t index, IZPopupShape** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    // S_FALSE passes a SUCCEEDED test, so a caller must compare with S_OK or check *out, which is
    // null here.
    if (index < 0 || size_t(index) >= m_items.size()) return status::S_FALSE_;
    IZPopupShape* p = m_items[size_t(index)];
    p->AddRef();
    *out = p;
    return status::S_OK_;
}

// Compares pointers, not contents. A source added twice holds two entries and two references, and
// the lower index is returned.
int32_t ZPopupShapeList::IndexOf(IZPopupShape* source) {
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i] == source) return int32_t(i);
    return -1;
}

namespace {

template <class List>
HRESULT createList(IZPopupShapes** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    zbase::ZComObject<List, zbase::ZMultiThreadModel>* list = nullptr;
    const HRESULT hr = zbase::ZComObject<List, zbase::ZMultiThreadModel>::CreateInstance(&list);
    if (FAILED(hr)) return hr;
    *out = list;  // the caller takes the creation reference
    return status::S_OK_;
}

}  // namespace

HRESULT createResLibsImpl(IZPopupShapes** out) { return createList<ZDgResLibs>(out); }
HRESULT createPopupShapesImpl(IZPopupShapes** out) { return createList<ZCreateShapesImpl>(out); }
