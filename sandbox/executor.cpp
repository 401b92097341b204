/*
 * Runs a sandbox script, one line per call, against a simulated host. run() finds the line's first
 * word in a command table and calls the handler in its row; the handler checks its words and then
 * changes the host's model, sends input to its layer, or prints a result. Input that breaks a rule
 * ends in a ScriptError, while a failure status from the host is usually printed so that the
 * script can go on. Some lines change what later ones do: the units mode, the ink tool, a waiting
 * equation list, armed faults, the paste helper and the second document all last beyond their
 * line.
 */
#include "executor.h"

#include <QSet>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include "dumps.h"
#include "gallery_listing.h"
#include "media_fixture.h"
#include "host/command.h"
#include "host/events.h"
#include "host/layer_units.h"
#include "host/text_edit.h"
#include "hostsim/hostsim.h"
#include "hostsim/omath_structure_model.h"
#include "module/exports.h"
#include "ink_commands.h"
#include "key_names.h"
#include "png.h"
#include "settings.h"

namespace dgsandbox {

namespace {

// Ends the running line by throwing ScriptError. Since it cannot return, a helper such as _shapeId
// can end in it without a return value, and code below a check may rely on what was checked.
// Whatever a handler changed before the throw stays changed, so handlers such as _view and _shape
// check first and write last.
[[noreturn]] void _fail(const QString& message)
{
    throw ScriptError{message};
}

// Decimal, or hexadecimal with 0x; an optional sign. A leading zero is not octal.
bool _parseInteger(const QString& text, qint64* value)
{
    // The sign is cut off first and applied again at the end, so -0x10 reads as -16. A second
    // sign, as in +-5, stays at the front and fails the digit test below.
    QString s = text;
    bool negative = false;
    if (s.startsWith(QLatin1Char('-')) || s.startsWith(QLatin1Char('+'))) {
        negative = s.startsWith(QLatin1Char('-'));
        s.remove(0, 1);
    }
    bool ok = false;
    qint64 v = 0;
    if (s.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        // Hexadecimal digits are read unsigned and then held to the qint64 maximum, so
        // 0xFFFFFFFFFFFFFFFF is refused instead of turning into -1.
        const quint64 u = s.mid(2).toULongLong(&ok, 16);
        ok = ok && u <= quint64(std::numeric_limits<qint64>::max());
        v = qint64(u);
    } else if (!s.isEmpty() && s.at(0).isDigit()) {
        // Base 10 is given outright, so 010 reads as 10. The digit test before it also refuses
        // leading blanks, which toLongLong itself would skip.
        v = s.toLongLong(&ok, 10);
    }
    // The result is written only on success, so a caller's preset survives a failure. The
    // magnitude must fit qint64 before the sign is applied; the negation therefore cannot
    // overflow, and -9223372036854775808 is refused.
    if (ok)
        *value = negative ? -v : v;
    return ok;
}

// Reads a whole number or fails with a message that names what was expected. A quoted word is
// refused even if it holds digits. Callers that cut a number out of a longer word, such as
// steps=5, wrap the piece as Word{piece, false} to get the same parsing and the same message.
qint64 _integer(const Word& word, const char* what)
{
    qint64 v = 0;
    if (word.quoted || !_parseInteger(word.text, &v))
        _fail(QStringLiteral("bad %1 \"%2\"").arg(QLatin1String(what), word.text));
    return v;
}

// A 32-bit code: 0x80004005 and -2147467259 are the same status.
uint32_t _code32(const Word& word, const char* what)
{
    // The accepted range joins the signed and the unsigned 32-bit ranges, -2147483648 to
    // 4294967295. The cast then wraps modulo 2^32: -2147467259 becomes 4294967296 - 2147467259 =
    // 2147500037, which is 0x80004005.
    const qint64 v = _integer(word, what);
    if (v < std::numeric_limits<int32_t>::min() || v > qint64(std::numeric_limits<uint32_t>::max()))
        _fail(QStringLiteral("%1 \"%2\" does not fit 32 bits").arg(QLatin1String(what), word.text));
    return uint32_t(v);
}

double _number(const Word& word, const char* what)
{
    bool ok = false;
    const double v = word.quoted ? 0.0 : word.text.toDouble(&ok);
    if (!ok || !qIsFinite(v))
        _fail(QStringLiteral("bad %1 \"%2\"").arg(QLatin1String(what), word.text));
    return v;
}

// A stand-in property value: a quoted word is text; otherwise an integer, a
// number, or text.
QVariant _value(const QString& text, bool quoted)
{
    if (quoted)
        return text;
    qint64 i = 0;
    if (_parseInteger(text, &i)) {
        if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max())
            return int(i);
        // From 2147483648 to 4294967295 the 32 bits are kept and the sign changes: 0x80000000 is
        // stored as int -2147483648. Numbers beyond either 32-bit range stay 64 bits wide.
        if (i > 0 && i <= qint64(std::numeric_limits<uint32_t>::max()))
            return int(int32_t(uint32_t(i)));  // a 32-bit flag word or status
        return i;
    }
    bool ok = false;
    const double d = text.toDouble(&ok);
    if (ok)
        return d;
    return text;
}

// A modifier word and the state bit it adds to an event. _gesture walks this table, so another
// modifier word needs just one more row.
struct ModifierRow {
    const char* name;
    uint32_t bit;
};
constexpr ModifierRow kModifiers[] = {
    {"shift", shift::kShift},
    {"ctrl", shift::kCtrl},
    {"alt", shift::kAlt},
};

// A shape kind's name in scripts and the type number the model stores for it.
struct KindRow {
    const char* name;
    int type;
};
constexpr KindRow kShapeKinds[] = {
    {"rect", hostsim::shapetype::kRect},       {"ellipse", hostsim::shapetype::kEllipse},
    {"line", hostsim::shapetype::kLine},       {"connector", hostsim::shapetype::kConnector},
    {"picture", hostsim::shapetype::kPicture}, {"textbox", hostsim::shapetype::kTextbox},
    {"freeform", hostsim::shapetype::kFreeform}, {"group", hostsim::shapetype::kGroup},
};

// Prints lower-case digits without padding, so 0 gives 0x0. Callers cast an HRESULT to uint32_t
// first; a failure then shows as 0x80004005 and not as a negative number.
QString _hex(uint32_t value)
{
    return QStringLiteral("0x") + QString::number(value, 16);
}

}  // namespace

// Host and output stream are held by reference, so both must outlive the executor; the destructor
// still reaches into the host. The fault injector works on the same host.
Executor::Executor(hostsim::Host& host, QTextStream& out) : m_host(host), m_out(out), m_faults(host) {}

// Takes back what the script left installed in the host. The ink filter comes off the layer before
// its reference is released, or the layer could be left with a filter that is gone. The host's
// bare pasteHelper pointer is cleared here because m_pasteHelper itself is destroyed with the
// members, after this body.
Executor::~Executor()
{
    if (m_ink) {
        m_host.uil.RemoveFilterUil(m_ink);
        m_ink->Release();
    }
    if (m_pasteHelper)
        m_host.pasteHelper = nullptr;
}

// The script language as one table: name, usage, meaning and handler of each command. usage()
// prints the rows in this order, and run() takes the first row whose name matches, so names have
// to be unique. The number of words a command takes is not derived from its usage text: a change
// to the syntax needs a matching change to the handler's _expectWords call.
Executor::CommandTable Executor::_commands()
{
    static constexpr CommandRow kCommands[] = {
        {"view", "view W H [zoom=P]", "the view's size in device pixels and its zoom percentage", &Executor::_view},
        {"units", "units px|layer", "read the coordinates that follow as device pixels or layer units", &Executor::_units},
        {"shape", "shape KIND X Y W H [name=N] [rot=DEG] [flip=h|v|hv]",
         "put a shape into the model (KIND rect ellipse line connector picture textbox freeform group, or a type number)",
         &Executor::_shape},
        {"select", "select N... | select none", "set the selection", &Executor::_select},
        {"prop", "prop N KEY=VALUE...",
         "set stand-in properties of shape N (text= sets its text, rot=DEG turns it, adj=I:V adjustment I, begin=M:SITE and end=M:SITE "
         "glue a connector's ends to site SITE of shape M, from 1; path=X,Y:CODE:KIND followed by more X,Y:CODE:KIND "
         "words sets a freeform's vertices in its own coordinates)",
         &Executor::_prop},
        {"text", "text NAME \"PARA\" [\"PARA\"]...",
         "give shape NAME a text frame holding one paragraph a word, each with the default properties",
         &Executor::_text},
        {"textprop", "textprop NAME START LEN KEY=VALUE...",
         "set character properties of LEN characters of NAME's story from START (keys in hostsim/README.md); "
         "frame-wordart=N and wordart-style=N set the story's WordArt setting and format",
         &Executor::_textprop},
        {"equation", "equation NAME START LEN [display] [kind=K]",
         "make LEN characters of NAME's story from START an equation (a display one, of kind K, 0 by default)",
         &Executor::_equation},
        {"mathfunc", "mathfunc NAME START LEN TYPE [args=S:L,...] [valign=V] [cols=N] [VALUE=V...]",
         "make LEN characters of NAME's story from START a function of TYPE (1-22) in the innermost equation holding "
         "them, its arguments new inner equations over the stretches S:L inside it, an equation array's or matrix's "
         "vertical alignment V (0-2), a matrix's N columns, and the structure's values by name (hideTop=-1, "
         "fracType=2, char=0x23DE, ...; the names in hostsim/README.md)",
         &Executor::_mathfunc},
        {"mathlist", "mathlist RECORD... | mathlist bad",
         "hand the next command's pump an equation instruction list as its \"method\": each record KIND:FIELD... in "
         "order (0:TYPE, 1:TYPE:C1, 2:TYPE:C1:C2, 3:\"TEXT\"[:FLAG], 3 alone without a text, 4:OFFSET, "
         "5:INDEX:VALUE); bad hands a number instead",
         &Executor::_mathlist},
        {"textsel", "textsel NAME START [END]",
         "set the selection of NAME's text to the stretch from START to END (the caret at START without END), the "
         "insertion point at END",
         &Executor::_textsel},
        {"paraprop", "paraprop NAME I KEY=VALUE...",
         "set properties of paragraph I of NAME's story: align=, before= and after= spacing, fontalign=, "
         "marker=0|1|2 (none, bullet, number), level=, left= and first= indents (layer units)",
         &Executor::_paraprop},
        {"notify", "notify CODE [W] [L]", "send a notification to the layer", &Executor::_notify},
        {"press", "press X Y [right] [shift] [ctrl] [alt] [bits=0xN]",
         "press a button (bits=0xN adds state bits to every event of the line, on every mouse line)", &Executor::_press},
        {"ink", "ink on|off", "make the view's ink tool and push it as a modal filter, or remove it", &Executor::_ink},
        {"inktrace", "inktrace NAME BRUSH TIP \"X,Y X,Y ...\" [forces=F,...]",
         "add to the ink of shape NAME a trace of the points (layer units) with its 10 x 10 brush of tip TIP "
         "named BRUSH (replacing a brush of that name)",
         &Executor::_inktrace},
        {"move", "move X Y [shift] [ctrl] [alt]", "move the pointer", &Executor::_move},
        {"release", "release X Y [right] [shift] [ctrl] [alt]", "release the button", &Executor::_release},
        {"click", "click X Y [right] [mods]", "press and release, never the second half of a double click",
         &Executor::_click},
        {"dblclick", "dblclick X Y [right] [mods]", "a double click", &Executor::_dblclick},
        {"tripleclick", "tripleclick X Y [mods]", "a triple click", &Executor::_tripleclick},
        {"drag", "drag X1 Y1 X2 Y2 [steps=K] [right] [mods]", "press, K equal moves (10 by default), release",
         &Executor::_drag},
        {"touch", "touch KIND PHASE X Y [value=V] [pen] [pressure=P] [shift] [ctrl] [alt]",
         "a touch gesture record to the layer (kind and phase the host's numbers: 0 pan, 1 tap, 2 long press, 3 drag "
         "start, 7 rotation; 1 begin, 2 update, 3 end); V a tap count or a rotation step in whole degrees (0 by "
         "default); pen marks pen input, P its pressure 0..1 (none: -1); the point as for press, delivered in layer units; prints `touch KIND PHASE -> STATUS`",
         &Executor::_touch},
        {"set", "set NAME VALUE", "a host setting (see below)", &Executor::_set},
        {"smartart", "smartart NAME [nodes=N]",
         "make shape NAME a SmartArt graphic of N nodes (3 by default) named NAME.1, NAME.2, ..., laid out in a row "
         "(node props: text=, level=, noshapeedit=1, twin=J, angle=DEG; the graphic's: can.OP=0|1)",
         &Executor::_smartart},
        {"chartmodel", "chartmodel NAME [series=S] [points=P] [type=bar|pie|doughnut] [square=1] [3d=1]",
         "make shape NAME a chart of S series (2 by default) of P points (3 by default) with every element kind; "
         "its elements go by path in prop and dump chart (NAME.legend, NAME.series1.point2, NAME.series1.labels, "
         "NAME.axis1 ..., points from 0); the chart's props: chartedit=0, editlock=1, sourcedata=0, dblclick=STATUS",
         &Executor::_chartmodel},
        {"activate", "activate NAME [KIND] | activate none",
         "select SmartArt graphic NAME and make its layers active down to KIND (4 the graphic's layer, 5 its node "
         "layer, the default), or chart NAME with its layers 10 and 14 (and 15, 19 made); their controls see each "
         "event before the page; none: no layer is active",
         &Executor::_activate},
        {"fail", "fail NAME [NTH] | fail off",
         "make the host operation NAME fail: every call, or only the NTH call after this line; off: none fails",
         &Executor::_inject},
        {"group", "group NAME NAME... name=G", "put top-level shapes into a new group shape G", &Executor::_group},
        {"chart", "chart NODE[:PARENT]... name=G [kind=K]",
         "make top-level shapes the nodes of a new diagram shape G (kind 1, an organisation chart, by default); "
         "PARENT names an earlier node, none: a root",
         &Executor::_chart},
        {"guide", "guide h|v POS", "a horizontal or vertical guide line at POS (guides on)", &Executor::_guide},
        {"key", "key NAME [mods]", "key down and up (a key name or a virtual-key code)", &Executor::_key},
        {"type", "type TEXT", "each character of TEXT (quotes stripped) as a wide character", &Executor::_type},
        {"char", "char CODE...", "each code point (0xN or decimal) as a wide character, above 0xFFFF as its surrogate pair",
         &Executor::_char},
        {"edit", "edit NAME [X Y]", "enter the text edit of shape NAME as its own entry does (caret at X Y, else at the text's end)", &Executor::_edit},
        {"ime", "ime compose \"TEXT\" [attr=A,A,...] [clauses=O,O,...] [cursor=N] | ime result \"TEXT\" | ime end | ime request N [size=B]",
         "the edited frame's IME: a composition string (810 before a composition's first, then 812 with 0x8, 0x10 "
         "with attr=, 0x80 with cursor=), the result (812 with 0x800), the end (813), a request (816; request 4 "
         "then fills a record of the size answered, or of B bytes); each prints `ime ... -> RESULT`",
         &Executor::_ime},
        {"textscroll", "textscroll NAME line-down|line-up|page-down|page-up|thumb [AMOUNT]",
         "a scroll request of the text edit filter of shape NAME, whose text is edited, to its text engine (AMOUNT "
         "a length, the thumb's layout y; 0 by default); prints `textscroll NAME -> STATUS delta=D offset=O`",
         &Executor::_textScroll},
        {"exec", "exec ID [VALUE] [group=N] [kind=K] [lock]",
         "execute command ID (a number VALUE as its value, a \"quoted\" one as its text; group=N sends group N "
         "(1 by default), kind=K keys a number VALUE as K << 16 | ID; lock keeps the tool armed; the options in any "
         "order)",
         &Executor::_exec},
        {"duplicate", "duplicate",
         "the host's duplicate command: the library's paste helper copies the selection at the step of the last copy",
         &Executor::_duplicate},
        {"state", "state ID KIND",
         "query command ID with query kind KIND; prints STATUS VALUE ENABLED CHECKED, then visible=0|1, text=\"...\", "
         "string=\"...\" and prop=N (the palette-group property) when the handler set them",
         &Executor::_state},
        {"answer", "answer N [state=S] [KEY=VALUE]...",
         "queue the answer of the next run of host command N: its result's state S (1 by default) and the values "
         "the dialog gives back, in order (the keys each command takes are in hostsim/README.md)",
         &Executor::_answer},
        {"oleclass", "oleclass CLSID PROGID \"SHORT\" [NUMBER:\"VERB\"]...",
         "register an OLE class (braced CLSID) with its ProgID, short user type and verbs in order; an empty VERB "
         "is a verb without a name",
         &Executor::_oleClass},
        {"oleactive", "oleactive N... | oleactive none",
         "the document's active OLE objects (shapes with prop oleprogid=...), the first the one the commands use",
         &Executor::_oleActive},
        {"strings", "strings ID",
         "query the string list of command ID (its handlers of kind 0x401); prints `strings ID -> STATUS` and the "
         "entries, each \"quoted\", or `-` when none was handed over",
         &Executor::_strings},
        {"undo", "undo", "undo the last step", &Executor::_undo},
        {"redo", "redo", "redo the last undone step", &Executor::_redo},
        {"clock", "clock +SECONDS", "advance the stand-in clock", &Executor::_clock},
        {"dump", "dump [layer [NAME KIND]|commands|log|other|path N|text N|ink [N]|smartart NAME|chart NAME]",
         "print the model, the layer's handlers (of SmartArt graphic NAME's layer of KIND 4 or 5, of chart NAME's "
         "layer of KIND 10, 14, 15 or 19), chart NAME's elements (`NAME.PATH kind=K [deleted] frame=X,Y,W,H "
         "layout=auto|manual [cleared] [hidden]`, then `selection PATH point=I type=0x...` and `highlight ...`), the nodes of "
         "graphic NAME (`node NAME.I point=ID level=L frame=X,Y,W,H rot=R [sel]` with its set cust* values, then "
         "`layout N`), the command registrations, the log (with `fault NAME N` for each "
         "failure a `fail` line made), the second document's model, shape N's vertices as `X,Y:CODE:KIND` words "
         "shape N's story (`para I START,LEN \"TEXT\" KEY=VALUE...` a paragraph, then `run START,LEN "
         "KEY=VALUE...` a stretch of equal properties, only the properties that differ from the defaults)",
         &Executor::_dump},
        {"png", "png FILE", "render the view to a PNG file", &Executor::_png},
        {"paint", "paint", "the host's window paints the view, as after the repaints it was asked for (nothing is written)",
         &Executor::_paint},
        {"image", "image NAME W H",
         "write a W x H picture file NAME (a plain file name, the format from its extension) into the sandbox's "
         "media folder, where relative picture and media names are opened",
         &Executor::_image},
        {"gallery", "gallery ID KIND",
         "query command ID with query kind KIND as `state` does, then list the gallery sources the item was handed",
         &Executor::_gallery},
        {"dragto", "dragto enter|over|leave|drop X Y [other] [ctrl]",
         "a step of the drag a drag-out runs: delivered at device pixel X, Y to this layer's drop target or to the "
         "second document's (other), with Ctrl held (ctrl)",
         &Executor::_dragto},
    };
    return {std::begin(kCommands), std::end(kCommands)};
}

QStringList Executor::usage()
{
    // Each entry of the list holds two text lines: the usage indented by two spaces and, below it,
    // the meaning indented by six.
    QStringList lines;
    for (const CommandRow& row : _commands())
        lines << QStringLiteral("  %1\n      %2").arg(QLatin1String(row.usage), QLatin1String(row.meaning));
    return lines;
}

void Executor::run(const ScriptLine& line)
{
    // The line must hold at least one word, since first() may not be called on an empty list. A
    // command name in quotes matches no row and is reported as unknown.
    const Word& command = line.words.first();
    for (const CommandRow& row : _commands()) {
        if (!command.quoted && command.text == QLatin1String(row.name)) {
            // Set before the call, because the handlers and _gesture take the usage text for their
            // error messages from m_current. A handler called in any other way would find the row
            // of an earlier line there, or none.
            m_current = &row;
            (this->*row.handler)(line);
            return;
        }
    }
    _fail(QStringLiteral("unknown command \"%1\"").arg(command.text));
}

// ---- helpers ---------------------------------------------------------------

namespace {
// Throws the usage error of the running command unless its word count is in range.
void _expectWords(const ScriptLine& line, int min, int max, const char* usage)
{
    // The count includes the command's own name, so view W H has three words. A negative max means
    // no upper limit.
    const int n = line.words.size();
    if (n < min || (max >= 0 && n > max))
        _fail(QStringLiteral("wrong number of arguments; usage: %1").arg(QLatin1String(usage)));
}
}  // namespace

// Reads the trailing words of a pointer or key command, starting at index from, into button, step
// count and state bits. The words may come in any order, and repeated modifiers do no harm because
// the bits are or-ed together. The two flags turn off right and steps= for commands without a
// button or without moves; such a word then falls through to the modifier table and is refused.
// bits= has no such switch.
Executor::Gesture Executor::_gesture(const ScriptLine& line, int from, bool allowRight, bool allowSteps) const
{
    Gesture g;
    for (int i = from; i < line.words.size(); ++i) {
        const Word& w = line.words[i];
        if (allowRight && w.text == QLatin1String("right")) {
            g.right = true;
            continue;
        }
        if (allowSteps && w.text.startsWith(QLatin1String("steps="))) {
            // mid(6) skips the six characters of steps=. Zero has to be refused because _drag
            // divides by the step count, and the upper limit bounds the number of moves one line
            // can send.
            const qint64 k = _integer(Word{w.text.mid(6), false}, "step count");
            if (k < 1 || k > 100000)
                _fail(QStringLiteral("bad step count \"%1\"").arg(w.text.mid(6)));
            g.steps = int(k);
            continue;
        }
        if (!w.quoted && w.text.startsWith(QLatin1String("bits="))) {
            // Further state bits of the events (a pen button, say).
            g.mods |= _code32(Word{w.text.mid(5), false}, "state bits");
            continue;
        }
        bool known = false;
        for (const ModifierRow& m : kModifiers) {
            if (w.text == QLatin1String(m.name)) {
                g.mods |= m.bit;
                known = true;
            }
        }
        // A quoted word is refused here even when it spells a modifier, and so is a word that
        // matched no row.
        if (!known || w.quoted)
            _fail(QStringLiteral("unknown modifier \"%1\"; usage: %2").arg(w.text, QLatin1String(m_current->usage)));
    }
    return g;
}

// Reads the words xAt and xAt + 1 as a point and returns it in layer units, converting from device
// pixels unless units layer is in force. Both words are read without a test of the word count, so
// the caller must have checked it.
QPointF Executor::_point(const ScriptLine& line, int xAt) const
{
    const QPointF p(_number(line.words[xAt], "x coordinate"), _number(line.words[xAt + 1], "y coordinate"));
    const QPointF layer = m_layerUnits ? p : m_host.pxToLayer(p);
    // Events carry whole layer units in 32 bits.
    const char* const names[] = {"x coordinate", "y coordinate"};
    const double values[] = {layer.x(), layer.y()};
    // The bounds fit a later rounding by floor(v + 0.5): -2147483648.5 gives -2147483648 and
    // passes, while 2147483647.5 would give 2147483648 and is refused. Written as a negated range,
    // the test would catch a NaN from the conversion too.
    for (int i = 0; i < 2; ++i)
        if (!(values[i] >= -2147483648.5 && values[i] < 2147483647.5))
            _fail(QStringLiteral("%1 \"%2\" is outside the 32-bit layer range").arg(QLatin1String(names[i]), line.words[xAt + i].text));
    return layer;
}

// A length needs only the scale: at 100 units per pixel, 5 pixels make 500 units. Positions go
// through _point instead, which uses the host's own conversion.
double Executor::_length(double value) const
{
    return m_layerUnits ? value : value * m_host.unitsPerPixel();
}

// Turns a shape's name into its id by a linear search that tells upper from lower case. An unknown
// name throws, so handlers pass the result straight to model.find() and use the pointer without a
// null test. The lookup stays unambiguous because _shape, _group and _chart refuse a name that is
// already in use.
int Executor::_shapeId(const QString& name) const
{
    for (const hostsim::Shape& s : m_host.model.shapes) {
        if (s.name == name)
            return s.id;
    }
    _fail(QStringLiteral("no shape named \"%1\"").arg(name));
}

void Executor::_print(const QStringList& lines)
{
    for (const QString& l : lines)
        m_out << l << '\n';
}

// ---- commands --------------------------------------------------------------

void Executor::_view(const ScriptLine& line)
{
    _expectWords(line, 3, 4, m_current->usage);
    const qint64 w = _integer(line.words[1], "width");
    const qint64 h = _integer(line.words[2], "height");
    if (w < 1 || h < 1 || w > 20000 || h > 20000)
        _fail(QStringLiteral("view size out of range 1..20000"));
    int zoom = m_host.view.zoomPercent;
    if (line.words.size() == 4) {
        const QString& opt = line.words[3].text;
        if (!opt.startsWith(QLatin1String("zoom=")))
            _fail(QStringLiteral("unknown option \"%1\"; usage: %2").arg(opt, QLatin1String(m_current->usage)));
        const qint64 z = _integer(Word{opt.mid(5), false}, "zoom");
        if (z < 1 || z > 10000)
            _fail(QStringLiteral("zoom out of range 1..10000"));
        zoom = int(z);
    }
    // Written once all the words have passed, so a refused line leaves the view as it was. Without
    // zoom= the current percentage is written back.
    m_host.view.widthPx = int(w);
    m_host.view.heightPx = int(h);
    m_host.view.zoomPercent = zoom;
}

void Executor::_units(const ScriptLine& line)
{
    // The mode holds until the next units line. It acts through _point and _length and directly in
    // _drag and _guide; the view's size and the points of dragto are device pixels in either mode.
    _expectWords(line, 2, 2, m_current->usage);
    if (line.words[1].text == QLatin1String("px"))
        m_layerUnits = false;
    else if (line.words[1].text == QLatin1String("layer"))
        m_layerUnits = true;
    else
        _fail(QStringLiteral("expected px or layer, not \"%1\"").arg(line.words[1].text));
}

void Executor::_shape(const ScriptLine& line)
{
    _expectWords(line, 6, -1, m_current->usage);
    hostsim::Shape s;
    const QString& kind = line.words[1].text;
    bool known = false;
    for (const KindRow& row : kShapeKinds) {
        if (kind == QLatin1String(row.name)) {
            s.type = row.type;
            known = true;
        }
    }
    if (!known) {
        // A word that is no known name may still be a type number, so kinds without a row in the
        // table can be made too. It has to fit an int, the width of the shape's type field.
        qint64 type = 0;
        if (!_parseInteger(kind, &type) || type < std::numeric_limits<int>::min() || type > std::numeric_limits<int>::max())
            _fail(QStringLiteral("unknown shape kind \"%1\"").arg(kind));
        s.type = int(type);
    }
    // From here on position and size are in layer units whatever the script's mode, which is what
    // the range test and the stored frame expect.
    const QPointF topLeft = _point(line, 2);
    const double w = _length(_number(line.words[4], "width"));
    const double h = _length(_number(line.words[5], "height"));
    if (w < 0 || h < 0)
        _fail(QStringLiteral("negative size"));
    // The host keeps frames within its layer range (hostsim/README.md).
    const double range = layerunit::kMax;
    if (std::abs(topLeft.x()) > range || std::abs(topLeft.y()) > range || w > range || h > range)
        _fail(QStringLiteral("frame outside the layer range of +-%1 layer units").arg(layerunit::kMax));
    s.frame = QRectF(topLeft, QSizeF(w, h));
    for (int i = 6; i < line.words.size(); ++i) {
        const QString& opt = line.words[i].text;
        // Without an equals sign eq is -1, and left(-1) returns the whole word. Each branch
        // therefore asks for eq > 0 as well; otherwise a bare name would be taken for name=.
        const int eq = opt.indexOf(QLatin1Char('='));
        const QString key = opt.left(eq), value = opt.mid(eq + 1);
        if (eq > 0 && key == QLatin1String("name")) {
            if (value.isEmpty())
                _fail(QStringLiteral("empty shape name"));
            for (const hostsim::Shape& other : m_host.model.shapes) {
                if (other.name == value)
                    _fail(QStringLiteral("a shape named \"%1\" exists").arg(value));
            }
            s.name = value;
        } else if (eq > 0 && key == QLatin1String("rot")) {
            s.rot = _number(Word{value, false}, "rotation");
        } else if (eq > 0 && key == QLatin1String("flip")) {
            // hv passes both tests and so sets both flags.
            if (value == QLatin1String("h") || value == QLatin1String("hv"))
                s.flipH = true;
            if (value == QLatin1String("v") || value == QLatin1String("hv"))
                s.flipV = true;
            if (!s.flipH && !s.flipV)
                _fail(QStringLiteral("bad flip \"%1\" (h, v or hv)").arg(value));
        } else {
            _fail(QStringLiteral("unknown option \"%1\"; usage: %2").arg(opt, QLatin1String(m_current->usage)));
        }
    }
    // Added as the last step, so a refused option leaves no half-made shape in the model.
    m_host.model.add(s);
}

void Executor::_select(const ScriptLine& line)
{
    _expectWords(line, 2, -1, m_current->usage);
    // Names are resolved into a separate list first, so an unknown one throws with the old
    // selection still in place. A repeated name counts once, at its first position.
    QVector<int> ids;
    // Only the bare word none clears the selection. In quotes, or next to other names, it is
    // looked up as a shape's name.
    if (line.words.size() == 2 && !line.words[1].quoted && line.words[1].text == QLatin1String("none")) {
        // nothing selected
    } else {
        for (int i = 1; i < line.words.size(); ++i) {
            const int id = _shapeId(line.words[i].text);
            if (!ids.contains(id))
                ids.append(id);
        }
    }
    m_host.model.selection = ids;
    m_host.model.subSelection.clear();
    // The layer is told last, when selection and subSelection both hold their new state, because
    // it may read them during this call.
    m_host.uil.OnSelectionChange();
}

void Executor::_text(const ScriptLine& line)
{
    _expectWords(line, 3, -1, m_current->usage);
    hostsim::Shape* s = m_host.model.find(_shapeId(line.words[1].text));
    QStringList paragraphs;
    for (int i = 2; i < line.words.size(); ++i) {
        // One word stands for one paragraph. A mark inside a word would split it, and the story
        // would have more paragraphs than the line has words.
        if (line.words[i].text.contains(QChar(hostsim::TextStory::kParagraphMark)))
            _fail(QStringLiteral("a paragraph holds no paragraph mark"));
        paragraphs << line.words[i].text;
    }
    // Replaces the whole story, not just its text, so properties and equations set on the old one
    // go with it. The textframe property then marks the shape as having a frame.
    s->text = hostsim::TextStory::fromParagraphs(paragraphs);
    s->props.insert(QStringLiteral("textframe"), 1);
}

void Executor::_equation(const ScriptLine& line)
{
    _expectWords(line, 4, 6, m_current->usage);
    hostsim::Shape* s = m_host.model.find(_shapeId(line.words[1].text));
    // The story's length counts its final paragraph mark: abc has length 4, which leaves 3
    // characters for equations. The stretch 1,2 passes, while 1,3 is refused because 1 + 3 is more
    // than 3.
    const qint64 start = _integer(line.words[2], "start");
    const qint64 length = _integer(line.words[3], "length");
    // The final paragraph mark is never part of an equation.
    if (start < 0 || length <= 0 || start + length > s->text.length() - 1)
        _fail(QStringLiteral("the stretch %1,%2 is outside the story's text of %3 characters")
                  .arg(start)
                  .arg(length)
                  .arg(s->text.length() - 1));
    hostsim::MathZone m;
    m.id = s->text.nextMathId++;
    m.start = int32_t(start);
    m.length = int32_t(length);
    for (int i = 4; i < line.words.size(); ++i) {
        const QString& w = line.words[i].text;
        if (w == QLatin1String("display"))
            m.display = true;
        else if (w.startsWith(QLatin1String("kind=")))
            m.kind = int32_t(_integer(Word{w.mid(5), false}, "kind"));
        else
            _fail(QStringLiteral("expected display or kind=K, not \"%1\"").arg(w));
    }
    // Two stretches overlap if each starts before the other ends. Next to an equation at 0,3 a new
    // one at 3,2 passes, since 3 < 3 is false; one at 2,2 is refused, since 0 < 4 and 2 < 3. Inner
    // equations have a parent and lie within it, so testing the top-level ones is enough.
    for (const hostsim::MathZone& other : s->text.maths)
        if (other.parent == 0 && other.start < m.end() && m.start < other.end())
            _fail(QStringLiteral("the stretch overlaps the equation at %1,%2").arg(other.start).arg(other.length));
    s->text.maths.append(m);
}

void Executor::_mathfunc(const ScriptLine& line)
{
    _expectWords(line, 5, -1, m_current->usage);
    hostsim::Shape* s = m_host.model.find(_shapeId(line.words[1].text));
    hostsim::TextStory& story = s->text;
    const qint64 start = _integer(line.words[2], "start");
    const qint64 length = _integer(line.words[3], "length");
    const qint64 type = _integer(line.words[4], "function type");
    if (type < 1 || type > 22)
        _fail(QStringLiteral("function type %1 is not 1 to 22").arg(type));
    // Finds the innermost equation that holds the whole stretch. The shorter one wins, and <= lets
    // the later of two equally long ones win: arguments are appended after the equation they
    // belong to, so of two equal stretches the later is the deeper.
    const hostsim::MathZone* holder = nullptr;
    for (const hostsim::MathZone& m : story.maths)
        if (m.start >= 0 && m.start <= start && start + length <= m.end() && (!holder || m.length <= holder->length))
            holder = &m;
    if (length <= 0 || !holder)
        _fail(QStringLiteral("the stretch %1,%2 lies in no equation").arg(start).arg(length));
    hostsim::MathFunction f;
    f.id = story.nextFunctionId++;
    f.start = int32_t(start);
    f.length = int32_t(length);
    f.type = int32_t(type);
    f.math = holder->id;
    // Runs before the options are read, so that a VALUE=V word replaces an initial value and not
    // the other way round.
    hostsim::omathmodel::initValues(f);
    // New argument equations wait here instead of going straight into story.maths. Appending there
    // could move the vector's storage and leave holder dangling, and a bad word later in the line
    // would leave equations without their function.
    QVector<hostsim::MathZone> args;
    for (int i = 5; i < line.words.size(); ++i) {
        const QString& w = line.words[i].text;
        if (w.startsWith(QLatin1String("valign="))) {
            const qint64 v = _integer(Word{w.mid(7), false}, "vertical alignment");
            if (v < 0 || v > 2) _fail(QStringLiteral("vertical alignment %1 is not 0 to 2").arg(v));
            f.vertAlign = int32_t(v);
        } else if (w.startsWith(QLatin1String("args="))) {
            // S counts from the start of the story, not of the function. For a function at 4,6 the
            // argument 5:2 covers characters 5 and 6, while 9:2 is refused because 9 + 2 = 11 lies
            // past the end at 10.
            for (const QString& arg : w.mid(5).split(QLatin1Char(','))) {
                const QStringList sl = arg.split(QLatin1Char(':'));
                qint64 as = 0, al = 0;
                if (sl.size() != 2 || !_parseInteger(sl[0], &as) || !_parseInteger(sl[1], &al) || al <= 0 ||
                    as < start || as + al > start + length)
                    _fail(QStringLiteral("argument \"%1\" is no S:L stretch inside the function").arg(arg));
                hostsim::MathZone m;
                m.id = story.nextMathId++;
                m.start = int32_t(as);
                m.length = int32_t(al);
                // Function and argument both hang under the holding equation, and the function
                // lists its arguments by id. Ids stay valid when the vectors grow, which pointers
                // or references would not.
                m.parent = holder->id;
                f.args.append(m.id);
                args.append(m);
            }
        } else if (w.startsWith(QLatin1String("cols="))) {
            const qint64 c = _integer(Word{w.mid(5), false}, "columns");
            if (c < 1 || c > hostsim::omathmodel::kMaxCells) _fail(QStringLiteral("columns %1 out of range").arg(c));
            f.columns = int32_t(c);
        } else {
            const int eq = w.indexOf(QLatin1Char('='));
            // Any other word must name a value that this function type has, so a name accepted for
            // one type can be refused for another. A missing name and an unknown one both end up
            // as a negative index.
            const int32_t index = eq > 0 ? hostsim::omathmodel::valueIndex(f.type, w.left(eq)) : -1;
            if (index < 0)
                _fail(QStringLiteral("expected args=S:L,..., valign=V, cols=N or a value of type %1, not \"%2\"")
                          .arg(type)
                          .arg(w));
            const qint64 v = _integer(Word{w.mid(eq + 1), false}, "value");
            if (v < INT32_MIN || v > INT32_MAX) _fail(QStringLiteral("value %1 out of range").arg(v));
            *hostsim::omathmodel::valueSlot(f, index) = int32_t(v);
        }
    }
    // A matrix without cols= becomes a single row: three arguments give three columns. The minimum
    // of 1 keeps the remainder on the next line from dividing by zero when there are no arguments.
    if (f.type == omathfn::kMatrix && f.columns == 0) f.columns = std::max<int32_t>(1, int32_t(args.size()));
    // The arguments must fill whole rows: with cols=3, six make two rows and five are refused.
    if (f.type == omathfn::kMatrix && args.size() % f.columns != 0)
        _fail(QStringLiteral("%1 cells do not fill rows of %2 columns").arg(args.size()).arg(f.columns));
    // The story takes the equations and their function together, after the last check that can
    // throw.
    story.maths += args;
    story.functions.append(f);
}

void Executor::_textsel(const ScriptLine& line)
{
    _expectWords(line, 3, 4, m_current->usage);
    const int id = _shapeId(line.words[1].text);
    hostsim::TextFrameLayer* layer = m_host.textServices.textFrameLayer(id);
    if (!layer)
        _fail(QStringLiteral("%1 has no text frame").arg(line.words[1].text));
    // Leaves out the final paragraph mark but allows the place right before it. For abc the length
    // is 4, so positions 0 to 3 are accepted and 3 is the caret at the text's end.
    const int32_t last = m_host.model.find(id)->text.length() - 1;
    const qint64 start = _integer(line.words[2], "start");
    const qint64 end = line.words.size() == 4 ? _integer(line.words[3], "end") : start;
    if (start < 0 || end < 0 || start > last || end > last)
        _fail(QStringLiteral("the selection %1 to %2 is outside the text of %3 characters").arg(start).arg(end).arg(last));
    // END is passed first and START second, which puts the insertion point at END even when END
    // lies before START.
    layer->textSelection().setRange(int32_t(end), int32_t(start));
}

void Executor::_mathlist(const ScriptLine& line)
{
    _expectWords(line, 2, -1, m_current->usage);
    // Puts a plain integer where the command expects an equation list, to see how it deals with a
    // parameter of the wrong kind. In quotes, bad is read as a record and fails there.
    if (line.words.size() == 2 && !line.words[1].quoted && line.words[1].text == QLatin1String("bad")) {
        m_host.nextParams.insert(QStringLiteral("method"), PumpValue::ofInt(49071));
        return;
    }
    auto list = std::make_shared<omath::EquationInsertMethod>();
    std::vector<std::u16string> texts;
    // Each word adds at most one text, so this capacity is enough and emplace_back does not
    // reallocate. The records keep c_str() pointers, and a short string may hold its characters
    // inside the string object itself; moving that object would leave the pointer dangling.
    texts.reserve(size_t(line.words.size()));
    for (int i = 1; i < line.words.size(); ++i) {
        const Word& w = line.words[i];
        const int colon = w.text.indexOf(QLatin1Char(':'));
        const qint64 kind = _integer(Word{colon < 0 ? w.text : w.text.left(colon), false}, "record kind");
        omath::EquationInsertRecord r;
        r.kind = int32_t(kind);
        if (kind == omath::insertkind::kTypeText) {
            if (colon >= 0) {
                QString text = w.text.mid(colon + 1);
                // A text may contain colons itself. Only what follows the last one is tried as the
                // flag, and if it is no integer it stays in the text: a:b:1 gives the text a:b
                // with flag 1, while a:b stays whole.
                const int last = text.lastIndexOf(QLatin1Char(':'));
                qint64 flag = 0;
                if (last >= 0 && _parseInteger(text.mid(last + 1), &flag)) {
                    r.third = int32_t(flag);
                    text = text.left(last);
                }
                // Reserved above: the texts stay where they are.
                texts.emplace_back(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size()));
                r.text = texts.back().c_str();
            }
        } else {
            // The fields after the kind fill value, third and fourth in that order, so 2:5:6:7
            // gives kind 2, value 5, third 6 and fourth 7. Fields left out keep the record's
            // defaults.
            const QStringList fields = colon < 0 ? QStringList() : w.text.mid(colon + 1).split(QLatin1Char(':'));
            if (fields.size() > 3) _fail(QStringLiteral("record \"%1\" has more than four fields").arg(w.text));
            int32_t* fields3[] = {&r.value, &r.third, &r.fourth};
            for (int k = 0; k < fields.size(); ++k) {
                const qint64 v = _integer(Word{fields[k], false}, "record field");
                if (v < INT32_MIN || v > INT32_MAX) _fail(QStringLiteral("record field %1 out of range").arg(v));
                *fields3[k] = int32_t(v);
            }
        }
        list->records.push_back(r);
    }
    // Moving the vector hands over its storage, so the strings keep their addresses and the
    // records' pointers stay valid. Texts and list are kept as members because nextParams receives
    // only a bare pointer to the list, which the next command reads after this handler has
    // returned.
    m_mathTexts = std::move(texts);
    m_mathList = list;
    m_host.nextParams.insert(QStringLiteral("method"), PumpValue::ofEquationList(m_mathList.get()));
}

void Executor::_textprop(const ScriptLine& line)
{
    _expectWords(line, 5, -1, m_current->usage);
    hostsim::Shape* s = m_host.model.find(_shapeId(line.words[1].text));
    const qint64 start = _integer(line.words[2], "start");
    const qint64 length = _integer(line.words[3], "length");
    // Unlike in _equation, the stretch may include the final paragraph mark, and a length of 0 is
    // accepted.
    if (start < 0 || length < 0 || start + length > s->text.length())
        _fail(QStringLiteral("the stretch %1,%2 is outside the story's %3 characters")
                  .arg(start)
                  .arg(length)
                  .arg(s->text.length()));
    QVector<QPair<QString, QString>> changes;
    for (int i = 4; i < line.words.size(); ++i) {
        const QString& w = line.words[i].text;
        const int eq = w.indexOf(QLatin1Char('='));
        if (eq < 1) _fail(QStringLiteral("expected KEY=VALUE, not \"%1\"").arg(w));
        const QString key = w.left(eq), value = w.mid(eq + 1);
        // These two belong to the story as a whole, so START and LEN have no bearing on them. They
        // are set at once instead of being collected with the character properties.
        if (key == QLatin1String("frame-wordart") || key == QLatin1String("wordart-style")) {
            const qint64 v = _integer(Word{value, false}, "WordArt number");
            (key == QLatin1String("frame-wordart") ? s->text.frameWordArt : s->text.wordArtStyle) = int32_t(v);
            continue;
        }
        // Each pair is tried on a throwaway CharProps first. The callback below ignores the result
        // of set(), so a bad key or value has to be caught here, before any run is touched.
        hostsim::CharProps check;
        if (!check.set(key, value)) _fail(QStringLiteral("bad text property \"%1\"").arg(w));
        changes.append({key, value});
    }
    // Only the keys given change; the others keep each run's own values.
    s->text.apply(int32_t(start), int32_t(length), [&](hostsim::CharProps& p) {
        for (const auto& c : changes) p.set(c.first, c.second);
    });
}

void Executor::_paraprop(const ScriptLine& line)
{
    _expectWords(line, 4, -1, m_current->usage);
    hostsim::Shape* s = m_host.model.find(_shapeId(line.words[1].text));
    const qint64 index = _integer(line.words[2], "paragraph");
    if (index < 0 || index >= s->text.paragraphCount())
        _fail(QStringLiteral("paragraph %1 is outside the story's %2 paragraphs").arg(index).arg(s->text.paragraphCount()));
    // The changes are made to a copy, so a bad word further on leaves the paragraph as it was.
    hostsim::ParaProps changed = s->text.paragraph(int32_t(index));
    for (int i = 3; i < line.words.size(); ++i) {
        const QString& w = line.words[i].text;
        const int eq = w.indexOf(QLatin1Char('='));
        if (eq < 1 || !changed.set(w.left(eq), w.mid(eq + 1)))
            _fail(QStringLiteral("bad paragraph property \"%1\"").arg(w));
    }
    // applyParagraphs takes a stretch of characters, so the index is first turned into the
    // paragraph's own start and length. Because the stretch is this one paragraph, the callback
    // can assign the whole copy without spreading its values to the neighbours.
    int32_t start = 0, length = 0;
    s->text.paragraphSpan(int32_t(index), &start, &length);
    s->text.applyParagraphs(start, length, [&](hostsim::ParaProps& p) { p = changed; });
}

void Executor::_prop(const ScriptLine& line)
{
    _expectWords(line, 3, -1, m_current->usage);
    // Chart elements and the chart's own properties are dealt with there, and true means that the
    // line is done. It has to come before _shapeId, which would look for a shape named NAME.legend
    // and throw.
    if (_chartProp(line))
        return;
    hostsim::Shape* s = m_host.model.find(_shapeId(line.words[1].text));
    // True while words without an equals sign continue the vertex list of a path= word. The next
    // KEY=VALUE word ends the list; a bare word after that is an error.
    bool inPath = false;
    bool laidOutBy = false;
    for (int i = 2; i < line.words.size(); ++i) {
        const Word& w = line.words[i];
        const int eq = w.text.indexOf(QLatin1Char('='));
        if (inPath && eq < 0) {
            s->vertices.append(_vertex(w.text));
            continue;
        }
        inPath = false;
        if (eq < 1)
            _fail(QStringLiteral("expected KEY=VALUE, not \"%1\"").arg(w.text));
        const QString key = w.text.left(eq), value = w.text.mid(eq + 1);
        if (key == QLatin1String("text")) {
            s->text.setPlainText(value);
        } else if (key == QLatin1String("rot")) {
            s->rot = _number(Word{value, false}, "rotation");
        } else if (key == QLatin1String("path")) {
            // path= throws away the old vertices and starts a new list with its first one; the
            // bare words that follow are appended to it.
            s->vertices = {_vertex(value)};
            inPath = true;
        } else if (key == QLatin1String("begin") || key == QLatin1String("end")) {
            // begin=NAME:SITE / end=NAME:SITE glue a connector's end to a shape's
            // site, counted from 1 (the model keeps it from 0).
            const int colon = value.indexOf(QLatin1Char(':'));
            // A value without a colon means site 1, which is stored as 0, and begin=Box:3 stores
            // 2. The shape's name ends at the first colon, so a shape with a colon in its name
            // cannot be named here.
            const int target = _shapeId(colon < 0 ? value : value.left(colon));
            const qint64 site = colon < 0 ? 1 : _integer(Word{value.mid(colon + 1), false}, "connection site");
            if (site < 1 || site > 1000)
                _fail(QStringLiteral("bad connection site \"%1\"").arg(value));
            if (key == QLatin1String("begin")) {
                s->beginShape = target;
                s->beginSite = int(site - 1);
            } else {
                s->endShape = target;
                s->endSite = int(site - 1);
            }
        } else if (key == QLatin1String("adj")) {
            // adj=I:V stores adjustment I as "adjI".
            const int colon = value.indexOf(QLatin1Char(':'));
            const qint64 index = _integer(Word{value.left(colon), false}, "adjustment index");
            if (colon < 0 || index < 0 || index > 9)
                _fail(QStringLiteral("bad adjustment \"%1\" (adj=I:V, I from 0 to 9)").arg(value));
            s->props.insert(QStringLiteral("adj%1").arg(index), _number(Word{value.mid(colon + 1), false}, "adjustment value"));
        } else {
            // Any other key goes into the property map under its own name, without a check that
            // something reads it. _nodeLayoutProp tells whether the change affects a SmartArt
            // layout; several such keys in a line lead to a single new layout after the loop.
            s->props.insert(key, _value(value, w.quoted));
            laidOutBy |= _nodeLayoutProp(s->id, key, value);
        }
    }
    // The graphic lays a node out anew once its place in the layout changed.
    if (laidOutBy) _relayoutGraphicOf(s->id);
}

hostsim::Vertex Executor::_vertex(const QString& text)
{
    // X,Y:CODE:KIND; a code or kind outside a byte is refused.
    const QStringList parts = text.split(QLatin1Char(':'));
    // 10,20:1:2 gives three parts, the first of them a pair. X and Y may have fractions, while
    // CODE and KIND must be whole numbers.
    const QStringList xy = parts.value(0).split(QLatin1Char(','));
    if (parts.size() != 3 || xy.size() != 2)
        _fail(QStringLiteral("bad vertex \"%1\" (X,Y:CODE:KIND)").arg(text));
    hostsim::Vertex v;
    v.pt = QPointF(_number(Word{xy[0], false}, "vertex x"), _number(Word{xy[1], false}, "vertex y"));
    const qint64 code = _integer(Word{parts[1], false}, "path code"), kind = _integer(Word{parts[2], false}, "vertex kind");
    if (code < 0 || code > 255 || kind < 0 || kind > 255)
        _fail(QStringLiteral("bad vertex \"%1\" (CODE and KIND from 0 to 255)").arg(text));
    v.code = int(code);
    v.kind = int(kind);
    return v;
}

void Executor::_notify(const ScriptLine& line)
{
    _expectWords(line, 2, 4, m_current->usage);
    // The code may be written as unsigned hexadecimal or as a negative decimal; both give the same
    // int. W and L are 64 bits wide: a negative W wraps to its unsigned form, and a missing
    // argument counts as 0.
    const int code = int(_code32(line.words[1], "notification code"));
    const uint64_t w = line.words.size() > 2 ? uint64_t(_integer(line.words[2], "W argument")) : 0;
    const int64_t l = line.words.size() > 3 ? _integer(line.words[3], "L argument") : 0;
    m_host.uil.OnNotify(code, w, l);
}

void Executor::_press(const ScriptLine& line)
{
    _expectWords(line, 3, -1, m_current->usage);
    // Options and point are parsed before the event goes out, so a bad word sends nothing. The
    // button stays down afterwards, which lets a script spell out a drag as press, move and
    // release lines with other commands in between.
    const Gesture g = _gesture(line, 3, true, false);
    m_host.mouse.press(_point(line, 1), g.right, g.mods);
}

void Executor::_touch(const ScriptLine& line)
{
    _expectWords(line, 5, -1, m_current->usage);
    tagVUX_TouchGesture g;
    g.kind = _code32(line.words[1], "gesture kind");
    g.phase = _code32(line.words[2], "gesture phase");
    const QPointF p = _point(line, 3);
    // Halves round upwards: 2.5 becomes 3 and -2.5 becomes -2. _point has already made sure that
    // the result fits an int.
    g.x = int(std::floor(p.x() + 0.5));  // whole units, rounded as the mouse is
    g.y = int(std::floor(p.y() + 0.5));
    ScriptLine rest = line;
    // Takes the value= words out of a copy of the line, because _gesture would refuse them. Going
    // backwards keeps the indexes of the words still to visit valid after removeAt. If value= is
    // given twice, the leftmost is handled last and stands.
    for (int i = rest.words.size() - 1; i >= 5; --i) {
        const Word& w = rest.words[i];
        if (w.quoted || !w.text.startsWith(QLatin1String("value="))) continue;
        const qint64 v = _integer(Word{w.text.mid(6), false}, "gesture value");
        if (v < INT32_MIN || v > INT32_MAX)
            _fail(QStringLiteral("gesture value \"%1\" is outside 32 bits").arg(w.text.mid(6)));
        // A negative rotation keeps its 32 bits in the unsigned field: value=-90 is stored as
        // 4294967206, or 0xFFFFFFA6.
        g.count = uint32_t(int32_t(v));
        rest.words.removeAt(i);
    }
    // pen and pressure= are taken out the same way. Quoted or unknown words stay in, so that
    // _gesture reports them.
    for (int i = rest.words.size() - 1; i >= 5; --i) {
        const Word& w = rest.words[i];
        if (w.quoted) continue;
        if (w.text == QLatin1String("pen")) {
            g.pen = true;
        } else if (w.text.startsWith(QLatin1String("pressure="))) {
            g.pressure = _number(Word{w.text.mid(9), false}, "pressure");
            if (g.pressure < 0.0 || g.pressure > 1.0)
                _fail(QStringLiteral("pressure \"%1\" is outside 0..1").arg(w.text.mid(9)));
        } else {
            continue;
        }
        rest.words.removeAt(i);
    }
    // What is left may be modifiers or bits=. right and steps= are refused, as the record has no
    // place for a button or a number of moves.
    g.flags = _gesture(rest, 5, false, false).mods;
    const HRESULT hr = m_host.uil.OnTouchGesture(g);
    m_out << "touch " << g.kind << ' ' << g.phase << " -> " << _hex(uint32_t(hr)) << '\n';
}

void Executor::_move(const ScriptLine& line)
{
    _expectWords(line, 3, -1, m_current->usage);
    // right is refused here: a move takes modifiers and bits= but names no button.
    const Gesture g = _gesture(line, 3, false, false);
    m_host.mouse.move(_point(line, 1), g.mods);
}

void Executor::_release(const ScriptLine& line)
{
    _expectWords(line, 3, -1, m_current->usage);
    // Takes the same options as press, so a script repeats right and the modifiers here if the
    // release should carry them. Nothing is remembered from the press line.
    const Gesture g = _gesture(line, 3, true, false);
    m_host.mouse.release(_point(line, 1), g.right, g.mods);
}

void Executor::_click(const ScriptLine& line)
{
    _expectWords(line, 3, -1, m_current->usage);
    const Gesture g = _gesture(line, 3, true, false);
    const QPointF p = _point(line, 1);
    // Forgets the previous click, so this press cannot pair with it. Two click lines at the same
    // point stay two single clicks.
    m_host.mouse.breakDoubleClick();
    m_host.mouse.press(p, g.right, g.mods);
    m_host.mouse.release(p, g.right, g.mods);
}

void Executor::_dblclick(const ScriptLine& line) { _clicks(line, 2, true); }

void Executor::_tripleclick(const ScriptLine& line) { _clicks(line, 3, false); }

// Sends count pairs of press and release at one point. Nothing in the calls says double or triple:
// the simulated mouse works that out from the presses themselves. rightAllowed is true for
// dblclick alone, so tripleclick refuses the word right.
void Executor::_clicks(const ScriptLine& line, int count, bool rightAllowed)
{
    _expectWords(line, 3, -1, m_current->usage);
    const Gesture g = _gesture(line, 3, rightAllowed, false);
    const QPointF p = _point(line, 1);
    // The first press must not pair with an earlier one; the next ones always
    // do (same point, no clock advance).
    m_host.mouse.breakDoubleClick();
    for (int i = 0; i < count; ++i) {
        m_host.mouse.press(p, g.right, g.mods);
        m_host.mouse.release(p, g.right, g.mods);
    }
}

void Executor::_drag(const ScriptLine& line)
{
    _expectWords(line, 5, -1, m_current->usage);
    // Options start at word 5, after the two points. This is the one command that accepts steps=.
    const Gesture g = _gesture(line, 5, true, true);
    // Steps are equal in script units; the conversion to layer units is linear.
    const QPointF from(_number(line.words[1], "x coordinate"), _number(line.words[2], "y coordinate"));
    const QPointF to(_number(line.words[3], "x coordinate"), _number(line.words[4], "y coordinate"));
    auto layer = [&](const QPointF& p) { return m_layerUnits ? p : m_host.pxToLayer(p); };
    m_host.mouse.breakDoubleClick();
    m_host.mouse.press(layer(from), g.right, g.mods);
    // The last move, i = steps, lands on the end point, where the release follows. From 0 to 100
    // with steps=4 the moves go to 25, 50, 75 and 100. i is made a double before the division, or
    // integer division would give 0 for each step but the last.
    for (int i = 1; i <= g.steps; ++i)
        m_host.mouse.move(layer(from + (to - from) * (double(i) / g.steps)), g.mods);
    m_host.mouse.release(layer(to), g.right, g.mods);
}

void Executor::_inktrace(const ScriptLine& line)
{
    _expectWords(line, 5, 6, m_current->usage);
    // Stays empty when the line has no forces= word. Brush, tip and points are handed on as text
    // too, and addInkTrace reads them.
    QString forces;
    if (line.words.size() == 6) {
        const Word& w = line.words[5];
        if (w.quoted || !w.text.startsWith(QLatin1String("forces=")))
            _fail(QStringLiteral("inktrace: expected forces=F,..., not \"%1\"").arg(w.text));
        forces = w.text.mid(7);
    }
    addInkTrace(m_host, line.words[1].text, line.words[2].text, line.words[3].text, line.words[4].text, forces);
}

void Executor::_ink(const ScriptLine& line)
{
    _expectWords(line, 2, 2, m_current->usage);
    const QString& what = line.words[1].text;
    if (what == QLatin1String("on")) {
        // A second ink on is ignored. Making another tool would overwrite m_ink and lose the
        // reference to the first, which would then stay on the filter stack.
        if (m_ink)
            return;
        // The call hands over a reference that m_ink holds until ink off or the destructor
        // releases it. A success status with a null tool counts as a failure too, since there
        // would be nothing to push.
        IZMsgHandler* tool = nullptr;
        if (FAILED(_Dg_CreateInkUil(&m_host.view, &m_host.inkHost, &tool)) || !tool)
            _fail(QStringLiteral("ink on: the library made no ink tool"));
        m_ink = tool;
        m_host.uil.PushFilterUil(tool);
    } else if (what == QLatin1String("off")) {
        if (!m_ink)
            return;
        // The filter is removed while the tool is still alive and released after that. Clearing
        // m_ink keeps the destructor from releasing it again and lets a later ink on make a new
        // tool.
        m_host.uil.RemoveFilterUil(m_ink);
        m_ink->Release();
        m_ink = nullptr;
    } else {
        _fail(QStringLiteral("expected on or off, not \"%1\"").arg(what));
    }
}

void Executor::_set(const ScriptLine& line)
{
    _expectWords(line, 3, -1, m_current->usage);
    // mid(1) drops the word set, so apply sees the setting's name first and its value after it.
    Settings::apply(m_host, line.words.mid(1));
}

void Executor::_inject(const ScriptLine& line)
{
    _expectWords(line, 2, 3, m_current->usage);
    // Passes on the operation's name, or off, with the optional NTH. The injector lives as long as
    // the executor, so a fault armed here can strike in any later line.
    m_faults.apply(line.words.mid(1));
}

void Executor::_group(const ScriptLine& line)
{
    _expectWords(line, 4, -1, m_current->usage);
    QVector<int> members;
    QString name;
    for (int i = 1; i < line.words.size(); ++i) {
        const Word& w = line.words[i];
        // name= may stand anywhere among the members. In quotes the word is taken for a member's
        // name instead.
        if (!w.quoted && w.text.startsWith(QLatin1String("name="))) {
            name = w.text.mid(5);
            if (name.isEmpty())
                _fail(QStringLiteral("empty group name"));
            if (m_host.model.findByName(name))
                _fail(QStringLiteral("a shape named \"%1\" exists").arg(name));
            continue;
        }
        // A repeated member is an error here, where _select would just drop it.
        const int id = _shapeId(w.text);
        if (members.contains(id))
            _fail(QStringLiteral("shape \"%1\" named twice").arg(w.text));
        // A nonzero parent marks a shape that already belongs to a group, and the command takes
        // top-level shapes only.
        if (m_host.model.find(id)->parent)
            _fail(QStringLiteral("shape \"%1\" is in a group already").arg(w.text));
        members.append(id);
    }
    if (name.isEmpty())
        _fail(QStringLiteral("the group needs name=G; usage: %1").arg(QLatin1String(m_current->usage)));
    if (members.size() < 2)
        _fail(QStringLiteral("a group needs two shapes or more; usage: %1").arg(QLatin1String(m_current->usage)));
    // Grouping can change the selection. Comparing with this copy afterwards means that the layer
    // is notified when the selection did change, and not when unselected shapes were grouped.
    const QVector<int> selection = m_host.model.selection;
    hostsim::Shape g;
    g.name = name;
    if (!m_host.model.group(members, g))
        _fail(QStringLiteral("the shapes cannot be grouped"));
    if (m_host.model.selection != selection)
        m_host.uil.OnSelectionChange();
}

void Executor::_chart(const ScriptLine& line)
{
    _expectWords(line, 4, -1, m_current->usage);
    // The two lists run in parallel: parents[i] is the id of the parent of nodes[i], or 0 for a
    // root. For A B:A C:A with the ids 1, 2 and 3, nodes holds 1, 2, 3 and parents holds 0, 1, 1.
    QVector<int> nodes, parents;
    QString name;
    qint64 kind = 1;
    for (int i = 1; i < line.words.size(); ++i) {
        const Word& w = line.words[i];
        if (!w.quoted && w.text.startsWith(QLatin1String("name="))) {
            name = w.text.mid(5);
            if (name.isEmpty())
                _fail(QStringLiteral("empty chart name"));
            if (m_host.model.findByName(name))
                _fail(QStringLiteral("a shape named \"%1\" exists").arg(name));
            continue;
        }
        if (!w.quoted && w.text.startsWith(QLatin1String("kind="))) {
            kind = _integer(Word{w.text.mid(5), false}, "diagram kind");
            if (kind < 1 || kind > 6)
                _fail(QStringLiteral("bad diagram kind \"%1\" (1 to 6)").arg(w.text.mid(5)));
            continue;
        }
        const int colon = w.text.indexOf(QLatin1Char(':'));
        const int id = _shapeId(colon < 0 ? w.text : w.text.left(colon));
        const int parent = colon < 0 ? 0 : _shapeId(w.text.mid(colon + 1));
        if (nodes.contains(id))
            _fail(QStringLiteral("node \"%1\" named twice").arg(w.text));
        if (m_host.model.find(id)->parent)
            _fail(QStringLiteral("shape \"%1\" is in a group already").arg(w.text));
        // The parent must already be in the list, and the node itself is appended further down. So
        // neither a node under itself nor a loop of parents can be written.
        if (parent && !nodes.contains(parent))
            _fail(QStringLiteral("the parent of \"%1\" is no earlier node").arg(w.text));
        nodes.append(id);
        parents.append(parent);
    }
    if (name.isEmpty())
        _fail(QStringLiteral("the chart needs name=G; usage: %1").arg(QLatin1String(m_current->usage)));
    if (nodes.size() < 2)
        _fail(QStringLiteral("a chart needs two nodes or more; usage: %1").arg(QLatin1String(m_current->usage)));
    // Serves the same purpose as in _group: the layer hears of a selection change only if making
    // the diagram caused one.
    const QVector<int> selection = m_host.model.selection;
    hostsim::Shape g;
    g.name = name;
    if (!hostsim::makeDiagram(m_host.model, nodes, parents, int(kind), g))
        _fail(QStringLiteral("the nodes cannot be made a chart"));
    if (m_host.model.selection != selection)
        m_host.uil.OnSelectionChange();
}

void Executor::_guide(const ScriptLine& line)
{
    _expectWords(line, 3, 3, m_current->usage);
    const Word& axis = line.words[1];
    const bool horizontal = !axis.quoted && axis.text == QLatin1String("h");
    // Anything but a bare h or v is refused, so below this test a guide that is not horizontal is
    // surely vertical.
    if (!horizontal && (axis.quoted || axis.text != QLatin1String("v")))
        _fail(QStringLiteral("expected h or v, not \"%1\"").arg(axis.text));
    const double pos = _number(line.words[2], "guide position");
    // A guide is a line across the page: only its one coordinate is mapped.
    const QPointF at = m_layerUnits ? QPointF(pos, pos) : m_host.pxToLayer(QPointF(pos, pos));
    // A horizontal guide is fixed by its y and a vertical one by its x. The position was converted
    // as both coordinates of a point, and only the one that counts is tested and then stored,
    // rounded to a whole unit.
    if (!(std::abs(horizontal ? at.y() : at.x()) <= double(layerunit::kMax)))
        _fail(QStringLiteral("guide position \"%1\" is outside the layer range").arg(line.words[2].text));
    hostsim::GuideLine& guides = m_host.guideLine;
    if (horizontal)
        guides.yGuides.append(int(std::lround(at.y())));
    else
        guides.xGuides.append(int(std::lround(at.x())));
    // A new guide also switches the guides on, so no separate setting is needed for it to take
    // effect. Guides add up from line to line.
    guides.on = true;
}

void Executor::_key(const ScriptLine& line)
{
    _expectWords(line, 2, -1, m_current->usage);
    uint32_t code = 0;
    if (line.words[1].quoted || !keyCodeOf(line.words[1].text, &code))
        _fail(QStringLiteral("unknown key \"%1\"").arg(line.words[1].text));
    // Read before the first event, so that a bad modifier cannot leave the key down without its
    // key up. Both events carry the same modifiers.
    const Gesture g = _gesture(line, 2, false, false);
    m_host.uil.OnKeyboard(keyev::kKeyDown, code, g.mods);
    m_host.uil.OnKeyboard(keyev::kKeyUp, code, g.mods);
}

void Executor::_edit(const ScriptLine& line)
{
    // Two words or four: an X without a Y gives no caret position. _expectWords tests a range and
    // would let three words through.
    if (line.words.size() != 2 && line.words.size() != 4)
        _fail(QStringLiteral("usage: %1").arg(QLatin1String(m_current->usage)));
    const QString name = line.words[1].text;
    const int id = _shapeId(name);
    QPoint at;
    if (line.words.size() == 4)
        at = _point(line, 2).toPoint();
    // A null point stands for the caret at the text's end. The status is printed and not thrown,
    // so the script goes on after a refused edit and its output shows the refusal.
    const HRESULT hr = m_host.shapeRef(id)->shapeEx()->EnterTextEdit(line.words.size() == 4 ? &at : nullptr, 0);
    m_out << "edit " << name << " -> " << _hex(uint32_t(hr)) << '\n';
}

void Executor::_textScroll(const ScriptLine& line)
{
    _expectWords(line, 3, 4, m_current->usage);
    // The index of a word in this list is cast to TxScrollCode below, so the order has to match
    // the values of that enumeration.
    static const QStringList kinds = {QStringLiteral("line-down"), QStringLiteral("line-up"),
                                      QStringLiteral("page-down"), QStringLiteral("page-up"), QStringLiteral("thumb")};
    const int code = kinds.indexOf(line.words[2].text);
    if (line.words[2].quoted || code < 0)
        _fail(QStringLiteral("unknown scroll \"%1\"").arg(line.words[2].text));
    const QString name = line.words[1].text;
    const int id = _shapeId(name);
    const hostsim::Shape* s = m_host.model.find(id);
    hostsim::TextFrameLayer* layer = m_host.textServices.textFrameLayer(id);
    IZTextEditFilter* filter = layer ? layer->textEditFilter() : nullptr;
    // Having a filter is not enough: the shape's editing property must be nonzero too, which tells
    // a running edit from a filter that merely exists.
    if (!s || !filter || s->props.value(QStringLiteral("editing")).toInt() == 0)
        _fail(QStringLiteral("the text of %1 is not edited").arg(name));
    // The amount is a length, so under units px it is scaled to layer units before it is clamped.
    // A missing amount is 0.
    const int amount = line.words.size() == 4 ? layerunit::clamp(_length(_number(line.words[3], "amount"))) : 0;
    // Each link of this chain may be missing. Without a text edit the line is still printed, with
    // the status kFail and with delta and offset left at 0.
    IZTextEdit* edit = filter->GetTextDropHelper() ? filter->GetTextDropHelper()->GetOutTextEdit() : nullptr;
    int delta = 0, offset = 0;
    const HRESULT hr = edit ? edit->OnTxScroll(TxScrollCode(code), amount, &delta, &offset) : status::kFail;
    m_out << "textscroll " << name << " -> " << _hex(uint32_t(hr)) << " delta=" << delta << " offset=" << offset
          << '\n';
}

void Executor::_paint(const ScriptLine& line)
{
    _expectWords(line, 1, 1, m_current->usage);
    // Runs the same painting code as a repaint of the host's window and drops the picture; png is
    // the command that writes one to a file.
    m_host.render();
}

void Executor::_type(const ScriptLine& line)
{
    // Takes the rest of the line as one piece of text and not its split words, so a sentence needs
    // no quotes.
    QString text = line.tail();
    // One outer pair of quotes comes off and inner ones stay. The length test keeps a lone quote
    // mark from counting as both the opening and the closing one, so it can be typed.
    if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"')))
        text = text.mid(1, text.size() - 2);
    if (text.isEmpty())
        _fail(QStringLiteral("nothing to type; usage: %1").arg(QLatin1String(m_current->usage)));
    // Goes by UTF-16 unit, so a character above 0xFFFF arrives as two calls, the same as from
    // _char.
    for (QChar c : text)
        m_host.uil.OnWideChar(c.unicode());
}

void Executor::_char(const ScriptLine& line)
{
    _expectWords(line, 2, -1, m_current->usage);
    // All the codes are checked before the first one is sent, so a bad code in the middle of the
    // line types nothing.
    QVector<uint32_t> codes;
    for (int i = 1; i < line.words.size(); ++i) {
        const uint32_t code = _code32(line.words[i], "code point");
        // 0x10FFFF is the last Unicode code point, and 0xD800 to 0xDFFF are reserved for the
        // halves of surrogate pairs, so neither range names a character of its own.
        if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            _fail(QStringLiteral("%1 is not a code point").arg(line.words[i].text));
        codes.append(code);
    }
    for (const uint32_t code : codes) {
        if (QChar::requiresSurrogates(code)) {
            // The high half goes first: 0x1F600 is sent as 0xD83D and then 0xDE00.
            m_host.uil.OnWideChar(QChar::highSurrogate(code));
            m_host.uil.OnWideChar(QChar::lowSurrogate(code));
        } else {
            m_host.uil.OnWideChar(code);
        }
    }
}

namespace {
// An option word of exec: lock, or NAME=VALUE for the names group and kind.
bool _isExecOption(const Word& w)
{
    // A quoted word is not an option, so the text lock can still be given as a command's value.
    if (w.quoted) return false;
    return w.text == QLatin1String("lock") || w.text.startsWith(QLatin1String("group=")) ||
           w.text.startsWith(QLatin1String("kind="));
}
}  // namespace

void Executor::_exec(const ScriptLine& line)
{
    _expectWords(line, 2, 6, m_current->usage);
    const uint32_t id = _code32(line.words[1], "command id");
    QVariant value;
    OLECMDEXECOPT opt = cmdopt::kDefault;
    uint32_t group = 1, kind = 0;
    int i = 2;
    // A value can only stand right after the id. If an option is there instead, value stays an
    // invalid QVariant, which means that the command runs without one.
    if (i < line.words.size() && !_isExecOption(line.words[i])) {
        const Word& w = line.words[i++];
        if (w.quoted) {
            value = w.text;
        } else {
            // An integer outside 32 bits is not passed on as a double: _parseInteger accepts it,
            // and _code32 then throws. Within the range the bits count, so 0xFFFFFFFF becomes -1.
            qint64 n = 0;
            if (_parseInteger(w.text, &n))
                value = int(_code32(w, "value"));
            else
                value = _number(w, "value");
        }
    }
    // Holds the names of the options and not the whole words, so group=1 group=2 is refused as a
    // repeat.
    QSet<QString> seen;
    for (; i < line.words.size(); ++i) {
        const Word& w = line.words[i];
        if (!_isExecOption(w))
            _fail(QStringLiteral("unexpected \"%1\"; usage: %2").arg(w.text, QLatin1String(m_current->usage)));
        const QString name = w.text.section(QLatin1Char('='), 0, 0);
        if (seen.contains(name)) _fail(QStringLiteral("%1 given twice").arg(name));
        seen.insert(name);
        // For lock, which has no equals sign, this is empty and is not read.
        const Word number{w.text.section(QLatin1Char('='), 1), false};
        if (name == QLatin1String("lock")) {
            opt = cmdopt::kKeepArmed;
        } else if (name == QLatin1String("group")) {
            group = _code32(number, "group");
            // {0004000N-...}: N is one hex digit of the group's first field.
            if (group < 1 || group > 0xF) _fail(QStringLiteral("bad group \"%1\" (1 to 15)").arg(number.text));
        } else {
            kind = _code32(number, "kind");
            if (kind < 1 || kind > 0xFFFF) _fail(QStringLiteral("bad kind \"%1\" (1 to 0xffff)").arg(number.text));
        }
    }
    // A failure status of the command is printed like a success, so a script can test commands
    // that are meant to fail.
    const HRESULT hr = m_host.exec(id, value, opt, group, kind);
    m_out << "exec " << id << " -> " << _hex(uint32_t(hr)) << '\n';
}

void Executor::_state(const ScriptLine& line)
{
    _expectWords(line, 3, 3, m_current->usage);
    const uint32_t id = _code32(line.words[1], "command id");
    const uint32_t kind = _code32(line.words[2], "query kind");
    // The item's flags tell a value that the handler set to 0 or to an empty text from one it did
    // not set.
    hostsim::CommandItem item;
    const HRESULT hr = m_host.state(id, kind, &item);
    // Status, value, enabled and checked have fixed places, with - for a missing value. The fields
    // after them appear only when they were set and carry a name, so their absence does not shift
    // the others.
    m_out << "state " << id << ' ' << _hex(kind) << " -> " << _hex(uint32_t(hr)) << ' '
          << (item.hasValue ? QString::number(item.value) : QStringLiteral("-")) << ' ' << int(item.enabled) << ' '
          << int(item.checked);
    if (item.visibleSet) m_out << " visible=" << int(item.visible);
    if (item.hasValue2) m_out << " value2=" << item.value2;
    if (item.textSet) m_out << " text=\"" << item.text << '"';
    if (item.stringSet) m_out << " string=\"" << item.string << '"';
    if (item.hasProperty) m_out << " prop=" << item.property;
    m_out << '\n';
}

void Executor::_answer(const ScriptLine& line)
{
    _expectWords(line, 2, -1, m_current->usage);
    hostsim::ScriptedAnswer answer;
    answer.command = _code32(line.words[1], "host command");
    bool stateSeen = false;
    for (int i = 2; i < line.words.size(); ++i) {
        const Word& w = line.words[i];
        const int eq = w.text.indexOf(QLatin1Char('='));
        if (eq <= 0)
            _fail(QStringLiteral("expected KEY=VALUE, not \"%1\"; usage: %2").arg(w.text, QLatin1String(m_current->usage)));
        const QString key = w.text.left(eq);
        // The quoted flag is carried along, so _code32 refuses a state from a quoted word. The
        // other keys take the text in either form.
        const Word value{w.text.mid(eq + 1), w.quoted};
        if (key == QLatin1String("state")) {
            if (stateSeen) _fail(QStringLiteral("state given twice"));
            stateSeen = true;
            answer.state = int32_t(_code32(value, "state"));
        } else {
            // Values keep the order of the line, and a key may come more than once. Keys are not
            // checked here, so a misspelt one is queued without an error.
            answer.values.append({key, value.text});
        }
    }
    // Queued when the whole line has been read. A full queue is an error, so a script cannot lose
    // an answer without noticing.
    if (!m_host.answers.queue(answer))
        _fail(QStringLiteral("more than %1 answers waiting").arg(hostsim::ScriptedAnswers::kMaxQueued));
}

void Executor::_image(const ScriptLine& line)
{
    _expectWords(line, 4, 4, m_current->usage);
    // The result is an error text, empty on success. Width and height lose any fraction in the
    // cast: 10.7 becomes 10.
    const QString error = writeMediaFixture(line.words[1].text, int(_number(line.words[2], "width")),
                                            int(_number(line.words[3], "height")));
    if (!error.isEmpty()) _fail(error);
}

void Executor::_gallery(const ScriptLine& line)
{
    _expectWords(line, 3, 3, m_current->usage);
    const uint32_t id = _code32(line.words[1], "command id");
    const uint32_t kind = _code32(line.words[2], "query kind");
    hostsim::CommandItem item;
    // The query is the one _state makes, but here the gallery that the handler put into the item
    // is printed. The entries are listed whatever the status is.
    const HRESULT hr = m_host.state(id, kind, &item);
    m_out << "gallery " << id << ' ' << _hex(kind) << " -> " << _hex(uint32_t(hr)) << '\n';
    for (const QString& entry : listGallery(item))
        m_out << entry << '\n';
}

void Executor::_oleClass(const ScriptLine& line)
{
    _expectWords(line, 4, -1, m_current->usage);
    hostsim::OleClass c;
    CLSID id;
    // The identifier is upper-cased for parsing and then written out again by clsidText, so the
    // registry holds one spelling whatever the script used.
    if (FAILED(ole::CLSIDFromString(line.words[1].text.toUpper(), &id)))
        _fail(QStringLiteral("bad class identifier \"%1\"").arg(line.words[1].text));
    c.clsid = hostsim::clsidText(id);
    c.progId = line.words[2].text;
    // The script gives one user type, which serves as both the short and the full one.
    c.shortType = c.fullType = line.words[3].text;
    for (int i = 4; i < line.words.size(); ++i) {
        const QString& w = line.words[i].text;
        const int colon = w.indexOf(QLatin1Char(':'));
        qint64 number = 0;
        if (colon < 0 || !_parseInteger(w.left(colon), &number))
            _fail(QStringLiteral("expected NUMBER:\"VERB\", not \"%1\"").arg(w));
        QString name = w.mid(colon + 1);
        // The quotes begin inside the word, after the number, and are cut off here if they are
        // still there. An empty pair gives a verb with an empty name.
        if (name.size() >= 2 && name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"')))
            name = name.mid(1, name.size() - 2);
        c.verbs.push_back(OLEVERB{int32_t(number), name, 0, 0});
    }
    // Registered after the last verb has been read, so a bad verb leaves no partly described class
    // behind.
    m_host.oleRegistry.classes.push_back(c);
}

void Executor::_oleActive(const ScriptLine& line)
{
    _expectWords(line, 2, -1, m_current->usage);
    // Each line replaces the list instead of adding to it, so none has nothing more to do after
    // this. The names are then added in the order given.
    m_host.oleObjects.active.clear();
    if (line.words.size() == 2 && !line.words[1].quoted && line.words[1].text == QLatin1String("none")) return;
    for (int i = 1; i < line.words.size(); ++i) m_host.oleObjects.active.push_back(_shapeId(line.words[i].text));
}

void Executor::_strings(const ScriptLine& line)
{
    _expectWords(line, 2, 2, m_current->usage);
    const uint32_t id = _code32(line.words[1], "command id");
    hostsim::CommandItem item;
    const HRESULT hr = m_host.strings(id, &item);
    QStringList quoted;
    for (const QString& s : item.strings) quoted << QLatin1Char('"') + s + QLatin1Char('"');
    // An empty list prints nothing after the status, while - means that the handler handed over no
    // list at all.
    m_out << "strings " << id << " -> " << _hex(uint32_t(hr)) << ' '
          << (item.hasStrings ? quoted.join(QLatin1Char(' ')) : QStringLiteral("-")) << '\n';
}

void Executor::_undo(const ScriptLine& line)
{
    _expectWords(line, 1, 1, m_current->usage);
    m_host.transactions.undo();
}

void Executor::_redo(const ScriptLine& line)
{
    _expectWords(line, 1, 1, m_current->usage);
    m_host.transactions.redo();
}

void Executor::_clock(const ScriptLine& line)
{
    _expectWords(line, 2, 2, m_current->usage);
    const QString& text = line.words[1].text;
    if (!text.startsWith(QLatin1Char('+')))
        _fail(QStringLiteral("expected +SECONDS, not \"%1\"").arg(text));
    // +-3 passes the test for the plus sign and is caught by the check below, since -3 is less
    // than 0.
    const double seconds = _number(Word{text.mid(1), false}, "seconds");
    if (seconds < 0)
        _fail(QStringLiteral("the clock only goes forward"));
    // The clock belongs to the process-wide Runtime and not to m_host, so the step is not confined
    // to this executor's document.
    hostsim::Runtime::instance().clock += seconds;
}

void Executor::_dump(const ScriptLine& line)
{
    _expectWords(line, 1, 4, m_current->usage);
    // The forms that take a name are matched first, together with their word count, and return.
    // Those left take at most one word after dump, so dump text without a name ends in the unknown
    // dump error.
    const QString what = line.words.size() > 1 ? line.words[1].text : QString();
    if (what == QLatin1String("layer") && line.words.size() == 4) {
        _print(_dumpSmartArtLayer(line));
        return;
    }
    if (what == QLatin1String("chart") && line.words.size() == 3) {
        _print(dumpChart(m_host, _shapeId(line.words[2].text)));
        return;
    }
    if (what == QLatin1String("smartart") && line.words.size() == 3) {
        _print(dumpSmartArt(m_host, _shapeId(line.words[2].text)));
        return;
    }
    if (what == QLatin1String("path") && line.words.size() == 3) {
        const hostsim::Shape* s = m_host.model.find(_shapeId(line.words[2].text));
        QStringList words;
        // Prints the vertices in the X,Y:CODE:KIND form that prop reads after path=.
        for (const hostsim::Vertex& v : s->vertices)
            words << QStringLiteral("%1,%2:%3:%4").arg(v.pt.x()).arg(v.pt.y()).arg(v.code).arg(v.kind);
        _print(QStringList{QStringLiteral("path %1").arg(words.join(QLatin1Char(' ')))});
        return;
    }
    if (what == QLatin1String("ink")) {
        // With a name this prints the ink of that shape, without one the ink settings of the host.
        _print(line.words.size() == 3 ? dumpInkShape(m_host, line.words[2].text) : dumpInkSettings(m_host));
        return;
    }
    if (what == QLatin1String("text") && line.words.size() == 3) {
        const int id = _shapeId(line.words[2].text);
        hostsim::TextFrameLayer* layer = m_host.textServices.textFrameLayer(id);
        // Without a text frame layer there is no equation context to ask, and 0 is passed on as
        // the current equation.
        const int32_t current = layer ? layer->mathManager()->context().currentId() : 0;
        _print(QStringList{dumpTextEdit(m_host, id)} + dumpTextFrame(*m_host.model.find(id)) +
               dumpText(m_host.model.find(id)->text, current));
        return;
    }
    if (line.words.size() > 2)
        _fail(QStringLiteral("unknown dump \"%1\"; usage: %2").arg(what, QLatin1String(m_current->usage)));
    // dump other goes through _other(), so it makes the second document if no earlier line has
    // done so.
    if (what.isEmpty())
        _print(dumpModel(m_host));
    else if (what == QLatin1String("layer"))
        _print(dumpLayer(m_host));
    else if (what == QLatin1String("commands"))
        _print(dumpCommands(m_host));
    else if (what == QLatin1String("log"))
        _print(dumpLog(m_host));
    else if (what == QLatin1String("other"))
        _print(dumpModel(_other()));
    else
        _fail(QStringLiteral("unknown dump \"%1\"; usage: %2").arg(what, QLatin1String(m_current->usage)));
}

void Executor::_png(const ScriptLine& line)
{
    _expectWords(line, 2, 2, m_current->usage);
    QString error;
    // The error text comes from writePng and becomes the script error as it is, so a picture that
    // could not be written stops the line.
    if (!writePng(m_host, line.words[1].text, &error))
        _fail(error);
}

// The helper is made on the first duplicate, as the host makes it on its first command.
void Executor::_duplicate(const ScriptLine& line)
{
    _expectWords(line, 1, 1, m_current->usage);
    // m_pasteHelper owns the helper, and the host gets a bare pointer that the destructor clears.
    // The same helper serves each later duplicate, which is how it can go by the step of the last
    // copy.
    if (!m_pasteHelper) {
        IZEquidistancePasteHelper* helper = nullptr;
        if (!createEquidistancePasteHelper(&helper) || !helper)
            _fail(QStringLiteral("duplicate: the library made no paste helper"));
        m_pasteHelper.reset(helper);
        m_host.pasteHelper = helper;
    }
    m_out << "duplicate -> " << _hex(uint32_t(m_host.duplicate())) << '\n';
}

// ---- drag-out ---------------------------------------------------------------

hostsim::Host& Executor::_other()
{
    // The second document is a complete Host, made when a line first needs it and kept as long as
    // the executor. It sits behind a unique_ptr, so its address stays fixed; queued drag steps
    // store a pointer to it.
    if (!m_other) {
        m_other = std::make_unique<hostsim::Host>();
        // Sets up the new host's own layer and event interface, so that a drop has something to be
        // delivered to.
        _initUilControl_ShapeTreeControl(&m_other->layer, &m_other->uil, nullptr, nullptr);
    }
    return *m_other;
}

void Executor::_dragto(const ScriptLine& line)
{
    using Step = hostsim::DragHost::Step;
    _expectWords(line, 4, 6, m_current->usage);
    static constexpr struct {
        const char* name;
        Step::Kind kind;
    } kKinds[] = {{"enter", Step::kEnter}, {"over", Step::kOver}, {"leave", Step::kLeave}, {"drop", Step::kDrop}};
    const Word& word = line.words[1];
    // A quoted word matches no row, so the search runs to the end and the line is refused like any
    // unknown step.
    const auto* kind = std::find_if(std::begin(kKinds), std::end(kKinds),
                                    [&](const auto& k) { return !word.quoted && word.text == QLatin1String(k.name); });
    if (kind == std::end(kKinds))
        _fail(QStringLiteral("unknown drag step \"%1\"; usage: %2").arg(word.text, QLatin1String(m_current->usage)));
    // Read with _integer and not with _point: these are device pixels even under units layer, and
    // a fraction is an error.
    const qint64 x = _integer(line.words[2], "x coordinate"), y = _integer(line.words[3], "y coordinate");
    // Device pixels of a view: far less than 32 bits.
    constexpr qint64 kMaxPx = 1 << 24;
    // The limit is 16777216. It is tested before the cast to int, which would cut off larger
    // numbers. std::abs cannot overflow here, because _parseInteger refuses the smallest qint64.
    if (std::abs(x) > kMaxPx || std::abs(y) > kMaxPx)
        _fail(QStringLiteral("drag point %1, %2 is outside the view's reach").arg(x).arg(y));
    // A null target stands for this document's own layer; the option other puts the second
    // document in its place.
    Step step{kind->kind, nullptr, QPoint(int(x), int(y)), 0};
    for (int i = 4; i < line.words.size(); ++i) {
        const Word& w = line.words[i];
        if (!w.quoted && w.text == QLatin1String("other"))
            step.target = &_other();
        else if (!w.quoted && w.text == QLatin1String("ctrl"))
            step.keys |= VuxDropParam::kCtrl;
        else
            _fail(QStringLiteral("unknown drag option \"%1\"; usage: %2").arg(w.text, QLatin1String(m_current->usage)));
    }
    // Nothing is delivered yet: the step joins a script that the host plays when a drag-out runs.
    // dragto lines therefore have to come before the line that starts the drag, in the order in
    // which the steps should happen.
    m_host.dragHost.enabled = true;
    m_host.dragHost.script.push_back(step);
}

}  // namespace dgsandbox
