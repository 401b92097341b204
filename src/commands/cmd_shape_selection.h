// The shape-selection commands: one handler for the module.
#pragma once
#include <QRect>
#include <QString>

#include "frame/cmd_handle_base.h"
#include "commands/kept_range_answers.h"
#include "commands/shape_cmd_undo_name.h"
#include "host/export_macro.h"
#include "host/shape.h"

struct IZAppSelection;
struct ZCmdShapeSelectionState;

class ZCmdShapeSelection : public ZCmdHandleBase {
public:
    ZCmdShapeSelection() = default;
    ZCmdShapeSelection(const ZCmdShapeSelection&) = default;
    ZCmdShapeSelection& operator=(const ZCmdShapeSelection&) = default;
    ~ZCmdShapeSelection() override = default;

    // Tool starts, text editing, text to SmartArt and the format task pane run
    // without a transaction; every other command is one undo step, repainted
    // over the shapes' old and new bounds.
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;

    // Picks the range's format up and arms the format painter with it; the
    // armed painter's command again, without keep-armed, disarms it.
    HRESULT OnFormatPainter(IZApplication* app, uint32_t id, OLECMDEXECOPT opt, oldapi::VuxShapeRange* range);
    // The crop tool on the selected shapes: 1 (S_FALSE) and no tool for an empty range.
    HRESULT OnCropPicture(IZApplication* app);
    // Point editing of the first selected shape: the filter goes onto the layer.
    HRESULT OnEditPoint(IZApplication* app);
    HRESULT OnFreeRotate(IZApplication* app);
    HRESULT OnSetTransparentColor(IZApplication* app, OLECMDEXECOPT opt);
    // The crops of the application's selected pictures, in an undo step of its own.
    HRESULT OnResetCrop(IZApplication* app);
    // Groups the range and selects the new group.
    HRESULT OnGroup(oldapi::VuxShapeRange* range);
    HRESULT OnUngroup(oldapi::VuxShapeRange* range);
    HRESULT OnZOrder(oldapi::VuxShapeRange* range, oldapi::VuxZOrderCmd cmd);

    // Arranging and editing the range (cmd_shape_selection_arrange.cpp). Align
    // and distribute go by the alignment reference (the shapes or the page);
    // the equal sizes leave glued connectors and resize-locked shapes alone;
    // the path, text and connector actions act on the first shape or the
    // range as the host's objects do; Change Shape answers 0x20001 without a
    // shape library; Reset Size is recorded for the incremental backup and
    // succeeds for any range.
    HRESULT OnAlign(oldapi::VuxShapeRange* range, IDataPump* pump);
    HRESULT OnDistributeHori(oldapi::VuxShapeRange* range);
    HRESULT OnDistributeVert(oldapi::VuxShapeRange* range);
    HRESULT OnEqualHeight(oldapi::VuxShapeRange* range);
    HRESULT OnEqualWidth(oldapi::VuxShapeRange* range);
    HRESULT OnEqualSize(oldapi::VuxShapeRange* range);
    HRESULT OnRotateFlip(oldapi::VuxShapeRange* range, IDataPump* pump);
    HRESULT OnSetShapesDefaultProperties(oldapi::VuxShapeRange* range);
    HRESULT OnOpenPath(oldapi::VuxShapeRange* range);
    HRESULT OnClosePath(oldapi::VuxShapeRange* range);
    HRESULT OnConnectorType(oldapi::VuxShapeRange* range, IDataPump* pump);
    HRESULT OnAddText(oldapi::VuxShapeRange* range);
    HRESULT OnChangeShapeType(const GUID* group, oldapi::VuxShapeRange* range, uint32_t id, IDataPump* pump);
    HRESULT OnResetSize(oldapi::VuxShapeRange* range);
    // The pictures reset, then the sizes, whatever the first gave.
    HRESULT OnResetPictureAndSize(oldapi::VuxShapeRange* range);
    // Picture adjustments (cmd_shape_selection_picture.cpp). The reset takes
    // the pictures' own formatting away and puts their levels and colour mode
    // back to neutral; 0x80004005 when the drawing shapes cannot be gathered.
    HRESULT OnResetPicture(oldapi::VuxShapeRange* range);

protected:
    // One step of the pictures' brightness or contrast (kept in 0..1 by the host).
    DGUIL_EXPORT HRESULT OnIncrBrightness(oldapi::VuxShapeRange* range, double step);
    DGUIL_EXPORT HRESULT OnIncrContrast(oldapi::VuxShapeRange* range, double step);
    // The colour mode of the command's palette index (0 automatic, 3 washed out
    // also set the levels); the answer is that of getting the picture format.
    HRESULT OnPictureColor(oldapi::VuxShapeRange* range, IDataPump* pump);
    // Shadow and 3-D (cmd_shape_selection_effects.cpp): a shape carries one
    // of the two, so a shadow change switches 3-D off and a 3-D change the
    // shadow. The checks set the item to the palette index of the preset;
    // CheckShadowGroup keeps the smallest shadow group of the shapes in
    // shadowGroup (3: no shadow applies).
    DGUIL_EXPORT HRESULT OnCmdShadow(oldapi::VuxShapeRange* range, uint32_t id, IDataPump* pump);
    DGUIL_EXPORT HRESULT OnCmdThreeD(IZApplication* app, oldapi::VuxShapeRange* range, uint32_t id, IDataPump* pump);
    DGUIL_EXPORT HRESULT CheckShadowPalette(oldapi::VuxShapeRange* range, ICommandItem* item);
    DGUIL_EXPORT HRESULT Check3DPalette(oldapi::VuxShapeRange* range, ICommandItem* item);
    DGUIL_EXPORT HRESULT CheckShadowGroup(oldapi::VuxShapeRange* range, ICommandItem* item);
    int32_t shadowGroup = 3;
    // CheckShadowGroup of the state's active range, or the group kept from an
    // earlier query while the selection's change stamp is the same: a refresh
    // of the command states asks it in many queries, and each walk reads
    // every selected shape.
    void _activeShadowGroup(const ZCmdShapeSelectionState& state, ICommandItem* item);

private:
    // The shadow group and the other answers about the active range that a
    // refresh asks in many queries, kept by the selection's change stamp.
    KeptRangeAnswers m_kept;
    template <class Ask>
    int64_t _kept(const ZCmdShapeSelectionState& state, KeptRangeAnswers::Question question, uint32_t detail, Ask ask) {
        return m_kept.get(state, question, detail, ask);
    }
    bool _hasDiagram(const ZCmdShapeSelectionState& state);
    // The reference size of the equal-size actions given to the others.
    HRESULT _EqualSides(oldapi::VuxShapeRange* range, bool width, bool height);
    // Shape 1's path editing, with a reference.
    static HRESULT _PathEditing(oldapi::VuxShapeRange* range, oldapi::IVuxPathEditing** out);

    // The layer's selection, with a reference.
    HRESULT _GetSelection(IZSelection** out);
    // The document's transaction tool (not referenced).
    HRESULT _GetTransactionTool(IZApplication* app, IZTransactionTool** out);
    double _GetViewScale(IZApplication* app);
    HRESULT _Invalidate(IZApplication* app, QRect* rect);
    HRESULT _UpdateAllConnections(oldapi::VuxShapeRange* range);
    // The application's current range (child range, or its own when it is one).
    HRESULT getShapeRange(oldapi::VuxShapeRange** out, IZApplication* app);
    // One or two shapes, the first a SmartArt graphic.
    bool hasSelectSmartArtShape(oldapi::VuxShapeRange* range);
    HRESULT onTextToSmartArt(IZApplication* app, oldapi::VuxShapeRange* range);
    HRESULT ExecForSmartArt(uint32_t id, int32_t subValue, oldapi::VuxShapeRange* range, const GUID* group,
                            HRESULT previous, IDataPump* pump, IZApplication* app);

    // The selection's child range when it has one, else its range.
    static HRESULT _readRange(IZSelection* selection, oldapi::VuxShapeRange** out);
    QRect _bounds(oldapi::VuxShapeRange* range);
    // Whether the command opens the format task pane (the shapes are DrawingML)
    // and with which values; *hr is the pane's answer.
    bool _showTaskPane(uint32_t id, oldapi::VuxShapeRange* range, int32_t legacy, IZApplication* app, HRESULT* hr);
    // The action of the transaction path; false for a command without one.
    bool _dispatch(uint32_t id, oldapi::VuxShapeRange* range, IZSelection* selection, HRESULT previous,
                   OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app, HRESULT* hr);

    // Line palettes (cmd_shape_selection_line.cpp). The index is the pump's
    // palette entry; one outside its palette changes nothing (the line style
    // answers 0, the dash and arrow styles 0x80070057). The checks set the
    // item's value to the entry the range's line matches and leave it alone
    // when none does.
protected:
    HRESULT OnLineStyle(oldapi::VuxShapeRange* range, IDataPump* pump);
    HRESULT OnDashStyle(oldapi::VuxShapeRange* range, IDataPump* pump);
    HRESULT OnArrowStyle(oldapi::VuxShapeRange* range, IDataPump* pump);
    DGUIL_EXPORT HRESULT CheckLineStyle(oldapi::VuxShapeRange* range, ICommandItem* item);
    DGUIL_EXPORT HRESULT CheckDashStyle(oldapi::VuxShapeRange* range, ICommandItem* item);
    DGUIL_EXPORT HRESULT CheckArrowStyle(oldapi::VuxShapeRange* range, ICommandItem* item);

    // WordArt (cmd_shape_selection_wordart.cpp): each first gets the range's
    // text effect and answers that failure unchanged. The text and the
    // gallery go through the host's dialogs (a cancelled gallery answers
    // 0x80004005); the typed spacing is a percentage from 0 to 500, anything
    // else told to the user with answer 1.
    HRESULT OnWordArtEffectText(IZApplication* app, oldapi::VuxShapeRange* range);
    HRESULT OnWordArtEffectType(IZApplication* app, oldapi::VuxShapeRange* range);
    HRESULT OnWordArtEffectStyle(oldapi::VuxShapeRange* range, IDataPump* pump);
    HRESULT OnWordArtSameLetterHeight(oldapi::VuxShapeRange* range);
    HRESULT OnWordArtEffectVertical(oldapi::VuxShapeRange* range);
    HRESULT OnWordArtEffectAlign(oldapi::VuxShapeRange* range, IDataPump* pump);
    HRESULT OnWordArtEffectSpacing(oldapi::VuxShapeRange* range, IDataPump* pump);
    HRESULT OnWordArtEffectSpacingCustom(IZApplication* app, oldapi::VuxShapeRange* range, IDataPump* pump);
    // The WordArt items' state from the range's text effect (the WordArt
    // gallery, shape, heights, vertical text, alignment and spacings); false for any other command.
    bool CheckWordArtState(oldapi::VuxShapeRange* range, uint32_t id, ICommandItem* item);

private:
    // For a range of one or two shapes: the first one's SmartArt shape-tree
    // layer, and the SmartArt data of its graphics synced with the change.
    AbstractLayerControl* getSmartArtShapeTreeLayer(oldapi::VuxShapeRange* range);
    HRESULT syncDataBeforeCommitTrans(oldapi::VuxShapeRange* range);

    // Command state (cmd_shape_selection_enable.cpp, _visible.cpp): what Get
    // shows for a command on the selected shapes; nothing in the document
    // changes. Without a selection the item is disabled, respectively hidden,
    // and 0x80004005 returned. param points to the command's 32-bit gallery
    // parameter (only Change Shape reads it; it may be null).
protected:
    HRESULT SetEnableState(IZApplication* app, uint32_t id, const void* param, ICommandItem* item);
    HRESULT SetVisibleState(IZApplication* app, uint32_t id, ICommandItem* item);
    // The checked state, selected entry, text and palette group of the item
    // (cmd_shape_selection_check.cpp); an ID without a check rule sets nothing.
    DGUIL_EXPORT HRESULT SetCheckState(IZApplication* app, uint32_t id, ICommandItem* item);

private:
    // The same from a selection state already read, so that one refresh of
    // an item reads the selection's ranges once.
    HRESULT _setEnableState(const ZCmdShapeSelectionState& state, IZApplication* app, uint32_t id, const void* param,
                            ICommandItem* item);
    HRESULT _setVisibleState(const ZCmdShapeSelectionState& state, uint32_t id, ICommandItem* item);
    HRESULT _setCheckState(const ZCmdShapeSelectionState& state, uint32_t id, ICommandItem* item);

    // Shape defaults apply: older-model shapes, or one shape passing test R.
    static bool _SingleShapeTest(oldapi::VuxShapeRange* range);
    bool _ChangeShapeEnabled(IZApplication* app, const ZCmdShapeSelectionState& state, const void* param);
};

// A connector glued at either end.
bool isConnectedConnector(oldapi::VuxShape* shape);
// The range's drawing shapes whose locks let them be resized (checkResize)
// and moved (checkMove); 0 for an empty or unreadable list.
int32_t countUnlockedShapes(oldapi::VuxShapeRange* range, bool checkResize, bool checkMove);

// The shadow presets a shape admits: 0 all, 1 and 2 fewer, 3 none.
DGUIL_EXPORT int32_t classifyShadowGroup(oldapi::VuxShape* shape);
// The typed 3-D depth: the text checked, in points, into the format; an
// invalid text is told to the user and answers 0x8000FFFF. A null text is depth 0.
namespace oldapi {
struct VuxThreeDFormat;
}
DGUIL_EXPORT HRESULT applyCustom3DDepthText(const char16_t* text, oldapi::VuxThreeDFormat* format, IZApplication* app);
// The check and conversion of a typed depth (null-terminated) with its unit;
// false for a text the user must be told about.
DGUIL_EXPORT bool customDepthPoints(const char16_t* text, const QString& unit, float* points);
// The check and conversion of a typed WordArt spacing (null-terminated, in
// percent) into a tracking; false for a text the user must be told about.
DGUIL_EXPORT bool customSpacingTracking(const char16_t* text, float* tracking);

// The module's single shape-selection handler, built on first use.
ZCmdShapeSelection& getCmdShapeSelection();
