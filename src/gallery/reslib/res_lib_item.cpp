/*
 * Frees what an item owns and reads element names: one marker table gives both the kind and the
 * place where the search for the display name starts.
 */
#include "gallery/reslib/res_lib_item.h"

#include "gallery/officeart/blip_entry.h"
#include "gallery/officeart/dg_shape_node.h"

namespace {

struct Marker {
    const char* text;
    int32_t kind;
};
// Searched in this order; the first found counts.
constexpr Marker kMarkers[] = {{"{curve}", 1}, {"{freeform}", 2}, {"{scribble}", 3}};

}  // namespace

ResLibItem::~ResLibItem() {
    delete drawing;
    for (BlipEntry* p : pictures) delete p;
    if (smallPreview) smallPreview->Release();
    if (largePreview) largePreview->Release();
    if (storage) storage->Release();
}

int32_t ResLibItem::kindOf(const QString& name) {
    for (const Marker& m : kMarkers)
        if (name.contains(QLatin1String(m.text))) return m.kind;
    return 0;
}

bool ResLibItem::displayNameOf(const QString& name, QString* out) {
    int from = 0;
    for (const Marker& m : kMarkers) {
        const int at = name.indexOf(QLatin1String(m.text));
        if (at < 0) continue;
        from = at + int(qstrlen(m.text));
        // Nothing follows the marker, so out stays untouched.
        if (from >= name.size()) return false;
        break;
    }
    // For "{curve}12.Arc" from is 7, the dot is at 9 and out becomes "Arc"; a dot that ends the
    // name gives true with an empty text.
    const int dot = name.indexOf(QLatin1Char('.'), from);
    if (dot < 0) return false;
    *out = name.mid(dot + 1);
    return true;
}
