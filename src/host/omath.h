// The host's equation services of a text frame: the equation manager that
// knows the equations of the frame's text, its edit context with the current
// equation, the math text stream that hands out character property bags,
// the change sinks it tells of equation changes, the selection's change
// receivers, and the omath helpers the text engine calls around insertions.
#pragma once
#include <QString>
#include <QVector>
#include <cstdint>

#include "com.h"
#include "status.h"

struct IZTextFont;
struct IZOMathFunction;  // omath_functions.h
namespace vux { class ZPropertyBag; }

// A stretch of the text stream.
struct GCPRange {
    int32_t start = 0, length = 0;
    int32_t end() const { return start + length; }
};

namespace omathprop {
constexpr uint32_t kFieldKind = 0xE0000017u;   // 19: a field equation
constexpr uint32_t kMathText = 0xE0000027u;    // 1: typed into an equation
constexpr uint32_t kScriptType = 0xE0000028u;  // 8: no script
constexpr uint32_t kScriptStyle = 0xE0000029u; // 0 plain, 1 bold, 2 italic, 3 bold italic
constexpr uint32_t kMathFlagA = 0xE000002Au;
constexpr uint32_t kMathFlagB = 0xE000002Bu;
constexpr uint32_t kMathFlagC = 0xE000002Cu;
constexpr uint32_t kFieldMarker = 0xF0000016u;  // a counted string
constexpr int32_t kFieldEquationKind = 19;
}  // namespace omathprop

namespace omathkind {
constexpr int32_t kArrayElement = 6;
constexpr int32_t kEnterInert = 12;  // Enter does nothing inside an equation of this kind
constexpr int32_t kFieldEquation = 21;
}  // namespace omathkind

// An equation of the text; counted.
struct IZOMath : IUnknown {
    virtual GCPRange range() = 0;
    virtual int32_t kind() = 0;
    virtual HRESULT setKind(int32_t kind) = 0;
    // The enclosing equation with a reference; null at the top level.
    virtual HRESULT parent(IZOMath** out) = 0;
    // Whether the equation stands as a display equation (alone on its line).
    virtual bool isDisplay() = 0;
    virtual int32_t justification() = 0;
    virtual HRESULT setJustification(int32_t value) = 0;
    // Whether vertical caret moves must not make it current.
    virtual bool isExcluded() = 0;
    // The same equation as another handle.
    virtual bool isSame(IZOMath* other) = 0;
    // Lays the equation out again after a change.
    virtual HRESULT updateMath() { return status::S_OK_; }
};

// Where the equation being edited is kept; counted.
struct IZOMathEditContext : IUnknown {
    // With a reference; null when none is current.
    virtual HRESULT currentMath(IZOMath** out) = 0;
    virtual bool hasCurrentMath() = 0;
    // Null clears it.
    virtual HRESULT setCurrentMath(IZOMath* math) = 0;
    virtual void reset() = 0;
};

// Told of every change of the frame's equations; counted.
struct IZOMathEditChangeNotify : IUnknown {
    virtual HRESULT OnMathEditChange() = 0;
};

// The character properties of the text as property bags; not counted (the manager's).
struct IZOMathTextStream {
    virtual ~IZOMathTextStream() = default;
    // The properties of the characters of the stretch (of the first when
    // they differ), a bag with one reference for the caller.
    virtual HRESULT getChpx(int32_t start, int32_t length, vux::ZPropertyBag** out) = 0;
    // The properties of the paragraph holding pos (those of its first character).
    virtual HRESULT getParaChpx(int32_t pos, vux::ZPropertyBag** out) = 0;
    // Gives the characters of the stretch the bag's values.
    virtual HRESULT setChpx(int32_t start, int32_t length, vux::ZPropertyBag* bag) = 0;
    // Inserts text at pos with the bag's properties (over those of the
    // character before it), or in a typing font; the selection stays.
    virtual HRESULT insertText(int32_t pos, const QString& text, vux::ZPropertyBag* bag) = 0;
    virtual HRESULT insertTextInFont(int32_t pos, const QString& text, IZTextFont* font) = 0;
    // count characters from pos (fewer at the text's end); 0x80070057 outside the text.
    virtual HRESULT getText(int32_t pos, int32_t count, QString* out) {
        (void)pos, (void)count;
        if (out) out->clear();
        return status::kNotImpl;
    }
};

// The rules by which text inserted at an equation's border joins it.
struct IZOMathExtendStrategy {
    virtual ~IZOMathExtendStrategy() = default;
    virtual void switchMathRule(int32_t rule) = 0;
    virtual void switchFunctionRule(int32_t rule) = 0;
    virtual int32_t mathRule() const = 0;
    virtual int32_t functionRule() const = 0;
};

// The equations of one frame's text; counted.
struct IZOMathMgr : IUnknown {
    // The equation whose range holds pos (start <= pos < end): the outermost
    // with outermost set, else the innermost; S_OK with null for none.
    virtual HRESULT mathAt(int32_t pos, int32_t outermost, IZOMath** out) = 0;
    // The top-level equations that meet the stretch, each with a reference.
    virtual HRESULT mathsIn(int32_t start, int32_t length, QVector<IZOMath*>* out) = 0;
    // The innermost equation or part of one (an array's row) holding pos; null for none.
    virtual HRESULT elementAt(int32_t pos, IZOMath** out) = 0;
    virtual HRESULT editContext(IZOMathEditContext** out) = 0;
    virtual IZOMathTextStream* mathTextStream() = 0;
    virtual HRESULT registerChangeNotify(IZOMathEditChangeNotify* sink) = 0;
    virtual HRESULT unregisterChangeNotify(IZOMathEditChangeNotify* sink) = 0;
    virtual IZOMathExtendStrategy* strategy() = 0;

    // Building equations: a new equation not yet in the text; attaching it
    // to a stretch; splitting one at pos into pieces (each with a reference);
    // making an equation the array its rows go into; a new row of an array
    // from a stretch at an index (-1: at the end); bringing an equation's
    // range within its parent's.
    virtual HRESULT createMath(IZOMath** out) = 0;
    virtual HRESULT attachMath(IZOMath* math, const GCPRange& range) = 0;
    virtual HRESULT splitMath(IZOMath* math, int32_t pos, QVector<IZOMath*>* pieces) = 0;
    virtual HRESULT ungroupToArray(IZOMath* math, const GCPRange& range) = 0;
    virtual HRESULT createArrayElement(IZOMath* array, const GCPRange& range, int32_t index, IZOMath** out) = 0;
    virtual HRESULT removeMath(IZOMath* math) = 0;
    virtual HRESULT normalize(IZOMath* math) = 0;
    // The index of an array's row (-1 when it is not one of its rows).
    virtual int32_t elementIndex(IZOMath* array, IZOMath* element) = 0;
    // Makes the stream ready for an insertion inside an equation.
    virtual HRESULT prepareStream() = 0;
    // What the omath helpers below ask: holding the change notices (nested),
    // and the text typed over a stretch (begin) joining the current equation,
    // the ones around it and the one typed into once it is in (end).
    virtual void blockChangeNotify(bool on) = 0;
    virtual void beginJoin(const GCPRange& replaced) = 0;
    virtual void endJoin(int32_t length) = 0;
    // The equation commands: the innermost function whose range holds pos
    // (start <= pos < end), with a reference (S_OK with null for none), and a
    // new function of a type over a range of an equation.
    virtual HRESULT getFunctionAt(int32_t pos, IZOMathFunction** out) {
        (void)pos;
        if (out) *out = nullptr;
        return status::kNotImpl;
    }
    virtual HRESULT createFunction(IZOMath* math, const GCPRange& range, int32_t type, IZOMathFunction** out) {
        (void)math, (void)range, (void)type;
        if (out) *out = nullptr;
        return status::kNotImpl;
    }
};

// What a text selection tells of its changes; counted.
struct IZTextSelectionChangeReceiver : IUnknown {
    virtual HRESULT OnSelectionChanged() = 0;
    virtual HRESULT OnSelectionDetached() = 0;
    virtual HRESULT OnSelectionMouseDown(uint32_t shift, int x, int y, int leftButton, int inZone, int pos) = 0;
    virtual HRESULT OnSelectionTypeChanged() = 0;
    virtual HRESULT OnSelectionScrolled() = 0;
};

namespace omath {

// A letter as its mathematical symbol of the style (0 plain, 1 bold, 2
// italic, 3 bold italic); false for a character that stays as it is.
bool convertToMathSymbol(char16_t ch, int32_t type, int32_t style, char32_t* out);
// The math script a character is written in; false when it has none.
bool getCharScript(char16_t ch, int32_t* type, int32_t* style);
// Whether the equation is a text function (plain text inside an equation).
bool IsMathTextFunction(IZOMath* math);
// Types the equation again as display or inline by where it stands.
HRESULT changeMathType(IZOMathMgr* manager, IZOMath* math);

// While alive the manager holds its change notices; one follows at the end
// when anything changed.
class BlockDataChangeNotifyGuard {
public:
    BlockDataChangeNotifyGuard(IZOMathMgr* manager, int32_t flag);
    ~BlockDataChangeNotifyGuard();
    BlockDataChangeNotifyGuard(const BlockDataChangeNotifyGuard&) = delete;
    BlockDataChangeNotifyGuard& operator=(const BlockDataChangeNotifyGuard&) = delete;

private:
    IZOMathMgr* m_manager;
};

// While alive the manager's strategy has the math and function rules given;
// the earlier rules come back at the end.
class ZCustomExtendStrategyHelper {
public:
    ZCustomExtendStrategyHelper(IZOMathMgr* manager, int32_t mathRule, int32_t functionRule);
    ~ZCustomExtendStrategyHelper();
    ZCustomExtendStrategyHelper(const ZCustomExtendStrategyHelper&) = delete;
    ZCustomExtendStrategyHelper& operator=(const ZCustomExtendStrategyHelper&) = delete;
    IZOMathExtendStrategy* strategy() const;

private:
    IZOMathMgr* m_manager;
    int32_t m_saved[2] = {0, 0};
};

// While alive, text inserted at the range's start joins the equation being
// typed into; at the end the equation covers the count inserted.
class ZOMathCreateMathHelper {
public:
    ZOMathCreateMathHelper(IZOMathMgr* manager, const GCPRange& range, int32_t length);
    ~ZOMathCreateMathHelper();
    ZOMathCreateMathHelper(const ZOMathCreateMathHelper&) = delete;
    ZOMathCreateMathHelper& operator=(const ZOMathCreateMathHelper&) = delete;

private:
    IZOMathMgr* m_manager;
    GCPRange m_range;
    int32_t m_length;
};

}  // namespace omath

// Whether the stretch lies wholly inside equations.
bool _TxIsSelectingOMathOnly(IZOMathMgr* manager, int32_t start, int32_t length);
