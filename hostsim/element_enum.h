// The element list of a storage (IEnumSTATSTG): a copy taken when it was
// asked for, in the order of the names' UTF-16 code units.
#pragma once
#include <QString>
#include <QVector>

#include "../src/host/storage.h"

#include "ref_counted.h"

namespace hostsim {

class ElementEnum final : public RefCounted<IEnumSTATSTG> {
public:
    struct Element {
        QString name;
        uint32_t type = STGTY_STREAM;
        uint64_t size = 0;
    };
    explicit ElementEnum(QVector<Element> elements);

    HRESULT Next(uint32_t count, STATSTG* elements, uint32_t* fetched) override;
    HRESULT Skip(uint32_t count) override;
    HRESULT Reset() override;
    HRESULT Clone(IEnumSTATSTG** out) override;

private:
    QVector<Element> m_elements;
    int m_next = 0;
};

}  // namespace hostsim
