// One category of a resource library: its storage, its icon and its items,
// listed on first need.
#pragma once
#include <vector>

#include "host/storage.h"

#include "res_lib_item.h"

struct ResLibCategory {
    ResLibCategory() = default;
    // Releases the items, the icon and the storage.
    ~ResLibCategory();
    ResLibCategory(const ResLibCategory&) = delete;
    ResLibCategory& operator=(const ResLibCategory&) = delete;

    IStorage* storage = nullptr;
    IStream* icon = nullptr;
    std::vector<ResLibItem*> items;
};
