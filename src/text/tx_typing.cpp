// Typing one character into the edited text: the input rules that shape or
// refuse it, the typing font's language, and the cached "Typing" step that
// joins a run of keystrokes into one undo entry.
#include <algorithm>

#include "host/input_language.h"
#include "host/zrt.h"
#include "text/tx_char_rules.h"
#include "text/tx_filter_helper.h"

namespace {

constexpr char16_t kParagraphMark = 13;
constexpr char16_t kSpace = 0x20;
constexpr int32_t kMongolian = 0x850;
constexpr int32_t kThaiContext = 10;

// Releases a counted font when it leaves the scope.
struct FontRef {
    IZTextFont* font = nullptr;
    ~FontRef() {
        if (font) font->Release();
    }
};

// The language the host gives a character in a context; false when it gives none.
bool _charLanguage(void* context, char16_t ch, int32_t* lang) {
    uint16_t id = 0;
    if (FAILED(_GetCharLanguageID(context, &id, ch, 0))) return false;
    *lang = id;
    return true;
}

}  // namespace

IZTextFont* ZTxFilterHelper::GetTmpTextFont() const { return m_selection ? m_selection->getTempFont() : nullptr; }

HRESULT ZTxFilterHelper::_TypeChar(const char16_t* chars, unsigned count) {
    if (!m_transTool || !m_selection || !textStream() || !chars || count == 0) return status::S_OK_;
    if (!_toneFits(chars[0])) return status::S_OK_;
    _takeScriptLanguage(chars[0], count);
    return _typeText(chars, count);
}

bool ZTxFilterHelper::_toneFits(char16_t ch) {
    // A tone mark goes on a vowel or replaces the marks already on one.
    if (!_IsVietnameseTones(ch)) return true;
    drawing::AbstractTextStream* stream = textStream();
    const int32_t p = std::min(m_selection->insertionPoint(), m_selection->referencePoint());
    if (!stream || p <= 0) return false;
    const char16_t before = stream->charAt(p - 1);
    return _IsVietnameseTones(before) || _IsVowelAlpha(before);
}

void ZTxFilterHelper::_takeScriptLanguage(char16_t ch, unsigned count) {
    IZTextSelectionRange* range = m_selection->rangeInterface();
    const int32_t ins = m_selection->insertionPoint();
    // The typing font takes the language of what is typed; on a mobile device
    // not right after a hyperlink, where the link's own font goes on.
    if (range && m_visual && !(zrt::isMobileMode() && _endsHyperlink(ins))) {
        FontRef font;
        int32_t mixed = 0;
        range->fontAtSelection(&font.font, &mixed);
        int32_t lang = 0;
        if (font.font && (ins == 0 || (count == 1 && ch != kSpace)) &&
            _charLanguage(m_visual->languageContext(), ch, &lang)) {
            const bool mongolian = lang == kMongolian && _IsMongolianPunc(ch);
            if (font.font->language() != lang || mongolian) {
                font.font->setLanguage(lang);
                font.font->setAltLanguage(lang);
                font.font->setMongolianPunc(mongolian);
                range->setTypingFont(font.font, 1);
            }
        }
    }
}

HRESULT ZTxFilterHelper::_typeText(const char16_t* chars, unsigned count) {
    drawing::AbstractTextStream* stream = textStream();
    if (!m_transTool || !m_selection || !stream || !chars || count == 0) return status::S_OK_;
    const char16_t ch = chars[0];
    const bool tone = _IsVietnameseTones(ch);
    if (!_toneFits(ch)) return status::S_OK_;
    IZTextSelectionRange* range = m_selection->rangeInterface();
    const int32_t ins = m_selection->insertionPoint();

    tagRECT saved;
    _GetInvalidRect(&saved);
    const int32_t ref = m_selection->referencePoint();
    // Without an open step the change could not be undone: nothing is typed.
    const HRESULT opened = m_transTool->SetMode(0, QStringLiteral("DgUil_TextTyping"),
                                                zrt::kCachedTr("vux_dguil", "Typing", "DgUil_TextTyping"));
    if (FAILED(opened)) return opened;

    bool rangeWasSelected = false;
    HRESULT inserted = status::kFail;
    if (ch == kParagraphMark) {
        rangeWasSelected = ins != ref;
        if (range) inserted = range->insertCharacter(kParagraphMark);
    } else {
        int lo = std::min(ins, ref), hi = std::max(ins, ref);
        rangeWasSelected = lo != hi;
        if (tone) {
            while (lo > 0 && _IsVietnameseTones(stream->charAt(lo - 1))) --lo;
            _UpdateTextRange(lo, hi, 0);
            m_selection->releaseTempFont();
        }
        const char16_t* text = chars;
        unsigned length = 1;
        // Thai input is checked against the cluster before the caret, which
        // the keystroke may rebuild in place.
        std::u16string rebuilt;
        if (_IsThaiChar(ch)) {
            const int32_t at = m_selection->insertionPoint();
            char16_t before[kThaiContext] = {};
            const int32_t got = stream->readBefore(at, std::min(at, kThaiContext), before);
            ThaiInputCluster record;
            analyzeThaiInputCluster(record, got > 0 ? before : nullptr, got, ch);
            if (!record.accepted) {
                return _closeUnchanged();
            }
            if (record.replaceCount > 0) {
                rebuilt = rebuiltThaiCluster(record);
                text = rebuilt.data();
                length = unsigned(rebuilt.size());
                int from = std::max(0, at - int32_t(record.replaceCount)), to = ref;
                _UpdateTextRange(from, to, 0);
            }
        }

        // The typing font: the one kept at the caret, else the one beside an equation zone.
        IZTextFont* temp = m_selection->getTempFont();
        FontRef made;
        if (temp) {
            int32_t math = 0;
            if (temp->getProperty(textfont::kMathFont, &math) == status::S_OK_ && math != 0)
                temp->clearMathAttributes();
            temp->prepare();
        } else {
            _CreateTextFont4NormalEdit(&made.font);
        }
        const int32_t start = std::min(m_selection->insertionPoint(), m_selection->referencePoint());
        inserted = m_selection->insertText(text, length, temp ? temp : made.font, 1);
        if (FAILED(inserted)) return _closeUnchanged();
        if (m_selHelper) m_selHelper->clearAllSubSelection();
        if (temp) {
            if (range) range->applyFont(start, int32_t(length), 1, temp, 0, 1, 1, 0);
        } else if (range && m_visual && !m_visual->keepsTypedLanguage()) {
            int32_t lang = 0;
            FontRef typedFont;
            if (_charLanguage(m_visual->languageContext(), ch, &lang) &&
                SUCCEEDED(stream->runFont(stream->runIndexAt(start), &typedFont.font)) && typedFont.font &&
                typedFont.font->language() != lang) {
                typedFont.font->setLanguage(lang);
                range->applyFont(start, int32_t(length), 1, typedFont.font, 0, 1, 1, 0);
            }
        }
    }

    if (FAILED(inserted)) return _closeUnchanged();
    _DataInsert(&saved, rangeWasSelected ? 1 : 0, 1);
    m_selection->releaseTempFont();
    if (m_host) m_host->TxNotify(2, stream);
    return m_transTool->Commit();
}

// Nothing changed: a refused or failed keystroke leaves no undo entry of its own.
HRESULT ZTxFilterHelper::_closeUnchanged() {
    m_transTool->Rollback();
    if (m_selection) m_selection->releaseTempFont();
    return m_transTool->Commit();
}

void ZTxFilterHelper::_CreateTextFont4NormalEdit(IZTextFont** font) {
    if (!font || !m_selection || (m_visual && m_visual->hasEquationSelection())) return;
    *font = nullptr;
    drawing::AbstractTextStream* stream = textStream();
    if (!stream) return;
    const int32_t p = std::min(m_selection->insertionPoint(), m_selection->referencePoint());
    int32_t zoneStart = 0, zoneEnd = 0;
    const bool zoneAtP = stream->mathZoneAt(p, &zoneStart, &zoneEnd);
    int32_t from = -1;
    bool clear = false;
    if (p == 0) {
        if (!zoneAtP) return;
        from = 0;
        clear = true;
    } else if (!zoneAtP) {
        int32_t beforeStart = 0, beforeEnd = 0;
        if (!stream->mathZoneAt(p - 1, &beforeStart, &beforeEnd) || beforeEnd != p) return;
        from = p;
    } else if (stream->charAt(p - 1) == kParagraphMark) {
        from = p;
        clear = true;
    } else {
        from = p - 1;
    }
    if (FAILED(stream->runFont(stream->runIndexAt(from), font)) || !*font) return;
    if (clear) (*font)->clearMathAttributes();
}
