// Base of the drawing-record parse objects: a plain (not atomic) reference
// count, starting at 1, since a parse belongs to one call on one thread.
#pragma once
#include <cstdint>

class ZBaseRef {
public:
    ZBaseRef() = default;
    ZBaseRef(const ZBaseRef&) = delete;
    ZBaseRef& operator=(const ZBaseRef&) = delete;

    void addRef() { ++m_ref; }
    void release() {
        if (--m_ref == 0) delete this;
    }
    int32_t refCount() const { return m_ref; }

protected:
    virtual ~ZBaseRef() = default;

private:
    int32_t m_ref = 1;
};
