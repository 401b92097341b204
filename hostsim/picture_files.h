// Media from files: what the shapes collection's add operations were given,
// its extension's state and resets, and the view's skip-advice flag.
#pragma once
#include <QString>
#include <cstdint>

#include "../src/host/shape.h"
#include "bounded_list.h"

namespace hostsim {

class Host;

class PictureFiles {
public:
    explicit PictureFiles(Host* host) : m_host(host) {}

    // One add: its kind ("picture", "movie", "sound"), the file, the
    // placeholder (media only) and the two carried values it was given.
    struct Added {
        QString kind, file, placeholder;
        float place1 = 0, place2 = 0;
    };
    BoundedList<Added> adds;
    int32_t state = 0;  // ShapeFactory::getInsertState
    int32_t resets = 0;
    bool skipAdvice = false;  // View::skipsPictureAdvice

    // The add operations' body (ShapeFactory::AddPicture, AddMovie, AddSound).
    HRESULT add(const QString& kind, const char16_t* file, const char16_t* placeholder, float place1, float place2,
                oldapi::VuxShape** out);

private:
    Host* m_host;
};

inline int64_t heldBytes(const PictureFiles::Added& a) {
    return int64_t(sizeof(a)) + 2 * (a.kind.size() + a.file.size() + a.placeholder.size());
}

}  // namespace hostsim
