// A handler's string list as the host reads it: the entries of a menu list.
#pragma once
#include <QStringList>

#include "host/ro_strings.h"

// Lives inside its handler: the host's references count nothing.
class ZROStringsImpl : public zbase::ZNonAddRefReleaseUnknown<IROStrings> {
public:
    ZROStringsImpl() = default;
    ZROStringsImpl(const ZROStringsImpl&) = default;
    ZROStringsImpl& operator=(const ZROStringsImpl&) = default;
    virtual ~ZROStringsImpl() = default;

    HRESULT QueryInterface(const GUID& iid, void** out) override;
    HRESULT Count(uint32_t* count) override;
    // An index at or beyond the count: E_INVALIDARG and a null string.
    HRESULT Item(uint32_t index, BSTR* out) override;
    // A plain list has neither: both answer "not implemented".
    uint32_t Find(const char16_t*) override { return uint32_t(status::kNotImpl); }
    HRESULT Join(BSTR*) override { return status::kNotImpl; }

    QStringList& strings() { return m_strings; }
    const QStringList& strings() const { return m_strings; }

private:
    QStringList m_strings;
};
