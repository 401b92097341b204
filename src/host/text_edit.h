// The interfaces between a text edit filter, the text engine behind it and
// the text drop target: the engine's editing interfaces, the host services the
// engine calls back (IZTextHost) and the drop helper.
#pragma once
#include <QPoint>
#include <QPointF>
#include <vector>

#include "com.h"
#include "events.h"
#include "fwd.h"
#include "text_edit_host.h"

struct IDropSource;

namespace iids {
constexpr GUID IZTextHost = GUID::parse("{5B0C7D21-3E8A-4F61-9D2C-7A41E6B0C912}");
constexpr GUID IZTextDropHelper = GUID::parse("{5B0C7D22-3E8A-4F61-9D2C-7A41E6B0C912}");
constexpr GUID IZTextEdit = GUID::parse("{5B0C7D23-3E8A-4F61-9D2C-7A41E6B0C912}");
constexpr GUID IZTextEditEx = GUID::parse("{5B0C7D24-3E8A-4F61-9D2C-7A41E6B0C912}");
constexpr GUID IZTxFilterHelper = GUID::parse("{5B0C7D25-3E8A-4F61-9D2C-7A41E6B0C912}");
}  // namespace iids

// Results of text operations.
namespace txstatus {
constexpr HRESULT kReadOnly = HRESULT(0xFFF10020u);
constexpr HRESULT kNotFound = HRESULT(0xFFF10001u);
}  // namespace txstatus

// The painter's coordinate modes of a text-frame layer's view: 0 the layer's
// own units, 1 device pixels, 2 the layer's units unchanged.
enum VuxCoordMode : int32_t { VuxCoord_Layer = 0, VuxCoord_Device = 1, VuxCoord_Keep = 2 };

enum TxUpdateEditItem : int32_t {
    TxItem_Mode = 0,
    TxItem_Mode2 = 1,
    TxItem_Display1 = 2,
    TxItem_Display2 = 3,
    TxItem_Orientation = 4,
    TxItem_Options = 5,
};

enum TxScrollCode : int32_t {
    TxScroll_LineDown = 0,
    TxScroll_LineUp = 1,
    TxScroll_PageDown = 2,
    TxScroll_PageUp = 3,
    TxScroll_ThumbTrack = 4,
};

class ZTextFormatPainter;
struct IZShape;
struct ITextStream;
namespace drawing { class AbstractTextframeVisual; }
class VuxRenderCache;
class ZTextIMEHandler;

// What the engine asks of its host (the edit filter).
struct IZTextHost : IUnknown {
    virtual zpt::PainterExt* GetGpHandle() = 0;
    virtual HRESULT ReleaseGpHandle(zpt::PainterExt* painter) = 0;
    virtual HRESULT GetBkColor(unsigned long* rgba) = 0;
    virtual HRESULT SetCursor(int cursor) = 0;
    virtual HRESULT ShowCaret(int show) = 0;
    virtual HRESULT SetForceCaretHidden(int hide) = 0;
    virtual int IsForceCaretHidden() = 0;
    virtual HRESULT SetCaretPos(int x, int y, int w, int h) = 0;
    virtual HRESULT TxInvalidateRect(const tagRECT* rect, int flag) = 0;
    virtual HRESULT TxNotify(unsigned code, void* data) = 0;
    virtual HRESULT TxSetCapture(int set) = 0;
    virtual HRESULT TxPopMenu(int kind, int x, int y, int noPosition) = 0;
    virtual HRESULT InterpretSysColor(unsigned long* color) = 0;
    virtual HRESULT GetCurrentInputLangID(long* lang) = 0;
    // Text drag: records the selection as the ranges to drag; runs the drag
    // of the recorded ranges (the source is the engine's, the drag runs
    // through the host).
    virtual HRESULT BeginOleDrop() = 0;
    virtual HRESULT DoTextOleDrop(IDropSource* source) = 0;
    virtual HRESULT PreparePainter(zpt::PainterExt* painter, VuxCoordMode mode) = 0;
    virtual bool IsDestroyed() = 0;
    // The touch handles' ways to the host: the frame's view (null when
    // none) and the mini toolbar of a menu's name at a layer point.
    virtual IZView* TxGetView() { return nullptr; }
    virtual HRESULT TxShowMiniToolBar(const QString& name, const QPoint& at) {
        (void)name, (void)at;
        return status::kNotImpl;
    }
};

struct IZTextEdit;

// Where a text drop would go: the object hit (not owned) and the text edit
// that takes the drop (one reference, held by whoever keeps the record).
struct DgTextDropInfo {
    IUnknown* hitObject = nullptr;
    IZTextEdit* textEdit = nullptr;
};

// What the text drop target asks of the filter of the frame it drops on or drags from.
struct IZTextDropHelper : IUnknown {
    virtual HRESULT DeleteSelf(IZShape* shape, ITextStream* stream, int a, int b, int c) = 0;
    virtual IZTextEdit* GetOutTextEdit() = 0;
    // 0 when a drop at the layer point has a target (in info), 1 when none.
    virtual HRESULT DragHittest(QPoint& point, DgTextDropInfo& info) = 0;
    virtual bool IsOutScrolling(int x, int y) = 0;
    virtual HRESULT SetOutScrollRepeat(int on) = 0;
    virtual HRESULT ShowOutCaret(int show) = 0;
    virtual HRESULT InvalidateOutRect(const tagRECT* rect) = 0;
    virtual HRESULT SetOutCapture(int set) = 0;
    virtual AbstractLayerControl* GetDragTextFrame() = 0;
    virtual std::vector<IZTextRange*>* GetDragRangeVec() = 0;
    virtual HRESULT ReparateEvent() = 0;
    virtual int NeedDeleteDropRangeText() = 0;
    virtual HRESULT ResetDragRange() = 0;
    virtual HRESULT ResetDropTextEdit(DgTextDropInfo& info) = 0;
    virtual HRESULT SetNeedDeleteDropRangeText(int need) = 0;
    virtual int ShouldDeleteSelf() = 0;
};

// The text engine's editing interface.
struct IZTextEdit : IUnknown {
    virtual HRESULT UpdateEditEnv(const tagRECT* rect, const TxEditEnv* env, int force) = 0;
    virtual HRESULT UpdateEditEnvItem(TxUpdateEditItem item, long value) = 0;
    virtual HRESULT UpdateTextHost(IZTextHost* host) = 0;
    virtual HRESULT OnPaint(zpt::PainterExt* painter, tagVUX_PaintStruct* ps) = 0;
    virtual HRESULT OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) = 0;
    virtual HRESULT OnKeyBoard(VUX_KeyEvent ev, unsigned long key, VUX_ShiftState ss, int flag) = 0;
    virtual HRESULT OnWideChar(unsigned long ch) = 0;
    virtual HRESULT GetBoundRect(tagRECT* out, int trimLast, int grow, int kind) = 0;
    virtual int GetSelectionType() = 0;
    virtual HRESULT SetSelectionType(TxSelectionType kind) = 0;
    virtual HRESULT OnTxScroll(TxScrollCode code, int pos, int* dx, int* dy) = 0;
    virtual int GetLineCount() = 0;
    virtual HRESULT Clone(IZTextEdit** out, IZTextHost* host) = 0;
    virtual HRESULT OnIMEInputChange() = 0;
    virtual HRESULT GetCaretPos(int a, int b, int c, QPoint* top, QPoint* bottom) = 0;
    virtual HRESULT InitSelectRange() = 0;
    virtual HRESULT enter(const QPoint* point) = 0;
    virtual HRESULT leave() = 0;
    virtual HRESULT focusLeave() = 0;
    virtual HRESULT AutoScollByManual() = 0;
    virtual HRESULT GetSelectionState(int& insertion, int& reference, int& kind) = 0;
    virtual HRESULT GetLastCharPosInSelection() = 0;
    virtual HRESULT GetFirstCharPosInSelection() = 0;
    virtual bool HitControlHandleTypeUil(VUX_MouseEvent ev, VUX_ShiftState ss, const QPointF& pt) = 0;
    virtual HRESULT OnTouchGesture(const tagVUX_TouchGesture& g) = 0;
    virtual HRESULT OnNotify(int code, unsigned long long w, long long l) = 0;
    virtual HRESULT OnCommand(const GUID& group, unsigned long id, OLECMDEXECOPT opt, IDataPump* pump) = 0;
    virtual HRESULT OnTextEditNotify() = 0;
    virtual bool IsTouchDraging() = 0;
    virtual ~IZTextEdit() = default;
    virtual HRESULT EndCacheTrans() = 0;
    virtual VuxRenderCache* GetRenderCache() = 0;
    virtual HRESULT SetOffset(const QPointF& offset) = 0;
    virtual drawing::AbstractTextframeVisual* textframeVisual() = 0;
    virtual HRESULT OnFormatsChange(int a, unsigned b, unsigned c) = 0;
    virtual bool IsNeedDoubleToTap() = 0;
};

struct IZTextEditEx : IUnknown {
    virtual HRESULT GetMaxOutline(long* out) = 0;
    virtual HRESULT LocateSelectedText() = 0;
    virtual HRESULT SetTransactionTool(IZTextTransactionTool* tool) = 0;
    virtual HRESULT AfterEnterFilter() = 0;
    virtual HRESULT SetForceCaretHidden(int hide) = 0;
};

// The engine as the edit filter holds it: both interfaces.
struct IZTxFilterHelper : IZTextEdit, IZTextEditEx {
    HRESULT QueryInterface(const GUID& iid, void** out) override = 0;
    uint32_t AddRef() override = 0;
    uint32_t Release() override = 0;
    virtual IZTextEditEx* textEditEx() { return this; }
};
