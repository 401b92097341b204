// The basic font commands: one row a command, walked by Exec and Get.
#include <QVariant>
#include <cmath>
#include <algorithm>
#include <iterator>

#include "host/command_params.h"
#include "host/dialog_host.h"
#include "host/font_library.h"
#include "host/line_format.h"
#include "host/picture.h"
#include "host/text_range.h"
#include "host/usage_collector.h"
#include "host/zrt.h"
#include "text/dg_tx_cmd.h"
#include "text/dg_tx_cmd_rows.h"
#include "text/dg_tx_cmds.h"
#include "text/dg_tx_tri_state.h"

// Carries out the basic font commands and reports their state. Exec finds the command's row,
// fetches the font and lets _exec choose a handler by the row's action; the handlers change the
// font inside runInTransaction. Get finds the same row, settles whether the item is enabled and
// lets _state fill it by the row's check. The font name takes a longer path through setFontName,
// which may ask the user first. The colour here is shared by all instances, and Get reports it
// even without a font.
int32_t ZDgTxCmdBasicFont::s_fontColor = 0x10002;

namespace {

using TriGet = HRESULT (oldapi::VuxFont2::*)(oldapi::VuxTriState&);
using TriPut = HRESULT (oldapi::VuxFont2::*)(oldapi::VuxTriState);

// The on/off attributes, by the argument of a toggle row.
struct Attribute {
    // A getter and setter held as member pointers let _toggle and _toggleState serve every
    // attribute with one piece of code.
    TriGet get;
    TriPut put;
};

// A toggle row's argument is the index into this array, so the order must stay in step with the
// txattr constants.
constexpr Attribute kAttributes[] = {
    {&oldapi::VuxFont2::get_Bold, &oldapi::VuxFont2::put_Bold},
    {&oldapi::VuxFont2::get_Italic, &oldapi::VuxFont2::put_Italic},
    {&oldapi::VuxFont2::get_Shadow, &oldapi::VuxFont2::put_Shadow},
    {&oldapi::VuxFont2::get_Superscript, &oldapi::VuxFont2::put_Superscript},
    {&oldapi::VuxFont2::get_Subscript, &oldapi::VuxFont2::put_Subscript},
    {&oldapi::VuxFont2::get_Strike, &oldapi::VuxFont2::put_Strike},
};
static_assert(std::size(kAttributes) == txattr::kStrike + 1, "one attribute a toggle argument");

constexpr cmdtable::Table kRows = cmdtable::table(txrows::kBasicFont);

// Every toggle row names an attribute there is.
constexpr bool _togglesNameAttributes() {
    // _toggle indexes kAttributes without a range check of its own, so a bad argument has to stop
    // the build here.
    for (const cmdtable::Row& r : kRows)
        if (r.action == txact::kToggle && (r.arg < 0 || r.arg >= int32_t(std::size(kAttributes)))) return false;
    return true;
}
static_assert(_togglesNameAttributes(), "a toggle row names one of the attributes");

// What one Exec call hands to its handler. The pointers are borrowed for that call, and fontResult
// is the result of fetching the font, which the handlers return in place of the setter's own
// result.
struct FontCall {
    ZDgTxCmdBasicFont* cmd;
    const GUID* group;
    IDataPump* pump;
    IZApplication* app;
    oldapi::VuxFont2* font;
    HRESULT fontResult;
};

// Size parameter and the value meaning "no single size".
constexpr int32_t kNoSingleSize = 9999999;
// Limits in twentieths of a point: 20 is 1 point, 80000 is 4000 points.
constexpr int32_t kMinSize = 20, kMaxSize = 80000;
// Also the base of the scheme colour codes: colorCodeOf adds the scheme number to it.
constexpr int32_t kNoColor = 0x00080000;

// ---- changes -------------------------------------------------------------------

HRESULT _toggle(const cmdtable::Row& row, FontCall& call) {
    const Attribute& attribute = kAttributes[row.arg];
    oldapi::VuxTriState now = oldapi::kVuxFalse;
    (call.font->*attribute.get)(now);
    // The new value is settled before the transaction starts; the transaction only writes it.
    const oldapi::VuxTriState next = DgTxReverseVuxTriState(now);
    call.cmd->runInTransaction(ZDgTxCmd::caption(row.undo), [&] {
        (call.font->*attribute.put)(next);
        return true;
    });
    return call.fontResult;
}

HRESULT _underline(const cmdtable::Row& row, FontCall& call) {
    int32_t now = 0;
    call.font->get_UnderlineStyle(now);
    // Only style 2 counts as on, so any other underline is first turned into 2: 0 gives 2, 5 gives
    // 2, and 2 gives 0.
    const int32_t next = now == 2 ? 0 : 2;
    call.cmd->runInTransaction(ZDgTxCmd::caption(row.undo), [&] {
        call.font->put_UnderlineStyle(next);
        return true;
    });
    return call.fontResult;
}

HRESULT _size(const cmdtable::Row& row, FontCall& call) {
    // Without a pump the value stays 0, which the check below turns into no change.
    QVariant value(0);
    if (call.pump) call.pump->GetData(call.group, cmdkind::packed(cmdkind::kValue, row.id), 0, &value);
    bool ok = false;
    int32_t twentieths = value.toInt(&ok);
    // This has to come before the clamp, which would turn 9999999 into 80000 and set 4000 points.
    if (!ok || twentieths <= 0 || twentieths == kNoSingleSize) return call.fontResult;
    twentieths = std::clamp(twentieths, kMinSize, kMaxSize);
    // A size Get reports (210 for 10.5 points) sets back unchanged.
    const float points = float(double(twentieths) / 20.0);
    call.cmd->runInTransaction(ZDgTxCmd::caption(row.undo), [&] {
        call.font->put_Size(points);
        return true;
    });
    return call.fontResult;
}

// The name command reports the font's result whatever setFontName returned, and kFontOnly succeeds
// without changing anything. An action not listed here is left to others as not handled.
HRESULT _exec(const cmdtable::Row& row, FontCall& call) {
    switch (row.action) {
    case txact::kToggle: return _toggle(row, call);
    case txact::kUnderline: return _underline(row, call);
    case txact::kSize: return _size(row, call);
    case txact::kName: call.cmd->setFontName(call.group, call.pump, call.app, call.font); return call.fontResult;
    case txact::kFontOnly: return call.fontResult;
    default: return status::kNotHandled;
    }
}

// ---- states --------------------------------------------------------------------

HRESULT _toggleState(const cmdtable::Row& row, oldapi::VuxFont2* font, ICommandItem* item) {
    oldapi::VuxTriState v = oldapi::kVuxFalse;
    (font->*kAttributes[row.arg].get)(v);
    item->setChecked(DgTxVuxTriState2Bool(v) != 0);
    return status::S_OK_;
}

HRESULT _underlineState(oldapi::VuxFont2* font, ICommandItem* item) {
    int32_t style = 0;
    font->get_UnderlineStyle(style);
    // The same test as in _underline, so the item is checked exactly when the command would take
    // the underline off.
    item->setChecked(style == 2);
    return status::S_OK_;
}

HRESULT _nameState(oldapi::VuxFont2* font, ICommandItem* item) {
    zv_comptr<oldapi::VuxFont2Ex> ex;
    // A font without the extended interface leaves the item's text and value untouched and still
    // reports success.
    if (FAILED(font->QueryInterface(iids::VuxFont2Ex, ex.putVoid())) || !ex) return status::S_OK_;
    int32_t kind = 0;
    QString name;
    ex->GetName(kind, name);
    item->setText(name);
    item->setValue(kind);
    return status::S_OK_;
}

HRESULT _sizeState(oldapi::VuxFont2* font, ICommandItem* item) {
    float size = 0.0f;
    font->get_Size(size);
    // Rounded to the nearest twentieth: 10.5 points gives 210. A size of 0 or less is reported as
    // kNoSingleSize, which _size ignores if it is handed back.
    item->setValue(size > 0.0f ? int32_t(std::floor(double(size) * 20.0 + 0.5)) : kNoSingleSize);
    return status::S_OK_;
}

// Declared ahead for _state; the definitions follow _codeOf, which they share.
HRESULT _fillState(oldapi::VuxFont2* font, ICommandItem* item);
HRESULT _lineState(oldapi::VuxFont2* font, ICommandItem* item);
HRESULT _highlightState(oldapi::VuxFont2* font, ICommandItem* item);

// Chosen by the row's check and not its action, so a row's state and its effect are set separately
// in the table. A check not listed succeeds and leaves the item as Get prepared it.
HRESULT _state(const cmdtable::Row& row, oldapi::VuxFont2* font, ICommandItem* item) {
    switch (row.rules.check) {
    case txstate::kToggle: return _toggleState(row, font, item);
    case txstate::kUnderline: return _underlineState(font, item);
    case txstate::kName: return _nameState(font, item);
    case txstate::kSize: return _sizeState(font, item);
    case txstate::kFill: return _fillState(font, item);
    case txstate::kLine: return _lineState(font, item);
    case txstate::kHighlight: return _highlightState(font, item);
    default: return status::S_OK_;
    }
}

// Only the low 16 bits of the id take part in the search: 0x30012 finds the row of 0x0012.
const cmdtable::Row* _rowOf(uint32_t id) { return kRows.find(id & 0xFFFFu); }

// The colour code of a colour format through its drawing colour.
int32_t _codeOf(oldapi::VuxColorFormat* format) {
    zv_comptr<oldapi::VuxColorFormatEx> ex;
    // Starts as none, and that is what colorCodeOf gets when the format is null or lacks the
    // extended interface.
    drawing::Color color = drawing::Color::none();
    if (format && SUCCEEDED(format->QueryInterface(iids::VuxColorFormatEx, ex.putVoid())) && ex) ex->GetColor(color);
    return ZDgTxCmdBasicFont::colorCodeOf(color);
}

HRESULT _fillState(oldapi::VuxFont2* font, ICommandItem* item) {
    zv_comptr<oldapi::VuxTextFillFormat> fill;
    oldapi::VuxTriState visible = oldapi::kVuxFalse;
    // Only kVuxFalse counts as hidden; any other tri-state value goes on to the colour.
    if (FAILED(font->get_Fill(fill.put())) || !fill || FAILED(fill->get_Visible(visible)) ||
        visible == oldapi::kVuxFalse) {
        item->setValue(kNoColor);
        return status::S_OK_;
    }
    zv_comptr<oldapi::VuxColorFormat> color;
    fill->get_ForeColor(color.put());
    item->setValue(_codeOf(color.get()));
    return status::S_OK_;
}

HRESULT _lineState(oldapi::VuxFont2* font, ICommandItem* item) {
    zv_comptr<oldapi::VuxTextLineFormat> line;
    zv_comptr<oldapi::VuxTextLineFormatEx> ex;
    oldapi::VuxTriState visible = oldapi::kVuxFalse;
    // Each test relies on the one before it, so the order must stay. Visibility is read from the
    // extended interface, the colour from the plain one.
    if (FAILED(font->get_Line(line.put())) || !line ||
        FAILED(line->QueryInterface(iids::VuxTextLineFormatEx, ex.putVoid())) || !ex ||
        FAILED(ex->get_Visible(visible)) || visible == oldapi::kVuxFalse) {
        item->setValue(kNoColor);
        return status::S_OK_;
    }
    zv_comptr<oldapi::VuxColorFormat> color;
    line->get_ForeColor(color.put());
    item->setValue(_codeOf(color.get()));
    return status::S_OK_;
}

HRESULT _highlightState(oldapi::VuxFont2* font, ICommandItem* item) {
    zv_comptr<oldapi::VuxColorFormat> color;
    font->get_Highlight(color.put());
    // There is no visibility to ask for here; a missing colour object is what stands for no
    // highlight.
    item->setValue(color ? _codeOf(color.get()) : kNoColor);
    return status::S_OK_;
}

// ---- the font-name check ---------------------------------------------------------

}  // namespace

// Accepts a list of kind and name, or a bare name, in which case the kind keeps its default. Any
// other value, a failing pump or a null one leaves the name empty, which setFontName takes as
// nothing to do.
ZDgTxCmdBasicFont::FontName ZDgTxCmdBasicFont::nameFromPump(const GUID* group, IDataPump* pump) {
    ZDgTxCmdBasicFont::FontName n;
    QVariant value;
    if (!pump || FAILED(pump->GetData(group, cmdkind::packed(cmdkind::kText, cmdid::kFontName), 0, &value))) return n;
    if (value.type() == QVariant::List) {
        const QVariantList parts = value.toList();
        if (parts.size() == 2 && parts[1].type() == QVariant::String) {
            n.kind = parts[0].toInt();
            n.name = parts[1].toString();
        }
    } else if (value.type() == QVariant::String) {
        n.name = value.toString();
    }
    return n;
}

namespace {

// Exactly an integer and a name; anything else leaves the name empty.
ZDgTxCmdBasicFont::FontName _nameFromStore(IZCommandParamStore* store) {
    ZDgTxCmdBasicFont::FontName n;
    const QVector<CommandParamValue> values = store->values(cmdparam::kFontName);
    // The same pair in the same order as setFontName writes it; unlike from the pump, a bare name
    // is not accepted.
    if (values.size() == 2 && values[0].kind == CommandParamValue::kInteger &&
        values[1].kind == CommandParamValue::kString) {
        n.kind = values[0].integer;
        n.name = values[1].string;
    }
    return n;
}

// The face library is asked first; the system family lookup counts only where the support switch
// for it is on.
bool _fontExists(const QString& name) {
    if (ZDgTxCmdBasicFont::fontFaceExists(name)) return true;
    return zrt::zcmc::support(QStringLiteral("checkFontExistBySysFamily")) && ZFT_GetSysFamily(name);
}

constexpr int32_t kYesNoQuestion = 0x24;
constexpr int32_t kAnswerYes = 6;

}  // namespace

bool ZDgTxCmdBasicFont::fontFaceExists(const QString& name) {
    ZFT_Library* library = nullptr;
    if (FAILED(_vux_ZFT_CreateLibrary(&library)) || !library) return false;
    ZFT_FaceRecord face;
    // A successful call is not enough, the record must also say the face was found. The face and
    // the library are released on both outcomes, so no return may be put between here and the end.
    const bool found = SUCCEEDED(_vux_ZFT_GetFace(library, name, 0, &face)) && face.found;
    _vux_ZFT_ReleaseFace(&face);
    _vux_ZFT_DestroyLibrary(library);
    return found;
}

// Without an application or a shell, or when the dialog fails, the answer is no, so the font stays
// as it is.
bool ZDgTxCmdBasicFont::askUseMissingFont(IZApplication* app, const QString& name) {
    if (!app) return false;
    zv_comptr<IZUsageCollector> collector;
    // The report goes out before the question, whatever the user then answers; without a collector
    // the question is still asked.
    if (SUCCEEDED(app->getUsageCollector(collector.put())) && collector)
        collector->Send(QStringLiteral("jyore_font_usage"),
                        {{QStringLiteral("font_name"), name}, {QStringLiteral("error_code"), QStringLiteral("1")}});
    IZShellService* shell = app->getShellService();
    if (!shell) return false;
    const ZDgTransCaption first =
        ZDgTransCaption::tr("vux_drawing", "The font '", "DRAWING2_FontNameNotExisitFirstHalf");
    const ZDgTransCaption second =
        ZDgTransCaption::tr("vux_drawing", "' is not available on your system. Do you want to use this font anyway?",
                            "DRAWING2_FontNameNotExisitSecondHalf");
    int32_t answer = 0;
    // The name is set between two translated halves: the first ends with the opening quote, the
    // second begins with the closing one.
    if (FAILED(shell->showMessageDialog(first.key(), first.text() + name + second.text(), QString(), kYesNoQuestion,
                                        0, 0, 0, answer)))
        return false;
    return answer == kAnswerYes;
}

HRESULT ZDgTxCmdBasicFont::setFontName(const GUID* group, IDataPump* pump, IZApplication* app,
                                       oldapi::VuxFont2* font) {
    IZCommandParamStore* store = app ? app->getCommandParamStore() : nullptr;
    const bool stored = store && store->hasKey(cmdparam::kFontName);
    // A store that holds the key and is supplying gives the name itself. In every other case the
    // name comes from the pump, and a store that holds the key then takes it over.
    FontName n = stored && store->isSupplying() ? _nameFromStore(store) : nameFromPump(group, pump);
    if (n.name.isEmpty()) return status::S_OK_;
    // Written before the font is looked up, so the store holds the name even if the user then
    // declines it.
    if (stored && !store->isSupplying())
        store->setValues(cmdparam::kFontName,
                         {CommandParamValue::ofInteger(n.kind), CommandParamValue::ofString(n.name)});
    // The user is asked only when the font was not found; declining is a success that changes
    // nothing.
    if (!_fontExists(n.name) && !askUseMissingFont(app, n.name)) return status::S_OK_;
    zv_comptr<oldapi::VuxFont2Ex> ex;
    if (FAILED(font->QueryInterface(iids::VuxFont2Ex, ex.putVoid())) || !ex) return status::kFail;
    return runInTransaction(caption("Font", "DgUil_Font"), [&] {
        ex->SetName(n.kind, n.name);
        return true;
    });
}

int32_t ZDgTxCmdBasicFont::schemeCodeOf(int32_t index) {
    // Indexes 0 to 11 give codes 1 to 12. The next four give 14, 13, 16 and 15, so they cannot
    // follow the same rule, and 16 shares code 5 with index 4. Any other index gives 0.
    if (index >= 0 && index <= 11) return index + 1;
    switch (index) {
    case 12: return 14;
    case 13: return 13;
    case 14: return 16;
    case 15: return 15;
    case 16: return 5;
    default: return 0;
    }
}

// Scheme colours, type 3, are coded above kNoColor: index 4 gives 0x00080005, and an index without
// a code gives kNoColor itself. Other colours get a top byte of FF, so 0x112233 becomes
// 0xFF112233, a negative number as int32_t; the top byte tells the two kinds apart.
int32_t ZDgTxCmdBasicFont::colorCodeOf(const drawing::Color& color) {
    if (color.isEmpty()) return kNoColor;
    if (color.type() == 3) return kNoColor + schemeCodeOf(color.getScheme());
    return int32_t(0xFF000000u | color.getRgb());
}

HRESULT ZDgTxCmdBasicFont::Exec(const GUID* group, uint32_t id, OLECMDEXECOPT, IDataPump* pump, IZApplication* app) {
    const cmdtable::Row* row = _rowOf(id);
    if (!row) return status::kNotHandled;
    zv_comptr<oldapi::VuxFont2> f;
    const HRESULT hr = font(f.put());
    // A failure to fetch the font ends here, so the result stored in FontCall is a success code.
    // The local f owns the font until the handler returns.
    if (FAILED(hr)) return status::kNotHandled;
    FontCall call{this, group, pump, app, f.get(), hr};
    return _exec(*row, call);
}

HRESULT ZDgTxCmdBasicFont::Get(uint32_t id, void*, IZApplication*, ICommandItem* item) {
    if (!item) return status::kNotHandled;
    // With the commands unavailable the item is shown greyed, and neither its row nor the font is
    // looked up.
    if (!m_cmds || !m_cmds->isEnable(m_context)) {
        item->setVisible(true);
        item->setEnabled(false);
        return status::S_OK_;
    }
    const cmdtable::Row* row = _rowOf(id);
    // Rows with this rule are greyed while a single SmartArt is selected, before the font is asked
    // for.
    if (row && row->rules.enable == txenable::kFontNoSmartArt && m_cmds->isSingleSmartart(m_context)) {
        item->setVisible(true);
        item->setEnabled(false);
        return status::S_OK_;
    }
    item->setVisible(true);
    zv_comptr<oldapi::VuxFont2> f;
    const bool hasFont = SUCCEEDED(font(f.put())) && f;
    item->setEnabled(hasFont);
    // The colour last chosen shows with or without a font.
    if (row && row->rules.check == txstate::kFontColor) {
        item->setValue(s_fontColor);
        return status::S_OK_;
    }
    if (!hasFont) {
        // Without a font the size item still gets the value for no single size; the item is
        // already shown and disabled when the command is reported as not handled.
        if (row && row->rules.check == txstate::kSize) item->setValue(kNoSingleSize);
        return status::kNotHandled;
    }
    if (!row) return status::kNotHandled;
    return _state(*row, f.get(), item);
}
