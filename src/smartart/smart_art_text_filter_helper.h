// The text engine of a SmartArt node: the drawing text engine with the key,
// typing, mouse and caret rules that keep the graphic's outline and its
// prompts right while a node's text is edited.
#pragma once
#include "host/smartart_text_frame.h"
#include "text/tx_filter_helper.h"

namespace drawing::smartart {

class SmartArt;

// A length of the graphic's text styles (EMU) as the points a paragraph's indent is set in.
float getIndentUnit(int64_t value);

class ZSmartArtTextFilterHelper : public ZTxFilterHelper {
public:
    ZSmartArtTextFilterHelper() = default;
    ~ZSmartArtTextFilterHelper() override = default;

    HRESULT OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) override;
    HRESULT OnKeyBoard(VUX_KeyEvent ev, unsigned long key, VUX_ShiftState ss, int flag) override;
    HRESULT enter(const QPoint* point) override;
    HRESULT leave() override;
    bool IsNeedDoubleToTap() override { return true; }

    // Renders (and notifies) as the engine does after a change.
    HRESULT DoRender(int relayout, int notify) { return _DoRender(relayout, notify); }
    // The graphic of the edited frame, and the frame; null when none.
    SmartArt* _GetSmartArt() const;
    SmartArtTextFrame* _GetTextFrame() const;

protected:
    // ---- the mouse, the caret and the prompts ---------------------------------------------
    HRESULT OnMouseMove(VUX_ShiftState ss, int x, int y) override;
    HRESULT OnMouseUp(VUX_ShiftState ss, int x, int y, int leftButton) override;
    HRESULT _MoveDown(TxSelectionType unit, long count, TxMovementType type, VUX_ShiftState ss) override;
    HRESULT _MoveUp(TxSelectionType unit, long count, TxMovementType type, VUX_ShiftState ss) override;
    HRESULT _HomeKey(TxSelectionType unit, TxMovementType type) override;
    HRESULT _EndKey(TxSelectionType unit, TxMovementType type) override;
    int _Deal_Hit_Placeholder(int pos) override;
    void lockSmartArtTextFrameUpdate() override;
    void unlockSmartArtTextFrameUpdate() override;
    // The engine's hit test, with a prompt reported as an object hit.
    HRESULT _Render_Hit(int x, int y, VuxRenderCache::HitStruct* hit, VuxRenderCache::LocateStruct* locate,
                        int atLineEnd, int limit, int flags) override;
    virtual HRESULT _Render_Hit(int x, int y, VuxRenderCache::HitStruct* hit, VuxRenderCache::LocateStruct* locate,
                                int atLineEnd, int limit);
    // A press on a prompt is never a press on the selection.
    int _IsPitch(int pos, int x, int y, int geometric, int wordMode) override;
    virtual int _IsPitch(int pos, int x, int y, int geometric);
    // The paragraph at pos no longer shows its prompt.
    void _UpdateTextPlaceholder(const int& pos);
    // The paragraph at pos keeps its prompt selected.
    void _UpdateSelectPlaceholder(const int& pos);
    // Brings the text body's data of the selection up to date when it asks for it.
    void _UpdateTextData();
    // After a vertical move: the caret of a paragraph that starts with a prompt.
    void _caretKindAtPrompt();

    // ---- keys and typing ------------------------------------------------------------------
    HRESULT _DataChange(const tagRECT* rect) override;
    HRESULT _TypeChar(const char16_t* chars, unsigned count) override;
    HRESULT _closeUnchanged() override;
    HRESULT _BackKey(TxSelectionType unit) override;
    HRESULT _DeleteKey(TxSelectionType unit) override;
    HRESULT _TypeTab(int force) override;
    HRESULT _TypeShiftTab(int force) override;
    HRESULT _TypeEnter(unsigned long key, VUX_ShiftState ss, int force) override;
    HRESULT _Deal_Demote_Promote(int count) override;
    int _IsInsertTab(int lo, int hi, TxBeanGCPRange& paraRange, IZTextParaProps* para) override;
    HRESULT _InsertParagraph(VUX_ShiftState ss, int& inserted, int& notAtEnd) override;
    int32_t _ForceDealTab() override;
    // Tab at the start of a top-level paragraph: 0 when handled, 0x80004005
    // when Tab goes on as usual.
    virtual HRESULT _TypeTabAsShiftTab(int force);
    // Whether the paragraph at pos holds nothing but prompt objects before its mark.
    bool _IsPlaceholderPara(AbstractTextStream* stream, int pos);
    // Whether the selection's paragraphs may move one level (Shift: up).
    bool _IsBulletMotable(VUX_ShiftState ss);
    bool _IsRangeBulletMotable();
    bool _IsTextBulletMotable(VUX_ShiftState ss);
    bool _isMotable(VUX_ShiftState ss, bool asNode);
    // The typing font's language: the one the host's input gives the typed
    // character's class in its Unicode block.
    void _takeInputLanguage(const char16_t* chars, unsigned count);
    // Back at the start of a bulleted paragraph that keeps its level.
    HRESULT _clearBullet(IZTextParaProps* para, const TxBeanGCPRange& range, int32_t level, int32_t ins,
                         const tagRECT& saved);
    // The frame's data sync (null when none); the typing step opened after
    // its start sync; its before-commit sync.
    IZDataSync* _frameSync() const;
    HRESULT _beginTyping(uint32_t mode, const QString& key, const QString& caption);
    void _syncBeforeCommit();
    // The host's refresh of the character at pos, the caret left in front of it.
    void _refreshCharacter(int32_t pos, int32_t third);
    // The graphic's selection key of the active view; 0 when none.
    int32_t _selectionKey() const;

    // Set on entering a graphic that failed its check: the first typed character repairs it.
    bool m_needsCalibrate = false;
    // Set while a typing step that holds the repair runs.
    bool m_repairInStep = false;
    // The shift state of the last key event.
    VUX_ShiftState m_lastShift = 0;
};

}  // namespace drawing::smartart
