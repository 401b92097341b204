// The equation commands of text in drawing objects (49000-49075): one
// abstract handler that a host application derives from. The subclass
// supplies the operations that reach its equation objects for the current
// selection; the handler registers the commands, answers Exec and Get, and
// inserts new equations and symbols as math text.
#pragma once
#include <QString>
#include <cstdint>

#include "host/command.h"
#include "host/export_macro.h"
#include "host/omath.h"
#include "host/omath_functions.h"

// Declares the interface through which equation commands reach a host's text. ICommandHandle calls
// come in at Exec, Get and GetStrings, the popup families are dispatched through a static table of
// member pointers, and the work ends in virtual steps. Pure virtual steps tell the handler where
// the selection, caret and equation objects are; the other virtuals have a default that a subclass
// may replace. An insertion resolves a shape range first, then its text selection and visual, then
// the math manager, since each of these is reached through the one before. Apart from the context
// pointer no object state is held, so each command looks these up again.
struct IZDocument;
namespace drawing {
class TextSelection;
class AbstractTextframeVisual;
}  // namespace drawing
namespace oldapi {
struct VuxShape;
struct VuxShapeRange;
}  // namespace oldapi
namespace vux { class ZPropertyBag; }

namespace omath {

struct EquationInsertMethod;

// The rectangle createHostShape reports and adjustShape fits to (layer units).
struct OMathHostRect {
    // All four sides stay 0 when no shape had to be made, because insertNewEquation passes its
    // rectangle on to adjustShape in either case.
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// Objects handed out through double pointers are mostly owned by the caller, while the selection,
// visual and manager are borrowed. An override has to keep to the same split, because the callers
// put the owned ones straight into smart pointers that release them.
class DGUIL_EXPORT ZOMathCommandHandle : public ICommandHandle {
public:
    ZOMathCommandHandle() = default;
    ~ZOMathCommandHandle() override = default;

    // The pump carries the arguments of a command; _execSymbol and _execInstructions are the
    // helpers declared to take it, and the popup handlers work from the id and the application
    // alone.
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;
    HRESULT GetStrings(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;
    // Only the pointer is stored, without taking a reference, and the destructor is defaulted, so
    // the context has to outlive its use through GetContext.
    void SetContext(AbstractLayerControl* ctx) override { m_context = ctx; }
    AbstractLayerControl* GetContext() const override { return m_context; }

    // This one is virtual while registeOMathCommonCmds is not, so an override can add its own
    // registrations and still call the shared one.
    virtual HRESULT registeOMathCmds(ICommandDispatcher* dispatcher);
    // Instruction lists (49071): a null list has no records. The index is
    // that of the current record; the property steps move it past the
    // property records they take.
    virtual HRESULT processInsertEquationExec(IZApplication* app, const EquationInsertMethod* method,
                                              bool needRestoreEq, int32_t restoreOffset, int32_t templateIdx);
    // The index is passed by reference so that the caller's walk goes on from where this step
    // stopped. EquationInsertMethod::at returns null past the last record, so a run of property
    // records that closes the list has to be ended by a null test before the kind is read.
    virtual HRESULT processCreateFunctionInstructionForCoreObj(IZOMathFunction* function,
                                                               const EquationInsertMethod& method, uint64_t& index);
    virtual HRESULT processCreateFunctionInstructionForAPI(oldapi::VuxOMathFunctions* functions, int32_t start,
                                                           int32_t end, const EquationInsertMethod& method,
                                                           uint64_t& index);
    virtual HRESULT processFunctionPropertyAfterCreate(oldapi::VuxOMathFunction* function,
                                                       const EquationInsertMethod& method, uint64_t& index);
    // Every out object below comes with a reference (null when none).
    virtual HRESULT getCurOMaths(IZApplication* app, int32_t which, oldapi::VuxOMaths** out) = 0;
    virtual HRESULT getCurOMath(IZApplication* app, int32_t offset, oldapi::VuxOMath** out) = 0;
    virtual HRESULT getCurOMathFunction(IZApplication* app, int32_t offset, oldapi::VuxOMathFunction** out) = 0;
    virtual HRESULT getCaretPos(IZApplication* app, int32_t* position, int32_t* second) = 0;
    // props is both input and output. convertToMathStrAndInsert adds a reference before the call
    // and releases whatever pointer it finds afterwards, so an override that swaps the bag must
    // release the old one and leave a reference on the new one.
    virtual HRESULT setCharScriptWhenInsertMathText(vux::ZPropertyBag** props, uint32_t scriptType,
                                                    uint32_t scriptStyle);
    // insertNewEquation reaches this with a true and b false, typed text with a false and b true.
    // The bag returned carries a reference that the caller releases.
    virtual HRESULT getMathChpxToInsert(IZApplication* app, drawing::TextSelection* selection, bool a, bool b,
                                        uint32_t flags, vux::ZPropertyBag** out);
    // The symbol is read up to its terminating zero, so it may hold several characters. A null
    // pointer gives kInvalidArg before anything is touched.
    virtual HRESULT insertSymbol(IZApplication* app, const char16_t* symbol);
    virtual HRESULT getCharAtCaret(IZApplication* app, int32_t offset, char16_t* out) = 0;
    // Success does not always mean that a new equation exists: when tryEnterMathEdit enters one at
    // the selection start, the command ends there. Otherwise a caret gets a placeholder equation
    // and selected text is converted.
    virtual HRESULT insertNewEquation(IZApplication* app);
    // The number of UTF-16 units inserted; position moves past them.
    virtual uint32_t convertToMathStrAndInsert(IZOMathTextStream* stream, int32_t& position, const char16_t* text,
                                               int32_t length, vux::ZPropertyBag* props);
    // Not referenced: the manager lives as long as the range's text.
    virtual IZOMathMgr* getMathMgrFromShapeRg(oldapi::VuxShapeRange* range);
    // The caller owns the returned bag; a success code with a null bag is treated as a failure by
    // clearPlcHolderCharItalicProp.
    virtual HRESULT getMathCharProps(vux::ZPropertyBag** out) = 0;
    // This id and the bold one are looked up in the bag to form the base style of typed text, and
    // the italic id is also the property cleared after a placeholder mark.
    virtual uint32_t getItalicPropId() = 0;
    virtual uint32_t getBoldPropId() = 0;
    // After success insertNewEquation calls getShapeRange again and requires exactly one shape in
    // it, so the new shape must by then be what that call reports.
    virtual HRESULT createHostShape(IZApplication* app, OMathHostRect* rect, oldapi::VuxShape** shape) = 0;
    // The selection and visual are not referenced; the range object is.
    virtual HRESULT getTextEditContext(oldapi::VuxShapeRange* range, drawing::TextSelection** selection,
                                       drawing::AbstractTextframeVisual** visual,
                                       oldapi::VuxOMathTextRange** textRange) = 0;
    // shape is null when created is false in the insertion of a new equation, and rect is then all
    // zeros, so an override must look at created before using either.
    virtual void adjustShape(drawing::AbstractTextframeVisual* visual, oldapi::VuxShape* shape,
                             const OMathHostRect& rect, bool created);
    // start and end are stream positions of the prompt text. As with adjustShape, shape is null
    // when the equation went into an existing shape.
    virtual void adjustSelection(drawing::TextSelection* selection, oldapi::VuxShape* shape, int32_t start,
                                 int32_t end, bool select, bool created);
    // The start; end (when asked) the other end, in either order.
    virtual int32_t getSelectionRange(drawing::TextSelection* selection, int32_t* end) = 0;
    // Takes two positions, not a start and a length as GCPRange does: a range of start 4 and
    // length 5 is passed here as 4 and 9.
    virtual void setTextRange(drawing::TextSelection* selection, int32_t start, int32_t end);
    virtual void setInverteRef(drawing::TextSelection* selection, int32_t position);
    // insertSymbol calls this only for a selection that is not empty, and goes on to type at the
    // lower end of the old selection.
    virtual HRESULT deleteTextRange(drawing::TextSelection* selection);
    // math may be null: insertSymbol passes on the result of tryEnterMathEdit without testing it
    // first. Both insertion paths go on whatever this returns.
    virtual HRESULT checkAndChangeMathType(drawing::TextSelection* selection, IZOMath* math);
    // The subclass's own; this handler never calls it.
    virtual HRESULT hostOperation(IZApplication* app) = 0;
    // end is exclusive, being the range's start plus its length.
    virtual HRESULT setPlaceholderChpx(IZOMathMgr* manager, int32_t start, int32_t end);
    virtual bool isOperatorChar(char16_t ch);
    virtual HRESULT getShapeRange(IZApplication* app, oldapi::VuxShapeRange** out);
    // Each lock is paired with one unlock around a single text insertion, and the unlock runs
    // before the insertion's result is looked at.
    virtual void lockSmartArtTextFrameUpdate(drawing::AbstractTextframeVisual* visual);
    virtual void unlockSmartArtTextFrameUpdate(drawing::AbstractTextframeVisual* visual);
    // getMathJcToSet asks this before it reads the character or equation at position - 1, which
    // keeps it from looking before the start of the text.
    virtual bool isNotAtStartOfTextStream(IZApplication* app, int32_t position);
    // With a reference; null when no equation was entered.
    virtual IZOMath* tryEnterMathEdit(IZApplication* app, IZOMathMgr* manager, int32_t position);
    virtual HRESULT clearPlcHolderCharItalicProp(IZApplication* app, IZOMathMgr* manager, int32_t position);
    // insertSymbol asks for the flags before it deletes the selected text, so an override still
    // sees the selection as the user left it. The bits go to getMathChpxToInsert, and bit 0x4 also
    // asks for the placeholder italic to be cleared.
    virtual uint32_t getTypeTextFlags(IZApplication* app, drawing::TextSelection* selection) = 0;
    // The range is never empty when insertNewEquation calls this. Afterwards the caller looks for
    // equations at the first and last positions of the same range.
    virtual HRESULT convertSelectionToMath(IZApplication* app, IZOMathMgr* manager, GCPRange range,
                                           drawing::AbstractTextframeVisual* visual,
                                           drawing::TextSelection* selection);
    virtual bool isTabCmdDisableTextFrameRelated(oldapi::VuxShapeRange* range);

    // ---- helpers ----------------------------------------------------------------------
    HRESULT registeOMathCommonCmds(ICommandDispatcher* dispatcher);
    bool isInsertNewCmdEnable(IZApplication* app, IZOMathMgr* manager, int32_t start, int32_t end);
    bool getCharInCurTextFunc(IZApplication* app, IZOMathMgr* manager, int32_t position, int32_t offset,
                              char16_t* out);
    bool isTabCmdDisableShapeRelated(oldapi::VuxShapeRange* range);
    HRESULT getMathJc(IZApplication* app, int32_t* out);
    HRESULT adjustMathsJc(IZOMathMgr* manager, IZOMath* math, int32_t jc);
    // A null math means the text is not inside an equation yet, so one is made around it;
    // otherwise the text simply joins the equation already there.
    HRESULT _processTypeTextInstruction(IZApplication* app, IZOMathMgr* manager, int32_t position,
                                        const char16_t* text, uint32_t flags, oldapi::VuxOMath* math,
                                        drawing::AbstractTextframeVisual* visual, drawing::TextSelection* selection);
    HRESULT _processCreateFuncInstruction(IZApplication* app, IZOMathMgr* manager, int32_t position,
                                          oldapi::VuxOMath* math, oldapi::VuxOMathFunctions* functions,
                                          drawing::AbstractTextframeVisual* visual,
                                          drawing::TextSelection* selection, const EquationInsertMethod& method,
                                          uint64_t& index);
    int32_t getMathJcToSet(IZApplication* app, IZOMathMgr* manager, int32_t position);
    bool needCreateHostShape(oldapi::VuxShapeRange* range);
    bool isSelectingNewLineChar(IZOMathMgr* manager, int32_t start, int32_t end);
    void autoFitCurShape(IZApplication* app);

    // The registrations as data: each a range of IDs and the flags in order.
    struct Registration {
        // Both ends belong to the range, so a single command has first equal to last.
        uint32_t first, last;
        uint16_t flags[3];
        int count;
    };
    // Declared without a bound, so code that sees only this header cannot take its size;
    // kRegistrationRows supplies the limit for a loop.
    static const Registration kRegistrations[];
    static const int kRegistrationRows;

    // The manual-break and alignment-point predicates around the caret.
    struct BreakPredicates {
        // All start as false, so a lookup that stops early reports none of the conditions.
        bool before = false, after = false, prevBox = false, nextBox = false, func = false, curBox = false,
             curOp = false;
    };
    BreakPredicates getInsertManualBreakOrAlignmentPred(IZApplication* app, bool isBreak);
    // Whether a break starts at the position; when not get, removes it or adds one there.
    bool processManualBreakGetOrExec(IZApplication* app, oldapi::VuxOMathBreaks* breaks, int32_t position, bool get);

private:
    // The popup families: Exec (id, app), Get (id, reserved, app, item).
    void processOMathArgSizePopupExec(uint32_t id, IZApplication* app);
    void processOMathArgSizePopupGet(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item);
    void processOMathBarPopupExec(uint32_t id, IZApplication* app);
    void processOMathBarPopupGet(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item);
    void processOMathBorderBoxPopupExec(uint32_t id, IZApplication* app);
    void processOMathBorderBoxPopupGet(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item);
    void processOMathDelimPopupExec(uint32_t id, IZApplication* app);
    void processOMathDelimPopupGet(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item);
    void processOMathFracPopupExec(uint32_t id, IZApplication* app);
    void processOMathFracPopupGet(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item);
    void processOMathGroupPopupExec(uint32_t id, IZApplication* app);
    void processOMathGroupPopupGet(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item);
    void processOMathHorAlignPopupExec(uint32_t id, IZApplication* app);
    void processOMathHorAlignPopupGet(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item);
    void processOMathLimitPopupExec(uint32_t id, IZApplication* app);
    void processOMathLimitPopupGet(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item);
    void processOMathMatrixPopupExec(uint32_t id, IZApplication* app);
    void processOMathMatrixPopupGet(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item);
    void processOMathNaryPopupExec(uint32_t id, IZApplication* app);
    void processOMathNaryPopupGet(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item);
    void processOMathRadicalPopupExec(uint32_t id, IZApplication* app);
    void processOMathRadicalPopupGet(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item);
    void processOMathScriptPopupExec(uint32_t id, IZApplication* app);
    void processOMathScriptPopupGet(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item);
    void processOMathEqArrPopupExec(uint32_t id, IZApplication* app);
    void processOMathOptionsPopupGet(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item);
    // Takes both an item and the get switch, so it fits neither member pointer of PopupFamily;
    // _breakExec and _breakGet have the signatures the table needs.
    void processOMathhManualBreakAlignPopupGetOrExec(uint32_t id, IZApplication* app, ICommandItem* item, bool get);
    void _breakExec(uint32_t id, IZApplication* app);
    void _breakGet(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item);
    // The popup families by their range of IDs (a null part: none).
    struct PopupFamily {
        uint32_t first, last;
        // A member pointer needs an object to be called on and may be null here, so test it before
        // calling through this.
        void (ZOMathCommandHandle::*exec)(uint32_t, IZApplication*);
        void (ZOMathCommandHandle::*get)(uint32_t, void*, IZApplication*, ICommandItem*);
    };
    static const PopupFamily kPopupFamilies[];
    static const PopupFamily* _popupFamily(uint32_t id);
    zv_comptr<oldapi::VuxOMathFunction> _function(IZApplication* app, int32_t offset);
    zv_comptr<oldapi::VuxOMath> _argument(IZApplication* app, int32_t offset);
    // The box of the function at the offset when it counts as an operator.
    zv_comptr<oldapi::VuxOMathBox> _operatorBox(IZApplication* app, int32_t offset);
    HRESULT _argCommand(IZApplication* app, oldapi::VuxOMathArgs* args, uint32_t id, const char* step, bool remove,
                        bool after);

    HRESULT _setVertAlign(IZApplication* app, int32_t value);
    HRESULT _removeAccent(IZApplication* app);
    HRESULT _execSymbol(IDataPump* pump, IZApplication* app);
    HRESULT _execInstructions(IDataPump* pump, IZApplication* app);
    void _getVertAlign(IZApplication* app, uint32_t id, ICommandItem* item);
    bool _hasStructure(IZApplication* app, int32_t type);
    // Runs inside the caller's transaction and returns its result into the hr that the caller's
    // guard was given. shape, rect and created belong together and describe the shape made for
    // this equation, if there was one.
    HRESULT _insertEmptyEquation(IZApplication* app, IZOMathMgr* manager, drawing::TextSelection* selection,
                                 drawing::AbstractTextframeVisual* visual, oldapi::VuxShape* shape,
                                 const OMathHostRect& rect, bool created, int32_t start, int32_t jc);
    // Null until SetContext is called, so GetContext can return null.
    AbstractLayerControl* m_context = nullptr;
};

}  // namespace omath
