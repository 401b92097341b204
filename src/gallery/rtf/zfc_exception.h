// Raised when a stream cannot be repositioned under a reader that must step
// back: the reading cannot go on from a place it does not know.
#pragma once
#include <stdexcept>

#include "host/status.h"

namespace zfc {

class ZfcException : public std::runtime_error {
public:
    explicit ZfcException(HRESULT hr) : std::runtime_error("zfc - disk io error"), m_hr(hr) {}
    HRESULT result() const { return m_hr; }

private:
    HRESULT m_hr;
};

}  // namespace zfc
