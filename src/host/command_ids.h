// Every command ID the library registers, runs, compares against or keeps a
// caption for, named once here. A handler's table rows, the registration
// orders and the tools' command lists use these names; no other file spells a
// command's number. A range (first .. last) names its ends.
#pragma once
#include <cstddef>
#include <cstdint>

// X(name, id), ascending by id.
#define DGUIL_COMMAND_IDS(X) \
    X(kWebExtGreyedFirst, 4026) \
    X(kWebExtGreyed2, 4042) \
    X(kWebExtGreyed3, 4043) \
    X(kWebExtIncreaseFontSize, 4044) \
    X(kWebExtDecreaseFontSize, 4045) \
    X(kWebExtGreyed4, 4046) \
    X(kWebExtGreyed5, 4047) \
    X(kWebExtGreyed6, 4051) \
    X(kWebExtGreyedLast, 4114) \
    X(kGroup, 41000) \
    X(kUngroup, 41001) \
    X(kOrderBringToFront, 41002) \
    X(kOrderSendToBack, 41003) \
    X(kOrderBringForward, 41004) \
    X(kOrderSendBackward, 41005) \
    X(kNudgeUp, 41006) \
    X(kNudgeDown, 41007) \
    X(kNudgeLeft, 41008) \
    X(kNudgeRight, 41009) \
    X(kEqualHeight, 41010) \
    X(kEqualWidth, 41011) \
    X(kEqualSize, 41012) \
    X(kAlign, 41013) \
    X(kDistributeHorizontally, 41014) \
    X(kDistributeVertically, 41015) \
    X(kFreeRotate, 41016) \
    X(kRotateLeft90, 41017) \
    X(kRotateRight90, 41018) \
    X(kFlipHorizontal, 41019) \
    X(kFlipVertical, 41020) \
    X(kEditPoints, 41021) \
    X(kAutoShapeDefaults, 41022) \
    X(kSelectMultipleObjects, 41023) \
    X(kSelectObjects, 41024) \
    X(kRecentFillColor, 41025) \
    X(kFillColor, 41026) \
    X(kFillEffects, 41027) \
    X(kRecentLineColor, 41028) \
    X(kLineColor, 41029) \
    X(kPatternedLines, 41030) \
    X(kLineStylePalette, 41031) \
    X(kMoreLines, 41032) \
    X(kDashStylePalette, 41033) \
    X(kArrowStylePalette, 41034) \
    X(kMoreArrows, 41035) \
    X(kNoShadow, 41036) \
    X(kShadowPalette, 41037) \
    X(kShadowOnOff, 41038) \
    X(kNudgeShadowUp, 41039) \
    X(kNudgeShadowDown, 41040) \
    X(kNudgeShadowLeft, 41041) \
    X(kNudgeShadowRight, 41042) \
    X(kRecentShadowColor, 41043) \
    X(kShadowColor, 41044) \
    X(kSemitransparentShadow, 41045) \
    X(kNo3DStyle, 41046) \
    X(k3DStylePalette, 41047) \
    X(k3DOnOff, 41048) \
    X(k3DTiltDown, 41049) \
    X(k3DTiltUp, 41050) \
    X(k3DTiltLeft, 41051) \
    X(k3DTiltRight, 41052) \
    X(k3DDepth, 41053) \
    X(k3DDepthInfinity, 41054) \
    X(k3DDepthCustom, 41055) \
    X(k3DDirectionPalette, 41056) \
    X(k3DDirectionType, 41057) \
    X(k3DLightingPalette, 41058) \
    X(k3DLightingType, 41059) \
    X(k3DSurfaceType, 41060) \
    X(kRecent3DColor, 41061) \
    X(k3DColor, 41062) \
    X(kOpenPath, 41063) \
    X(kClosePath, 41064) \
    X(kAddPoint, 41065) \
    X(kDeleteSegment, 41066) \
    X(kSegmentType, 41067) \
    X(kExitEditPoints, 41068) \
    X(kDeletePoint, 41069) \
    X(kPointType, 41070) \
    X(kConnectorType, 41071) \
    X(kEditHyperlink, 41075) \
    X(kOpenHyperlink, 41076) \
    X(kCopyHyperlink, 41077) \
    X(kRemoveHyperlink, 41078) \
    X(kExitRotate, 41079) \
    X(kInsertWordArt, 41080) \
    X(kEditWordArt, 41081) \
    X(kWordArtGallery, 41082) \
    X(kFormatWordArt, 41083) \
    X(kWordArtFormatShape, 41084) \
    X(kWordArtSameLetterHeights, 41085) \
    X(kWordArtVerticalText, 41086) \
    X(kWordArtAlignment, 41087) \
    X(kWordArtCharacterSpacing, 41088) \
    X(kWordArtCharacterSpacingCustom, 41089) \
    X(kKernCharacterPairs, 41090) \
    X(kMoreAutoShapes, 41091) \
    X(kInsertLine, 41092) \
    X(kInsertArrow, 41093) \
    X(kInsertRectangle, 41094) \
    X(kInsertOval, 41095) \
    X(kInsertTextboxHorizontal, 41096) \
    X(kInsertTextboxVertical, 41097) \
    X(kInsertChart, 41098) \
    X(kInsertClipArt, 41099) \
    X(kInsertPicture, 41100) \
    X(kEditText, 41101) \
    X(kAddText, 41102) \
    X(kUpdateLink, 41103) \
    X(kFormatObject, 41104) \
    X(kAlignRelativeToPage, 41106) \
    X(kAlignRelativeToSlide, 41107) \
    X(kPictureColor, 41116) \
    X(kPictureMoreContrast, 41117) \
    X(kPictureLessContrast, 41118) \
    X(kPictureMoreBrightness, 41119) \
    X(kPictureLessBrightness, 41120) \
    X(kCropPicture, 41121) \
    X(kSetTransparentColor, 41122) \
    X(kResetPicture, 41123) \
    X(kCompressPictures, 41124) \
    X(kDesignMode, 41125) \
    X(kControlProperties, 41126) \
    X(kViewCode, 41127) \
    X(kFirstActiveXControl, 41128) \
    X(kActiveXTextBox, 41129) \
    X(kActiveXCommandButton, 41130) \
    X(kActiveXOptionButton, 41131) \
    X(kActiveXListBox, 41132) \
    X(kActiveXComboBox, 41133) \
    X(kActiveXToggleButton, 41134) \
    X(kActiveXSpinButton, 41135) \
    X(kActiveXScrollBar, 41136) \
    X(kActiveXLabel, 41137) \
    X(kLastActiveXControl, 41138) \
    X(kMoreControls, 41139) \
    X(kControlList, 41140) \
    X(kControlCount, 41141) \
    X(kControlMenu, 41144) \
    X(kDynamicShape, 41145) \
    X(kChangeAutoShape, 41147) \
    X(kChangePicture, 41148) \
    X(kFirstFormControl, 41152) \
    X(kFormControl2, 41153) \
    X(kFormControl3, 41154) \
    X(kFormControl4, 41155) \
    X(kFormControl5, 41156) \
    X(kFormControl6, 41157) \
    X(kFormControl7, 41158) \
    X(kFormControl8, 41159) \
    X(kLastFormControl, 41160) \
    X(kFormatControl, 41161) \
    X(kLastFormButton, 41162) \
    X(kGalleryItem, 41163) \
    X(kOrgChartAddToChart, 41164) \
    X(kOrgChartAddSubordinate, 41165) \
    X(kOrgChartAddCoworker, 41166) \
    X(kOrgChartAddAssistant, 41167) \
    X(kOrgChartNothing, 41168) \
    X(kOrgChartFirstLayout, 41169) \
    X(kOrgChartLayout2, 41170) \
    X(kOrgChartLayout3, 41171) \
    X(kOrgChartLastLayout, 41172) \
    X(kOrgChartHidden, 41173) \
    X(kOrgChartNothingToo, 41174) \
    X(kOrgChartSelectLevel, 41175) \
    X(kOrgChartSelectBranch, 41176) \
    X(kOrgChartSelectAssistants, 41177) \
    X(kOrgChartSelectLines, 41178) \
    X(kOrgChartAction, 41179) \
    X(kOrgChartStyle, 41180) \
    X(kDiagramAddNode, 41181) \
    X(kDiagramMoveDown, 41182) \
    X(kDiagramMoveUp, 41183) \
    X(kDiagramReverse, 41184) \
    X(kDiagramHidden, 41185) \
    X(kDiagramStyle, 41186) \
    X(kDiagramNothing, 41187) \
    X(kDiagramFirstType, 41188) \
    X(kDiagramType2, 41189) \
    X(kDiagramType3, 41190) \
    X(kDiagramType4, 41191) \
    X(kDiagramLastType, 41192) \
    X(kOrgChartNodeAction, 41193) \
    X(kOrgChartDeleteNodes, 41194) \
    X(kOrgChartDisabled, 41195) \
    X(kOrgChartFormat, 41196) \
    X(kDiagramNodeAction, 41197) \
    X(kDiagramDeleteNodes, 41198) \
    X(kDiagramDisabled, 41199) \
    X(kDiagramFormat, 41200) \
    X(kOrgChartSelectWhole, 41203) \
    X(kOrgChartReset, 41204) \
    X(kOrgChartStandardLayout, 41205) \
    X(kObjectVerbs, 41206) \
    X(kFormatObjectTaskPane, 41207) \
    X(kEditChartDataSource, 41208) \
    X(kChooseChartDataSource, 41209) \
    X(kCropToAspect, 41210) \
    X(kCropToShape, 41211) \
    X(kShapeEffects, 41215) \
    X(kShapeStyles, 41216) \
    X(kFontEffects, 41217) \
    X(kFontStyles, 41218) \
    X(kFormatPaneFill, 41219) \
    X(kFormatPaneLine, 41220) \
    X(kFormatPanePicture, 41221) \
    X(kFormatPaneTextFill, 41222) \
    X(kFormatPaneTextLine, 41223) \
    X(kFormatPaneTextBox, 41224) \
    X(kFormatPaneChart, 41225) \
    X(kBringInFrontOfText, 41226) \
    X(kSendBehindText, 41227) \
    X(kResetPictureAndSize, 41228) \
    X(kConvertOleObject, 41229) \
    X(kOleObjectLinks, 41230) \
    X(kLeafRangeItem, 41231) \
    X(kResetSize, 41232) \
    X(kFormatComment, 41233) \
    X(kInsertSmartArtShape, 41234) \
    X(kInsertSmartArtShape2, 41235) \
    X(kInsertSmartArtShape3, 41236) \
    X(kInsertSmartArtShape4, 41237) \
    X(kInsertSmartArtShape5, 41238) \
    X(kInsertSmartArtShape6, 41239) \
    X(kSmartArtInsertBullet, 41240) \
    X(kSmartArtShowTextWindow, 41241) \
    X(kSmartArtFirstLayout, 41242) \
    X(kSmartArtLayout2, 41243) \
    X(kSmartArtLayout3, 41244) \
    X(kSmartArtLayout4, 41245) \
    X(kSmartArtLayout5, 41246) \
    X(kSmartArtLayout6, 41247) \
    X(kSmartArtLayout7, 41248) \
    X(kSmartArtLayout8, 41249) \
    X(kSmartArtLayout9, 41250) \
    X(kSmartArtLastLayout, 41251) \
    X(kUniteShapes, 41256) \
    X(kIntersectShapes, 41257) \
    X(kSubtractShapes, 41258) \
    X(kFragmentShapes, 41259) \
    X(kHollowShapes, 41260) \
    X(kPictureResetCrop, 41261) \
    X(kPictureTransparency, 41262) \
    X(kFirstScriptControl, 41264) \
    X(kScriptControl2, 41265) \
    X(kScriptControl3, 41266) \
    X(kScriptControl4, 41267) \
    X(kScriptControl5, 41268) \
    X(kScriptControl6, 41269) \
    X(kScriptControl7, 41270) \
    X(kScriptControl8, 41271) \
    X(kScriptControl9, 41272) \
    X(kLastScriptControl, 41273) \
    X(kTextToSmartArt, 41274) \
    X(kFillPicture, 41275) \
    X(kNormalAlignControl, 41276) \
    X(kReferenceObjectAlignControl, 41277) \
    X(kAddSignature, 41278) \
    X(kStrikeThrough, 41279) \
    X(kSmartArtReset, 41283) \
    X(kSmartArtSwitchLayout, 41284) \
    X(kSmartArtSwitchLayoutNext, 41285) \
    X(kLayoutObject, 41501) \
    X(kObjectMenu, 42018) \
    X(kInsertObject, 42022) \
    X(kFontName, 42023) \
    X(kFontSize, 42024) \
    X(kBold, 42025) \
    X(kItalic, 42026) \
    X(kUnderline, 42027) \
    X(kFormatPainter, 42028) \
    X(kFontColor, 42031) \
    X(kFontFillColor, 42032) \
    X(kControlVerbs, 42043) \
    X(kFontLineColor, 42084) \
    X(kFontOtherColor, 42103) \
    X(kFontColorMore, 42104) \
    X(kSelectAll, 43003) \
    X(kFormatFont, 44001) \
    X(kAlignTextLeft, 44003) \
    X(kAlignTextCenter, 44004) \
    X(kAlignTextRight, 44005) \
    X(kAlignTextJustify, 44006) \
    X(kAlignTextDistribute, 44007) \
    X(kFontAlignment, 44008) \
    X(kFontShadow, 44013) \
    X(kNumbering, 44014) \
    X(kBullets, 44015) \
    X(kGrowFont, 44016) \
    X(kShrinkFont, 44017) \
    X(kIncreaseParagraphSpacing, 44018) \
    X(kDecreaseParagraphSpacing, 44019) \
    X(kTextDirection, 44020) \
    X(kExitTextEdit, 44021) \
    X(kBaseLineAlignment, 44022) \
    X(kSuperscript, 44023) \
    X(kSubscript, 44024) \
    X(kLineSpacing, 44025) \
    X(kIncreaseIndent, 44027) \
    X(kDecreaseIndent, 44028) \
    X(kFormatParagraph, 44031) \
    X(kClearWordArt, 44033) \
    X(kCharacterSpacing, 44034) \
    X(kCharacterSpacingCustom, 44035) \
    X(kTextLeftToRight, 44036) \
    X(kTextRightToLeft, 44037) \
    X(kAlignTextSixth, 44039) \
    X(kChartDeleteElement, 45000) \
    X(kChartResetToMatchStyle, 45001) \
    X(kChartEditText, 45002) \
    X(kFormatFontMore, 45003) \
    X(kChartReserved5, 45005) \
    X(kChartSaveTemplate, 45006) \
    X(kChart3DRotation, 45007) \
    X(kChartShowAxis, 45008) \
    X(kChartAddDataLabels, 45009) \
    X(kChartAddMinorGridlines, 45010) \
    X(kChartAddMajorGridlines, 45011) \
    X(kChartAddTrendline, 45012) \
    X(kChartFormatParent, 45013) \
    X(kChartFormatSeries, 45014) \
    X(kChartReserved15, 45015) \
    X(kChartFormatSelection, 45016) \
    X(kChartFormatAxis, 45017) \
    X(kChartFormatLabels, 45018) \
    X(kChartFormatMinorGridlines, 45019) \
    X(kChartFormatMajorGridlines, 45020) \
    X(kChartLeaveTextEdit, 45021) \
    X(kChartDeleteSeries, 45023)

namespace cmdid {

// Turns one X(name, id) row into a definition: X(kGroup, 41000) becomes constexpr uint32_t kGroup
// = 41000; inside cmdid. The semicolon belongs to this macro because the rows of the list have no
// separators between them. The list takes its row macro as an argument, so the same rows can be
// expanded again below into an array without repeating a name or a number.
#define DGUIL_DEFINE_CMDID(name, id) constexpr uint32_t name = id;
// One expansion defines the constants of the whole list. Using a name twice fails here as a
// redefinition, while using a number twice compiles here and is caught only by the static_assert
// further down. Namespace-scope constexpr constants have internal linkage, so several source files
// can include the header without clashing at link time.
DGUIL_COMMAND_IDS(DGUIL_DEFINE_CMDID)
#undef DGUIL_DEFINE_CMDID

// Every named command, for the checks of the handlers' tables.
#define DGUIL_LIST_CMDID(name, id) name,
constexpr uint32_t kNamed[] = {DGUIL_COMMAND_IDS(DGUIL_LIST_CMDID)};
#undef DGUIL_LIST_CMDID

// Tells whether an id has a row in the list, and so looks only at kNamed. The constants defined
// further down with their own numbers are not in it: kFontDialog (20565) and kPenTabShow (50000)
// give false. A range counts only by the rows written out for it: 4026 and 4042 give true, but
// 4030 gives false although it lies between kWebExtGreyedFirst and kWebExtGreyedLast. Being
// constexpr, it can be used in a static_assert as well as at run time.
constexpr bool isNamed(uint32_t id) {
    // A plain scan from the front that stops at the first match. It does not rely on the ascending
    // order, so the answer holds whatever the order of the rows; an id that is not listed costs a
    // pass over the whole array.
    for (uint32_t named : kNamed)
        if (named == id) return true;
    // Reached for numbers in the gaps of the list too. 41072 to 41074 lie between kConnectorType
    // (41071) and kEditHyperlink (41075) and give false, even though 41074 is used below in
    // kHostEndsCropping.
    return false;
}

// One name per number, so a command's row is found by its name alone.
constexpr bool namesAscend() {
    // Starts at 1 because each entry is compared with the one before it; starting at 0 would read
    // kNamed[-1]. The test in the body is >= and not >, so an equal pair such as 41000, 41000
    // fails just as a falling pair does. The quotient of the two sizeof values is the number of
    // rows, so the bound follows the list as it grows.
    for (size_t i = 1; i < sizeof(kNamed) / sizeof(kNamed[0]); ++i)
        if (kNamed[i - 1] >= kNamed[i]) return false;
    // Comparing neighbours is enough: if every entry is greater than the one before it, no two
    // entries anywhere in the array can be equal.
    return true;
}
// Checked at compile time in every source file that includes this header, so a misplaced or
// repeated number stops the build. A new row has to go in at its numeric place: one with id 41072
// belongs between kConnectorType (41071) and kEditHyperlink (41075). The constants below are
// outside this check, so their order and distinctness are not verified.
static_assert(namesAscend(), "the named commands ascend, each number named once");

// Host commands run through the shell: the picture, font and format dialogs, by
// application kind (A, B, C as in dlgcmd).
constexpr uint32_t kCompressPicturesDialog = 20503;
// Not to be confused with cmdparam::kFontDialog, which is 30 and is a key of the command-parameter
// store. This one is a command number. Both are plain integers, so the compiler does not object
// when one is passed for the other; keep the namespace in view.
constexpr uint32_t kFontDialog = 20565;
// As with the font dialog, cmdparam has a kParagraphDialog of its own (31), which is a store key
// and not a command.
constexpr uint32_t kParagraphDialog = 20566;
// A different number from kLayoutObject (41501) in the list above; isNamed accepts 41501 but not
// this one.
constexpr uint32_t kLayoutObjectDialog = 20568;
// Only a B form is defined here, unlike the object and fill-effects dialogs below, which have one
// number for each of the three kinds.
constexpr uint32_t kFormatCommentDialogB = 20619;
// The numbers run B, A, C and not A, B, C: 20622, 20623, 20624. Choose the constant by kind;
// adding a kind's alphabetical index to a base number would swap the dialogs of A and B.
constexpr uint32_t kFormatObjectDialogB = 20622;
constexpr uint32_t kFormatObjectDialogA = 20623;
constexpr uint32_t kFormatObjectDialogC = 20624;
// The same B, A, C order as the format-object dialogs, each number 3 above its counterpart there:
// 20622 and 20625 for B, 20623 and 20626 for A, 20624 and 20627 for C.
constexpr uint32_t kFillEffectsDialogB = 20625;
constexpr uint32_t kFillEffectsDialogA = 20626;
constexpr uint32_t kFillEffectsDialogC = 20627;

// The host's own commands that tools react to; what each stands for is the host's.
constexpr uint32_t kHostCropCursor = 42013;          // the crop tool sets its cursor, then passes it on
// Falls between the listed kObjectMenu (42018) and kInsertObject (42022) but has no row of its
// own, so isNamed gives false for it.
constexpr uint32_t kHostKeepsRotateMode = 42021;     // passes the free-rotation mode by
// An alias and not a number of its own: it equals kSelectAll (43003), so isNamed gives true for it
// and it follows any change to that row. The two cannot both be case labels in one switch. The
// same command also stands in kHostEndsCropping below, so it bears on cropping as well as on point
// editing.
constexpr uint32_t kHostLeavesPointEditing = kSelectAll;  // ends point editing from another group
// Host commands that end cropping and still run (besides the library's own
// creation, gallery and picture commands).
constexpr uint32_t kHostEndsCropping[] = {41074, 42002, 42006, 42007, 42014, 42015,
                                          42041, 42046, 42086, 43000, 43002, kSelectAll};

// The pen tab's commands (the ink tool's).
constexpr uint32_t kPenTabShow = 50000;
// A separate command from kPenTabSelectTool (50012) below, despite the similar name.
constexpr uint32_t kPenTabSelect = 50001;
constexpr uint32_t kPenTabPen = 50002;
constexpr uint32_t kPenTabEraser = 50003;
constexpr uint32_t kPenTabWidth = 50004;
constexpr uint32_t kPenTabColor = 50005;
constexpr uint32_t kPenTabTouch = 50006;
constexpr uint32_t kPenTabClose = 50007;
constexpr uint32_t kPenTabRefresh = 50008;
// The numbers skip 50009 here, so a range test from kPenTabShow to kPenTabSelectTool would also
// take in a number that has no name in this group.
constexpr uint32_t kPenTabFreehand = 50010;
constexpr uint32_t kPenTabShapes = 50011;
// The highest number of the group. None of the pen tab's numbers are rows of the list above, so
// isNamed gives false for them and namesAscend does not check them; a number added here has to be
// compared with the others by hand.
constexpr uint32_t kPenTabSelectTool = 50012;
// Host commands that end ink mode and still run.
constexpr uint32_t kHostEndsInk[] = {8017, 7001, 7060, 42016, 42017, 3001};

}  // namespace cmdid
