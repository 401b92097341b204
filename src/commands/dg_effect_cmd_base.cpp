#include "commands/dg_effect_cmd_base.h"

namespace {

constexpr uint32_t kShapeColorIds[] = {
    cmdid::kRecentFillColor,   cmdid::kFillColor,    cmdid::kRecentLineColor, cmdid::kLineColor,
    cmdid::kRecentShadowColor, cmdid::kShadowColor, cmdid::kRecent3DColor,   cmdid::k3DColor,
};

// The state of the four galleries needs the selection's range; until it can be
// read the host completes the state.
HRESULT _galleryState(ICommandItem* item) { return item ? status::kNotHandled : status::kFail; }

}  // namespace

HRESULT ZDgEffectCmdBase::Exec(const GUID*, uint32_t, OLECMDEXECOPT, IDataPump*, IZApplication*) {
    return status::S_OK_;
}

HRESULT ZCmdShapeEffects::Get(uint32_t, void*, IZApplication*, ICommandItem* item) { return _galleryState(item); }

HRESULT ZCmdShapeStyles::Get(uint32_t, void*, IZApplication*, ICommandItem* item) { return _galleryState(item); }

HRESULT ZCmdFontEffects::Get(uint32_t, void*, IZApplication*, ICommandItem* item) { return _galleryState(item); }

HRESULT ZCmdFontStyles::Get(uint32_t, void*, IZApplication*, ICommandItem* item) { return _galleryState(item); }

HRESULT ZCmdShapeColor::Exec(const GUID*, uint32_t, OLECMDEXECOPT, IDataPump*, IZApplication*) {
    return status::kNotHandled;
}

// The query's high word is its kind; the command is the low word.
HRESULT ZCmdShapeColor::Get(uint32_t id, void*, IZApplication*, ICommandItem* item) {
    if (!item) return status::kNotHandled;
    const uint32_t cmd = id & 0xFFFF;
    for (uint32_t known : kShapeColorIds) {
        if (known == cmd) {
            item->setVisible(true);
            item->setEnabled(true);
            break;
        }
    }
    return status::kNotHandled;
}
