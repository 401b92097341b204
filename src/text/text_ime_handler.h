// The IME handler of a text edit filter: the composition string is typed
// into the edited text while it is composed and underlined by its clause
// attributes, the result is inserted in runs split by script, each in the
// input language of its class, the whole composition is one undo step, the
// IME is told the selection's font and place, and reconversion of typed
// text is served.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "frame/dg_trans_guard.h"
#include "host/bstr.h"
#include "host/ime.h"
#include "host/text_edit_host.h"
#include "host/text_font.h"
#include "host/text_frame_layer.h"

namespace drawing {

class ZTextIMEHandler : public IZTextIMEHandler {
public:
    ZTextIMEHandler() = default;
    ZTextIMEHandler(const ZTextIMEHandler&) = delete;
    ZTextIMEHandler& operator=(const ZTextIMEHandler&) = delete;
    ~ZTextIMEHandler() override;

    // Takes the layer's IME context; an at-caret IME is put in mode 0.
    virtual void Init(AbstractLayerControl* layer);

    HRESULT OnIMEInputChange() override;
    HRESULT OnIMEStartComposition(uint64_t w, int64_t l) override;
    HRESULT OnIMEComposition(uint64_t w, int64_t flags) override;
    HRESULT OnIMEEndComposition(uint64_t w, int64_t l) override;
    HRESULT OnIMENotify(uint64_t, int64_t) override { return status::S_OK_; }
    HRESULT OnIMERequest(uint64_t request, int64_t data) override;

    virtual HRESULT DeleteSelectionTextOnStartIME();
    virtual HRESULT GetLogfontFromSelection(ImeLogFont* font);
    // The text to reconvert: the selection, else its line up to the caret,
    // at most kMaxReconvert characters without special ones at either end.
    // queryOnly only tells whether there is one; else the selection becomes
    // that text and *out gets it.
    virtual HRESULT GetReconvertString(int queryOnly, BSTR* out);
    virtual HRESULT SetCompositionAttr(IZTextSelectionRange* range, const uint8_t* attributes, uint32_t count);
    virtual HRESULT InsertResultText(IZTextSelectionRange* range, const std::u16string& text);
    virtual HRESULT InsertSpan(const char16_t* text, int32_t length, IZTextSelectionRange* range, int32_t position,
                               uint32_t cls);

    bool isComposing() const { return m_compStart >= 0; }
    int32_t compositionStart() const { return m_compStart; }
    int32_t compositionLength() const { return m_compLength; }
    int32_t dpi() const { return m_dpi; }

    static constexpr int32_t kMaxReconvert = 31;

protected:
    bool _atCaret();
    TextFrameLayerControl* _frame() const;
    AbstractTextframeVisual* _visual() const;
    TextSelection* _selection() const;
    AbstractTextStream* _stream() const;
    bool _inTextEdit() const;
    bool _readOnly() const;
    bool _parentKeyLocked() const;
    // The string of a composition index; false for none (a negative or
    // oversized length is the IME's error, not a size).
    bool _readCompositionString(uint32_t index, std::u16string* out);
    HRESULT _DealGCSResultString(IZTextSelectionRange* range);
    HRESULT _DealGCSCompositionString(IZTextSelectionRange* range);
    HRESULT _DealGCSCompositionAttribute(IZTextSelectionRange* range);
    HRESULT _DealGCSCaretPosition(IZTextSelectionRange* range);
    // The held composition font takes the range's value of the property it follows.
    void _followRangeFont(IZTextSelectionRange* range);
    void _clearComposition();
    bool _IsSpecialChar(char16_t ch, int32_t position, AbstractTextStream* stream) const;
    // The reconversion record of the text in a buffer of its size.
    static std::vector<uint8_t> _reconvertRecord(const char16_t* text, uint32_t length);

    // Fields, in the handler's order.
    AbstractLayerControl* m_layer = nullptr;
    IZImeContext* m_context = nullptr;  // the layer's; not owned
    int32_t m_compStart = -1;
    int32_t m_typing = 0;
    int32_t m_compLength = 0;
    int32_t m_dpi = 72;
    IZTextFont* m_compFont = nullptr;  // one reference while a composition is active
    // The composition's undo step, open while it is active; a handler that
    // goes with a composition still open takes the composition back.
    std::unique_ptr<ZDgTransGuard> m_step;
};

}  // namespace drawing
