// The selection handler of a drawing layer: it gets every event of the layer
// that no hook filter took, shows the cursor of what lies under the mouse and
// hands a press on a shape or handle to the local tool of its hit code.
#pragma once
#include <QFlags>
#include <QPoint>
#include <vector>

#include "frame/gesture_session.h"
#include "frame/shape_helpers.h"
#include "frame/uil_base.h"
#include "host/text_transaction.h"
#include "frame/uil_bases.h"
#include "host/rubber.h"
#include "host/shape_events.h"

class ZShapeEdit : public ZSelectionUil, public ZLegacyUilBase, public IRubberDrawer {
public:
    ZShapeEdit();
    ~ZShapeEdit() override;
    // The services base owns a transaction guard and a guide object: no copies.
    ZShapeEdit(const ZShapeEdit&) = delete;
    ZShapeEdit& operator=(const ZShapeEdit&) = delete;

    // For zbase::ZComObject: the handler itself and its rubber drawer.
    HRESULT _InternalQueryInterface(const GUID& iid, void** out);

    // ---- IZMsgHandler ---------------------------------------------------------

    // On a handle of a selected shape, unless a creation tool or the host's
    // input mode has the mouse.
    bool HitControlHandleTypeUil(VUX_MouseEvent ev, VUX_ShiftState ss, const QPointF& pt) override;
    // The shape-tree control paints the selection; the event goes on.
    HRESULT OnPaint(zpt::PainterExt* painter, tagVUX_PaintStruct* ps) override;
    HRESULT OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) override;
    // Keys while shapes are selected (shape_edit_keyboard.cpp).
    HRESULT OnKeyboard(VUX_KeyEvent ev, uint32_t key, VUX_ShiftState ss) override;
    // A typed character starts text editing of the one selected shape with it.
    HRESULT OnWideChar(uint32_t ch) override;
    // Ctrl+Shift+C: the range's format is picked up for a later paste.
    HRESULT OnCtrlShiftC(oldapi::VuxShapeRange* range);
    // The host's cached text-transaction tool (not referenced); null when it offers none.
    IZTextTransactionTool* getCacheTrans();
    // A nudge of the range. Nudges of the same shapes, in the same order, at
    // most a second apart, make one undo step when the host has the cached tool.
    HRESULT MoveShapes(const ZDgTransCaption& caption, oldapi::VuxShapeRange* range, NudgeDirection direction,
                       bool fine);
    // Keys on the nodes of a classic diagram: Delete keeps a neighbour
    // selected, Esc clears, the arrows go to a sibling, the parent or the
    // first child. Not reached from OnKeyboard; for handlers that route keys here.
    HRESULT OnDgmKeyboard(uint32_t key, IZSelection* selection);
    // 810: IME composition starts; 836: the ink eraser is switched (l != 0: on).
    HRESULT OnNotify(int code, uint64_t w, int64_t l) override;

    // ---- IRubberDrawer: the handler draws no band of its own -------------------

    HRESULT drawRubber(zpt::PainterExt* painter) override;

    // ---- the handler's own virtual operations -------------------------------------

    virtual void OnEnter();
    virtual void OnLeave();
    // The context menu of a right-button release; menuFlag goes to the menu.
    virtual HRESULT OnRButtonUp(VUX_ShiftState ss, int x, int y, int menuFlag);
    virtual bool IsShapeForbidEdit(IVuxShapeEx* shape);
    virtual int refreshShapes(const std::vector<drawing::AbstractShape*>& shapes,
                              const std::vector<QFlags<drawing::ChangeHint>>& hints);
    // A press ends a running format painter.
    virtual void leaveGlobalFilter();
    // A derived handler answers 0 to take the double click on a shape.
    virtual HRESULT onShapeDoubleClick(IVuxShapeEx* shape, const QPoint& pt);
    // Text editing by a double click on a text frame: adds the frame the shape
    // may have, and gives the text edit filter the point when it falls inside
    // the editable frame. Always 0x20001 (shape_edit_menus.cpp).
    HRESULT _onTextFrameDoubleClick(IVuxShapeEx* shape, const QPoint& pt);
    virtual void recorderShapeDeleteEvent();
    // Text editing of the selected shape at the start of an IME composition
    // (shape_edit_keyboard.cpp); 1 when the composition is left to the host.
    virtual HRESULT OnIMEStartComposition();

    // ---- hit testing -------------------------------------------------------------

    using ZLegacyUilBase::HitTest;
    // The handles of the selected shapes first, then the shapes' bodies
    // (Shift: through HitTestShapes2). The last argument is not used.
    HRESULT HitTest(VUX_ShiftState ss, int x, int y, oldapi::VuxShape** shape, VUX_HitTest* hit, int unused);
    // A connector end becomes the diagonal (or straight) resize code that
    // matches the connector's direction, so that its hover cursor points along it.
    void AdjustHitTestCode(oldapi::VuxShape* shape, uint32_t& hitCode, const QPoint& pt);

    // ---- selection and shapes ------------------------------------------------------

    // The selected shapes: the sub-selection's range when there is one. With a reference.
    HRESULT GetVuxShapeRange(oldapi::VuxShapeRange** out);
    // The same range; the range query's own status when it fails.
    HRESULT GetShapeRange(oldapi::VuxShapeRange** out);
    // Deletes an ink shape under the eraser in one undo step.
    HRESULT OnEraserInkShape(uint32_t hitCode, oldapi::VuxShape* shape);
    // Closes an open preview; false when none was open.
    bool checkOpenPreview();
    // Security-marked shapes.
    bool isXqflagShape(oldapi::VuxShape* shape);
    bool hasSelectXQFlagShape(oldapi::VuxShapeRange* range);
    bool isSecurityXQDoc();
    void autoTest_UilTool_RecordHitTest(const VUX_HitTest* hit);

protected:
    // Opens what the double-clicked shape offers (its verb, its text, its
    // dialog); derived handlers replace it.
    virtual HRESULT OnLButtonDblClk(VUX_ShiftState ss, int x, int y, uint32_t hitCode, oldapi::VuxShape* shape);

    void _SaveCursor(uint32_t hitCode);
    void _RestoreCursor();
    // Drops the waiting verb and its object.
    void _clearPendingVerb();

    int32_t cursorSaved = 0;
    int32_t rotateIdle = 1;
    double rotationAngle = 0.0;
    double snappedAngle = 0.0;
    int32_t savedCursor = 0;
    bool imeResend = false;
    IVuxShapeEx* pendingVerbObject = nullptr;  // owned
    int32_t pendingVerb = 0;
    bool eraserMode = false;
    bool angleSnapped = false;
    std::vector<drawing::AbstractShape*> nudgedShapes;  // identities only, not owned
    double lastNudgeTime = 0.0;
    // The handler runs no gesture of its own: its session keeps where the pointer last moved.
    ZGestureSession m_pointer{*this};

private:
    HRESULT _OnMouseMove(VUX_ShiftState ss, int x, int y, HRESULT initial, uint32_t hitCode,
                         oldapi::VuxShape* shape);
    HRESULT _OnButtonDown(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y, HRESULT initial,
                          const VUX_HitTest& hit);
    HRESULT _OnRButtonRelease(VUX_ShiftState ss, int x, int y, HRESULT initial, oldapi::VuxShape* shape);
    // Runs the waiting verb; 0x80040154 tells the user the server is missing.
    HRESULT _runPendingVerb();
    // The cursor for what now lies under the point.
    void _resetCursorAt(VUX_ShiftState ss, int x, int y);
    // ---- the keyboard (shape_edit_keyboard.cpp) ----
    // Ctrl changes the hover cursor of what lies under the last hover point.
    void _refreshHoverCursor(VUX_ShiftState ss);
    HRESULT _OnDeleteKey(IZSelection* selection, oldapi::VuxShapeRange* range);
    HRESULT _OnEscapeKey(oldapi::VuxShapeRange* range);
    HRESULT _OnArrowKey(uint32_t key, VUX_ShiftState ss, oldapi::VuxShapeRange* range);
    HRESULT _OnTabKey(bool backward, oldapi::VuxShapeRange* range);
    HRESULT _OnPasteFormat();
    HRESULT _OnEditTextKey(oldapi::VuxShapeRange* range, VUX_ShiftState ss);
    HRESULT _OnContextMenuKey(IZSelection* selection);
    // The shape after (before) current in Tab order; null current: the first (last) top-level shape.
    HRESULT _tabForward(oldapi::VuxShapeRange* top, oldapi::VuxShape* current, oldapi::VuxShape** out);
    HRESULT _tabBackward(oldapi::VuxShapeRange* top, oldapi::VuxShape* current, oldapi::VuxShape** out);
    bool _isTabTarget(oldapi::VuxShape* shape);
    bool _isSelectable(oldapi::VuxShape* shape);
    // The first answer of the application's shape-event handlers other than 0x20001.
    HRESULT _offerHoverToShapeHandlers(uint32_t hitCode, VUX_ShiftState ss, oldapi::VuxShape* shape);
    // The handler's hit code of a hit record (the registry's translation).
    uint32_t _translate(const VUX_HitTest& hit, VUX_ShiftState ss, VUX_HitTest* out);
    IZApplication* _application();
    IZSelection* _selection();  // with a reference

    // ---- touch gestures and rotation ----
public:
    // Taps, long presses and drag starts come back as the mouse and keys they
    // stand for; the two-finger rotation turns the selection (shape_edit_touch.cpp).
    HRESULT OnTouchGesture(const tagVUX_TouchGesture& g) override;
    void OnRotateBegin();
    void OnUpdateAngle(float step);
    // 0x80004005 for no angle, or without a selection or range.
    HRESULT OnShapeRotate(float angle);
    void OnRotateEnd();
    // Pulls the accumulated angle to a near right angle.
    void _AdjustIncrementAngle(double step);
    // The text edit filter's touch point once text editing started by touch;
    // no point: the middle of the text frame.
    void showTouchPoint(IVuxShapeEx* shape, bool show, const QPoint* pt);
    void showTouchPoint(IVuxShapeEx* shape, bool show, int x, int y);
    void showTouchPoint(IVuxShapeEx* shape, bool show);

private:
    HRESULT _OnTapGesture(const tagVUX_TouchGesture& g);
    HRESULT _OnTapCompleted(const tagVUX_TouchGesture& g);
    HRESULT _OnLongPressGesture(const tagVUX_TouchGesture& g);
    HRESULT _OnDragStartGesture(const tagVUX_TouchGesture& g);
    HRESULT _OnRotateGesture(const tagVUX_TouchGesture& g);
    // The release of a replayed press goes to the tool the press entered, if any.
    IZMouseLocalUil* _currentLocalUil();
    bool _isPointInSelectedShapes(const QPointF& pt);
    // ---- double click and context menus ----
    // (shape_edit_menus.cpp)
public:
    // The format dialog of the selection; the format task pane for tables, for
    // kind 103 and where the range does not take the classic dialog.
    HRESULT OnShapePropertyDlg();
    // Asks the main window for the picture preview; 0 also without a window.
    HRESULT OnPicturePreview();
    // The application centre's answer as a bool; invalid when there is none to ask.
    QVariant invokeAppCenterMethod(const QString& method, const QMap<QString, QVariant>& args);
    // Whether a double click on a picture opens the preview.
    bool isImageDbClickPreview();
    // Lets the application centre show its setting of picture double clicks.
    bool showImageDbClickSettingDlg();
    // Edits the text of the one selected WordArt in the host's dialog, in one undo step.
    HRESULT OnWordArtEffectText();
    // The host's policy allows opening a control's macro code.
    virtual bool canOpenVBAView(oldapi::VuxShape* shape);
    // Converts an old-style diagram into SmartArt; true also when the conversion fails.
    virtual bool convertoSmartArt(oldapi::VuxShape* shape);
    // The context menu of diagram nodes: the organisation chart's or the
    // other diagrams' menu; the general one for a shape that is no plain node.
    HRESULT OnDgmRButtonUp(int x, int y, oldapi::VuxShapeRange* range, int menuFlag);
    // Shows the node's text hint; 0 for a shape that is no diagram node.
    HRESULT _EnableDgmNodeTextHint(oldapi::VuxShape* shape);

private:
    // The double click by the shape's type, once no tool, verb or hook took it.
    HRESULT _dblClickByType(VUX_ShiftState ss, oldapi::VuxShape* shape);
    // An ActiveX control opens its macro code; the host's own control kind activates.
    HRESULT _dblClickActiveX(oldapi::VuxShape* shape, HRESULT readStatus);
    HRESULT _dblClickJdeControl(oldapi::VuxShape* shape);
    // Barcode, extension handlers, picture preview, then the format dialog.
    HRESULT _dblClickGeneral(VUX_ShiftState ss, oldapi::VuxShape* shape, int32_t type,
                             oldapi::VuxShapeRange* range, int32_t count);
    // The application's context menu number index at (x, y); 0x80004005 when it has no name for it.
    HRESULT _showHostMenu(int index, int x, int y, int menuFlag);
    // The range's type; an auto shape when the host leaves it unset.
    static int32_t _rangeType(oldapi::VuxShapeRange* range);
};
