/*
 * Serves undo captions from a map built once out of kShapeSelectionRows. A row's own caption is
 * stored under sub-value 0 and its sub-captions under their own sub-values. References handed out
 * stay valid until the program ends, since the map and the empty caption are function statics.
 */
#include "commands/shape_cmd_undo_name.h"

#include <map>
#include <utility>

#include "commands/cmd_shape_selection_rows.h"

namespace {

using CaptionMap = std::map<std::pair<uint32_t, int32_t>, ZDgTransCaption>;

ZDgTransCaption translated(const char* key, const char* english) {
    return ZDgTransCaption::tr("vux_dguil", english, key);
}

const CaptionMap& captions() {
    static const CaptionMap s_map = [] {
        CaptionMap map;
        for (const cmdtable::Row& row : kShapeSelectionRows) {
            // The first entry for a pair wins, because emplace ignores later duplicates.
            if (row.undo.key) map.emplace(std::make_pair(row.id, 0), translated(row.undo.key, row.undo.english));
            for (int i = 0; i < row.undo.subCount; ++i) {
                const cmdtable::SubCaption& sub = row.undo.subs[i];
                map.emplace(std::make_pair(row.id, sub.subValue), translated(sub.key, sub.english));
            }
        }
        return map;
    }();
    return s_map;
}

}  // namespace

const ZDgTransCaption& getShapeCmdUndoName(uint32_t id, int32_t subValue) {
    static const ZDgTransCaption s_none;
    const CaptionMap& map = captions();
    auto it = map.find({id, subValue});
    if (it == map.end()) it = map.find({id, 0});
    return it == map.end() ? s_none : it->second;
}
