// One item of a resource library's category: its storage and streams, and
// its drawing once loaded.
#pragma once
#include <QString>
#include <cstdint>
#include <vector>

#include "host/storage.h"

struct BlipEntry;
struct DgShapeNode;

struct ResLibItem {
    ResLibItem() = default;
    // Releases the drawing, the pictures, the previews and the storage.
    ~ResLibItem();
    ResLibItem(const ResLibItem&) = delete;
    ResLibItem& operator=(const ResLibItem&) = delete;

    // The kind its name's marker gives (0 without one).
    static int32_t kindOf(const QString& name);
    // The text after the first "." behind the marker (or of the name without
    // one); false when there is no such text.
    static bool displayNameOf(const QString& name, QString* out);

    int32_t kind = 0;
    int32_t id = 0;
    IStorage* storage = nullptr;
    IStream* smallPreview = nullptr;
    IStream* largePreview = nullptr;
    DgShapeNode* drawing = nullptr;
    std::vector<BlipEntry*> pictures;
};
