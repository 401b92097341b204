/*
 * Carries out the text commands on the selected chart element and reports their enabled, checked
 * and value state. RegisterTo pairs the row tables with lazily created handlers by position and
 * hands both to the dispatcher; the basic font and alignment handlers later look the low word of
 * an incoming id up in those same rows to learn which action to take. Handlers reach the chart
 * through m_context: the layer gives the tree, the tree its selection, the selection a model, and
 * the model its text property. Many changes run inside _inStep, which opens the undo step, commits
 * it if the change took and refreshes the chart. ZCTTextCmds owns the handlers and deletes them
 * when it is destroyed.
 */
#include "chart/chart_text_cmds.h"

#include <QVariant>
#include <algorithm>
#include <cmath>
#include <iterator>

#include "chart/chart_font_dialog.h"
#include "chart/chart_selection_handler.h"
#include "frame/dg_trans_guard.h"
#include "host/chart_geometry.h"
#include "host/command.h"
#include "host/command_ids.h"
#include "host/command_params.h"
#include "host/layer.h"
#include "host/layer_uil_control.h"
#include "host/picture.h"
#include "host/selection.h"
#include "host/text_range.h"

namespace chart {

namespace {

namespace tp = textprop;
using cmdkind::kExec;
using cmdkind::kState;
using cmdkind::kText;
using cmdkind::kToggle;
using cmdkind::kValue;
using cmdtable::regs;

constexpr uint32_t kLineBreak = 44010;  // a line break in the text: charts take none
// Stands for "no model selected". It must stay outside the kinds listed in _isTextBearing, so that
// commands gated on the kind come out disabled when there is no target.
constexpr int32_t kNoKind = 20;
// Reported as the font size item's value when the effective size reads 0.
constexpr int32_t kNoSingleSize = 9999999;
// Upper bound for a stepped size as well as for one set directly. In the stored twentieths it is
// 80000, which lies below the 199980 the smallest-size search starts from.
constexpr int32_t kMaxPoints = 4000;
// Get compares the baseline with exactly this value, so text raised by another amount, say 40,
// does not show as superscript.
constexpr int32_t kSuperscript = 30;
constexpr int32_t kSubscript = -25;
constexpr int32_t kNoColour = 8;          // a colour value whose c >> 16 is this names none
constexpr int32_t kColourStateValue = int32_t(0xFF00FF00);
constexpr int32_t kStackedOrientation = 2;

// Gate for the grow, shrink, basic font and font alignment commands: a model kind missing here
// gets them disabled.
bool _isTextBearing(int32_t k) {
    switch (k) {
    case 17: case 23: case 24: case 26: case 27: case 28: case 34: case 39:
    case 48: case 49: case 50: case 54: case 60: return true;
    default: return false;
    }
}

// ---- registration ----------------------------------------------------------------------

// What each command of the basic-font handler does.
enum FontAction : uint8_t { kNone, kName, kSize, kBold, kItalic, kUnderline, kShadow, kColour, kColourState,
                            kSuper, kSub };

// The rows carry no action, because the handler tells grow from shrink by the command id alone.
constexpr cmdtable::Row kSizeRows[] = {
    {cmdid::kGrowFont, regs(kExec, kState)},
    {cmdid::kShrinkFont, regs(kExec, kState)},
};
// The third column picks the branch in both Exec and Get. The fourth is used by superscript and
// subscript only, as the baseline to write. The on/off commands take their undo caption from the
// row; font name, size and colour have theirs in the code that makes the change.
constexpr cmdtable::Row kBasicFontRows[] = {
    {cmdid::kFontName, regs(kState, kExec, kText, kValue), kName},
    {cmdid::kFontSize, regs(kState, kExec, kValue), kSize},
    {cmdid::kBold, regs(kExec, kToggle), kBold, 0, cmdtable::caption("DgUil_FontBold", "Bold")},
    {cmdid::kItalic, regs(kExec, kToggle), kItalic, 0, cmdtable::caption("DgUil_FontItalic", "Italic")},
    {cmdid::kUnderline, regs(kExec, kToggle), kUnderline, 0, cmdtable::caption("DgUil_FontUnderline", "Underline")},
    {cmdid::kFontShadow, regs(kExec, kToggle), kShadow, 0, cmdtable::caption("DgUil_FontShadow", "Shadow")},
    {cmdid::kFontFillColor, regs(kExec, kValue), kColour},
    {cmdid::kFontColor, regs(kExec, kValue), kColourState},
    {cmdid::kFontOtherColor, regs(kExec, kValue), kColourState},
    {cmdid::kFontColorMore, regs(kExec, kValue), kColourState},
    {cmdid::kFontLineColor, regs(kExec, kValue), kColourState},
    {cmdid::kSuperscript, regs(kExec, kToggle), kSuper, kSuperscript,
     cmdtable::caption("DgUil_SuperScript", "Superscript")},
    {cmdid::kSubscript, regs(kExec, kToggle), kSub, kSubscript, cmdtable::caption("DgUil_SubScript", "Subscript")},
};
// The third column is the alignment number passed to setChartTextAlignment and compared with what
// getChartTextAlignment returns; the fourth is the value the item reports when that alignment is
// current. Centre, for instance, is 1 inside the chart and -4108 on the item.
constexpr cmdtable::Row kAlignmentRows[] = {
    {cmdid::kAlignTextLeft, regs(kExec, kToggle, kValue), 0, -4131},
    {cmdid::kAlignTextCenter, regs(kExec, kToggle, kValue), 1, -4108},
    {cmdid::kAlignTextRight, regs(kExec, kToggle, kValue), 2, -4152},
    {cmdid::kAlignTextJustify, regs(kExec, kToggle), 3, -4130},
    {cmdid::kAlignTextDistribute, regs(kExec, kToggle), 4, -4117},
};
constexpr cmdtable::Row kFontAlignmentRows[] = {{cmdid::kFontAlignment, regs(kExec, kValue)}};
constexpr cmdtable::Row kBaseLineRows[] = {{cmdid::kBaseLineAlignment, regs(kExec, kValue)}};
constexpr cmdtable::Row kDirectionRows[] = {{cmdid::kTextDirection, regs(kExec, kValue)}};
constexpr cmdtable::Row kIndentRows[] = {{cmdid::kIncreaseIndent, regs(kExec)}, {cmdid::kDecreaseIndent, regs(kExec)}};
constexpr cmdtable::Row kNumberingRows[] = {{cmdid::kNumbering, regs(kExec, kToggle)},
                                            {cmdid::kBullets, regs(kExec, kToggle)}};
constexpr cmdtable::Row kLineBreakRows[] = {{kLineBreak, regs(kExec, kState)}};
constexpr cmdtable::Row kPainterRows[] = {{cmdid::kFormatPainter, regs(kExec)}};
constexpr cmdtable::Row kFontRows[] = {{cmdid::kFormatFont, regs(kExec)}};
// Goes to ZCTChartTxCmdDisabled, whose Get keeps the command greyed out.
constexpr cmdtable::Row kDisabledRows[] = {{cmdid::kClearWordArt, regs(kExec)}};

// The handlers' rows in the order the set registers them.
constexpr cmdtable::Table kAllRows[] = {
    cmdtable::table(kSizeRows),      cmdtable::table(kBasicFontRows),      cmdtable::table(kAlignmentRows),
    cmdtable::table(kFontAlignmentRows), cmdtable::table(kBaseLineRows),   cmdtable::table(kDirectionRows),
    cmdtable::table(kIndentRows),    cmdtable::table(kNumberingRows),      cmdtable::table(kLineBreakRows),
    cmdtable::table(kPainterRows),   cmdtable::table(kFontRows),           cmdtable::table(kDisabledRows),
};
constexpr int _registrations() {
    int n = 0;
    for (const cmdtable::Table& t : kAllRows) n += t.registrations();
    return n;
}
// By handler, in table order: 4 + 29 + 13 + 2 + 2 + 2 + 2 + 4 + 2 + 1 + 1 + 1 = 63. Adding a row,
// or one more flag in regs, stops the build until this number is brought up to date.
static_assert(_registrations() == 63, "the chart text commands make 63 registrations");

// The getters in the order of kAllRows.
ICommandHandle* (ZCTTextCmds::*const kRegistrationOrder[])() = {
    &ZCTTextCmds::GetCmdChangeFontSize, &ZCTTextCmds::GetCmdBasicFont,    &ZCTTextCmds::GetCmdAlignment,
    &ZCTTextCmds::GetCmdFontAlignment,  &ZCTTextCmds::GetCmdBaseLineAlignment, &ZCTTextCmds::GetCmdTextDirection,
    &ZCTTextCmds::GetCmdChangeIndent,   &ZCTTextCmds::GetCmdNumbering,    &ZCTTextCmds::GetCmdLineBreak,
    &ZCTTextCmds::GetFormatPainter,     &ZCTTextCmds::GetFont,            &ZCTTextCmds::GetDisableCmd,
};
// Only the lengths are compared. Two getters swapped in the list would still compile and send
// commands to the wrong handler, so a change in either list needs the same change in the other.
static_assert(std::size(kRegistrationOrder) == std::size(kAllRows), "a getter for each handler's rows");


// ---- helpers ---------------------------------------------------------------------------

int32_t _pumpInt(const GUID* group, IDataPump* pump, uint32_t key, bool* found) {
    *found = false;
    // The result is 0 both for a missing value and for a genuine 0, so callers have to test found
    // before they use the number.
    if (!pump) return 0;
    QVariant value;
    // Compared with S_OK_ itself: another success code from the pump counts as no value.
    if (pump->GetData(group, key, 0, &value) != status::S_OK_ || !value.isValid()) return 0;
    bool ok = false;
    // Text that reads as a number converts too, so "12" gives 12; other text leaves ok false.
    // Values wider than 32 bits are cut to their low half.
    const int32_t v = int32_t(value.toLongLong(&ok));
    *found = ok;
    return v;
}

// Reads the property without the recursive lookup that _effective does. In both, a value that does
// not convert to an integer reads as 0, which callers treat as off or as no size.
int32_t _own(ZCTTextProperty* text, uint32_t id) { return text->getPropValue(id).toInt(); }
int32_t _effective(ZCTTextProperty* text, uint32_t id) { return text->getPropValueRecursively(id).toInt(); }

// Runs a change in one undo step under the caption; the change says whether
// it took. The step is kept only then, and the chart refreshed.
template <class Change>
HRESULT _inStep(ZCTChartCmd* cmd, AbstractLayerControl* layer, const ZDgTransCaption& caption, Change change) {
    ZDgTransGuard guard(layer, caption, VuxCommitTransMode(0));
    // The change has not run yet at this point, so a step that cannot be opened leaves the chart
    // untouched.
    if (!guard.isOpen()) return guard.notOpenStatus();
    const HRESULT hr = change();
    // Leaving before setCommit(true) is what keeps a failed change from being committed. Success
    // codes other than S_OK_ pass on and are committed.
    if (FAILED(hr)) return hr;
    guard.setCommit(true);
    const HRESULT ended = guard.end();
    // Comes after the step has ended, and also runs when ending it failed, so the view follows
    // whatever state the chart is in.
    cmd->Invalidate();
    // A failure to end the step outranks the change's own status; otherwise the caller gets
    // exactly what the change returned.
    return FAILED(ended) ? ended : hr;
}

}  // namespace

// ---- the base ------------------------------------------------------------------------------

HRESULT ZCTChartCmd::Get(uint32_t, void*, IZApplication*, ICommandItem* item) {
    // The default for handlers without a Get of their own: the command is simply available.
    if (item) item->setEnabled(true);
    return status::S_OK_;
}

// Takes the English text first and the key second, the reverse of cmdtable::caption in the row
// tables. Swapping them compiles without complaint, since both are plain strings.
ZDgTransCaption ZCTChartCmd::caption(const char* english, const char* key) {
    return ZDgTransCaption::tr("vux_dguil", english, key);
}

// Gives null when there is no context or when it is a layer of another class. The selection, font
// table and refresh helpers all build on this and have to allow for null.
ZCTShapeTreeControl* ZCTChartCmd::chartTree() const {
    auto* chartLayer = dynamic_cast<ZCTChartLayer*>(m_context);
    return chartLayer ? chartLayer->chartTree() : nullptr;
}

ZCTShapeTreeSelection* ZCTChartCmd::chartTreeSelection() const {
    ZCTShapeTreeControl* tree = chartTree();
    return tree ? tree->chartSelection() : nullptr;
}

// With no tree or no selection object the answer is also true, so true does not promise that a
// chart model exists.
bool ZCTChartCmd::isChartRootSelected() const {
    ZCTShapeTreeSelection* selection = chartTreeSelection();
    return !selection || selection->count() == 0;
}

// An empty selection means the chart itself, so the text commands then act on the chart model.
// With several elements selected the first one stands for them. Null means there is no tree or
// selection object, or no usable model.
ZCTModel* ZCTChartCmd::GetSelectedModel() const {
    ZCTShapeTreeControl* tree = chartTree();
    ZCTShapeTreeSelection* selection = tree ? tree->chartSelection() : nullptr;
    if (!selection) return nullptr;
    if (selection->count() == 0) return tree->chartModel();
    ZCTModel* first = selection->shapeAt(0);
    // A single element deleted under the selection is no target.
    if (selection->count() == 1 && first && first->isDeleted()) return nullptr;
    return first;
}

int32_t ZCTChartCmd::GetSelectionModelType() const {
    ZCTModel* model = GetSelectedModel();
    return model ? model->type() : kNoKind;
}

// A null argument asks for the selected model. The caller owns the returned property, which may be
// null if the model has no text.
std::unique_ptr<ZCTTextProperty> ZCTChartCmd::getSelectedTextProperty(ZCTModel* model) const {
    if (!model) model = GetSelectedModel();
    return model ? getTextProperty(model) : nullptr;
}

// Taken from the chart model whatever is selected, because the font numbers written to the text
// properties refer to the chart's table.
std::unique_ptr<ZCTFontTable> ZCTChartCmd::getFontTable() const {
    ZCTShapeTreeControl* tree = chartTree();
    return tree && tree->chartModel() ? getChartFontTable(tree->chartModel()) : nullptr;
}

// Without a context or document the answer is false, so the editing commands are not held back.
bool ZCTChartCmd::isCoopMode() const {
    IZDocument* document = m_context ? m_context->getDocument() : nullptr;
    return document && document->getCoopEditMode() != 0;
}

// Turns twentieths into points and keeps them between 1 and 4000: 230 becomes 11.5 and 0 becomes
// 1. It opens no undo step itself, so the caller has to run it inside _inStep.
void ZCTChartCmd::setFontSize(int32_t twentieths) {
    if (std::unique_ptr<ZCTTextProperty> text = getSelectedTextProperty())
        text->setFontSize(std::min(std::max(twentieths / 20.0, 1.0), double(kMaxPoints)));
}

void ZCTChartCmd::Invalidate() {
    IZView* view = m_context ? m_context->getView() : nullptr;
    ZCTShapeTreeControl* tree = chartTree();
    // The layout is marked stale before the repaint is requested, since changed text can alter the
    // space the chart's elements need.
    if (ZCTModel* chartModel = tree ? tree->chartModel() : nullptr) setChartNeedsLayout(chartModel->visual(view), true);
    if (view) view->invalidateRect(nullptr, false);
}

// ---- grow and shrink -------------------------------------------------------------------------

int32_t ZCTTextCmdChangeFontSize::steppedSize(int32_t n, bool grow) {
    // The band limits are exclusive when growing and inclusive when shrinking, so that a step from
    // a limit can be taken back: 20 grows by 4 to 24, and 24 shrinks by 4 to 20. Above 96 the step
    // is a tenth, rounded: 96 grows to 106, and 106 shrinks to 96.
    int32_t next;
    if (grow) {
        if (n < 10) next = n + 1;
        else if (n < 20) next = n + 2;
        else if (n < 48) next = n + 4;
        else if (n < 72) next = n + 6;
        else if (n < 96) next = n + 8;
        else next = int32_t(std::trunc(n * 1.1 + 0.5));
        // The cap matters for the tenfold-percent steps near the top: 3900 would grow to 4290 and
        // is held at 4000.
        return std::min(next, kMaxPoints);
    }
    if (n <= 10) next = n - 1;
    else if (n <= 20) next = n - 2;
    else if (n <= 48) next = n - 4;
    else if (n <= 72) next = n - 6;
    else if (n <= 96) next = n - 8;
    else next = int32_t(std::trunc(n / 1.1 + 0.5));
    // Can return 0, as it does for a size of 1; Exec raises that to 1 before setting it.
    return std::max(next, 0);
}

// The search starts from 9999 points, in the twentieths the sizes are kept
// in, so that every size up to the 4000-point bound counts.
int32_t ZCTTextCmdChangeFontSize::smallestFontSize() const {
    constexpr int32_t kStart = 9999 * 20;
    ZCTShapeTreeSelection* selection = chartTreeSelection();
    if (!selection || selection->count() == 0) {
        ZCTShapeTreeControl* tree = chartTree();
        std::unique_ptr<ZCTTextProperty> text = tree ? getSelectedTextProperty(tree->chartModel()) : nullptr;
        // With no text property the start value comes back. Exec does not use it, because it finds
        // no text property either and stops.
        const int32_t size = text ? _effective(text.get(), tp::kFontSize) : kStart;
        return std::min(size, kStart);
    }
    // Sizes are compared in twentieths: elements of 12 and 18 points read 240 and 360 and give
    // 240, so the step is taken from the smaller one.
    int32_t smallest = kStart;
    for (int32_t i = 0; i < selection->count(); ++i) {
        ZCTModel* shape = selection->shapeAt(i);
        if (!shape) shape = GetSelectedModel();
        std::unique_ptr<ZCTTextProperty> text = shape ? getTextProperty(shape) : nullptr;
        smallest = std::min(smallest, text ? _effective(text.get(), tp::kFontSize) : 0);
    }
    return smallest;
}

HRESULT ZCTTextCmdChangeFontSize::Exec(const GUID*, uint32_t id, OLECMDEXECOPT, IDataPump*, IZApplication*) {
    // The command id sits in the low 16 bits of the packed id. Whatever is not grow is treated as
    // shrink.
    const bool grow = (id & 0xFFFFu) == cmdid::kGrowFont;
    // The division drops half points before the step is chosen: 11.5 points are stored as 230,
    // count as 11, and grow to 13 or shrink to 9.
    const int32_t points = steppedSize(smallestFontSize() / 20, grow);
    const ZDgTransCaption c =
        grow ? caption("Grow Font", "DgUil_GrowFont") : caption("Shrink Font", "DgUil_ShrinkFont");
    std::unique_ptr<ZCTTextProperty> text = getSelectedTextProperty();
    if (!text) return status::S_OK_;
    // The status of the step is dropped; the command reports success even if the step could not be
    // opened.
    _inStep(this, m_context, c, [&] {
        text->setFontSize(std::min(std::max(double(points), 1.0), double(kMaxPoints)));
        return status::S_OK_;
    });
    return status::S_OK_;
}

HRESULT ZCTTextCmdChangeFontSize::Get(uint32_t, void*, IZApplication*, ICommandItem* item) {
    if (!item) return status::S_OK_;
    item->setEnabled(_isTextBearing(GetSelectionModelType()) && !isCoopMode());
    return status::S_OK_;
}

// ---- the basic font ----------------------------------------------------------------------------

HRESULT ZCTTextCmdBasicFont::_setFontName(const GUID* group, IDataPump* pump, IZApplication* app,
                                          ZCTTextProperty* text) {
    // Parameters supplied by the store take precedence over the pump. If the store supplies the
    // key in any shape other than an integer followed by a string, the command fails instead of
    // falling back to the pump.
    IZCommandParamStore* store = app ? app->getCommandParamStore() : nullptr;
    int32_t number = 0;
    QString name;
    if (store && store->isSupplying() && store->hasKey(cmdparam::kFontName)) {
        const QVector<CommandParamValue> values = store->values(cmdparam::kFontName);
        if (values.size() != 2 || values[0].kind != CommandParamValue::kInteger ||
            values[1].kind != CommandParamValue::kString)
            return status::kFail;
        number = values[0].integer;
        name = values[1].string;
    } else if (pump) {
        // The pump may hand over a list of number and name, or the name alone, in which case the
        // number stays 0. Any other shape leaves the name empty and ends the command below.
        QVariant value;
        if (SUCCEEDED(pump->GetData(group, pumpkey::text(cmdid::kFontName), 0, &value))) {
            if (value.type() == QVariant::List && value.toList().size() == 2) {
                number = value.toList()[0].toInt();
                name = value.toList()[1].toString();
            } else if (value.type() == QVariant::String) {
                name = value.toString();
            }
        }
    }
    // 1 is a success code distinct from S_OK_: there was no name, so nothing was done.
    if (name.isEmpty()) return 1;
    // Recorded only while the store is not the source, and before addFont can replace the number,
    // so the store holds the number as it was received.
    if (store && !store->isSupplying() && store->hasKey(cmdparam::kFontName))
        store->setValues(cmdparam::kFontName, {CommandParamValue::ofInteger(number), CommandParamValue::ofString(name)});
    // The unsigned cast lets one comparison exclude negatives as well: -1 becomes 0xFFFFFFFF and
    // skips the table. Numbers from 0 to 65535 are replaced by the one the font table gives for
    // this face; larger ones are used as they are.
    if (uint32_t(number) <= 0xFFFFu) {
        ZCTFontRecord record;
        record.head[1] = 0x10;
        // Faces longer than 256 UTF-16 units are cut to that length.
        const int n = std::min(int(name.size()), 256);
        std::copy(name.utf16(), name.utf16() + n, record.face);
        std::unique_ptr<ZCTFontTable> table = getFontTable();
        if (table) number = table->addFont(record);
    }
    // With no text to change, the name has still been recorded and the face added to the table,
    // which is why Exec calls this method even without a text property.
    if (!text) return status::S_OK_;
    // A table that could not take the face leaves the slots as they are.
    if (number < 0) return status::kFail;
    return _inStep(this, m_context, caption("Font", "DgUil_Font"), [&] {
        // All four font slots receive the same number. If one write fails the loop stops, and
        // _inStep leaves the step uncommitted.
        for (uint32_t slot = tp::kFontSlot0; slot <= tp::kFontSlot3; ++slot) {
            const HRESULT hr = text->setPropValue(slot, number);
            if (FAILED(hr)) return hr;
        }
        return status::S_OK_;
    });
}

HRESULT ZCTTextCmdBasicFont::_setColor(const GUID* group, IDataPump* pump, ZCTTextProperty* text) {
    bool found = false;
    const uint32_t c = uint32_t(_pumpInt(group, pump, pumpkey::value(cmdid::kFontFillColor), &found));
    // Tested on the raw value before it is split into channels; "no colour" changes nothing and
    // opens no undo step.
    if (!found || (c >> 16) == uint32_t(kNoColour)) return status::S_OK_;
    // Red is in the lowest byte and alpha in the highest, whereas fromRgb is given red above green
    // and blue. So 0x000000FF is passed on as 0xFFFF0000.
    const uint32_t red = c & 0xFF, green = (c >> 8) & 0xFF, blue = (c >> 16) & 0xFF, alpha = c >> 24;
    drawing::Color colour = drawing::Color::fromRgb(0xFF000000u | red << 16 | green << 8 | blue);
    // An alpha of 0 means opaque, so a plain three-byte colour does not turn invisible; 0x80 gives
    // 128 / 255, about 0.5.
    colour.addTransform(drawing::Color::kAlpha, alpha == 0 ? 1.0 : alpha / 255.0);
    return _inStep(this, m_context, caption("Font Color", "DgUil_FontColor"), [&] { return text->setFill(colour); });
}

HRESULT ZCTTextCmdBasicFont::Exec(const GUID* group, uint32_t packed, OLECMDEXECOPT, IDataPump* pump,
                                  IZApplication* app) {
    const uint32_t id = packed & 0xFFFFu;
    std::unique_ptr<ZCTTextProperty> text = getSelectedTextProperty();
    if (!text) return id == cmdid::kFontName ? _setFontName(group, pump, app, nullptr) : status::S_OK_;
    const cmdtable::Row* row = cmdtable::table(kBasicFontRows).find(id);
    if (!row) return status::kNotHandled;
    ZCTTextProperty* t = text.get();
    // Flips the element's own value, not the inherited one, under the caption of the row that was
    // found.
    const auto toggle = [&](uint32_t prop) {
        return _inStep(this, m_context, caption(row->undo.english, row->undo.key),
                       [&] { return t->setPropValue(prop, _own(t, prop) == 0 ? 1 : 0); });
    };
    switch (row->action) {
    case kName: return _setFontName(group, pump, app, t);
    case kSize: {
        bool found = false;
        // The size arrives in twentieths of a point, so 240 sets 12 points. Without a value no
        // undo step is opened.
        const int32_t size = _pumpInt(group, pump, pumpkey::value(cmdid::kFontSize), &found);
        if (!found) return status::S_OK_;
        return _inStep(this, m_context, caption("Font Size", "DgUil_Font"), [&] {
            setFontSize(size);
            return status::S_OK_;
        });
    }
    case kBold: return toggle(tp::kBold);
    case kItalic: return toggle(tp::kItalic);
    case kUnderline: return toggle(tp::kUnderline);
    case kShadow:
        // The shadow has its own accessors instead of a property id, and setShadow's outcome is
        // not looked at, so the step is committed once it is open.
        return _inStep(this, m_context, caption(row->undo.english, row->undo.key), [&] {
            t->setShadow(!t->shadow());
            return status::S_OK_;
        });
    case kSuper:
    case kSub:
        // Superscript and subscript share one property and so exclude each other: pressing
        // superscript on text at -25 writes 30, and pressing it again writes 0.
        return _inStep(this, m_context, caption(row->undo.english, row->undo.key), [&] {
            return t->setPropValue(tp::kBaseline, _own(t, tp::kBaseline) == row->arg ? 0 : row->arg);
        });
    case kColour: return _setColor(group, pump, t);
    default: return status::S_OK_;
    }
}

HRESULT ZCTTextCmdBasicFont::Get(uint32_t packed, void*, IZApplication*, ICommandItem* item) {
    if (!item) return status::S_OK_;
    const uint32_t id = packed & 0xFFFFu;
    item->setVisible(true);
    ZCTModel* model = GetSelectedModel();
    // The target's kind is tested before co-editing, and both before the state is read, so a
    // disabled item gets no checked mark or value from here.
    if (!model || !_isTextBearing(model->type())) {
        item->setEnabled(false);
        return status::S_OK_;
    }
    if (isCoopMode()) {
        item->setEnabled(false);
        return status::S_OK_;
    }
    item->setEnabled(true);
    std::unique_ptr<ZCTTextProperty> text = getTextProperty(model);
    const cmdtable::Row* row = cmdtable::table(kBasicFontRows).find(id);
    if (!row) return status::kNotHandled;
    // The item stays enabled here, but there is no text to read a state from.
    if (!text) return status::S_OK_;
    ZCTTextProperty* t = text.get();
    switch (row->action) {
    case kName: {
        zv_comptr<oldapi::VuxFont2> font;
        zv_comptr<oldapi::VuxFont2Ex> ex;
        // The name comes from the font object's extended interface, which yields number and face
        // together. If either object cannot be had, the item keeps its string and value.
        if (SUCCEEDED(GetChartFont2(model, font.put())) && font &&
            SUCCEEDED(font->QueryInterface(::iids::VuxFont2Ex, ex.putVoid())) && ex) {
            int32_t number = 0;
            QString name;
            ex->GetName(number, name);
            item->setString(name);
            item->setValue(number);
        }
        return status::S_OK_;
    }
    case kSize: {
        const int32_t size = _effective(t, tp::kFontSize);
        // Reported in twentieths, the same unit Exec takes: 12 points show as 240.
        item->setValue(size == 0 ? kNoSingleSize : size);
        return status::S_OK_;
    }
    case kBold: item->setChecked(_effective(t, tp::kBold) != 0); return status::S_OK_;
    case kItalic: item->setChecked(_effective(t, tp::kItalic) != 0); return status::S_OK_;
    case kUnderline: item->setChecked(_effective(t, tp::kUnderline) != 0); return status::S_OK_;
    case kShadow: item->setChecked(t->shadow()); return status::S_OK_;
    case kSuper: item->setChecked(_effective(t, tp::kBaseline) == kSuperscript); return status::S_OK_;
    case kSub: item->setChecked(_effective(t, tp::kBaseline) == kSubscript); return status::S_OK_;
    case kColour: item->setValue(kColourStateValue); return status::S_OK_;
    case kColourState:
        if (id == cmdid::kFontOtherColor || id == cmdid::kFontColorMore)
            item->setChecked(_effective(t, tp::kBaseline) == kSuperscript);
        return status::S_OK_;
    default: return status::S_OK_;
    }
}

// ---- alignment, anchor, direction -----------------------------------------------------------

HRESULT ZCTTextCmdAlignment::Exec(const GUID*, uint32_t packed, OLECMDEXECOPT, IDataPump*, IZApplication*) {
    const cmdtable::Row* row = cmdtable::table(kAlignmentRows).find(packed & 0xFFFFu);
    // An id without a row falls back to 1, the number of the centre row.
    const int32_t alignment = row ? row->action : 1;
    HRESULT result = status::S_OK_;
    // The inner status is captured so that the caller learns how the alignment call itself went;
    // what _inStep returns is dropped. The caption is literal text and does not pass through
    // caption().
    _inStep(this, m_context, ZDgTransCaption(QString(), QStringLiteral("Text Alignment Change")), [&] {
        result = setChartTextAlignment(m_context, alignment, false);
        return result;
    });
    return result;
}

HRESULT ZCTTextCmdAlignment::Get(uint32_t packed, void*, IZApplication*, ICommandItem* item) {
    if (!item) return 1;
    const uint32_t id = packed & 0xFFFFu;
    if (isCoopMode()) {
        item->setEnabled(false);
        return status::S_OK_;
    }
    item->setEnabled(true);
    const int32_t current = getChartTextAlignment(m_context);
    // -1 means there is no alignment to show, so the command is disabled and left without a mark.
    if (current == -1) {
        item->setEnabled(false);
        return status::S_OK_;
    }
    ZCTModel* model = GetSelectedModel();
    // An axis with stacked text keeps left, centre and right but loses justify and distribute.
    if (model && model->type() == kind::kAxis && getAxisOrientation(model) == kStackedOrientation &&
        (id == cmdid::kAlignTextJustify || id == cmdid::kAlignTextDistribute))
        item->setEnabled(false);
    const cmdtable::Row* row = cmdtable::table(kAlignmentRows).find(id);
    // Only the item matching the current alignment is touched: with 2 current, the right-align
    // item is checked and given -4152, and the others keep the state they came with.
    if (row && row->action == current) {
        item->setChecked(true);
        item->setValue(row->arg);
    }
    return status::S_OK_;
}

namespace {

// Pairs the value the command carries with the anchor number of the text property. Exec searches
// by value and Get by anchor, so neither may occur twice in the table.
struct AnchorValue {
    int32_t value;
    int32_t anchor;
};
constexpr AnchorValue kAnchors[] = {{-4160, 1}, {-4108, 3}, {-4107, 4}};

}  // namespace

HRESULT ZCTTextCmdBaseLineAlignment::Exec(const GUID* group, uint32_t, OLECMDEXECOPT, IDataPump* pump,
                                          IZApplication*) {
    bool found = false;
    const int32_t value = _pumpInt(group, pump, pumpkey::value(cmdid::kBaseLineAlignment), &found);
    if (!found) return status::S_OK_;
    const AnchorValue* a = std::find_if(std::begin(kAnchors), std::end(kAnchors),
                                        [value](const AnchorValue& x) { return x.value == value; });
    // A value outside the table is ignored with success, before any undo step is opened.
    if (a == std::end(kAnchors)) return status::S_OK_;
    std::unique_ptr<ZCTTextProperty> text = getSelectedTextProperty();
    if (!text) return status::S_OK_;
    return _inStep(this, m_context, caption("Alignment", "DgUil_Alignment"),
                   [&] { return text->setAnchor(a->anchor); });
}

HRESULT ZCTTextCmdBaseLineAlignment::Get(uint32_t, void*, IZApplication*, ICommandItem* item) {
    if (!item) return status::kFail;
    // Disabled first, so that each early return below leaves the item that way.
    item->setEnabled(false);
    if (isCoopMode()) return status::S_OK_;
    ZCTModel* model = GetSelectedModel();
    const int32_t k = model ? model->type() : kNoKind;
    std::unique_ptr<ZCTTextProperty> text = model ? getTextProperty(model) : nullptr;
    const bool framed = k == kind::kChartArea || k == kind::kSeriesPart || k == kind::kTrendlineLabel ||
                        k == kind::kDisplayUnits;
    const bool titled = k == kind::kChartTitle || k == kind::kAxisTitle || k == kind::kLabelText ||
                        k == kind::kLabelsText;
    // The two groups are treated alike: belonging to either is enough, provided the model has a
    // text property.
    if (!text || !(framed || titled)) return status::S_OK_;
    item->setEnabled(true);
    const int32_t anchor = text->anchor();
    const AnchorValue* a = std::find_if(std::begin(kAnchors), std::end(kAnchors),
                                        [anchor](const AnchorValue& x) { return x.anchor == anchor; });
    // An anchor the table does not list, such as 2, is reported as -1.
    item->setValue(a == std::end(kAnchors) ? -1 : a->value);
    return status::S_OK_;
}

namespace {

// The orientation a text direction value sets; -2 for a value without one.
int32_t _orientationOf(int32_t value) {
    // The two numberings differ, for example 2 gives 4 and 4 gives 2, so a command value must not
    // be passed on as an orientation unmapped.
    switch (value) {
    case 1: return 1;
    case 2: return 4;
    case 3: return 3;
    case 4: return 2;
    case 5: return 6;
    case 7: return 5;
    default: return -2;
    }
}

// Not an orientation, hence its absence from the mapping above: Exec opens the format pane for it
// before any mapping takes place.
constexpr int32_t kDirectionPane = 6;

}  // namespace

HRESULT ZCTTextCmdTextDirection::Exec(const GUID* group, uint32_t packed, OLECMDEXECOPT, IDataPump* pump,
                                      IZApplication* app) {
    ZCTShapeTreeControl* tree = chartTree();
    zv_comptr<IZCTApiChart> apiChart;
    zv_comptr<IZCTApiSelection> selection;
    zv_comptr<IZCTApiFormat> format;
    zv_comptr<IZCTApiTextFrame> frame;
    // The orientation is set through the chart's API objects instead of a ZCTTextProperty. Each
    // object comes from the one before, and the || chain stops at the first that fails or is null,
    // so no null pointer is called.
    if (!tree || FAILED(tree->GetApiChart(apiChart.put())) || !apiChart ||
        FAILED(apiChart->get_Selection(selection.put())) || !selection ||
        FAILED(selection->get_Format(format.put())) || !format ||
        FAILED(format->QueryInterface(iids::IZCTApiTextFrame, frame.putVoid())) || !frame)
        return status::kFail;
    bool found = false;
    const int32_t value = _pumpInt(group, pump, pumpkey::value(packed & 0xFFFFu), &found);
    // Only opens a pane and changes no text, so it needs no undo step.
    if (found && value == kDirectionPane) return ZCTSelectionHandler::showChartFormatPane(app, 16, 16, 0x4000);
    // A missing value is mapped as 0 and gives -2, the same as an unknown one.
    const int32_t orientation = _orientationOf(found ? value : 0);
    _inStep(this, m_context, caption("Text Direction", "DgUil_TextDirection"),
            [&] { return frame->put_Orientation(orientation); });
    return status::S_OK_;
}

HRESULT ZCTTextCmdTextDirection::Get(uint32_t, void*, IZApplication*, ICommandItem* item) {
    if (!item) return status::S_OK_;
    // The kinds of _isTextBearing without 34. The list is kept separately, so a new text kind has
    // to be considered in both places.
    switch (GetSelectionModelType()) {
    case 17: case 23: case 24: case 26: case 27: case 28: case 39: case 48: case 49: case 50: case 54: case 60:
        item->setEnabled(true);
        break;
    default: item->setEnabled(false);
    }
    return status::S_OK_;
}

HRESULT ZCTTextCmdFontAlignment::Get(uint32_t, void*, IZApplication*, ICommandItem* item) {
    if (item) item->setEnabled(_isTextBearing(GetSelectionModelType()));
    return status::S_OK_;
}

HRESULT ZCTChartParagraphCmdOff::Get(uint32_t, void*, IZApplication*, ICommandItem* item) {
    if (item) item->setEnabled(false);
    return status::S_OK_;
}

HRESULT ZCTChartTxCmdDisabled::Get(uint32_t, void*, IZApplication*, ICommandItem* item) {
    // Overrides the base class default, which would enable the command.
    if (item) item->setEnabled(false);
    return status::S_OK_;
}

// ---- the font dialog ---------------------------------------------------------------------------

HRESULT ZCTCmdFont::Exec(const GUID*, uint32_t, OLECMDEXECOPT, IDataPump*, IZApplication* app) {
    ZCTModel* target = GetSelectedModel();
    ZCTShapeTreeControl* tree = chartTree();
    // The selected model can be null, for example when the single selected element has been
    // deleted; the dialog then works on the whole chart.
    if (!target && tree) target = tree->chartModel();
    return runChartFontDialog(m_context, tree, target, app, caption("Font", "DgUil_Font"));
}

HRESULT ZCTCmdFont::Get(uint32_t, void*, IZApplication*, ICommandItem* item) {
    if (!item) return status::S_OK_;
    item->setVisible(true);
    ZCTModel* model = GetSelectedModel();
    // No selected model still leaves the command enabled, because Exec falls back to the chart.
    // Only a model that cannot carry text disables it.
    item->setEnabled(!(model && !IsTextPropertyShape(model)));
    return status::S_OK_;
}

// ---- horizontal direction ----------------------------------------------------------------------

namespace {

// The host's feature answer, asked once per process.
bool _horizontalDirectionOffered(IZApplication* app) {
    // The static is initialised by the first call, so the answer obtained from that call's app
    // holds for later calls, whatever app they pass.
    static const bool offered = [app] {
        IZShellService* shell = app ? app->getShellService() : nullptr;
        zv_comptr<IZTextDirectionSupport> support;
        return shell && SUCCEEDED(shell->getTextDirectionSupport(support.put())) && support &&
               support->isAvailable() != 0;
    }();
    return offered;
}

}  // namespace

HRESULT ZCTTextCmdTextDirectionHorizontal::Exec(const GUID*, uint32_t packed, OLECMDEXECOPT, IDataPump*,
                                                IZApplication*) {
    // The numbers 1 for left to right and 2 for right to left are the ones Get compares with. The
    // undo step is not opened here, unlike in the other handlers that change text.
    switch (packed & 0xFFFFu) {
    case cmdid::kTextLeftToRight: return setChartTextDirectionHorizontal(m_context, 1);
    case cmdid::kTextRightToLeft: return setChartTextDirectionHorizontal(m_context, 2);
    default: return status::kNotHandled;
    }
}

HRESULT ZCTTextCmdTextDirectionHorizontal::Get(uint32_t packed, void*, IZApplication* app, ICommandItem* item) {
    if (!item) return status::S_OK_;
    const bool offered = _horizontalDirectionOffered(app);
    item->setEnabled(offered);
    item->setVisible(offered);
    // When the feature is not offered the item is hidden as well as disabled, and the chart is not
    // asked for its direction.
    if (!offered) return status::S_OK_;
    const int32_t direction = getChartTextDirectionHorizontal(m_context);
    const uint32_t id = packed & 0xFFFFu;
    item->setChecked((id == cmdid::kTextLeftToRight && direction == 1) ||
                     (id == cmdid::kTextRightToLeft && direction == 2));
    return status::S_OK_;
}

// ---- the set -----------------------------------------------------------------------------------

ZCTTextCmds::~ZCTTextCmds() {
    // Slots never asked for are still null, which delete accepts.
    for (int i = kSlots - 1; i >= 0; --i) delete m_cmds[i];
}

template <class T>
ICommandHandle* ZCTTextCmds::_lazy(int slot) {
    // Created on first request and returned again afterwards, so a handler keeps its address for
    // the life of the set. Each getter needs a slot number of its own below kSlots; a shared one
    // would return the handler of another type.
    if (!m_cmds[slot]) {
        auto* cmd = new T();
        cmd->setOwner(this);
        m_cmds[slot] = cmd;
    }
    return m_cmds[slot];
}

ICommandHandle* ZCTTextCmds::GetCmdChangeFontSize() { return _lazy<ZCTTextCmdChangeFontSize>(0); }
ICommandHandle* ZCTTextCmds::GetCmdBasicFont() { return _lazy<ZCTTextCmdBasicFont>(1); }
ICommandHandle* ZCTTextCmds::GetCmdAlignment() { return _lazy<ZCTTextCmdAlignment>(2); }
ICommandHandle* ZCTTextCmds::GetCmdFontAlignment() { return _lazy<ZCTTextCmdFontAlignment>(3); }
ICommandHandle* ZCTTextCmds::GetCmdBaseLineAlignment() { return _lazy<ZCTTextCmdBaseLineAlignment>(4); }
// Not in kRegistrationOrder, as is also true of GetCmdChangeSpace: RegisterTo never creates these
// two, they exist only once a caller asks for them.
ICommandHandle* ZCTTextCmds::GetCmdLineSpacingNumber() { return _lazy<ZCTTextCmdLineSpacingNumber>(5); }
ICommandHandle* ZCTTextCmds::GetCmdTextDirection() { return _lazy<ZCTTextCmdTextDirection>(6); }
ICommandHandle* ZCTTextCmds::GetCmdChangeSpace() { return _lazy<ZCTTextCmdChangeSpace>(7); }
ICommandHandle* ZCTTextCmds::GetCmdChangeIndent() { return _lazy<ZCTTextCmdChangeIndent>(8); }
ICommandHandle* ZCTTextCmds::GetCmdNumbering() { return _lazy<ZCTTextCmdNumbering>(9); }
ICommandHandle* ZCTTextCmds::GetCmdLineBreak() { return _lazy<ZCTTextCmdLineBreak>(10); }
ICommandHandle* ZCTTextCmds::GetFormatPainter() { return _lazy<ZCTCmdFormatPainter>(11); }
ICommandHandle* ZCTTextCmds::GetFont() { return _lazy<ZCTCmdFont>(12); }
ICommandHandle* ZCTTextCmds::GetDisableCmd() {
    // Created without going through _lazy, so setOwner is not called on it.
    if (!m_cmds[13]) m_cmds[13] = new ZCTChartTxCmdDisabled();
    return m_cmds[13];
}

void ZCTTextCmds::RegisterTo(LayerUilControl* control) {
    ICommandDispatcher* dispatcher = control ? control->getCmdDispatch() : nullptr;
    // Without a dispatcher nothing is registered and no handler is created.
    if (!dispatcher) return;
    // The same index selects the rows and the getter, which creates the handler if this is its
    // first use. Registering with a second control reuses the handlers.
    for (size_t i = 0; i < std::size(kAllRows); ++i)
        cmdtable::registerRows(dispatcher, (this->*kRegistrationOrder[i])(), kAllRows[i]);
}

ZCTTextCmds& defaultChartTextCmds() {
    // Created on first use and shared by all callers; its handlers stay alive until static objects
    // are destroyed at process exit.
    static ZCTTextCmds cmds;
    return cmds;
}

}  // namespace chart
