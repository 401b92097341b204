// Alignment (of paragraphs and of the equations selected), font alignment,
// line spacing and its steps, indents, numbering, paragraph direction and
// the paragraph dialog.
#include <QVariant>
#include <cmath>
#include <optional>

#include "host/command.h"
#include "host/command_ids.h"
#include "host/dialog_host.h"
#include "host/drawing_extension.h"
#include "host/omath.h"
#include "host/text_edit_host.h"
#include "host/text_frame.h"
#include "host/text_frame_layer.h"
#include "host/text_math_document.h"
#include "host/text_range.h"
#include "text/dg_tx_cmd.h"
#include "text/dg_tx_cmd_rows.h"
#include "text/dg_tx_cmds.h"
#include "text/interface_package.h"

namespace {

// Only the low 16 bits of the id pick the row, so bits above them never matter. The result is null
// for an id the table lacks, and each caller decides what that means: some fall back to the second
// row, others refuse the command.
const cmdtable::Row* _rowOf(cmdtable::Table rows, uint32_t id) { return rows.find(id & 0xFFFFu); }

// Exec and Get share this table, so the alignment a command sets is the same one its item is
// checked for.
constexpr cmdtable::Table kAlignRows = cmdtable::table(txrows::kAlignment);

// Seeds the variables that getters fill, and stands for the alignment of an id without a row. The
// value maps send it to their defaults: _valueOfFontAlignment(-2) gives -1 and
// _alignmentStateValue(-2) gives 0.
constexpr int32_t kMixed = -2;

// What a Get answers before it looks at the text: 0x20001 without an item,
// 0 with the item disabled while the layer lets no commands run, else
// nothing and the Get goes on.
std::optional<HRESULT> _unlessLayerEnabled(const ZDgTxCmd& cmd, ICommandItem* item) {
    if (!item) return status::kNotHandled;
    if (cmd.layerEnabled()) return std::nullopt;
    item->setEnabled(false);
    return status::S_OK_;
}

// The item values of the alignments that report one.
int32_t _alignmentStateValue(int32_t alignment) {
    // Zero means there is no value to report: ZDgTxCmdAlignment::Get then checks the item but
    // leaves its value alone.
    switch (alignment) {
    case 1: return -4131;
    case 2: return -4108;
    case 3: return -4152;
    default: return 0;
    }
}

// An equation's justification for a paragraph alignment, and back.
int32_t _justificationOf(int32_t alignment) {
    switch (alignment) {
    case 1: return 3;
    case 2: return 2;
    case 3: return 4;
    default: return 1;
    }
}

// Undoes _justificationOf for alignments 1 to 3, for example 1 to 3 and back to 1. Everything else
// meets in one pair: alignments 4 and 5 both become justification 1, which reads back as 4.
int32_t _alignmentOfJustification(int32_t justification) {
    switch (justification) {
    case 3: return 1;
    case 2: return 2;
    case 4: return 3;
    default: return 4;
    }
}

// The font alignment a command value sets, and the value a font alignment reports.
int32_t _fontAlignmentOf(int32_t value) {
    // The command value is an index: 0 gives 2, 1 gives 3, 2 gives 1 and 3 gives 4. A value
    // outside 0 to 3 is treated like 0. _valueOfFontAlignment must stay the inverse of this table,
    // or the item would show another choice than the one set.
    constexpr int32_t kSet[] = {2, 3, 1, 4};
    return value >= 0 && value < 4 ? kSet[value] : 2;
}

int32_t _valueOfFontAlignment(int32_t alignment) {
    switch (alignment) {
    case 2: return 0;
    case 3: return 1;
    case 1: return 2;
    case 4: return 3;
    default: return -1;
    }
}

// An integer parameter of the command under the kind, or the default.
int32_t _readInt(const GUID* group, IDataPump* pump, uint32_t kind, uint32_t id, int32_t fallback, HRESULT* hr = nullptr) {
    // The variant starts as the fallback, so a pump that leaves it untouched yields the fallback
    // too. A null pump counts as a successful read. A value that doesn't convert to an integer
    // also gives the fallback, while hr still carries only what GetData answered.
    QVariant value(fallback);
    const HRESULT got = pump ? pump->GetData(group, cmdkind::packed(kind, id & 0xFFFFu), 0, &value) : status::S_OK_;
    if (hr) *hr = got;
    bool ok = false;
    const int32_t v = value.toInt(&ok);
    return ok ? v : fallback;
}

template <class T>
zv_comptr<T> _query(IUnknown* object, const GUID& iid) {
    // A null object and one that lacks the interface both give an empty pointer, so callers need
    // only test the result.
    zv_comptr<T> out;
    if (!object || FAILED(object->QueryInterface(iid, out.putVoid()))) return {};
    return out;
}

// The list holds raw pointers with a reference each, so every way out after get_MathZones has to
// pass through here. Null entries are skipped, and clearing the list keeps a zone from being
// released twice.
void _releaseAll(QVector<oldapi::VuxMathZone*>& zones) {
    for (oldapi::VuxMathZone* z : zones)
        if (z) z->Release();
    zones.clear();
}

}  // namespace

// ---- equations ----------------------------------------------------------------------

HRESULT DgTxSetAlignmentForMath(AbstractLayerControl* layer, ZDgTxCmds* cmds, int32_t alignment) {
    // kNotHandled tells the caller that no equation was touched and the paragraph should be
    // aligned instead. All checks therefore come before the first put_Justification.
    if (!cmds) return status::kNotHandled;
    zv_comptr<oldapi::VuxTextFrame2> frame;
    if (FAILED(cmds->GetTextFrame(layer, frame.put())) || !frame) return status::kNotHandled;
    zv_comptr<oldapi::IVuxTextFrameEdit> edit = _query<oldapi::IVuxTextFrameEdit>(frame.get(), iids::IVuxTextFrameEdit);
    if (!edit) return status::kNotHandled;
    // Equation positions belong to a single text, so the selection must lie in exactly one edited
    // object.
    const QVector<drawing::AbstractTextFrame*> edited = edit->editedTextObjects();
    if (edited.size() != 1 || !edited.first()) return status::kNotHandled;
    IZOMathMgr* maths = edited.first()->mathManager();
    zv_comptr<oldapi::VuxTextRange2> range;
    if (FAILED(cmds->GetTextRange(layer, range.put())) || !range) return status::kNotHandled;
    zv_comptr<oldapi::VuxTextRange2Ex> ex = _query<oldapi::VuxTextRange2Ex>(range.get(), iids::VuxTextRange2Ex);
    int32_t a = 0, b = 0;
    if (!ex || FAILED(ex->GetSelection(a, b))) return status::kNotHandled;
    // The selection may run backwards: ends 9 and 4 give start 4 and end 9.
    int32_t start = std::min(a, b);
    const int32_t end = std::max(a, b);
    if (!_TxIsSelectingOMathOnly(maths, start, end - start)) {
        // Only the caret just after an equation still aligns that one.
        auto isMath = [maths](int32_t pos) {
            zv_comptr<IZOMath> m;
            return maths && SUCCEEDED(maths->mathAt(pos, 1, m.put())) && m;
        };
        // With an equation ending at 5 and the caret there, position 5 holds no equation but
        // position 4 does, so start becomes 4. A caret at 0 has nothing before it and is refused.
        if (isMath(start) || start < 1 || !isMath(start - 1)) return status::kNotHandled;
        --start;
    }
    // The range takes its start one higher than the equation manager does. The caret at 5 from the
    // step above, with start 4 and end 5, asks for one character from 5.
    QVector<oldapi::VuxMathZone*> zones;
    if (FAILED(range->get_MathZones(start + 1, end - start, &zones)) || zones.isEmpty()) {
        _releaseAll(zones);
        return status::kNotHandled;
    }
    // Every zone or none: one inside a line stops it before any change.
    for (oldapi::VuxMathZone* z : zones) {
        int32_t inlineZone = 0;
        if (!z || FAILED(z->get_IsInline(inlineZone)) || inlineZone == 1) {
            _releaseAll(zones);
            return status::kNotHandled;
        }
    }
    for (oldapi::VuxMathZone* z : zones) z->put_Justification(_justificationOf(alignment));
    _releaseAll(zones);
    return status::S_OK_;
}

// Answers S_OK only for a zone of kind 1 whose paragraph contains the whole selection. Until then
// out is not written, so the caller's starting value survives a refusal and the paragraph's own
// alignment can be read into it.
HRESULT ZDgTxCmd::getMathAlignment(int32_t* out) {
    if (!out || !m_cmds || !m_cmds->canGetMathAlignment(m_context)) return status::kNotHandled;
    drawing::AbstractTextFrame* frame = m_context ? m_context->textFrameInterface() : nullptr;
    drawing::TextMathDocument* document = frame ? frame->textDocument() : nullptr;
    drawing::TextSelection* selection = frame ? frame->textSelection() : nullptr;
    if (!document || !selection) return status::kNotHandled;
    // The insertion point may lie on either side of the reference point, so the smaller one is the
    // start and the distance is the length. Equal points are a caret with length 0.
    const int32_t a = selection->insertionPoint(), b = selection->referencePoint();
    const int32_t start = std::min(a, b), length = std::abs(a - b);
    drawing::TextMathZoneInfo zone;
    if (!document->mathZoneAt(start, length, &zone) &&
        !(length == 0 && start != 0 && document->mathZoneAt(start - 1, 0, &zone)))
        return status::kNotHandled;
    if (zone.kind != 1) return status::kNotHandled;
    // This is a copy, so widening it below leaves the zone as the document reported it.
    GCPRange para = zone.paragraph;
    const char16_t after = document->charAt(para.end());
    // A line feed, vertical tab or carriage return right after the paragraph counts as part of it.
    // If the range ends at 5 and such a character follows, the end becomes 6, and a selection that
    // takes in the break still fits.
    if (after == 10 || after == 11 || after == 13) ++para.length;
    if (start < para.start || start + length > para.end() || zone.paragraphFlag != 0) return status::kNotHandled;
    *out = _alignmentOfJustification(zone.justification);
    return status::S_OK_;
}

// ---- alignment ------------------------------------------------------------------------

HRESULT ZDgTxCmdAlignment::Exec(const GUID*, uint32_t id, OLECMDEXECOPT, IDataPump*, IZApplication*) {
    // The format is fetched before the transaction opens, so a selection without one leaves no
    // step behind.
    zv_comptr<oldapi::VuxParagraphFormat2> format;
    if (FAILED(paragraphFormat(format.put()))) return status::kNotHandled;
    const cmdtable::Row* row = _rowOf(kAlignRows, id);
    const int32_t alignment = row ? row->arg : kMixed;
    HRESULT set = status::S_OK_;
    const HRESULT hr = runInTransaction(caption("Alignment", "DgUil_Alignment"), [&] {
        // Equations get the first try. Any answer but kNotHandled ends the step with set still
        // S_OK, and the paragraph format is not written as well.
        if (DgTxSetAlignmentForMath(m_context, m_cmds, alignment) != status::kNotHandled) return true;
        set = format->put_Alignment(alignment);
        return SUCCEEDED(set);
    });
    // A failure of the setter is reported ahead of the transaction's own result, since it is the
    // cause of the refused step.
    return FAILED(set) ? set : hr;
}

HRESULT ZDgTxCmdAlignment::Get(uint32_t id, void*, IZApplication*, ICommandItem* item) {
    if (const auto answer = _unlessLayerEnabled(*this, item)) return *answer;
    zv_comptr<oldapi::VuxParagraphFormat2> format;
    const bool has = SUCCEEDED(paragraphFormat(format.put()));
    item->setEnabled(has);
    if (!has) return status::kNotHandled;
    int32_t current = kMixed;
    // An equation's alignment wins over the paragraph's, in the same order as Exec. The paragraph
    // is read only when getMathAlignment declines, and only a failure of both ends the Get.
    if (getMathAlignment(&current) != status::S_OK_ && FAILED(format->get_Alignment(current)))
        return status::kNotHandled;
    const cmdtable::Row* row = _rowOf(kAlignRows, id);
    if (row && current == row->arg) {
        item->setChecked(true);
        // Alignments 1 to 3 carry a value as well as the check mark; for the others the value is 0
        // and is not sent.
        if (const int32_t v = _alignmentStateValue(current)) item->setValue(v);
    }
    return status::S_OK_;
}

// ---- font alignment -----------------------------------------------------------------

HRESULT ZDgTxCmdFontAlignment::Exec(const GUID* group, uint32_t id, OLECMDEXECOPT, IDataPump* pump, IZApplication*) {
    zv_comptr<oldapi::VuxParagraphFormat2> format;
    if (FAILED(paragraphFormat(format.put()))) return status::kNotHandled;
    // Without a parameter the value is 0, which _fontAlignmentOf turns into font alignment 2.
    const int32_t value = _readInt(group, pump, cmdkind::kValue, id, 0);
    HRESULT set = status::S_OK_;
    const HRESULT hr = runInTransaction(caption(txrows::kFontAlignment[0].undo), [&] {
        set = format->put_FontAlignment(_fontAlignmentOf(value));
        return SUCCEEDED(set);
    });
    return FAILED(hr) ? hr : set;
}

HRESULT ZDgTxCmdFontAlignment::Get(uint32_t, void*, IZApplication*, ICommandItem* item) {
    if (const auto answer = _unlessLayerEnabled(*this, item)) return *answer;
    zv_comptr<oldapi::VuxParagraphFormat2> format;
    // Asks the command set directly in order to tell two cases apart: a failure is not handled,
    // while success without a format shows the item disabled with value 2.
    const HRESULT got = m_cmds->GetParagraphFormat(m_context, format.put());
    if (FAILED(got)) return status::kNotHandled;
    if (!format) {
        item->setValue(2);
        item->setEnabled(false);
        return status::S_OK_;
    }
    item->setEnabled(true);
    int32_t alignment = kMixed;
    const HRESULT read = format->get_FontAlignment(alignment);
    if (FAILED(read)) return read;
    // A font alignment outside 1 to 4, the starting kMixed included, is shown as -1, which matches
    // none of the values Exec accepts as an index.
    item->setValue(_valueOfFontAlignment(alignment));
    return status::S_OK_;
}

// ---- line spacing ---------------------------------------------------------------------

HRESULT ZDgTxCmdLineSpacingNumber::Exec(const GUID* group, uint32_t id, OLECMDEXECOPT, IDataPump* pump,
                                        IZApplication*) {
    zv_comptr<oldapi::VuxParagraphFormat2> format;
    const HRESULT got = paragraphFormat(format.put());
    if (FAILED(got)) return got;
    HRESULT result = status::S_OK_;
    const HRESULT hr = runInTransaction(caption(txrows::kLineSpacingNumber[0].undo), [&] {
        format->put_LineRuleWithin(0);
        HRESULT read = status::S_OK_;
        // The parameter counts tenths of a line spacing unit: 15 writes 1.5, and a missing one
        // means 10, or 1.0. A failed read returns false before the spacing is written, and Exec
        // then answers with that read's error.
        const int32_t tenths = _readInt(group, pump, cmdkind::kValue, id, 10, &read);
        if (FAILED(read)) {
            result = read;
            return false;
        }
        result = format->put_SpaceWithin(float(tenths) / 10.0f);
        return SUCCEEDED(result);
    });
    return FAILED(result) ? result : hr;
}

HRESULT ZDgTxCmdLineSpacingNumber::Get(uint32_t, void*, IZApplication*, ICommandItem* item) {
    // Even when the layer lets no command run the item stays visible; only its enabled state
    // changes.
    if (const auto answer = _unlessLayerEnabled(*this, item)) {
        if (item) item->setVisible(true);
        return *answer;
    }
    // Hidden and disabled come first, so the return for a missing paragraph format leaves the item
    // that way. The end of the method turns both back on.
    item->setVisible(false);
    item->setEnabled(false);
    zv_comptr<oldapi::VuxParagraphFormat2> format;
    if (FAILED(paragraphFormat(format.put()))) return status::kNotHandled;
    float spacing = 0.0f;
    oldapi::VuxTriState rule = 0;
    // The value goes back in tenths, cut to a whole number: 1.5 shows 15 and 1.25 shows 12. With a
    // rule other than -1, mixed included, the item is shown without a new value.
    if (SUCCEEDED(format->get_SpaceWithin(spacing)) && SUCCEEDED(format->get_LineRuleWithin(rule)) && rule == -1)
        item->setValue(int32_t(spacing * 10.0f));
    item->setVisible(true);
    item->setEnabled(true);
    return status::S_OK_;
}

float ZDgTxCmdChangeSpace::step(float current, int32_t sign) {
    constexpr float kStep = 0.1f, kLimit = 9.99f, kTolerance = 0.00001f;
    if (sign > 0) {
        const float n = current + kStep;
        return n < kLimit || std::fabs(n - kLimit) <= kTolerance ? n : current;
    }
    const float n = current - kStep;
    return n > 0.0f || std::fabs(n) <= kTolerance ? n : current;
}

HRESULT ZDgTxCmdChangeSpace::Exec(const GUID*, uint32_t id, OLECMDEXECOPT, IDataPump*, IZApplication*) {
    zv_comptr<oldapi::VuxParagraphFormat2> format;
    const HRESULT got = paragraphFormat(format.put());
    if (FAILED(got)) return got;
    const cmdtable::Row* row = _rowOf(cmdtable::table(txrows::kChangeSpace), id);
    // An id without a row takes both its caption and its direction from the second row.
    const cmdtable::Row& use = row ? *row : txrows::kChangeSpace[1];
    runInTransaction(caption(use.undo), [&] {
        // Starts at -1, so a getter that fails without writing lets the step go on. Any other rule
        // returns false before anything is written.
        oldapi::VuxTriState rule = -1;
        format->get_LineRuleWithin(rule);
        if (rule != -1) return false;
        format->put_LineRuleWithin(0);
        // The spacing counts as 0 when it can't be read. A step up then writes 0.1, and a step
        // down writes 0 because -0.1 is out of range.
        float current = 0.0f;
        if (zv_comptr<oldapi::VuxParagraphFormat2Ex> ex =
                _query<oldapi::VuxParagraphFormat2Ex>(format.get(), iids::VuxParagraphFormat2Ex))
            if (FAILED(ex->GetLineSpacing(current))) current = 0.0f;
        // Written even when unchanged, so the step always commits.
        format->put_SpaceWithin(step(current, use.arg));
        return true;
    });
    // This is the success of fetching the format, so a step turned down inside the transaction
    // doesn't show in the answer.
    return got;
}

HRESULT ZDgTxCmdChangeSpace::Get(uint32_t, void*, IZApplication*, ICommandItem* item) {
    if (const auto answer = _unlessLayerEnabled(*this, item)) return *answer;
    zv_comptr<oldapi::VuxTextRange2> range;
    // The item depends only on there being a text range; whether the spacing can still move is
    // left to step.
    item->setEnabled(SUCCEEDED(textRange(range.put())));
    return status::S_OK_;
}

// ---- indents ----------------------------------------------------------------------------

HRESULT ZDgTxCmdChangeIndent::Exec(const GUID*, uint32_t id, OLECMDEXECOPT, IDataPump*, IZApplication*) {
    zv_comptr<oldapi::VuxTextRange2> range;
    const HRESULT got = textRange(range.put());
    if (FAILED(got)) return status::kNotHandled;
    const cmdtable::Row* row = _rowOf(cmdtable::table(txrows::kChangeIndent), id);
    // An id without a row borrows only the caption of the second row; the indent passed on is 0,
    // not that row's argument.
    const cmdtable::Row& use = row ? *row : txrows::kChangeIndent[1];
    runInTransaction(caption(use.undo), [&] {
        if (auto ex = _query<oldapi::VuxTextRange2Ex>(range.get(), iids::VuxTextRange2Ex))
            ex->Indent(row ? row->arg : 0);
        return true;
    });
    return got;
}

HRESULT ZDgTxCmdChangeIndent::Get(uint32_t id, void*, IZApplication* app, ICommandItem* item) {
    if (!item) return status::kNotHandled;
    // Disabled first, so each early return below leaves the item off without saying so again.
    item->setEnabled(false);
    if (!isSelectText(app)) return status::kNotHandled;
    zv_comptr<oldapi::VuxTextRange2> range;
    if (FAILED(textRange(range.put()))) return status::kNotHandled;
    constexpr int32_t kSmartArtTextLayer = 6;
    // This layer type is answered with S_OK while the item stays disabled: the command is known
    // here but not offered.
    if (m_cmds->getLayerType(m_context) == kSmartArtTextLayer) return status::S_OK_;
    const cmdtable::Row* row = _rowOf(cmdtable::table(txrows::kChangeIndent), id);
    // Stays false when the range lacks the extended interface. CanIndent gets the same argument as
    // Indent in Exec, so the item reflects the very change that would be made.
    bool can = false;
    if (auto ex = _query<oldapi::VuxTextRange2Ex>(range.get(), iids::VuxTextRange2Ex))
        ex->CanIndent(row ? row->arg : 0, can);
    item->setEnabled(can);
    return status::S_OK_;
}

// ---- numbering and bullets ----------------------------------------------------------

HRESULT ZDgTxCmdNumbering::Exec(const GUID* group, uint32_t id, OLECMDEXECOPT, IDataPump* pump, IZApplication*) {
    zv_comptr<oldapi::VuxParagraphFormat2> format;
    const HRESULT got = paragraphFormat(format.put());
    if (FAILED(got)) return got;
    const cmdtable::Row* row = _rowOf(cmdtable::table(txrows::kNumbering), id);
    const cmdtable::Row& use = row ? *row : txrows::kNumbering[1];
    runInTransaction(caption(use.undo), [&] {
        zv_comptr<oldapi::VuxBulletFormat2> bullet;
        // Without a bullet format there is nothing to switch, and the step ends normally.
        if (FAILED(format->get_Bullet(bullet.put())) || !bullet) return true;
        auto ex = _query<oldapi::VuxBulletFormat2Ex>(bullet.get(), iids::VuxBulletFormat2Ex);
        // The item's state is what it showed: unchecked switches on.
        const int32_t state = _readInt(group, pump, cmdkind::kToggle, use.id, 0);
        if (ex) ex->Switch(state == 0, use.arg == 1);
        return true;
    });
    return got;
}

HRESULT ZDgTxCmdNumbering::Get(uint32_t id, void*, IZApplication*, ICommandItem* item) {
    if (!item) return status::kNotHandled;
    zv_comptr<oldapi::VuxParagraphFormat2> format;
    if (FAILED(paragraphFormat(format.put()))) return status::kNotHandled;
    item->setEnabled(true);
    zv_comptr<oldapi::VuxBulletFormat2> bullet;
    oldapi::VuxTriState visible = 0;
    // Only a visibility of -1 goes on to the type. Hidden or mixed bullets and failed reads show
    // the item unchecked but still enabled.
    if (FAILED(format->get_Bullet(bullet.put())) || !bullet || FAILED(bullet->get_Visible(visible)) || visible != -1) {
        item->setChecked(false);
        return status::S_OK_;
    }
    // Without the extended interface the type stays 2, so a visible bullet checks the numbering
    // item.
    int32_t type = 2;
    if (auto ex = _query<oldapi::VuxBulletFormat2Ex>(bullet.get(), iids::VuxBulletFormat2Ex)) ex->GetType(1, type);
    const uint32_t cmd = id & 0xFFFFu;
    // Type 2 checks numbering, types 1 and 3 check bullets, and an id that is neither command is
    // unchecked.
    item->setChecked(cmd == cmdid::kNumbering ? type == 2 : cmd == cmdid::kBullets && (type == 1 || type == 3));
    return status::S_OK_;
}

// ---- paragraph direction -----------------------------------------------------------

namespace {

// Asked once a process: whether the host offers the direction commands.
bool _directionAvailable(IZApplication* app) {
    static bool s_known = false;
    static bool s_available = false;
    if (!s_known) {
        s_known = true;
        IZShellService* shell = app ? app->getShellService() : nullptr;
        zv_comptr<IZTextDirectionSupport> support;
        // A null application, shell or support object counts as unavailable, and that first answer
        // is the one kept.
        s_available = shell && SUCCEEDED(shell->getTextDirectionSupport(support.put())) && support &&
                      support->isAvailable() != 0;
    }
    return s_available;
}

}  // namespace

HRESULT ZDGTxCmdTextDirectionHorizontal::Exec(const GUID*, uint32_t id, OLECMDEXECOPT, IDataPump*, IZApplication*) {
    zv_comptr<oldapi::VuxParagraphFormat2> format;
    if (FAILED(paragraphFormat(format.put()))) return status::kNotHandled;
    const cmdtable::Row* row = _rowOf(cmdtable::table(txrows::kTextDirectionHorizontal), id);
    // There is no fallback row here: an unknown id is refused before a step is opened.
    if (!row) return status::kNotHandled;
    HRESULT set = status::S_OK_;
    // The step commits whatever the setter answered.
    runInTransaction(caption(row->undo), [&] {
        set = format->put_TextDirection(row->arg);
        return true;
    });
    return set;
}

HRESULT ZDGTxCmdTextDirectionHorizontal::Get(uint32_t id, void*, IZApplication* app, ICommandItem* item) {
    if (!item) return status::kNotHandled;
    // Availability comes before the layer check, so on a host without direction support the item
    // is hidden whatever the layer's state.
    const bool available = _directionAvailable(app);
    item->setEnabled(available);
    item->setVisible(available);
    if (!available) return status::S_OK_;
    if (const auto answer = _unlessLayerEnabled(*this, item)) return *answer;
    zv_comptr<oldapi::VuxParagraphFormat2> format;
    const bool has = SUCCEEDED(paragraphFormat(format.put()));
    item->setEnabled(has);
    int32_t direction = kMixed;
    if (!has || FAILED(format->get_TextDirection(direction))) return status::kNotHandled;
    const cmdtable::Row* row = _rowOf(cmdtable::table(txrows::kTextDirectionHorizontal), id);
    // An id without a row, or a direction that differs from the row's, clears the check mark
    // instead of leaving an earlier one.
    item->setChecked(row && direction == row->arg);
    return status::S_OK_;
}

ZDgTxCmd* getCmdTextDirectionHorizontal() {
    // Built on the first call and shared by every caller, so nobody may delete the pointer.
    static ZDGTxCmdTextDirectionHorizontal s_handler;
    return &s_handler;
}

// ---- the paragraph dialog ---------------------------------------------------------------

HRESULT ZDgTxCmdParagraph::Exec(const GUID*, uint32_t, OLECMDEXECOPT, IDataPump*, IZApplication* app) {
    zv_comptr<oldapi::VuxParagraphFormat2> format;
    if (FAILED(paragraphFormat(format.put()))) return status::kNotHandled;
    // Page 0 is used when the format can't name a page, whether the interface is absent or the
    // call fails.
    int32_t page = 0;
    if (auto ex = _query<oldapi::VuxParagraphFormat2Ex>(format.get(), iids::VuxParagraphFormat2Ex))
        if (FAILED(ex->GetDialogPage(page))) page = 0;
    zv_comptr<IInterfacePackage> package;
    // The dialog gets the paragraph format through the package, which takes its own reference. A
    // failure here stops the command before the dialog is opened.
    if (FAILED(ZInterfacePackage::create(package.put())) || !package ||
        FAILED(package->AddInterface(iids::VuxParagraphFormat2, format.get())))
        return status::kNotHandled;
    IZShellService* shell = app ? app->getShellService() : nullptr;
    if (!shell) return status::kNotHandled;
    int32_t state = 0;
    const HRESULT hr =
        runDialog(txrows::kParagraphDlg[0].undo, cmdid::kParagraphDialog, shell, package.get(), page, &state);
    // Any success code of the dialog becomes plain S_OK; only failures pass through unchanged.
    return FAILED(hr) ? hr : status::S_OK_;
}

HRESULT ZDgTxCmdParagraph::Get(uint32_t, void*, IZApplication*, ICommandItem* item) {
    // Visibility is set before the layer check, so the item stays visible when that check disables
    // it.
    if (item) item->setVisible(true);
    if (const auto answer = _unlessLayerEnabled(*this, item)) return *answer;
    zv_comptr<oldapi::VuxTextRange2> range;
    zv_comptr<oldapi::VuxParagraphFormat2> format;
    // The dialog needs both a text range and a paragraph format; the format isn't asked for when
    // the range is missing.
    item->setEnabled(SUCCEEDED(textRange(range.put())) && SUCCEEDED(paragraphFormat(format.put())));
    return status::S_OK_;
}
