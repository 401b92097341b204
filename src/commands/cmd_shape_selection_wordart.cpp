// The WordArt commands of the shape selection: the text and gallery dialogs,
// shape, letter heights, vertical text, alignment and spacing.
#include <QString>
#include <QVariant>
#include <climits>
#include <cmath>

#include "commands/cmd_shape_selection.h"
#include "bridges/insert_word_art_dlg_obj_param.h"
#include "bridges/word_art_effect_impl.h"
#include "frame/dg_trans_caption.h"
#include "frame/library_services.h"
#include "host/bstr.h"
#include "host/command.h"
#include "host/dialog_host.h"
#include "host/message_service.h"
#include "host/range_queries.h"
#include "host/shape.h"
#include "host/visual.h"
#include "host/word_art.h"

namespace {

constexpr uint32_t kGalleryDialog = 20481;
constexpr uint32_t kTextDialog = 20482;
constexpr int32_t kConfirmed = 1;
constexpr int32_t kTypeWordArt = 15;
// CheckWordArtState tests for the span from kWordArtShape to kCustomSpacing, so an ID inserted
// between them falls under it.
constexpr uint32_t kWordArtShape = 41084, kWordArtAlign = 41087, kWordArtSpacing = 41088, kCustomSpacing = 41089;
constexpr uint32_t kMostPercent = 500;
constexpr float kSpacingPresets[] = {0.8f, 0.9f, 1.0f, 1.2f, 1.5f};

// The range's text effect; the answer of getting it.
HRESULT textEffectOf(oldapi::VuxShapeRange* range, zv_comptr<oldapi::VuxTextEffectFormat>& out) {
    // Success hands back get_TextEffect's own code, which several handlers return as their answer.
    // The range is used without a null test, so callers must pass a real one.
    zv_comptr<IUnknown> part;
    const HRESULT hr = range->get_TextEffect(part.put());
    if (FAILED(hr)) return hr;
    if (!part) return status::kFail;
    const HRESULT query = part->QueryInterface(iids::TextEffect, out.putVoid());
    if (FAILED(query) || !out) return FAILED(query) ? query : status::kFail;
    return hr;
}

// Gives 0 when there is no pump or no usable value, which the handlers take as the first entry.
int32_t valueOf(uint32_t id, IDataPump* pump) {
    QVariant value(0);
    if (pump) pump->GetData(&cmdgroup::kShape, cmdkind::packed(cmdkind::kValue, id), 0, &value);
    return value.toInt();
}

// A setter's failure, else the answer of getting the format.
HRESULT unlessFailed(HRESULT set, HRESULT got) { return FAILED(set) ? set : got; }

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

int digitValue(char16_t c) {
    if (isDigit(c)) return c - u'0';
    if (c >= u'a' && c <= u'z') return c - u'a' + 10;
    if (c >= u'A' && c <= u'Z') return c - u'A' + 10;
    // Not below any base used here (8, 10 or 16), so any other character, the terminating zero
    // included, ends the digit loop.
    return 36;
}

bool isSpace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

// The runtime's wide-string conversion in base 0 (decimal; 0x hexadecimal; a
// leading 0 octal), on 32-bit values as the host's runtime has them: it stops
// at the first unusable character and saturates on overflow.
int32_t wideToLong(const char16_t* s) {
    while (isSpace(*s)) ++s;
    bool negative = false;
    // Takes at most one sign; a second one is no digit and gives 0.
    if (*s == u'+' || *s == u'-') negative = *s++ == u'-';
    int base = 10;
    // The prefix counts only with a hexadecimal digit after it. "0x1F" gives 31, while "0xg" falls
    // to the octal branch, reads the 0 and stops at the x.
    if (s[0] == u'0' && (s[1] == u'x' || s[1] == u'X') && digitValue(s[2]) < 16) {
        base = 16;
        s += 2;
    } else if (s[0] == u'0') {
        base = 8;
    }
    int64_t value = 0;
    // Widened before negating, since 2147483648 does not fit in 32 bits. That value is allowed
    // with a minus sign and saturates to INT32_MAX without one.
    const int64_t limit = negative ? -int64_t(INT32_MIN) : int64_t(INT32_MAX);
    for (; digitValue(*s) < base; ++s) {
        value = value * base + digitValue(*s);
        // Tested after each digit, so value is at most 2147483648 before the next multiplication
        // and the 64-bit sum cannot overflow.
        if (value > limit) return negative ? INT32_MIN : INT32_MAX;
    }
    return int32_t(negative ? -value : value);
}

}  // namespace

bool customSpacingTracking(const char16_t* text, float* tracking) {
    if (!text || !tracking) return false;
    for (const char16_t* c = text; *c && *c != u' ' && *c != u'%' && *c != u'0'; ++c)
        if (!isDigit(*c) && *c != u'.') return false;
    // The unsigned cast lets one comparison refuse negative numbers too: -5 becomes 4294967291,
    // far above 500. "150%" reads as 150 and gives a tracking of 1.5.
    const uint32_t percent = uint32_t(wideToLong(text));
    if (percent > kMostPercent) return false;
    *tracking = float(double(percent) / 100.0);
    return true;
}

// Works on exactly one shape and splits on testP(): false starts editing in place through the
// shape's WordArt control, true opens the text dialog on the range's text effect. The app is
// needed only for the dialog.
HRESULT ZCmdShapeSelection::OnWordArtEffectText(IZApplication* app, oldapi::VuxShapeRange* range) {
    int32_t count = 0;
    range->get_Count(count);
    if (count != 1) return status::kFail;
    zv_comptr<oldapi::IVuxCoreRange> core;
    zv_comptr<IVuxDrawingShapeList> list;
    if (FAILED(range->QueryInterface(iids::IVuxCoreRange, core.putVoid())) || !core ||
        FAILED(core->getDrawingShapeList(list.put())) || !list || list->count() < 1)
        return status::kFail;
    drawing::AbstractShape* shape = list->at(0);
    if (!shape) return status::kFail;

    if (!shape->testP()) {
        // A WordArt of the newer model is edited where it stands.
        drawing::WordArtControl* control = shape->getWordArtControl();
        if (!control) return status::kFail;
        const HRESULT hr = control->prepareTextEdit();
        return FAILED(hr) ? hr : control->setTextEditing(1);
    }
    // The start value is not kTypeWordArt, so a type that could not be read ends in kFail.
    int32_t type = 0;
    range->get_Type(type);
    if (type != kTypeWordArt) return status::kFail;
    zv_comptr<oldapi::VuxTextEffectFormat> effect;
    HRESULT hr = textEffectOf(range, effect);
    if (FAILED(hr)) return hr;
    zv_comptr<IUnknown> param;
    hr = createEditWordArtDlgObjParam(effect.get(), param.put());
    if (FAILED(hr)) return hr;
    IZShellService* shell = app->getShellService();
    if (!shell) return status::kFail;
    zv_comptr<IZShellResult> result;
    return shell->executeCommand(kTextDialog, param.get(), range, 0, 0, result.put());
}

HRESULT ZCmdShapeSelection::OnWordArtEffectType(IZApplication* app, oldapi::VuxShapeRange* range) {
    zv_comptr<oldapi::VuxTextEffectFormat> effect;
    const HRESULT got = textEffectOf(range, effect);
    if (FAILED(got)) return got;
    zv_comptr<ZInsertWordArtDlgObjParam> param;
    zv_comptr<WordArtEffectImpl> picker;
    // The picker wraps the range's text effect and is handed to the dialog through the parameter
    // object, so both must exist before the command runs.
    HRESULT hr = ZInsertWordArtDlgObjParam::CreateInstance(param.put());
    if (SUCCEEDED(hr)) hr = WordArtEffectImpl::CreateInstance(effect.get(), picker.put());
    if (FAILED(hr)) return hr;
    param->SetDialogObject(picker.get());
    IZShellService* shell = app->getShellService();
    if (!shell) return status::kFail;
    zv_comptr<IZShellResult> result;
    shell->executeCommand(kGalleryDialog, param.get(), nullptr, 0, 1, result.put());
    // The outcome is judged by the result object, not by executeCommand's return value. A dialog
    // closed without confirming, or one that gives no result, counts as kFail.
    return result && result->getState() == kConfirmed ? got : status::kFail;
}

HRESULT ZCmdShapeSelection::OnWordArtEffectStyle(oldapi::VuxShapeRange* range, IDataPump* pump) {
    zv_comptr<oldapi::VuxTextEffectFormat> effect;
    const HRESULT got = textEffectOf(range, effect);
    if (FAILED(got)) return got;
    // Palette entries count from 0 and presets from 1: entry 4 writes preset 5, and
    // CheckWordArtState subtracts the 1 again.
    return effect->put_PresetShape(valueOf(kWordArtShape, pump) + 1);
}

HRESULT ZCmdShapeSelection::OnWordArtSameLetterHeight(oldapi::VuxShapeRange* range) {
    zv_comptr<oldapi::VuxTextEffectFormat> effect;
    HRESULT hr = textEffectOf(range, effect);
    if (FAILED(hr)) return hr;
    oldapi::VuxTriState same = oldapi::kVuxFalse;
    hr = effect->get_NormalizedHeight(same);
    if (FAILED(hr)) return hr;
    // Only a plain true switches off; a mixed range is first made uniform by switching on.
    return effect->put_NormalizedHeight(same == oldapi::kVuxTrue ? oldapi::kVuxFalse : oldapi::kVuxTrue);
}

HRESULT ZCmdShapeSelection::OnWordArtEffectVertical(oldapi::VuxShapeRange* range) {
    zv_comptr<oldapi::VuxTextEffectFormat> effect;
    const HRESULT got = textEffectOf(range, effect);
    if (FAILED(got)) return got;
    return effect->ToggleVerticalText();
}

HRESULT ZCmdShapeSelection::OnWordArtEffectAlign(oldapi::VuxShapeRange* range, IDataPump* pump) {
    zv_comptr<oldapi::VuxTextEffectFormat> effect;
    const HRESULT got = textEffectOf(range, effect);
    if (FAILED(got)) return got;
    // Entry 0 writes alignment 1, the reverse of the subtraction in CheckWordArtState.
    return unlessFailed(effect->put_Alignment(valueOf(kWordArtAlign, pump) + 1), got);
}

HRESULT ZCmdShapeSelection::OnWordArtEffectSpacing(oldapi::VuxShapeRange* range, IDataPump* pump) {
    zv_comptr<oldapi::VuxTextEffectFormat> effect;
    const HRESULT got = textEffectOf(range, effect);
    if (FAILED(got)) return got;
    const int32_t index = valueOf(kWordArtSpacing, pump);
    // An index outside the table, such as the -1 CheckWordArtState sets when no preset fits,
    // changes nothing and still succeeds.
    if (index < 0 || index >= int32_t(sizeof kSpacingPresets / sizeof kSpacingPresets[0])) return got;
    return unlessFailed(effect->put_Tracking(kSpacingPresets[index]), got);
}

HRESULT ZCmdShapeSelection::OnWordArtEffectSpacingCustom(IZApplication* app, oldapi::VuxShapeRange* range,
                                                         IDataPump* pump) {
    zv_comptr<oldapi::VuxTextEffectFormat> effect;
    const HRESULT got = textEffectOf(range, effect);
    if (FAILED(got)) return got;
    QVariant text;
    if (pump) {
        const HRESULT read = pump->GetData(&cmdgroup::kShape, cmdkind::packed(cmdkind::kText, kCustomSpacing), 0, &text);
        // A failed read returns its own code without the message box; the message is for text that
        // was missing or refused.
        if (FAILED(read)) return read;
    }
    // No typed text at all is no percentage: the user is told, nothing changes.
    const QString typed = text.toString();
    float tracking = 0.0f;
    if (!text.isNull() && customSpacingTracking(utf16Of(typed), &tracking)) return effect->put_Tracking(tracking);
    zv_comptr<IZMessageService> messages;
    if (FAILED(app->getMessageService(messages.put())) || !messages) return status::kFail;
    const ZDgTransCaption msg = ZDgTransCaption::tr("vux_dguil", "DgUil_VUX_Cmd_ReportSpacingCustom",
                                                    "The value must be between 0% and 500%.");
    messages->ShowMessage(msg.key(), msg.text(), msgbox::kOk);
    // The user has already been told, so the refusal is kept apart from kFail, which here means
    // that no message could be shown.
    return status::S_FALSE_;
}

namespace {

// The custom spacing item's text, the tracking as a whole percentage; none
// for a tracking that is not a number or whose percentage is out of range.
QString customSpacingText(float tracking) {
    // Adding 0.5 before the cast cuts off the fraction rounds positive values: 0.857 becomes 86.2
    // and shows "86 %".
    const float percent = tracking * 100.0f + 0.5f;
    // Checked before the cast because converting an out-of-range float to int is undefined.
    // float(INT_MAX) rounds up to 2147483648, so the upper test has to include equality.
    if (!std::isfinite(percent) || percent <= float(INT_MIN) || percent >= float(INT_MAX)) return QString();
    return QStringLiteral("%1 %").arg(int32_t(percent));
}

}  // namespace

// False means the ID is not one of these commands and the item is untouched. True means it was
// recognised, even if the effect could not be read. The item must not be null.
bool ZCmdShapeSelection::CheckWordArtState(oldapi::VuxShapeRange* range, uint32_t id, ICommandItem* item) {
    constexpr uint32_t kWordArtType = 41082, kSameHeights = 41085, kVertical = 41086;
    if (id != kWordArtType && (id < kWordArtShape || id > kCustomSpacing)) return false;
    // Set before the effect is read, so a failed read or a tracking that fits no preset leaves no
    // entry selected.
    if (id == kWordArtSpacing) item->setValue(-1);
    zv_comptr<oldapi::VuxTextEffectFormat> effect;
    // effect may be used only when have is true, so each case below tests it first.
    const bool have = range && SUCCEEDED(textEffectOf(range, effect));
    switch (id) {
    case kWordArtType: {
        int32_t preset = 0;
        if (have && SUCCEEDED(effect->get_PresetShape(preset)) && preset != oldapi::kVuxMixed) item->setValue(preset - 1);
        break;
    }
    case kWordArtShape: {
        int32_t preset = 1;
        // Unlike kWordArtType, which leaves the item alone, this command always sets a value: a
        // failed read is treated as mixed and gives kVuxMixed - 1.
        if (!have || FAILED(effect->get_PresetShape(preset))) preset = oldapi::kVuxMixed;
        item->setValue(preset - 1);
        break;
    }
    case kSameHeights:
    case kVertical: {
        oldapi::VuxTriState on = oldapi::kVuxFalse;
        const HRESULT hr = !have ? status::kFail
                           : id == kSameHeights ? effect->get_NormalizedHeight(on)
                                                : effect->get_RotatedChars(on);
        // A mixed range or a failed read shows as unchecked.
        item->setChecked(SUCCEEDED(hr) && on == oldapi::kVuxTrue);
        break;
    }
    case kWordArtAlign: {
        int32_t align = 0;
        if (have && SUCCEEDED(effect->get_Alignment(align)) && align != oldapi::kVuxMixed) item->setValue(align - 1);
        break;
    }
    case kWordArtSpacing:
    case kCustomSpacing: {
        float tracking = 0.0f;
        if (!have || FAILED(effect->get_Tracking(tracking))) break;
        if (id == kCustomSpacing) {
            const QString text = customSpacingText(tracking);
            // With no text to show, the item keeps the text it had.
            if (!text.isEmpty()) item->setText(text);
            break;
        }
        for (int32_t i = 0; i < int32_t(sizeof kSpacingPresets / sizeof kSpacingPresets[0]); ++i)
            if (std::fabs(tracking - kSpacingPresets[i]) <= 0.0001f) item->setValue(i);
        // The tolerance absorbs float rounding. Presets lie at least 0.1 apart, so at most one can
        // match: 1.2 selects index 3, and 1.3 leaves the -1 set above.
        break;
    }
    default:
        break;
    }
    return true;
}
