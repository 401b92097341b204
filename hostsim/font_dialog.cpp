// The font dialog (host command 20565): it is handed a package with the font
// (and, from the font dialog command, the command's parameter bag; reserved1
// is the page it opens at, 1 the character spacing). An answer played on it
// writes its values into the packed font, confirmed or not: the command's
// transaction decides whether they stay.
#include "../src/host/text_range.h"
#include "host.h"
#include "scripted_answers.h"

namespace hostsim {

namespace {

constexpr uint32_t kFontDialog = 20565;

void playFontDialog(Host& host, IUnknown* param, IUnknown*, const ScriptedAnswer& a) {
    zv_comptr<IInterfacePackage> package;
    zv_comptr<oldapi::VuxFont2> font;
    if (!param || FAILED(param->QueryInterface(iids::IInterfacePackage, package.putVoid())) || !package ||
        FAILED(package->QueryPackedInterface(iids::VuxFont2, font.putVoid())) || !font) {
        host.log.add(QStringLiteral("font-dialog no font"));
        return;
    }
    bool ok = true;
    if (a.has(QStringLiteral("bold")))
        ok = SUCCEEDED(font->put_Bold(a.integer(QStringLiteral("bold")) ? oldapi::kVuxTrue : oldapi::kVuxFalse)) && ok;
    if (a.has(QStringLiteral("size"))) ok = SUCCEEDED(font->put_Size(a.text(QStringLiteral("size")).toFloat())) && ok;
    if (a.has(QStringLiteral("spacing")))
        ok = SUCCEEDED(font->put_Spacing(a.text(QStringLiteral("spacing")).toFloat())) && ok;
    if (!ok) a.rejected << QStringLiteral("font");
}

[[maybe_unused]] const bool kRegistered = ScriptedAnswers::registerApplier(
    kFontDialog, {QStringLiteral("bold"), QStringLiteral("size"), QStringLiteral("spacing")}, playFontDialog);

}  // namespace

}  // namespace hostsim
