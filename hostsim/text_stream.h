#pragma once
#include <map>

#include "../src/host/smartart_text_frame.h"
#include "../src/host/text_edit_host.h"
#include "action_settings.h"

namespace hostsim {

class Host;
struct TextRun;

// The text of one framed shape as the text engine sees it: the story's
// length, read-only while the shape has prop readonly, the host's cached
// text-transaction tool, and the transaction tool's open state. Its word
// search stops at word starts (QTextBoundaryFinder's words), as users expect
// Ctrl+arrows to. Its equation zones are the story's top-level equations.
class TextStream final : public drawing::AbstractTextStream, public drawing::smartart::SmartArtTextObjects {
public:
    TextStream(Host* host, int shapeId) : m_host(host), m_shapeId(shapeId) {}
    int32_t length() const override;
    char16_t charAt(int32_t pos) const override;
    bool isReadOnly() const override;
    // The typing switch, kept in typing.
    void setTyping(bool on) override { typing = on; }
    bool typing = false;
    IZTextTransactionTool* transactionTool() override;
    bool isTransactionExecuting() const override;
    bool paragraphRange(int32_t pos, int32_t* start, int32_t* length) const override;
    // The story's runs; a run's properties are a TextCharProps of its super
    // or sub setting and its link, one action settings object a link ID.
    int32_t runCount() const override;
    int32_t runIndexAt(int32_t pos) const override;
    bool runSpan(int32_t index, int32_t* start, int32_t* length) const override;
    HRESULT runCharProps(int32_t index, IZTextCharProps** out) const override;
    HRESULT wordBoundary(int32_t pos, int32_t direction, int32_t* out, int32_t step) const override;
    int32_t readBefore(int32_t pos, int32_t n, char16_t* buf) const override;
    // A run's font is a TextFontImpl of its properties.
    HRESULT runFont(int32_t index, IZTextFont** out) const override;
    // From the story laid out in the frame's width against its height (text_fit.h).
    uint32_t fitFlags() const override;
    // The characters' properties object= and special=.
    bool hasObjectAt(int32_t pos) const override;
    bool isSpecialRunAt(int32_t pos) const override;
    // The characters of a node's prompt (prompt=) are placeholder objects.
    int32_t objectTypeAt(int32_t pos) const override;
    // A prompt character's object (prompt_text_object.h); S_FALSE elsewhere.
    HRESULT objectAt(int32_t pos, drawing::smartart::SmartArtTextObject** out) const override;
    // A prompt object goes in as one prompt character (U+FFFC) in the
    // properties of the character before it, the edited selection moving on
    // with the text; the prompt already standing at pos is the one handed
    // back and nothing moves. Logged `text insert-object POS TYPE FLAG`;
    // 0x80070057 for another object or a place past the final mark.
    HRESULT insertObject(int32_t pos, drawing::smartart::SmartArtTextObject* object, int32_t flag) override;
    // The outermost of the story's equations holding pos.
    bool mathZoneAt(int32_t pos, int32_t* start, int32_t* end) const override;

    // Copies and moves keep the runs' properties; a paragraph mark copied
    // starts a paragraph in the properties of the one it lands in, and the
    // story's final mark is never copied nor moved. Ranges are
    // TextStreamRanges. Faults TextStream.copyText, TextStream.moveText.
    int32_t charClass(int32_t pos) const override;
    HRESULT createRange(int32_t start, int32_t length, IZTextRange** out) override;
    HRESULT copyText(int32_t start, int32_t length, int32_t to) override;
    HRESULT moveText(int32_t start, int32_t length, int32_t to) override;

    // Lists and levels: a paragraph object (text_paragraph.h) applied to a
    // stretch (fault TextStream.applyParaProps; 0x80070057 for another
    // object); the text has levels, a level's defaults are those of
    // ParaProps; the numbering state of a level is the number of the nearest
    // numbered paragraph of that level before (mode 2: before the paragraph
    // holding pos; else from it), through deeper ones, 0 past a shallower or
    // unnumbered one; renumbering counts on from it through the following
    // numbered paragraphs of the level, skipping deeper ones, up to a
    // shallower or unnumbered one. Level changes count in levelChanges.
    HRESULT applyParaProps(int32_t start, int32_t length, IZTextParaProps* props) override;
    // Levels unless the shape has prop outline=0.
    bool supportsOutlineLevels() const override;
    int32_t defaultLeftIndent(int32_t level) const override;
    int32_t defaultFirstIndent(int32_t level) const override;
    // Level 1's paragraph style holds 0xE0000008 (an indent in EMU) when
    // the shape has prop level1indent; the other levels' bags hold nothing.
    HRESULT levelPropertyBag(int32_t level, vux::ZPropertyBag** out) const override;
    HRESULT numberingState(int32_t pos, int32_t level, int32_t mode, int32_t* state) const override;
    HRESULT renumber(int32_t pos, int32_t level, int32_t state) override;
    void levelChanged(int32_t flag, int32_t start) override;
    int levelChanges = 0;
    // Changes nothing: logged `text refresh-range START LEN A B C` (fault
    // TextStream.refreshRange; 0x80070057 for a stretch outside the text).
    HRESULT refreshRange(int32_t start, int32_t length, int32_t a, int32_t b, int32_t c) override;

private:
    HRESULT _checkedStretch(int32_t start, int32_t length, int32_t to, const char* fault) const;
    void _insertCopy(int32_t start, int32_t length, int32_t to);
    const TextRun* _run(int32_t index) const;
    int32_t _paragraphIndex(int32_t pos) const;
    Host* m_host;
    int m_shapeId;
    mutable std::map<int32_t, zv_comptr<ActionSettings>> m_actions;
};

}  // namespace hostsim
