// Runs the command lines of a scenario script against the stand-in host.
#pragma once
#include <QPointF>
#include <QStringList>
#include <QTextStream>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fault_script.h"
#include "host/equidistance_paste.h"
#include "equation/omath_insert_method.h"
#include "script.h"
#include "hostsim/shape.h"

namespace hostsim { class Host; }
struct IZMsgHandler;

namespace dgsandbox {

class Executor {
public:
    // The host's drawing layer must be up; printed lines go to out.
    Executor(hostsim::Host& host, QTextStream& out);
    ~Executor();

    // Runs one command line; throws ScriptError for an unknown command or a
    // bad argument.
    void run(const ScriptLine& line);

    // One line per command: its usage and what it does.
    static QStringList usage();

private:
    struct CommandRow {
        const char* name;
        const char* usage;
        const char* meaning;
        void (Executor::*handler)(const ScriptLine&);
    };
    struct CommandTable {
        const CommandRow* first;
        const CommandRow* last;
        const CommandRow* begin() const { return first; }
        const CommandRow* end() const { return last; }
    };
    static CommandTable _commands();

    struct Gesture {
        bool right = false;
        uint32_t mods = 0;  // VUX_ShiftState bits
        int steps = 10;
    };

    void _view(const ScriptLine& line);
    void _units(const ScriptLine& line);
    void _shape(const ScriptLine& line);
    void _select(const ScriptLine& line);
    void _prop(const ScriptLine& line);
    void _text(const ScriptLine& line);
    void _textprop(const ScriptLine& line);
    void _equation(const ScriptLine& line);
    void _mathfunc(const ScriptLine& line);
    void _textsel(const ScriptLine& line);
    void _mathlist(const ScriptLine& line);
    void _paraprop(const ScriptLine& line);
    void _notify(const ScriptLine& line);
    void _press(const ScriptLine& line);
    void _move(const ScriptLine& line);
    void _release(const ScriptLine& line);
    void _click(const ScriptLine& line);
    void _dblclick(const ScriptLine& line);
    void _tripleclick(const ScriptLine& line);
    // count presses and releases at one point, the first pairing with no earlier press.
    void _clicks(const ScriptLine& line, int count, bool rightAllowed);
    void _drag(const ScriptLine& line);
    void _touch(const ScriptLine& line);
    void _ink(const ScriptLine& line);
    void _webext(const ScriptLine& line);  // webext_commands.cpp
    void _inktrace(const ScriptLine& line);
    // smartart_commands.cpp
    void _smartart(const ScriptLine& line);
    // A node's layout prop (size=W,H, offset=X,Y, anchor=X,Y, nx=J, ny=J):
    // checked, true when the graphic is to lay out again.
    bool _nodeLayoutProp(int shapeId, const QString& key, const QString& value);
    void _relayoutGraphicOf(int shapeId);
    void _activate(const ScriptLine& line);
    QStringList _dumpSmartArtLayer(const ScriptLine& line);
    void _chartmodel(const ScriptLine& line);
    bool _chartProp(const ScriptLine& line);
    void _set(const ScriptLine& line);
    void _inject(const ScriptLine& line);
    void _group(const ScriptLine& line);
    void _chart(const ScriptLine& line);
    void _guide(const ScriptLine& line);
    void _key(const ScriptLine& line);
    void _type(const ScriptLine& line);
    void _char(const ScriptLine& line);
    void _edit(const ScriptLine& line);
    // The shape whose text `edit` enters: a chart element's story for NAME.PATH.
    int _editedShapeId(const QString& name);
    void _textScroll(const ScriptLine& line);
    // ime_commands.cpp
    void _ime(const ScriptLine& line);
    void _paint(const ScriptLine& line);
    void _exec(const ScriptLine& line);
    void _duplicate(const ScriptLine& line);
    void _state(const ScriptLine& line);
    void _answer(const ScriptLine& line);
    void _strings(const ScriptLine& line);
    void _oleClass(const ScriptLine& line);
    void _oleActive(const ScriptLine& line);
    void _undo(const ScriptLine& line);
    void _redo(const ScriptLine& line);
    void _clock(const ScriptLine& line);
    void _dump(const ScriptLine& line);
    void _png(const ScriptLine& line);
    void _gallery(const ScriptLine& line);  // gallery_listing.h
    void _image(const ScriptLine& line);    // media_fixture.h
    // Drag-out: a step of the host's scripted drag, and the second document
    // it may deliver to (made and brought up on first use).
    void _dragto(const ScriptLine& line);
    hostsim::Host& _other();

    // Words from index `from` on: `right`, modifier names, `steps=K`.
    Gesture _gesture(const ScriptLine& line, int from, bool allowRight, bool allowSteps) const;
    // A script point or length in layer units.
    QPointF _point(const ScriptLine& line, int xAt) const;
    double _length(double value) const;
    int _shapeId(const QString& name) const;
    hostsim::Vertex _vertex(const QString& text);
    void _print(const QStringList& lines);

    hostsim::Host& m_host;
    QTextStream& m_out;
    const CommandRow* m_current = nullptr;  // the command being run, for usage errors
    bool m_layerUnits = false;
    FaultScript m_faults;
    std::unique_ptr<IZEquidistancePasteHelper> m_pasteHelper;  // made by the first duplicate
    std::unique_ptr<hostsim::Host> m_other;
    IZMsgHandler* m_osrGlobal = nullptr;  // pushed by the first `webext` line, one reference
    IZMsgHandler* m_ink = nullptr;  // the ink tool of `ink on`, one reference
    // The instruction list of `mathlist` and the texts its records point to.
    std::shared_ptr<omath::EquationInsertMethod> m_mathList;
    std::vector<std::u16string> m_mathTexts;
};

}  // namespace dgsandbox
