#pragma once
#include <QVector>
#include <memory>
#include <vector>

#include "../src/host/text_edit_host.h"
#include "../src/host/text_frame_layer.h"
#include "text_selection_range.h"
#include "text_story.h"

namespace hostsim {

class Host;
class TextFontImpl;
struct Shape;

// The selection of one frame's text: the insertion and reference points and
// the kind, active from the begin-edit call to the end-edit call. Its
// stretches are the frame layer's current selection list, else the one
// stretch between the two points. It keeps the remembered x of vertical
// caret moves and the mouse-gesture flags; releasing the temporary typing
// font counts in tempFontReleases. Both ends stay within the story, and a
// range over an empty story (its final mark only) collapses to 0.
// Inserted text replaces the selection (never the story's final mark) in
// the font given, else in the font of the character before it (of the one
// after it at a paragraph start), and leaves the caret after it.
class TextSelectionImpl final : public drawing::TextSelection {
public:
    TextSelectionImpl(Host* host, int shapeId);
    ~TextSelectionImpl() override;
    TextSelectionImpl(const TextSelectionImpl&) = delete;
    TextSelectionImpl& operator=(const TextSelectionImpl&) = delete;

    // Read within the story as it is now (an undo may have shortened it).
    // The frame's rectangle at the origin (its own units).
    QRectF textRect() const override;
    // The stretches a format paste goes to: the layer's current selection
    // list when it keeps one, else the sub-selections and the main stretch.
    QVector<drawing::TextSelRange> selectedStretches() const;
    int32_t insertionPoint() const override { return _within(m_insertion); }
    int32_t referencePoint() const override { return _within(m_reference); }
    TxSelectionType selectionType() const override { return m_type; }
    void setSelectionType(TxSelectionType type) override { m_type = type; }
    void setRange(int32_t insertion, int32_t reference) override;
    int32_t invertedReference() const override { return m_inverted; }
    void setInvertedReference(int32_t pos) override { m_inverted = pos; }
    void beginEdit() override { m_active = true; }
    void endEdit() override { m_active = false; }
    bool isActive() const override { return m_active; }
    QVector<IZTextRange*> getAllSelection() override;
    int32_t xPos() const override { return m_xPos; }
    void setXPos(int32_t x) override { m_xPos = x; }
    bool isPitch() const override { return pitch; }
    bool isDrag() const override { return drag; }
    bool isDbClick() const override { return dbClick; }
    void setShieldMove(bool on) override { shieldMove = on; }
    void setDbClick(bool on) override { dbClick = on; }
    bool isShieldMove() const override { return shieldMove; }
    void setTripleClick(bool on) override { tripleClick = on; }
    bool isTripleClick() const override { return tripleClick; }
    void setPitch(bool on) override { pitch = on; }
    void setDrag(bool on) override { drag = on; }
    bool isCapture() const override { return capture; }
    void setCapture(bool on) override { capture = on; }
    // Sub-selections follow the story's edits as text ranges do
    // (text_story.h); an empty main range is not kept. The stretches listed
    // and drawn are the sub-selections in the order kept, then the main range.
    bool keepSubSelection() override;
    void clearSubSelections() override { m_subs.clear(); }
    int32_t subSelectionCount() const override { return int32_t(m_subs.size()); }
    QVector<TxDrawSelection> getDrawSelectionData() const override;
    void releaseTempFont() override;
    IZTextFont* getTempFont() override;
    // Fault TextSelection.insertText; 0x80070057 for a font other than the stand-in's.
    HRESULT insertText(const char16_t* text, unsigned count, IZTextFont* font, int32_t flag) override;
    IZTextSelectionRange* rangeInterface() override { return &m_range; }
    // Receivers are told of every change of the two points made through
    // setRange (not of the caret moving after its own insertion) and, when
    // the selection goes, that it is detached.
    HRESULT registerChangeReceiver(IZTextSelectionChangeReceiver* receiver) override;
    HRESULT unregisterChangeReceiver(IZTextSelectionChangeReceiver* receiver) override;
    int receiverCount() const { return int(m_receivers.size()); }
    TextSelectionRange& range() { return m_range; }
    // Keeps a copy of the font as the typing font.
    void setTempFont(const TextFontImpl& font);
    // The properties typing at pos continues.
    CharProps propsBefore(int32_t pos) const;
    Shape* shape() const;
    Host* host() const { return m_host; }

    bool pitch = false, drag = false, dbClick = false, shieldMove = false, tripleClick = false, capture = false;
    int tempFontReleases = 0;
    // The insertion point, the reference point and the inverted reference; the fourth value is 0.
    HRESULT saveSelectionData(TextSelectionState* state) const override;
    // The points are clamped to the story as setRange does, the inverted reference to -1..its length.
    HRESULT restoreSelectionData(const TextSelectionState* state) override;

    // Tab state and the outline range list: demote (promote) takes each
    // pushed paragraph one level deeper (shallower, not above 0; not below 8)
    // and a left indent the paragraph sets 720 further in (out, not below 0);
    // faults TextSelection.demote, TextSelection.promote.
    int32_t getTabState() const override { return m_tabState; }
    void setTabState(int32_t state) override { m_tabState = state; }
    void cleanTabState() override { m_tabState = -1; }
    void pushTabRange(const TxTabRange& range) override { m_moteRanges.push_back(range); }
    void clearMoteRange() override { m_moteRanges.clear(); }
    void setSameOutline(bool same) override { sameOutline = same; }
    HRESULT demote() override;
    HRESULT promote() override;
    IZBulletTable* bulletTable() override;
    const std::vector<TxTabRange>& moteRanges() const { return m_moteRanges; }
    bool sameOutline = true;

private:
    void _dropRanges();
    int32_t _within(int32_t pos) const;
    Host* m_host;
    int m_shapeId;
    int32_t m_insertion = 0, m_reference = 0, m_inverted = -1, m_xPos = -1;
    TxSelectionType m_type = TxSel_None;
    bool m_active = false;
    std::vector<IZTextRange*> m_ranges;
    TextFontImpl* m_tempFont = nullptr;  // one reference
    TextSelectionRange m_range{this};
    std::vector<IZTextSelectionChangeReceiver*> m_receivers;
    bool m_inserting = false;
    int32_t m_tabState = -1;
    std::vector<TxTabRange> m_moteRanges;
    std::vector<std::shared_ptr<FollowedSpan>> m_subs;
    HRESULT _changeLevels(int32_t step, const char* fault);
};

}  // namespace hostsim
