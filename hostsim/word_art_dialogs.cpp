/*
 * Plays the results of the WordArt dialogs on the objects passed as the run's parameter. A
 * scripted answer reaches an applier, which calls pick for the gallery, or read and then enter for
 * the text dialog.
 */
#include "word_art_dialogs.h"

#include "host.h"
#include "scripted_answers.h"

namespace hostsim {

namespace {

// A null parameter or one without the interface gives a null pointer, which callers test in place
// of a result code.
zv_comptr<IWordArtEditText> textObjectOf(IUnknown* param) {
    zv_comptr<IWordArtEditText> text;
    if (param) param->QueryInterface(iids::IWordArtEditText, text.putVoid());
    return text;
}

constexpr uint32_t kGalleryDialog = 20481, kTextDialog = 20482;

// What a confirmed dialog does with a scripted answer; a cancelled one changes nothing.
void applyGallery(Host&, IUnknown* param, IUnknown*, const ScriptedAnswer& a) {
    if (a.state == 1 && a.has(QStringLiteral("index")))
        WordArtDialogs::pick(param, uint32_t(a.integer(QStringLiteral("index"))));
}

void applyText(Host&, IUnknown* param, IUnknown*, const ScriptedAnswer& a) {
    WordArtDialogs::Text values;
    // Current values are read first, so an answer that names only the size writes text, font, bold
    // and italic back unchanged.
    if (a.state != 1 || FAILED(WordArtDialogs::read(param, &values))) return;
    values.text = a.text(QStringLiteral("text"), values.text);
    values.font = a.text(QStringLiteral("font"), values.font);
    values.size = a.integer(QStringLiteral("size"), values.size);
    // The current flag is the default, as -1 or 0; any nonzero answer turns bold on.
    values.bold = a.integer(QStringLiteral("bold"), values.bold ? -1 : 0) != 0;
    values.italic = a.integer(QStringLiteral("italic"), values.italic ? -1 : 0) != 0;
    WordArtDialogs::enter(param, values);
}

// Initialising this constant registers both appliers; the text dialog's is registered only if the
// gallery's succeeded.
const bool kRegistered =
    ScriptedAnswers::registerApplier(kGalleryDialog, {QStringLiteral("index")}, applyGallery) &&
    ScriptedAnswers::registerApplier(kTextDialog,
                                     {QStringLiteral("text"), QStringLiteral("font"), QStringLiteral("size"),
                                      QStringLiteral("bold"), QStringLiteral("italic")},
                                     applyText);

}  // namespace

HRESULT WordArtDialogs::pick(IUnknown* param, uint32_t index) {
    (void)kRegistered;
    zv_comptr<IWordArtEffect> effect;
    const HRESULT hr = param ? param->QueryInterface(iids::IWordArtEffect, effect.putVoid()) : status::kPointer;
    // A query that succeeds but yields no object is reported as kFail, so success is not returned
    // without a preset having been set.
    if (FAILED(hr) || !effect) return FAILED(hr) ? hr : status::kFail;
    return effect->setWordArtEffectPreset(index);
}

HRESULT WordArtDialogs::read(IUnknown* param, Text* out) {
    zv_comptr<IWordArtEditText> text = textObjectOf(param);
    if (!text || !out) return status::kFail;
    BSTR chars = nullptr, font = nullptr;
    int16_t bold = 0, italic = 0;
    // The strings come back as BSTRs that this method frees after converting them. They start as
    // null, which SysFreeString accepts, so the frees also hold when get fails and sets nothing.
    const HRESULT hr = text->get(&chars, &font, &out->size, &bold, &italic);
    out->text = qstringFromBstr(chars);
    out->font = qstringFromBstr(font);
    out->bold = bold != 0;
    out->italic = italic != 0;
    SysFreeString(chars);
    SysFreeString(font);
    return hr;
}

HRESULT WordArtDialogs::enter(IUnknown* param, const Text& values) {
    zv_comptr<IWordArtEditText> text = textObjectOf(param);
    if (!text) return status::kFail;
    // True is passed as -1, the COM convention for a 16-bit boolean.
    return text->set(utf16Of(values.text), utf16Of(values.font), values.size, values.bold ? -1 : 0,
                     values.italic ? -1 : 0);
}

}  // namespace hostsim
