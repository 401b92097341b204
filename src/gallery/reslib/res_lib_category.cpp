/*
 * Tears a category down, its items first, its own storage last.
 */
#include "gallery/reslib/res_lib_category.h"

ResLibCategory::~ResLibCategory() {
    for (ResLibItem* item : items) delete item;
    if (icon) icon->Release();
    if (storage) storage->Release();
}
