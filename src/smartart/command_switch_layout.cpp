/*
 * Changes the layout type of the selected graphic and fills the gallery item that shows it. Exec
 * takes the wanted type from the data pump for the gallery command, or from a host command for the
 * other one, applies it in one undo step and then sends a usage event. Get reports the type the
 * graphic has now and whether the gallery item is visible.
 */
#include "smartart/command_switch_layout.h"

#include <QVariantMap>

#include "host/command.h"
#include "host/dialog_host.h"
#include "host/text_to_smartart.h"
#include "smartart/smart_art_command_base.h"

using drawing::smartart::kNoLayoutType;
using drawing::smartart::SmartArt;
using drawing::smartart::SmartArtLayoutType;

namespace {

// The host value that says whether the layout gallery is shown.
constexpr int32_t kLayoutGalleryValue = 66467;

// Expects an id already cut to its low 16 bits, as Exec passes it. Use out only after S_OK_: the
// pump branch writes it before it knows whether the conversion worked.
HRESULT wantedType(const GUID* group, uint32_t id, IDataPump* pump, IZApplication* app, SmartArtLayoutType& out) {
    if (id == cmdid::kSmartArtSwitchLayout) {
        QVariant value;
        const HRESULT hr = pump->GetData(group, (cmdkind::kValue << 16) | id, 0, &value);
        bool ok = false;
        out = value.toInt(&ok);
        return SUCCEEDED(hr) && value.isValid() && ok ? status::S_OK_ : status::kFail;
    }
    if (id != cmdid::kSmartArtSwitchLayoutNext) return status::kFail;
    IZShellService* shell = app->getShellService();
    int32_t type = kNoLayoutType;
    zv_comptr<IZShellResult> result;
    if (!shell || FAILED(shell->runDocumentCommand(hostcmd::kTextToSmartArtLayout, nullptr, nullptr, 0, type,
                                                   result.put())))
        return status::kFail;
    // A successful call is not yet a choice: the result's state must also be 1 before the type is
    // taken.
    if (!result || result->getState() != 1) return status::kFail;
    out = type;
    return status::S_OK_;
}

// Asked once: a host that gives its value as a map shows the item only when
// the map enables it.
bool layoutGalleryShown(IZApplication* app) {
    // The static is initialised by the first call, so that call's app settles the answer for all
    // later ones. A missing shell gives an invalid QVariant, which is not a map and so means
    // shown; a map without "enable" means hidden.
    static const bool shown = [app] {
        IZShellService* shell = app ? app->getShellService() : nullptr;
        const QVariant value = shell ? shell->getValue(kLayoutGalleryValue) : QVariant();
        if (value.type() != QVariant::Map) return true;
        return value.toMap().value(QStringLiteral("enable"), false).toBool();
    }();
    return shown;
}

}  // namespace

HRESULT ZCommand_SwitchLayout::Exec(const GUID* group, uint32_t id, OLECMDEXECOPT, IDataPump* pump, IZApplication* app) {
    if (!pump || !app) return status::kFail;
    SmartArt* smartArt = findSelectedSmartArt(app);
    if (!smartArt) return status::kFail;
    SmartArtLayoutType type = kNoLayoutType;
    if (FAILED(wantedType(group, id & 0xFFFFu, pump, app, type)) || type == kNoLayoutType) return status::kFail;
    // Read before the edit, because afterwards the graphic answers with its new layout id.
    const QString former = smartArt->getLayoutUniqueId();
    // The row is not null here: wantedType accepts just two ids, and both have a row in the table.
    const cmdtable::Row* row = cmdtable::table(kSwitchLayoutRows).find(id & 0xFFFFu);
    const HRESULT hr = smartartcmd::runStep(smartArt, smartartcmd::captionOf(*row),
                                            [&] { return smartArt->setSmartArtLayoutType(type, true); }, true, true);
    // A refused change answers S_FALSE_, while kFail stands for no graphic or no usable type. The
    // layout has run in either case, as the last argument of runStep asks, unless the step could
    // not be opened.
    if (FAILED(hr)) return status::S_FALSE_;
    smartartcmd::sendUsage(app, QStringLiteral("change_smartart"),
                           {{QStringLiteral("change_id_former"), former},
                            {QStringLiteral("change_id_now"), smartArt->getLayoutUniqueId()}});
    return status::S_OK_;
}

HRESULT ZCommand_SwitchLayout::Get(uint32_t id, void*, IZApplication* app, ICommandItem* item) {
    SmartArt* smartArt = findSelectedSmartArt(app);
    if (!smartArt) {
        if (item) item->setEnabled(false);
        return status::kFail;
    }
    if (!item) return status::kFail;
    if ((id & 0xFFFFu) == cmdid::kSmartArtSwitchLayoutNext) {
        item->setEnabled(true);
        return status::S_OK_;
    }
    // The second value carries the own type even when it is kNoLayoutType. The main value then
    // falls back to the type returned for true, and the item is disabled only if that is missing
    // too.
    const SmartArtLayoutType own = smartArt->getSmartArtLayoutType(false);
    item->setValue2(own);
    if (own != kNoLayoutType) {
        item->setValue(own);
        item->setEnabled(true);
    } else {
        const SmartArtLayoutType base = smartArt->getSmartArtLayoutType(true);
        item->setValue(base);
        item->setEnabled(base != kNoLayoutType);
    }
    item->setVisible(layoutGalleryShown(app));
    return status::S_OK_;
}

ICommandHandle* getCmdSwitchLayout() {
    static ZCommand_SwitchLayout s_handler;
    return &s_handler;
}
