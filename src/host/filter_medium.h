// A medium a share-info record carries between two handlers: its kind and
// the data, owned by whoever holds the medium.
#pragma once
#include <cstdint>

#include "com.h"

struct tagFILTERMEDIUM {
    uint32_t type = 0;
    IUnknown* data = nullptr;  // one reference, the holder's
};

// Gives back the medium's data and empties it (type 0).
inline void releaseFilterMedium(tagFILTERMEDIUM& medium) {
    if (IUnknown* d = medium.data) {
        medium.data = nullptr;
        d->Release();
    }
    medium.type = 0;
}
