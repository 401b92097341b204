/*
 * Walks the sources of a command item in three nested levels, source, group and item, and turns
 * them into indented text lines. listGallery takes the single source first and then the list of
 * sources, handing both kinds to the same helper. A refused group or item becomes a line with a
 * dash, so the numbers of those after it stay true to their index.
 */
#include "gallery_listing.h"

#include "host/popup_shape.h"
#include "hostsim/hostsim.h"

namespace dgsandbox {

namespace {

// A gallery holds no more entries than this of any list.
constexpr uint32_t kMaxEntries = 256;

void _listSource(IZPopupShape* source, int index, QStringList* out) {
    uint32_t groups = 0;
    // A failed count is treated as zero, so the source still gets its heading line, with groups 0.
    if (FAILED(source->GetGroupCount(&groups))) groups = 0;
    // The cap comes before the heading is written: a source that reports 300 groups is listed as
    // having 256.
    groups = qMin(groups, kMaxEntries);
    *out << QStringLiteral("source %1 groups %2").arg(index).arg(groups);
    for (uint32_t g = 0; g < groups; ++g) {
        PopupShapeGroupInfo info;
        uint32_t items = 0;
        if (source->GetGroupInfo(int32_t(g), &info) != status::S_OK_ ||
            source->GetItemCount(int32_t(g), &items) != status::S_OK_) {
            *out << QStringLiteral("  group %1 -").arg(g);
            continue;
        }
        // Capped for the same reason as the groups, and again before the count is printed.
        items = qMin(items, kMaxEntries);
        *out << QStringLiteral("  group %1 \"%2\" type %3 items %4").arg(g).arg(info.name).arg(info.groupType).arg(items);
        for (uint32_t i = 0; i < items; ++i) {
            PopupShapeItemInfo item;
            if (source->GetItemInfo(int32_t(g), int32_t(i), &item) == status::S_OK_)
                *out << QStringLiteral("    item %1 \"%2\" id %3").arg(i).arg(item.name).arg(item.id);
            else
                *out << QStringLiteral("    item %1 -").arg(i);
        }
    }
}

}  // namespace

QStringList listGallery(const hostsim::CommandItem& item) {
    QStringList out;
    if (item.gallerySource) _listSource(item.gallerySource, 0, &out);
    uint32_t count = 0;
    if (item.gallerySources && SUCCEEDED(item.gallerySources->GetCount(&count))) {
        for (uint32_t i = 0; i < qMin(count, kMaxEntries); ++i) {
            // A source that cannot be fetched gets no line, and the next one keeps its own index,
            // so the printed numbers can have gaps.
            zv_comptr<IZPopupShape> source;
            if (item.gallerySources->GetItem(int32_t(i), source.put()) == status::S_OK_ && source)
                _listSource(source.get(), int(i), &out);
        }
    }
    return out;
}

}  // namespace dgsandbox
