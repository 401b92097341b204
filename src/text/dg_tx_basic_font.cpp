// The basic font commands: one row a command, walked by Exec and Get.
#include <QVariant>
#include <cmath>
#include <algorithm>

#include "host/command_params.h"
#include "host/dialog_host.h"
#include "host/font_library.h"
#include "host/line_format.h"
#include "host/picture.h"
#include "host/text_command_ids.h"
#include "host/text_range.h"
#include "host/usage_collector.h"
#include "host/zrt.h"
#include "text/dg_tx_cmd.h"
#include "text/dg_tx_cmds.h"
#include "text/dg_tx_tri_state.h"

int32_t ZDgTxCmdBasicFont::s_fontColor = 0x10002;

namespace {

using TriGet = HRESULT (oldapi::VuxFont2::*)(oldapi::VuxTriState&);
using TriPut = HRESULT (oldapi::VuxFont2::*)(oldapi::VuxTriState);

struct FontCall {
    ZDgTxCmdBasicFont* cmd;
    const GUID* group;
    IDataPump* pump;
    IZApplication* app;
    oldapi::VuxFont2* font;
    HRESULT fontResult;
};

struct BasicFontRow;
using FontExec = HRESULT (*)(const BasicFontRow& row, FontCall& call);
using FontState = HRESULT (*)(const BasicFontRow& row, ZDgTxCmdBasicFont* cmd, oldapi::VuxFont2* font,
                              ICommandItem* item);

struct BasicFontRow {
    uint32_t id;
    const char* english;  // the caption; null for a command that changes nothing
    const char* key;
    bool offInSmartArt;   // disabled in a single SmartArt selection
    TriGet get;           // the attribute of a toggle
    TriPut put;
    FontExec exec;
    FontState state;
};

// Size parameter and the value meaning "no single size".
constexpr int32_t kNoSingleSize = 9999999;
constexpr int32_t kMinSize = 20, kMaxSize = 80000;
constexpr int32_t kNoColor = 0x00080000;

// ---- changes -------------------------------------------------------------------

HRESULT _toggle(const BasicFontRow& row, FontCall& call) {
    oldapi::VuxTriState now = oldapi::kVuxFalse;
    (call.font->*row.get)(now);
    const oldapi::VuxTriState next = DgTxReverseVuxTriState(now);
    call.cmd->runInTransaction(ZDgTxCmd::caption(row.english, row.key), [&] {
        (call.font->*row.put)(next);
        return true;
    });
    return call.fontResult;
}

HRESULT _underline(const BasicFontRow& row, FontCall& call) {
    int32_t now = 0;
    call.font->get_UnderlineStyle(now);
    const int32_t next = now == 2 ? 0 : 2;
    call.cmd->runInTransaction(ZDgTxCmd::caption(row.english, row.key), [&] {
        call.font->put_UnderlineStyle(next);
        return true;
    });
    return call.fontResult;
}

HRESULT _size(const BasicFontRow& row, FontCall& call) {
    QVariant value(0);
    if (call.pump) call.pump->GetData(call.group, cmdkind::packed(cmdkind::kValue, row.id), 0, &value);
    bool ok = false;
    int32_t twentieths = value.toInt(&ok);
    if (!ok || twentieths <= 0 || twentieths == kNoSingleSize) return call.fontResult;
    twentieths = std::clamp(twentieths, kMinSize, kMaxSize);
    // A size Get reports (210 for 10.5 points) sets back unchanged.
    const float points = float(double(twentieths) / 20.0);
    call.cmd->runInTransaction(ZDgTxCmd::caption(row.english, row.key), [&] {
        call.font->put_Size(points);
        return true;
    });
    return call.fontResult;
}

HRESULT _name(const BasicFontRow&, FontCall& call) {
    call.cmd->setFontName(call.group, call.pump, call.app, call.font);
    return call.fontResult;
}

HRESULT _fontOnly(const BasicFontRow&, FontCall& call) { return call.fontResult; }

HRESULT _notHandled(const BasicFontRow&, FontCall&) { return status::kNotHandled; }

// ---- states --------------------------------------------------------------------

HRESULT _toggleState(const BasicFontRow& row, ZDgTxCmdBasicFont*, oldapi::VuxFont2* font, ICommandItem* item) {
    oldapi::VuxTriState v = oldapi::kVuxFalse;
    (font->*row.get)(v);
    item->setChecked(DgTxVuxTriState2Bool(v) != 0);
    return status::S_OK_;
}

HRESULT _underlineState(const BasicFontRow&, ZDgTxCmdBasicFont*, oldapi::VuxFont2* font, ICommandItem* item) {
    int32_t style = 0;
    font->get_UnderlineStyle(style);
    item->setChecked(style == 2);
    return status::S_OK_;
}

HRESULT _nameState(const BasicFontRow&, ZDgTxCmdBasicFont*, oldapi::VuxFont2* font, ICommandItem* item) {
    zv_comptr<oldapi::VuxFont2Ex> ex;
    if (FAILED(font->QueryInterface(iids::VuxFont2Ex, ex.putVoid())) || !ex) return status::S_OK_;
    int32_t kind = 0;
    QString name;
    ex->GetName(kind, name);
    item->setText(name);
    item->setValue(kind);
    return status::S_OK_;
}

HRESULT _sizeState(const BasicFontRow&, ZDgTxCmdBasicFont*, oldapi::VuxFont2* font, ICommandItem* item) {
    float size = 0.0f;
    font->get_Size(size);
    item->setValue(size > 0.0f ? int32_t(std::floor(double(size) * 20.0 + 0.5)) : kNoSingleSize);
    return status::S_OK_;
}

HRESULT _fillState(const BasicFontRow&, ZDgTxCmdBasicFont*, oldapi::VuxFont2* font, ICommandItem* item);
HRESULT _lineState(const BasicFontRow&, ZDgTxCmdBasicFont*, oldapi::VuxFont2* font, ICommandItem* item);
HRESULT _otherColorState(const BasicFontRow&, ZDgTxCmdBasicFont*, oldapi::VuxFont2* font, ICommandItem* item);

HRESULT _nothingState(const BasicFontRow&, ZDgTxCmdBasicFont*, oldapi::VuxFont2*, ICommandItem*) {
    return status::S_OK_;
}

using namespace txcmdid;

constexpr BasicFontRow kRows[] = {
    {kFontName, "Font", "DgUil_Font", false, nullptr, nullptr, _name, _nameState},
    {kFontSize, "Font Size", "DgUil_Font", false, nullptr, nullptr, _size, _sizeState},
    {kBold, "Bold", "DgUil_FontBold", true, &oldapi::VuxFont2::get_Bold, &oldapi::VuxFont2::put_Bold, _toggle,
     _toggleState},
    {kItalic, "Italic", "DgUil_FontItalic", true, &oldapi::VuxFont2::get_Italic, &oldapi::VuxFont2::put_Italic,
     _toggle, _toggleState},
    {kUnderline, "Underline", "DgUil_FontUnderline", true, nullptr, nullptr, _underline, _underlineState},
    {kShadow, "Shadow", "DgUil_FontShadow", true, &oldapi::VuxFont2::get_Shadow, &oldapi::VuxFont2::put_Shadow,
     _toggle, _toggleState},
    {kSuperscript, "Superscript", "DgUil_SuperScript", true, &oldapi::VuxFont2::get_Superscript,
     &oldapi::VuxFont2::put_Superscript, _toggle, _toggleState},
    {kSubscript, "Subscript", "DgUil_SubScript", true, &oldapi::VuxFont2::get_Subscript,
     &oldapi::VuxFont2::put_Subscript, _toggle, _toggleState},
    {kStrikeThrough, "StrikeThrough", "DgUil_StrikeThrough", false, &oldapi::VuxFont2::get_Strike,
     &oldapi::VuxFont2::put_Strike, _toggle, _toggleState},
    {kFontColor, nullptr, nullptr, false, nullptr, nullptr, _fontOnly, _nothingState},
    {kFontFillColor, nullptr, nullptr, false, nullptr, nullptr, _fontOnly, _fillState},
    {kFontLineColor, nullptr, nullptr, false, nullptr, nullptr, _fontOnly, _lineState},
    {kFontOtherColor, nullptr, nullptr, false, nullptr, nullptr, _notHandled, _otherColorState},
    {kFontColorMore, nullptr, nullptr, false, nullptr, nullptr, _notHandled, _nothingState},
};

const BasicFontRow* _rowOf(uint32_t id) {
    for (const BasicFontRow& r : kRows)
        if (r.id == (id & 0xFFFFu)) return &r;
    return nullptr;
}

// The colour code of a colour format through its drawing colour.
int32_t _codeOf(oldapi::VuxColorFormat* format) {
    zv_comptr<oldapi::VuxColorFormatEx> ex;
    drawing::Color color = drawing::Color::none();
    if (format && SUCCEEDED(format->QueryInterface(iids::VuxColorFormatEx, ex.putVoid())) && ex) ex->GetColor(color);
    return ZDgTxCmdBasicFont::colorCodeOf(color);
}

HRESULT _fillState(const BasicFontRow&, ZDgTxCmdBasicFont*, oldapi::VuxFont2* font, ICommandItem* item) {
    zv_comptr<oldapi::VuxTextFillFormat> fill;
    oldapi::VuxTriState visible = oldapi::kVuxFalse;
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

HRESULT _lineState(const BasicFontRow&, ZDgTxCmdBasicFont*, oldapi::VuxFont2* font, ICommandItem* item) {
    zv_comptr<oldapi::VuxTextLineFormat> line;
    zv_comptr<oldapi::VuxTextLineFormatEx> ex;
    oldapi::VuxTriState visible = oldapi::kVuxFalse;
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

HRESULT _otherColorState(const BasicFontRow&, ZDgTxCmdBasicFont*, oldapi::VuxFont2* font, ICommandItem* item) {
    zv_comptr<oldapi::VuxColorFormat> color;
    font->get_Highlight(color.put());
    item->setValue(color ? _codeOf(color.get()) : kNoColor);
    return status::S_OK_;
}

// ---- the font-name check ---------------------------------------------------------

ZDgTxCmdBasicFont::FontName _nameFromPump(const GUID* group, IDataPump* pump) {
    ZDgTxCmdBasicFont::FontName n;
    QVariant value;
    if (!pump || FAILED(pump->GetData(group, cmdkind::packed(cmdkind::kText, kFontName), 0, &value))) return n;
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

// Exactly an integer and a name; anything else leaves the name empty.
ZDgTxCmdBasicFont::FontName _nameFromStore(IZCommandParamStore* store) {
    ZDgTxCmdBasicFont::FontName n;
    const QVector<CommandParamValue> values = store->values(cmdparam::kFontName);
    if (values.size() == 2 && values[0].kind == CommandParamValue::kInteger &&
        values[1].kind == CommandParamValue::kString) {
        n.kind = values[0].integer;
        n.name = values[1].string;
    }
    return n;
}

bool _fontExists(const QString& name) {
    ZFT_Library* library = nullptr;
    if (FAILED(_vux_ZFT_CreateLibrary(&library)) || !library) return false;
    ZFT_FaceRecord face;
    const bool found = SUCCEEDED(_vux_ZFT_GetFace(library, name, 0, &face)) && face.found;
    _vux_ZFT_ReleaseFace(&face);
    _vux_ZFT_DestroyLibrary(library);
    if (found) return true;
    return zrt::zcmc::support(QStringLiteral("checkFontExistBySysFamily")) && ZFT_GetSysFamily(name);
}

constexpr int32_t kYesNoQuestion = 0x24;
constexpr int32_t kAnswerYes = 6;

bool _askUseMissingFont(IZApplication* app, const QString& name) {
    zv_comptr<IZUsageCollector> collector;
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
    if (FAILED(shell->showMessageDialog(first.key(), first.text() + name + second.text(), QString(), kYesNoQuestion,
                                        0, 0, 0, answer)))
        return false;
    return answer == kAnswerYes;
}

}  // namespace

HRESULT ZDgTxCmdBasicFont::setFontName(const GUID* group, IDataPump* pump, IZApplication* app,
                                       oldapi::VuxFont2* font) {
    IZCommandParamStore* store = app ? app->getCommandParamStore() : nullptr;
    const bool stored = store && store->hasKey(cmdparam::kFontName);
    FontName n = stored && store->isSupplying() ? _nameFromStore(store) : _nameFromPump(group, pump);
    if (n.name.isEmpty()) return status::S_OK_;
    if (stored && !store->isSupplying())
        store->setValues(cmdparam::kFontName,
                         {CommandParamValue::ofInteger(n.kind), CommandParamValue::ofString(n.name)});
    if (!_fontExists(n.name) && !(app && _askUseMissingFont(app, n.name))) return status::S_OK_;
    zv_comptr<oldapi::VuxFont2Ex> ex;
    if (FAILED(font->QueryInterface(iids::VuxFont2Ex, ex.putVoid())) || !ex) return status::kFail;
    return runInTransaction(caption("Font", "DgUil_Font"), [&] {
        ex->SetName(n.kind, n.name);
        return true;
    });
}

int32_t ZDgTxCmdBasicFont::schemeCodeOf(int32_t index) {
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

int32_t ZDgTxCmdBasicFont::colorCodeOf(const drawing::Color& color) {
    if (color.isEmpty()) return kNoColor;
    if (color.type() == 3) return kNoColor + schemeCodeOf(color.getScheme());
    return int32_t(0xFF000000u | color.getRgb());
}

HRESULT ZDgTxCmdBasicFont::Exec(const GUID* group, uint32_t id, OLECMDEXECOPT, IDataPump* pump, IZApplication* app) {
    const BasicFontRow* row = _rowOf(id);
    if (!row) return status::kNotHandled;
    zv_comptr<oldapi::VuxFont2> f;
    const HRESULT hr = font(f.put());
    if (FAILED(hr)) return status::kNotHandled;
    FontCall call{this, group, pump, app, f.get(), hr};
    return row->exec(*row, call);
}

HRESULT ZDgTxCmdBasicFont::Get(uint32_t id, void*, IZApplication*, ICommandItem* item) {
    if (!item) return status::kNotHandled;
    if (!m_cmds || !m_cmds->isEnable(m_context)) {
        item->setVisible(true);
        item->setEnabled(false);
        return status::S_OK_;
    }
    const BasicFontRow* row = _rowOf(id);
    if (row && row->offInSmartArt && m_cmds->isSingleSmartart(m_context)) {
        item->setVisible(true);
        item->setEnabled(false);
        return status::S_OK_;
    }
    item->setVisible(true);
    zv_comptr<oldapi::VuxFont2> f;
    const bool hasFont = SUCCEEDED(font(f.put())) && f;
    item->setEnabled(hasFont);
    if (row && row->id == txcmdid::kFontColor) {
        item->setValue(s_fontColor);
        return status::S_OK_;
    }
    if (!hasFont) {
        if (row && row->id == txcmdid::kFontSize) item->setValue(kNoSingleSize);
        return status::kNotHandled;
    }
    if (!row) return status::kNotHandled;
    return row->state(*row, this, f.get(), item);
}
