/*
 * Frees the name and drops the entry's reference to its stream.
 */
#include "blip_entry.h"

BlipEntry::~BlipEntry() {
    SysFreeString(name);
    if (data) data->Release();
}
