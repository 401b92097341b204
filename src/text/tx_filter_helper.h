// The text engine behind a text frame being edited: it turns the edit
// filter's events into changes of the host's text selection and stream and
// reports back through the filter's text host. The SmartArt and chart text
// engines derive from it and replace its virtual operations.
#pragma once
#include <map>
#include <memory>

#include "host/render_cache.h"
#include "host/text_edit.h"
#include "host/text_font.h"
#include "host/text_frame.h"
#include "host/text_transaction.h"

class ZTextMathEditFilter;
class ZTextMathEditChangeNotify;
struct IZMathMovementAdjuster;
struct IZOMath;
struct IZOMathMgr;
struct IZOMathTextStream;
struct GCPRange;
namespace vux { class ZPropertyBag; }
class ZTxTextFrameTouchInfoGetter;
class ZTxTouchPointHelper;
class TextFmtPainterShareInfo;
struct IZOMathMgr;

// The text's turn in whole degrees 0..359 (as a float) from the rotation, the
// direction, the flip and the orientation of the frame.
float calcTextAngle(float rotation, int32_t direction, int32_t flip, int32_t orientation);

// The arrow key that moves the caret as the key does on screen in text
// turned by angle degrees; layoutKind 3 and 5 swap Left and Right at 90.
uint32_t remapArrowKey(int32_t angle, uint32_t key, int32_t layoutKind);

// A line of the laid-out text: its place in the render cache and its top and height in the layout.
struct TxLayoutLine {
    int32_t para = 0, line = 0;
    int32_t top = 0, height = 0;
};

class ZTxFilterHelper : public IZTxFilterHelper {
    // The touch handles' view of the frame reads the layout and moves the selection.
    friend class ZTxTextFrameTouchInfoGetter;

public:
    ZTxFilterHelper();
    ~ZTxFilterHelper() override;
    ZTxFilterHelper(const ZTxFilterHelper&) = delete;
    ZTxFilterHelper& operator=(const ZTxFilterHelper&) = delete;

    HRESULT _InternalQueryInterface(const GUID& iid, void** out);
    HRESULT FinalConstruct() { return status::S_OK_; }
    void FinalRelease() {}

    // Binds the engine to a frame; the host is not referenced (its filter owns the engine).
    HRESULT Init(drawing::AbstractTextframeVisual* visual, IZTextHost* host, ZTextViewHitBase* viewHit,
                 const tagRECT& rect);

    // IZTextEdit
    HRESULT UpdateEditEnv(const tagRECT* rect, const TxEditEnv* env, int force) override;
    HRESULT UpdateEditEnvItem(TxUpdateEditItem item, long value) override;
    HRESULT UpdateTextHost(IZTextHost* host) override;
    HRESULT OnPaint(zpt::PainterExt* painter, tagVUX_PaintStruct* ps) override;
    HRESULT OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) override;
    HRESULT OnKeyBoard(VUX_KeyEvent ev, unsigned long key, VUX_ShiftState ss, int flag) override;
    HRESULT OnWideChar(unsigned long ch) override;
    HRESULT GetBoundRect(tagRECT* out, int trimLast, int grow, int kind) override;
    int GetSelectionType() override;
    HRESULT SetSelectionType(TxSelectionType kind) override;
    HRESULT OnTxScroll(TxScrollCode code, int pos, int* dx, int* dy) override;
    int GetLineCount() override;
    HRESULT Clone(IZTextEdit** out, IZTextHost* host) override;
    HRESULT OnIMEInputChange() override;
    // The position at a view point; with both points, the caret's ends there.
    HRESULT GetCaretPos(int x, int y, int rotated, QPoint* top, QPoint* bottom) override;
    HRESULT InitSelectRange() override;
    HRESULT enter(const QPoint* point) override;
    HRESULT leave() override;
    HRESULT focusLeave() override;
    HRESULT AutoScollByManual() override { return status::kNotImpl; }
    HRESULT GetSelectionState(int& insertion, int& reference, int& kind) override;
    HRESULT GetLastCharPosInSelection() override { return status::kNotImpl; }
    HRESULT GetFirstCharPosInSelection() override { return status::kNotImpl; }
    bool HitControlHandleTypeUil(VUX_MouseEvent ev, VUX_ShiftState ss, const QPointF& pt) override;
    HRESULT OnTouchGesture(const tagVUX_TouchGesture& g) override;
    HRESULT OnNotify(int code, unsigned long long w, long long l) override;
    HRESULT OnCommand(const GUID& group, unsigned long id, OLECMDEXECOPT opt, IDataPump* pump) override;
    HRESULT OnTextEditNotify() override;
    bool IsTouchDraging() override;
    HRESULT EndCacheTrans() override;
    VuxRenderCache* GetRenderCache() override { return m_viewHit ? m_viewHit->renderCache() : nullptr; }
    HRESULT SetOffset(const QPointF& offset) override;
    drawing::AbstractTextframeVisual* textframeVisual() override { return m_visual; }
    HRESULT OnFormatsChange(int a, unsigned b, unsigned c) override;
    bool IsNeedDoubleToTap() override { return false; }
    virtual HRESULT SelectAll(bool withLastPara) { return _SelectAll(withLastPara); }
    virtual HRESULT OnEnterEditUpdateTouchpoint();
    // A new painter with one reference.
    virtual HRESULT CreateTextFormatPainter(ZTextFormatPainter** out);
    // The engine's painter (not referenced; null when it has none).
    ZTextFormatPainter* textFormatPainter() const { return m_fmtPainter; }
    // The text format painter's record of the frame's filter manager; out
    // untouched when the manager has none.
    void GetFormatPainterSharedInfo(TextFmtPainterShareInfo** out);
    // The touch selection handles; null unless the view takes touch input.
    ZTxTouchPointHelper* touchPoints() const { return m_touchPoints.get(); }

    // IZTextEditEx
    HRESULT GetMaxOutline(long* out) override;
    HRESULT LocateSelectedText() override;
    HRESULT SetTransactionTool(IZTextTransactionTool* tool) override;
    HRESULT AfterEnterFilter() override;
    HRESULT SetForceCaretHidden(int hide) override;

    // The repaint area: the laid-out text's bound rectangle; 0x80004005 without layout.
    HRESULT _GetInvalidRect(tagRECT* out);
    virtual HRESULT _DoRender(int relayout, int notify);

    drawing::AbstractTextStream* textStream() const;
    drawing::TextSelection* textSelection() const { return m_selection; }
    IZTextHost* textHost() const { return m_host; }
    const TxEditEnv& editEnv() const { return m_env; }
    const tagRECT& editRect() const { return m_editRect; }
    // The range AfterEnterFilter selects (the equation code writes it before entering).
    void setPendingRange(int32_t start, int32_t length) {
        m_pendingStart = start;
        m_pendingLength = length;
    }

protected:
    // Slots of the caret, layout, typing, key and equation work; each answers
    // "not handled" (0x20001) until its own work fills it.
    virtual HRESULT _OnPaint(int force, zpt::PainterExt* painter);
    virtual HRESULT _ClearRender();
    virtual void _SetLineDraw(int pos);
    virtual HRESULT _GetDrawContent(DrawContent& content);
    virtual HRESULT _TypeMathChar(wchar_t ch);
    virtual HRESULT _SelectAll(bool withLastPara);
    virtual HRESULT _UpdateTextRange(int& insertion, int& anchor, unsigned flags);
    // Hit test of a layout point; with atLineEnd (or limit past the text's
    // length) a hit after a trailing line break or paragraph mark goes before it.
    virtual HRESULT _Render_Hit(int x, int y, VuxRenderCache::HitStruct* hit, VuxRenderCache::LocateStruct* locate,
                                int atLineEnd, int limit, int flags);
    // The locate record of the character before pos: 0x80004005 at 0 and after a paragraph mark.
    virtual HRESULT _GetPrevLocate(int pos, VuxRenderCache::LocateStruct& locate, unsigned flags);
    virtual int32_t _OmitLastPara() { return 0; }
    virtual int32_t _DeleteHyperlink(int) { return 0; }
    virtual int32_t _ForceDealTab() { return 0; }
    virtual int32_t _CanDragText() { return 1; }
    virtual void initTextRange();
    // The press did not land on the drawn selection.
    virtual bool isNotPitched() const;
    virtual bool needsHandleDrag() const { return true; }
    virtual bool needsCommitTrans() const { return true; }
    virtual bool checkMouseState(VUX_MouseEvent) { return true; }
    virtual bool filterKeyCode(unsigned long, VUX_ShiftState) const { return false; }
    virtual void markSelectionChange();
    virtual void recorderTabEvent() {}
    virtual bool _IsActive() const;
    virtual void lockSmartArtTextFrameUpdate() {}
    virtual void unlockSmartArtTextFrameUpdate() {}

    // Scrolling inside the frame. The frame visual's offset shifts the laid-out
    // text (y 0 at the top, negative when scrolled down); the engine keeps no
    // scroll state of its own and moves the view by whole lines.
    // Scrolls so that the character at pos (before: the end of the line before
    // it) is in view, first to the text's end with keepEnd; true when the
    // offset changed, the step in delta.
    bool _IsScroll(int pos, int before, int keepEnd, int* delta);
    // A line (byLine) or page step; a non-zero amount is taken as it is.
    HRESULT _ScrollLineDown(int amount, int byLine, int* delta);
    HRESULT _ScrollLineUp(int amount, int byLine, int* delta);
    HRESULT _ScrollPageDown(int amount, int* delta) { return _ScrollLineDown(amount, 0, delta); }
    HRESULT _ScrollPageUp(int amount, int* delta) { return _ScrollLineUp(amount, 0, delta); }
    // Scrolls to the line at layout y, never past the last line's top.
    HRESULT _ScrollThumbTrack(int y, int* delta);
    // Refreshes the edit rectangle and the offset from the frame visual.
    virtual HRESULT _GetOffset();
    // The view position of the layout origin.
    int _GetTranslateXPos() const;
    int _GetTranslateYPos() const;
    // The height the text is laid out into, and the layout line at a layout y
    // (hit at its left) or at a stream position.
    int _pageHeight() const;
    HRESULT _scrollLineAtY(int y, TxLayoutLine* out);
    HRESULT _scrollLineAtPos(int pos, unsigned flags, TxLayoutLine* out);
    // Writes the offset's y, kept within the layer range.
    void _setScrollY(double y);

    // The host selection's save and restore, with its kind; a restored
    // selection is scrolled back into view when the frame keeps the caret visible.
    virtual HRESULT SaveSelectionData(TextSelectionState* state);
    virtual HRESULT RestoreSelectionData(const TextSelectionState* state);

    // The key dispatch: what the engine does for every key and modifier combination.
    HRESULT _KeyDown(unsigned long key, VUX_ShiftState ss, int flag);
    // Repaints the text's bound rectangle widened to hold rect (only rect,
    // or everything for none, without layout); 1 without a host.
    HRESULT _Invalidate(int flags, const tagRECT* rect);
    HRESULT _MergeInvalidRect(const tagRECT& a, tagRECT& b);
    HRESULT _AdjustInvalidRect(tagRECT& r);

    // The layout, caret and locate steps.
    VuxRenderCache* _GetRenderCache_();
    QTransform _renderMatrix() const;
    HRESULT locateTextPosition(VuxRenderCache* cache, int pos, unsigned flags, VuxRenderCache::LocateStruct* locate,
                               int mapped);
    HRESULT _GetCaretPos(VuxRenderCache::LocateStruct* locate, int pos, unsigned flags, int withMark, int shown,
                         tagRECT& out);
    HRESULT _GetCaretRect(int pos, unsigned flags, VuxRenderCache::LocateStruct* locate, tagRECT& out);
    void __ShowCaret(unsigned flags);
    void __ShowCaret(VuxRenderCache::LocateStruct* locate, int show, unsigned flags);
    void __HideCaret();
    void __UpdateCaretPos(VuxRenderCache::LocateStruct* locate, int show, unsigned flags);
    bool _GetCurrentZoom(int& zoom) const;
    bool _IsZoomChanged();
    static bool _IsColorSheme(unsigned long color) { return (color & ~0xFFFFul) == 0x80000ul; }
    bool _IsInTransaction() const;
    static bool _IsShellMobile();
    bool _IsTextViewVertical() const { return m_viewHit && m_viewHit->isVertical(); }
    static bool _IsVerticalCursor(int angle) { return angle == 90 || angle == 270; }

    HRESULT hitTestLayoutPoint(VuxRenderCache* cache, int x, int y, VuxRenderCache::HitStruct* hit,
                               VuxRenderCache::LocateStruct* locate, unsigned mode);
    int32_t __Adjust_Locate(unsigned pos, VuxRenderCache::LocateStruct& locate);
    unsigned __GetLocFlag() const;
    // The in-line index at x on the locate record's line; the record follows.
    int32_t locateInLineByX(VuxRenderCache* cache, int x, int y, VuxRenderCache::LocateStruct& locate, unsigned mode);
    // The run, font and x of an in-line index of the locate record's line.
    void locateInLineByPosition(VuxRenderCache* cache, int32_t index, VuxRenderCache::LocateStruct& locate);
    bool isLocateAtLayoutEnd(VuxRenderCache* cache, const VuxRenderCache::LocateStruct& locate) const;
    // A layout position as a stream position through the position segments;
    // false when they are empty or do not reach it.
    static bool _layoutToText(const VuxRenderCache& cache, int32_t layoutPos, int32_t* pos, bool* inPlaceholder);
    void _SetViewHit(ZTextViewHitBase* viewHit);
    bool _hasSubSelection() const;
    // The run of a run index, through the places already reached in this cache.
    const VuxRenderCache::Run* _runAt(const VuxRenderCache& cache, int32_t index);

    // ---- typing and the rules after a change ----------------------------------------------
public:
    // The selection's temporary typing font; not referenced, null when none.
    IZTextFont* GetTmpTextFont() const;

protected:
    // Inserts the first character at the selection (replacing a range) inside
    // the cached "Typing" step, which later keystrokes join until
    // EndCacheTrans closes it; a tone mark or Thai character the input rules
    // refuse inserts nothing. The closing operation's result is the result.
    virtual HRESULT _TypeChar(const char16_t* chars, unsigned count);
    // _TypeChar's parts: whether a tone mark has a vowel to go on; the typing
    // font's language from the typed character's script; the insertion with
    // its input rules, in the "Typing" step.
    bool _toneFits(char16_t ch);
    void _takeScriptLanguage(char16_t ch, unsigned count);
    HRESULT _typeText(const char16_t* chars, unsigned count);
    // The typing font beside an equation zone (the zone's attributes off);
    // out untouched while an equation is selected, null for none.
    void _CreateTextFont4NormalEdit(IZTextFont** font);
    virtual HRESULT _closeUnchanged();
    // After text was inserted (a range removed, text added), deleted, or its
    // formats changed: lay it out again, keep the caret in view, let a
    // shrink-to-fit frame follow the text and repaint. Each fit loop also
    // ends on a failed step and on a step that answers it is done.
    HRESULT _DataInsert(const tagRECT* rect, int removed, int added);
    HRESULT _DataDelete(const tagRECT* rect);
    virtual HRESULT _DataChange(const tagRECT* rect);

    // ---- equations inside the text --------------------------------------------------------
public:
    // Force-hides the caret for a collapsed selection at the start of an
    // equation's own caret box; lifts the force elsewhere.
    void UpdateCaret(int start, int end);
    // The equation change sink's repaint of the whole text.
    HRESULT _InvalidateAll() { return _Invalidate(0, nullptr); }
    // Makes the equation at the caret (else just before it) current, unless
    // its paragraph is a field equation's.
    void _EnterMathEdit();
    int _IsOMathEditing() const;
    virtual int _IsPitchFieldMath(int pos);
    // Enter inside an equation (shift 1: Shift+Enter): an equation array of
    // an inline equation, a split display equation, or after a display
    // equation a new field equation whose placeholder is then selected.
    HRESULT _HandleTypeEnterInMath(VUX_ShiftState shift);
    HRESULT _TransformToEqArray(IZOMathMgr* manager, IZOMath* math, int& pos);
    HRESULT _SplitMathToEqArrayElement(IZOMathMgr* manager, IZOMath* math, int& pos);
    HRESULT _CreateEqArrayElement(IZOMathMgr* manager, IZOMath* math, int& pos, IZOMath** a, IZOMath** b);
    HRESULT _CreateEqArray(IZOMathMgr* manager, IZOMath* math, const GCPRange& range, int pos, IZOMath** a,
                           IZOMath** b);
    HRESULT _InsertMathPlaceholder(IZOMathMgr* manager, const GCPRange& range, int& pos);
    HRESULT insertFieldMath(IZOMathMgr* manager, int pos, IZOMath** out);
    HRESULT setFieldMathChpx(IZOMathMgr* manager, int start, int end);
    static HRESULT clearMathProp(vux::ZPropertyBag** bag);
    void selectFieldMath();
    // A line break (11) at pos in the properties before it, without their equation-only ones.
    HRESULT insertEndLine(IZOMathMgr* manager, IZOMathTextStream* mathStream, int pos);
    virtual IZMathMovementAdjuster* getMathMoveAdjuster(drawing::AbstractTextFrame* frame, int left);

protected:
    // After a vertical move: the equation starting, then the one ending, at
    // pos becomes current unless it is excluded; nothing for unit 6.
    void _mathVerticalAdjust(int pos, int unit);
    HRESULT _splitPartAt(IZOMathMgr* manager, IZOMath* math, int pos, int32_t* kind);
    IZOMathMgr* _mathManager() const;
    drawing::AbstractTextFrame* _textFrame() const;
    // The selection's typing font with a reference: the temporary one, else the font at the selection.
    IZTextFont* _typingFont();
    // Unregisters and releases the math-zone filter and the change notify.
    void _releaseMathWatchers();

    // ---- keys and caret movement ----------------------------------------------------------
public:
    enum TxMovementType : int32_t { TxMove_Move = 0, TxMove_Extend = 1 };
    // The last caret position: the stream's length less its final mark; 0
    // for an empty stream or without a text frame.
    virtual int32_t __GetLength() const;

protected:
    // The unit and the movement type of a key with its modifiers; the unit
    // stays as it is for a key outside the movement keys.
    static void __ParseUnit(unsigned long key, VUX_ShiftState ss, TxSelectionType& unit);
    static void __ParseMovement(VUX_ShiftState ss, TxMovementType& type);
    // Arrow keys (Left and Right swap in a right-to-left paragraph), Home and
    // End, Page Up and Page Down (only in a frame that keeps the caret visible).
    virtual HRESULT _Deal_CommonMove(unsigned long key, VUX_ShiftState ss);
    HRESULT _Deal_Home_End(unsigned long key, VUX_ShiftState ss);
    virtual HRESULT _Deal_PageDown_PageUp(unsigned long key, VUX_ShiftState ss);
    // One movement by unit, count times: moving collapses a range first,
    // extending moves the reference end.
    virtual HRESULT _MoveLeft(TxSelectionType unit, long count, TxMovementType type, VUX_ShiftState ss);
    virtual HRESULT _MoveRight(TxSelectionType unit, long count, TxMovementType type, VUX_ShiftState ss);
    virtual HRESULT _MoveUp(TxSelectionType unit, long count, TxMovementType type, VUX_ShiftState ss);
    virtual HRESULT _MoveDown(TxSelectionType unit, long count, TxMovementType type, VUX_ShiftState ss);
    virtual HRESULT _HomeKey(TxSelectionType unit, TxMovementType type);
    virtual HRESULT _EndKey(TxSelectionType unit, TxMovementType type);
    HRESULT _PageUpKey(TxSelectionType unit, TxMovementType type);
    HRESULT _PageDownKey(TxSelectionType unit, TxMovementType type);

    // The deletion, Tab and Enter keys (below), the keyboard format painter
    // and the context menu ("not handled" until their work fills them).
    virtual HRESULT _Delete(unsigned long key, VUX_ShiftState ss, int extra);
    virtual HRESULT _TypeTab(int extra);
    virtual HRESULT _TypeShiftTab(int extra);
    virtual HRESULT _TypeEnter(unsigned long key, VUX_ShiftState ss, int extra);
    virtual void _CleanTabState();
    // The keys' format painter: Ctrl+Shift+C picks the selection's format up
    // and locks the record, so Ctrl+Shift+V may paste it again and again.
    virtual HRESULT _FormatCopy();
    virtual HRESULT _FormatPaste();
    // The painter's part of Init and of destruction.
    void _initFormatPainter();
    void _releaseFormatPainter();
    // The context menu at the caret.
    HRESULT _AppsKey();
    virtual HRESULT _Deal_Demote_Promote(int cancel);

    // ---- the mouse -------------------------------------------------------------------------
    // Layout coordinates. A press places the caret or extends (Shift), keeps
    // the range as a sub-selection (Ctrl), waits on the drawn selection for
    // a drag or the release; a release there after a drag moves (copies,
    // Ctrl) the selected text to the release point.
    virtual HRESULT OnMouseDown(VUX_ShiftState ss, int x, int y, int leftButton);
    virtual HRESULT OnMouseMove(VUX_ShiftState ss, int x, int y);
    virtual HRESULT OnMouseUp(VUX_ShiftState ss, int x, int y, int leftButton);
    virtual HRESULT OnMouseDrag();
    virtual HRESULT OnMouseDBClk(int x, int y);
    HRESULT OnMouseTriClick(int x, int y);
    // Whether pos (or, with geometric, the point at an end of a range) lies
    // on a drawn range, or on the double-click word with wordMode 1.
    virtual int _IsPitch(int pos, int x, int y, int geometric, int wordMode);
    // The text context menu at a layout point, turned with vertical text.
    HRESULT _ShowContextMenuWithOrient(int x, int y);

    // The text's turn in whole degrees, and the text cursor for it.
    int _textAngle() const;
    void _setTextCursor();

    // What a press had marked on the selection before its release cleared it.
    struct PressMarks {
        bool dragged, shielded, afterDouble, afterTriple;
    };
    // A release ends the pointer capture of the host and of the selection,
    // resets the inverted anchor and clears the press's marks.
    PressMarks _endPress();
    // Dragged text dropped at pos (copy: Ctrl held) in one step, then selected there.
    HRESULT _dropSelectedText(int pos, bool copy);

private:
    void _clearSubSelections();
    void _releaseSelectionCapture();
    bool _pointOnDrawnRange(int lo, int hi, int x, int y);

protected:
    // ---- Enter, Tab, deletion, lists and outline levels ------------------------------------
    // Enter's paragraph mark in the cached step; notAtEnd drops to 0 when the caret ends at the text's end.
    virtual HRESULT _InsertParagraph(VUX_ShiftState ss, int& inserted, int& notAtEnd);
    // 1 when a tab character was typed, 0 when Tab changes levels; the
    // decision is kept on the selection for a run of presses in a list item.
    virtual int _IsInsertTab(int lo, int hi, TxBeanGCPRange& paraRange, IZTextParaProps* para);
    // The indent step at a paragraph start (decrease 1): 1 when handled.
    virtual int _TypeIndent(int decrease);
    virtual HRESULT _BackKey(TxSelectionType unit);
    virtual HRESULT _DeleteKey(TxSelectionType unit);
    // Whether the characters at pos are an equation's special run.
    bool isSpecialRunAt(IZOMathMgr* mgr, int pos);
    // A caret beside an equation zone selects it instead of deleting (true when it did).
    virtual bool _BackKeySelectsMath(int caret, const tagRECT& saved);
    virtual bool _DeleteKeySelectsMath(int caret, const tagRECT& saved);
    bool _selectZoneBeside(int caret, bool before, const tagRECT& saved);
    // Outline levels of list paragraphs and the marker drag that changes them.
    virtual HRESULT _GetMoteType();
    long _GetFirstIndent(long level);
    virtual HRESULT _Move_Demote_Promote(int x, int y);
    HRESULT _Move_Demote(int x, long current);
    HRESULT _Move_Promote(int x, long current);
    virtual int _Hit_Autonum(VuxRenderCache::HitStruct& hit, VuxRenderCache::LocateStruct& locate);
    virtual int _Deal_Hit_Autonum(int pos, int mode, VUX_ShiftState ss);
    // The numbers and sequence bullets after a paragraph that loses its marker.
    virtual HRESULT _AdjustAutonum(IZTextParaProps* para);
    virtual HRESULT _AdjustBullet(int pos);
    // The indent guide at layout x, drawn so that a second stroke erases it.
    void _Draw_IndentLine(long x);

    // A tab character or the selection's paragraphs a level deeper
    // (shallower); with withDeeper the deeper paragraphs after them go too.
    HRESULT _tabOrLevels(bool demote, bool withDeeper = false);
    HRESULT _changeLevels(int lo, int hi, bool demote, bool withDeeper);

private:
    HRESULT _removeListMarker(IZTextParaProps* para, const TxBeanGCPRange& range, const tagRECT& saved);
    HRESULT _finishDeletion(HRESULT deleted, bool pending, const tagRECT& saved);
    void _refreshLevels();

protected:
    // Steps over the laid-out text; each answers a stream position and moves
    // the locate record it is given.
    int32_t _Render_HomeKey(unsigned pos, VuxRenderCache::LocateStruct& locate, int unused);
    // The line's end, before a trailing mark with adjust; at most the last
    // caret position with limitToLength, else one past it.
    int32_t _Render_EndKey(unsigned pos, VuxRenderCache::LocateStruct& locate, int adjust, int limitToLength);
    int32_t _Render_MoveUp(unsigned pos, int x, VuxRenderCache::LocateStruct& locate, int adjust);
    int32_t _Render_MoveDown(unsigned pos, int x, VuxRenderCache::LocateStruct& locate, int adjust);
    int32_t _Render_MoveLeftWord(unsigned pos);
    int32_t _Render_MoveRightWord(unsigned pos);
    // One edit-rectangle height up or down; flag (when given) is 1 at a line start.
    int32_t _Render_PageUpKey(unsigned pos, int unused1, int unused2, int* flag);
    int32_t _Render_PageDownKey(unsigned pos, int adjust, int limit, int* flag);
    // The position at x on the next or previous line of the record (which
    // stands at pos); pos itself on the last or first line.
    int32_t locateOnNextLine(VuxRenderCache* cache, unsigned pos, int x, VuxRenderCache::LocateStruct& locate);
    int32_t locateOnPrevLine(VuxRenderCache* cache, unsigned pos, int x, VuxRenderCache::LocateStruct& locate);
    // One caret stop left or right: a surrogate pair, a character with its
    // combining marks, a complex-script cluster is one stop; pos unchanged
    // when it cannot be located.
    int32_t prevCaretPosition(VuxRenderCache* cache, unsigned pos);
    int32_t nextCaretPosition(VuxRenderCache* cache, unsigned pos);
    // The word stops script analysis marks: 1 with stop set, 0 for none.
    int prevWordStop(VuxRenderCache* cache, unsigned& pos, unsigned& stop);
    int nextWordStop(VuxRenderCache* cache, unsigned& pos, unsigned& stop);

    // Where an extension to the end stops: past the final mark unless it is omitted.
    int32_t _endBoundary() { return __GetLength() + (_OmitLastPara() ? 0 : 1); }
    bool _keepsCaretVisible() const { return (m_env.options & 0x1u) != 0; }

    // ---- the touch handles ----------------------------------------------------------------
protected:
    void _DeactiveTouchPoint();
    // Makes the handles when the view's touch context takes touch input.
    void _initTouchPoints();
    // Key down (before the key's own step; the key may be remapped after) and key up.
    void _touchKeyDown(unsigned long key);
    void _touchKeyUp();
    void _touchOnNotify(int code);
    void _touchOnCommand(const GUID& group, unsigned long id, OLECMDEXECOPT opt, IDataPump* pump);
    void _touchOnTextEditNotify();
    void _touchFocusLeave();
    // After the text changed: the handles follow at the next view notification.
    void _touchAfterDataChange();
    void _drawTouchPoints(zpt::PainterExt* painter);
    // The text format painter applied by a touch; false when it is not painting.
    virtual bool _touchApplyFormatPainter();

    // ---- dragging the selected text -------------------------------------------------------
protected:
    // From a drag that starts on the drawn selection: records the selection
    // with the host and runs the text drag through it; 0 when the drag does
    // not start here, 1 when the host could not record the selection.
    HRESULT _BeginTextOleDrag();

    // ---- ranges ---------------------------------------------------------------------------
public:
    // The hyperlink under a view point: the action settings of the text there
    // (none while a text drag runs); always 0.
    virtual HRESULT GetHyperlink(IZActionSettingsImpl** out, int x, int y);
    // The paragraph holding pos: its properties (null without a paragraph
    // property source) and its range with its mark.
    HRESULT GetCurTextPara(int pos, IZTextParaProps** para, TxBeanGCPRange* range);
    // The action settings of the run holding pos, with the range of the runs
    // around it that hold the same object; 0x80004005 when it runs no action.
    HRESULT _GetCurTextActions(int pos, IZActionSettingsImpl** actions, TxBeanGCPRange* range);

protected:
    // Pulls the end beyond the text back before the final mark (both kept
    // when keepMark and the other end follows a paragraph mark); clears the
    // inverted reference.
    virtual HRESULT _AdjustRange(int& a, int& b, int keepMark, const char16_t* text);
    // Takes the final mark into a forward range that ends just before it.
    virtual void _SelectCarryReturn(int a, int& b, int length);
    // Selects the paragraph at pos (bulletMode 0: a triple click) or the list
    // item there with its deeper items (bulletMode 1, mode 0); 1 when done.
    int _SelectPara(int pos, int bulletMode, int mode, VUX_ShiftState ss);
    HRESULT _LocateParagraph(int pos);
    virtual int _Deal_Hit_Placeholder(int pos);
    // The metrics a and b of a raised or lowered character (b from its baseline offset).
    virtual HRESULT _AdjustChar(const VuxChpxRegion& region, int& a, int& b);
    // A typed " or ' as the keyboard locale's opening or closing quote, by
    // what stands before the insertion point; other characters stay.
    void __ReplaceQuotation(unsigned long& ch);
    // Whether a hyperlink's range ends at pos.
    bool _endsHyperlink(int pos);

private:
    bool _outlineLevelAt(int32_t pos, int32_t* level);
    struct LayoutChar;
    LayoutChar _layoutCharAt(VuxRenderCache* cache, int32_t pos);
    bool _continuesStop(VuxRenderCache* cache, int32_t pos);
    bool _isRightToLeftAt(int32_t pos);
    HRESULT _locateForMove(int32_t pos, unsigned flags, VuxRenderCache::LocateStruct& locate);
    void _notify(unsigned code, void* data);
    void _scrollCheck(int32_t pos, bool backward, unsigned code);
    void _showOrHide(int32_t ins, int32_t ref, TxSelectionType meetKind, bool invalidateOnMeet);
    void _extendTo(int32_t ins, int32_t ref, int32_t target, TxSelectionType unit, bool backward, unsigned scrollCode,
                   TxSelectionType meetKind, bool invalidateOnMeet);
    void _extendToBoundary(int32_t ins, int32_t boundary, unsigned code, TxSelectionType unit);
    bool _collapseForMove(bool toStart, int32_t* pos);
    void _placeCaret(int32_t pos, TxSelectionType kind, unsigned flags, bool collapsed, bool backward,
                     unsigned scrollCode);
    HRESULT _moveAcross(bool left, TxSelectionType unit, TxMovementType type);
    HRESULT _moveLines(bool up, TxMovementType type);
    HRESULT _moveParagraphs(bool up, TxMovementType type);
    HRESULT _movePage(bool up, TxSelectionType unit, TxMovementType type);
    int _scanWordStops(VuxRenderCache* cache, int32_t from, int32_t step, unsigned& stop);
    int32_t _moveByWord(unsigned pos, bool forward);
    HRESULT _finishKey(HRESULT result);
    HRESULT _passKey();

protected:
    // Members, in the engine's order.
    uint8_t m_stateFlag = 0;
    int32_t m_outlineMoveLimits = -1;
    IZTextHost* m_host = nullptr;
    tagRECT m_editRect;
    IZTextTransactionTool* m_transTool = nullptr;
    int32_t m_outlineFirstLevel = 0, m_outlineDeepestLevel = 0;
    int32_t m_outlineSteps = 0;
    int32_t m_noIndentGuide = 1;
    int32_t m_pendingStart = 0;
    int32_t m_pendingLength = 0;
    int32_t m_dragStart = -1;
    int32_t m_wordDrag = 0;
    ZTextViewHitBase* m_viewHit = nullptr;
    TxEditEnv m_env;
    drawing::TextSelection* m_selection = nullptr;
    ZTextFormatPainter* m_fmtPainter = nullptr;
    ZTextMathEditFilter* m_mathFilter = nullptr;
    ZTextMathEditChangeNotify* m_mathNotify = nullptr;
    std::unique_ptr<drawing::TextSelectionHelper> m_selHelper;
    std::unique_ptr<ZTxTextFrameTouchInfoGetter> m_touchInfo;
    std::unique_ptr<ZTxTouchPointHelper> m_touchPoints;
    drawing::AbstractTextframeVisual* m_visual = nullptr;
    int32_t m_wordAnchorStart = 0, m_wordAnchorLength = 0;
    bool m_touchReinitPending = false;
    int32_t m_lastZoom = 0;
    // Run index -> its place in the segmented run list, for the cache of that serial.
    std::map<int32_t, VuxRenderCache::Runs::Place> m_runPlaces;
    uint64_t m_runPlacesSerial = 0;
};
