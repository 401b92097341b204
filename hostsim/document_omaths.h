#pragma once
#include <QVector>

#include "../src/host/omath_document.h"
#include "text_story.h"

namespace hostsim {

class Host;

// The equations of a stretch of a shape's story as the document lists
// them: the top-level equations that meet it, in order. An equation's kind
// is its MathZone kind (fault DocOMath.kind: it does not answer), its
// functions are its parts (the zones whose parent it is), a function's type
// its part's kind; the one function of an equation of one part, the first
// part through the functions object of one of more parts, none without parts.
class DocumentOMaths final : public IZDocOMaths {
public:
    DocumentOMaths(Host* host, int shapeId, int32_t start, int32_t length);
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return ++m_ref; }
    uint32_t Release() override;
    int32_t count() override { return int32_t(m_maths.size()); }
    HRESULT item(int32_t index, IZDocOMath** out) override;

private:
    ~DocumentOMaths() = default;
    Host* m_host;
    QVector<MathZone> m_maths;
    QVector<QVector<MathZone>> m_parts;
    uint32_t m_ref = 1;
};

}  // namespace hostsim
