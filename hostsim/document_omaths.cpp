/*
 * Lists the equations as a snapshot: the constructor copies the matching zones and their parts out
 * of the shape's story, and item wraps one copy in a new object. Later edits of the story
 * therefore do not show, and an equation object does not need the list to stay alive. m_maths and
 * m_parts run in parallel, one entry of parts for each equation.
 */
#include "document_omaths.h"

#include "host.h"
#include "ref_counted.h"
#include "shape.h"

namespace hostsim {

namespace {

class DocFunction final : public RefCounted<IZDocOMathFunction> {
public:
    explicit DocFunction(int32_t type) : m_type(type) {}
    int32_t type() override { return m_type; }

private:
    ~DocFunction() override = default;
    int32_t m_type;
};

class DocFunctions final : public RefCounted<IZDocOMathFunctions> {
public:
    explicit DocFunctions(int32_t firstType) : m_type(firstType) {}
    HRESULT function(IZDocOMathFunction** out) override {
        if (!out) return status::kPointer;
        *out = new DocFunction(m_type);
        return 0;
    }

private:
    ~DocFunctions() override = default;
    int32_t m_type;
};

class DocMath final : public RefCounted<IZDocOMath> {
public:
    DocMath(Host* host, const MathZone& zone, const QVector<MathZone>& parts)
        : m_host(host), m_zone(zone), m_parts(parts) {}
    HRESULT kind(int32_t* out) override {
        if (!out) return status::kPointer;
        if (m_host->faults.shouldFail(QStringLiteral("DocOMath.kind"))) return status::kFail;
        *out = m_zone.kind;
        return 0;
    }
    int32_t functionCount() override { return int32_t(m_parts.size()); }
    HRESULT function(IZDocOMathFunction** out) override {
        // Two parts or more give null here and are reached through functions, which also answers
        // for a single part. The empty case returns S_FALSE, a success code, so callers must look
        // at the pointer as well.
        if (!out) return status::kPointer;
        *out = m_parts.size() == 1 ? new DocFunction(m_parts.first().kind) : nullptr;
        return *out ? 0 : status::S_FALSE_;
    }
    HRESULT functions(IZDocOMathFunctions** out) override {
        if (!out) return status::kPointer;
        *out = m_parts.isEmpty() ? nullptr : new DocFunctions(m_parts.first().kind);
        return *out ? 0 : status::S_FALSE_;
    }

private:
    ~DocMath() override = default;
    Host* m_host;
    MathZone m_zone;
    QVector<MathZone> m_parts;
};

}  // namespace

DocumentOMaths::DocumentOMaths(Host* host, int shapeId, int32_t start, int32_t length) : m_host(host) {
    const Shape* s = host->model.find(shapeId);
    // An unknown shape leaves the list empty: count is 0 and item refuses each index.
    if (!s) return;
    for (const MathZone& m : s->text.maths) {
        if (!m.isTopLevelMeeting(start, length)) continue;
        m_maths.append(m);
        QVector<MathZone> parts;
        // Direct children alone are parts; a zone nested inside a part is not collected.
        for (const MathZone& p : s->text.maths)
            if (p.parent == m.id) parts.append(p);
        m_parts.append(parts);
    }
}

HRESULT DocumentOMaths::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = iid == iids::IUnknown ? static_cast<IUnknown*>(this) : nullptr;
    if (!*out) return status::kNoInterface;
    AddRef();
    return 0;
}

uint32_t DocumentOMaths::Release() {
    // The count is kept in a local because the member is gone after the delete.
    const uint32_t n = --m_ref;
    if (n == 0) delete this;
    return n;
}

HRESULT DocumentOMaths::item(int32_t index, IZDocOMath** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    // Indices start at 1: with two equations 1 and 2 are valid, 0 and 3 are refused.
    if (index < 1 || index > m_maths.size()) return status::kInvalidArg;
    *out = new DocMath(m_host, m_maths[index - 1], m_parts[index - 1]);
    return 0;
}

}  // namespace hostsim
