// Command IDs the library's logic compares against, runs or registers by name.
// The registration tables keep the rest as plain numbers.
#pragma once
#include <cstdint>

namespace cmdid {

// Creation buttons.
constexpr uint32_t kInsertLine = 41092;
constexpr uint32_t kInsertArrow = 41093;
constexpr uint32_t kInsertRectangle = 41094;
constexpr uint32_t kInsertOval = 41095;
constexpr uint32_t kInsertTextboxHorizontal = 41096;
constexpr uint32_t kInsertTextboxVertical = 41097;
constexpr uint32_t kAddSignature = 41278;

// Controls: ActiveX controls with a fixed ProgID (check box to image), and the
// form controls.
constexpr uint32_t kFirstActiveXControl = 41128;
constexpr uint32_t kLastActiveXControl = 41138;
constexpr uint32_t kFirstFormControl = 41152;
constexpr uint32_t kLastFormControl = 41160;

// Gallery item commands: their pump value is group << 16 | item.
constexpr uint32_t kDynamicShape = 41145;
constexpr uint32_t kGalleryItem = 41163;

// The free-rotation mode: its switch and its exit.
constexpr uint32_t kFreeRotate = 41016;
constexpr uint32_t kExitRotate = 41079;

// The picture tools: cropping with its two options, and the transparent colour.
constexpr uint32_t kCropPicture = 41121;
constexpr uint32_t kSetTransparentColor = 41122;
constexpr uint32_t kCropToAspect = 41210;
constexpr uint32_t kCropToShape = 41211;

// Picture commands: a new picture for the selected one, a picture as a fill,
// and pictures from files.
constexpr uint32_t kChangePicture = 41148;
constexpr uint32_t kFillPicture = 41275;
constexpr uint32_t kInsertPicture = 41100;

// Point editing of freeforms.
constexpr uint32_t kEditPoints = 41021;

// Format dialogs.
constexpr uint32_t kFillEffects = 41027;
constexpr uint32_t kFormatObject = 41104;
constexpr uint32_t kFormatComment = 41233;
constexpr uint32_t kLayoutObject = 41501;

// Colour galleries; each "recent" command sits just before its gallery.
constexpr uint32_t kRecentFillColor = 41025;
constexpr uint32_t kFillColor = 41026;
constexpr uint32_t kRecentLineColor = 41028;
constexpr uint32_t kLineColor = 41029;
constexpr uint32_t kRecentShadowColor = 41043;
constexpr uint32_t kShadowColor = 41044;
constexpr uint32_t kRecent3DColor = 41061;
constexpr uint32_t k3DColor = 41062;

// Host commands run through the shell: the picture and format dialogs, by
// application kind (A, B, C as in dlgcmd).
constexpr uint32_t kCompressPicturesDialog = 20503;
constexpr uint32_t kLayoutObjectDialog = 20568;
constexpr uint32_t kFormatCommentDialogB = 20619;
constexpr uint32_t kFormatObjectDialogB = 20622;
constexpr uint32_t kFormatObjectDialogA = 20623;
constexpr uint32_t kFormatObjectDialogC = 20624;
constexpr uint32_t kFillEffectsDialogB = 20625;
constexpr uint32_t kFillEffectsDialogA = 20626;
constexpr uint32_t kFillEffectsDialogC = 20627;

}  // namespace cmdid
