// dgsandbox: the stand-in host application. It brings up a drawing layer in
// the stand-in host as the host does, replays a scenario script and prints a
// transcript.
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>

#include "chart/chart_pivot_field_btn_handler.h"
#include "executor.h"
#include "hostsim/chart_pivot_tools.h"
#include "hostsim/hostsim.h"
#include "module/exports.h"
#include "png.h"
#include "script.h"

namespace {

// The help text is kept in two halves so that the executor's own command list can be put between
// them.
constexpr const char* kUsageHead =
    "usage: dgsandbox run FILE.dgs [--png OUT.png]\n"
    "       dgsandbox --help\n"
    "\n"
    "Brings up a drawing layer in the stand-in host, replays the script FILE.dgs and\n"
    "prints a transcript on standard output. --png writes the final view to OUT.png.\n"
    "\n"
    "Transcript: every command line is echoed as \"> \" and the line without its\n"
    "comment, followed by what the command prints. Only these commands print:\n"
    "  exec      exec ID -> 0xSTATUS\n"
    "  state     state ID 0xKIND -> 0xSTATUS VALUE ENABLED CHECKED\n"
    "            (VALUE the item's value or -, ENABLED and CHECKED 1 or 0)\n"
    "  dump      shape NAME type=T frame=X,Y,W,H rot=R flip=-|h|v|hv [begin=S:N] [end=S:N] [sel]\n"
    "            ... one line per shape in z-order, then undo: KEY \"Text\" | ...\n"
    "  dump layer     selection CLASS, hook N CLASS, modal N CLASS,\n"
    "                 tool 0xHIT CLASS, cursor 0xHIT CODE\n"
    "  dump commands  ID 0xFLAGS CLASS EXTRA\n"
    "  dump log       the host's log lines since the previous dump log\n"
    "Statuses, flags, kinds and hit codes are lower-case hexadecimal without padding;\n"
    "frames and angles are layer units with at most two decimals.\n"
    "\n"
    "Script: one command a line; # starts a comment; \"quoted\" words may hold spaces.\n"
    "Coordinates are device pixels of the view unless `units layer`.\n"
    "Numbers may be decimal or 0x hexadecimal. Modifiers: shift ctrl alt.\n"
    "\n"
    "Commands:\n";

constexpr const char* kUsageTail =
    "\n"
    "Settings (set NAME VALUE): snap-to-grid, snap-to-shapes, band-contain, recorder,\n"
    "  mobile, compat (the document's compatibility mode), smart-guides (the host's\n"
    "  service) (on|off); grid N (pitch in layer units); coop N (the document's\n"
    "  co-operative editing mode); pane ID (the main window gets task pane ID);\n"
    "  app NAME; feature NAME on|off; setting SECTION/KEY\n"
    "  VALUE, or SECTION/KEY VALUE alone; translation CONTEXT KEY TEXT; protected\n"
    "  irm|secure PATH (a file under rights management or a security-marked one);\n"
    "  vbe-installed on|off, ui-language N, control-mode N, control {CLSID} NAME (a\n"
    "  registered ActiveX control); range-kind N (the kind every shape range reports);\n"
    "  font-faces NAME... and font-families NAME... (the font library's faces and the\n"
    "  system's font families); message-answer N (the message dialog's button: 6 Yes,\n"
    "  7 No); keyboard-locale NAME (the keyboard's input locale, de_DE and the like);\n"
    "  ime-property 0xN [setcompstr=0xN] (the edited frame's IME property words 4\n"
    "  and 20); ime-typing on|off (its range's typing flag); input-language CLASS\n"
    "  LANG [block=B] (the input language of a character class, or of a class in a\n"
    "  Unicode block).\n"
    "Keys: Enter Esc Tab Delete Backspace Space Left Right Up Down Home End PageUp\n"
    "  PageDown Insert Shift Ctrl Alt Apps F1..F12, A-Z, 0-9, or a virtual-key code.\n"
    "\n"
    "Exit status: 0 when the script ran to its end, 2 for a usage error, a file\n"
    "that cannot be read, an unknown command or a bad argument (reported on\n"
    "standard error as FILE:LINE: error: MESSAGE).\n";

// Takes the command lines from the executor, so the help follows its list of commands and needs no
// second copy here.
QString _usage()
{
    return QString::fromLatin1(kUsageHead) + dgsandbox::Executor::usage().join(QLatin1Char('\n')) +
           QLatin1Char('\n') + QString::fromLatin1(kUsageTail);
}

// Returns the exit status for a usage error, so that a caller can report and leave in one
// statement.
int _usageError(const QString& message)
{
    QTextStream err(stderr);
    err << "dgsandbox: " << message << "\nTry 'dgsandbox --help'.\n";
    return 2;
}

// Without a runtime folder Qt warns on standard error at start-up; give it a
// private one so that the sandbox's standard error holds only its own errors.
void _ensureRuntimeDir()
{
    // A value that is already set is respected, even an empty one.
    if (qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
        return;
    // The user id in the name gives each user a separate folder in the shared temporary directory,
    // and later runs reuse it.
    const QString dir = QDir::tempPath() + QStringLiteral("/runtime-dgsandbox-%1").arg(getuid());
    // Failure is not fatal: the variable stays unset and Qt falls back to its own handling.
    if (!QDir().mkpath(dir))
        return;
    // Qt expects a runtime folder that its owner alone can access and warns about wider
    // permissions.
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir));
}

// The pivot tool the host registers with each chart's element tree.
IZMouseLocalUil* _pivotTool(AbstractLayerControl* tree)
{
    using Tool = zbase::ZComObject<chart::ZCTPivotFieldBtnHandler, zbase::ZMultiThreadModel>;
    Tool* tool = nullptr;
    if (FAILED(Tool::CreateInstance(&tool)) || !tool)
        return nullptr;
    tool->Init(tree);
    return tool;
}

// The host's bring-up of a shape-tree layer.
void _bringUp(hostsim::Host& host)
{
    // Set first, so that the factory is in place before the layer is initialised.
    hostsim::ChartPivotTools::setFactory(&_pivotTool);
    _initUilControl_ShapeTreeControl(&host.layer, &host.uil, nullptr, nullptr);
    _Dg_RegisterCreateHookFilter(&host.hostLayer, &host.uil);
    _dguil_AddUilControlCreators(&host.controlFactory);
    _chartuil_AddUilControlCreators(&host.controlFactory);
    // The command hook needs a dispatcher, so it is skipped when the host has none.
    if (ICommandDispatcherEx* dispatcher = host.uil.getCmdDispatch())
        _Dg_RegisterCreateHookFilterCmd(dispatcher);
}

// Loads the script, prepares Qt, brings up the host and runs the lines in order, returning the
// exit status of the process. Loading comes first, so an unreadable file is reported without
// starting any of the rest.
int _run(int argc, char** argv, const QString& path, const QString& pngPath)
{
    dgsandbox::Script script;
    QString error;
    if (!script.load(path, &error)) {
        QTextStream(stderr) << "dgsandbox: " << error << '\n';
        return 2;
    }

    // Rendering needs a GUI application; the offscreen platform runs anywhere.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Like the platform variable above, this has to be set before the application object is
    // constructed, because Qt reads both while starting up.
    _ensureRuntimeDir();
    // QGuiApplication keeps a reference to argc, which is valid here because the parameter lives
    // until this function returns, longer than the application object.
    QGuiApplication app(argc, argv);

    QTextStream out(stdout);
    // Declaration order matters: the executor refers to the host and to the output stream, so it
    // is declared after them and destroyed first. The application object outlives all three.
    hostsim::Host host;
    _bringUp(host);
    dgsandbox::Executor executor(host, out);
    // Line by line, so that a run that aborts still shows what it got to.
    for (const dgsandbox::ScriptLine& line : script.lines()) {
        // The echo is flushed before the command runs, so the last line shown names the command
        // that was running if the process dies.
        out << "> " << line.text << '\n';
        out.flush();
        try {
            // An error found while loading is raised only when its line is reached, so the
            // commands before it still run and appear in the transcript.
            if (!line.error.isEmpty())
                throw dgsandbox::ScriptError{line.error};
            executor.run(line);
            out.flush();
        } catch (const dgsandbox::ScriptError& e) {
            // Flushing standard output before writing to standard error keeps the message after
            // the transcript when both go to the same place. The first error ends the run, and no
            // image is written.
            out.flush();
            QTextStream(stderr) << path << ':' << line.number << ": error: " << e.message << '\n';
            return 2;
        }
    }
    out.flush();
    // The image shows the view after the last command, and a failure to write it also gives status
    // 2.
    if (!pngPath.isEmpty() && !dgsandbox::writePng(host, pngPath, &error)) {
        QTextStream(stderr) << "dgsandbox: " << error << '\n';
        return 2;
    }
    return 0;
}

}  // namespace

// Checks the command line completely before anything is loaded, so help and usage errors need
// neither a GUI application nor a host.
int main(int argc, char** argv)
{
    const QString command = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (command == QLatin1String("--help") || command == QLatin1String("-h")) {
        QTextStream(stdout) << _usage();
        return 0;
    }
    if (command != QLatin1String("run"))
        return _usageError(command.isEmpty() ? QStringLiteral("no command") : QStringLiteral("unknown command \"%1\"").arg(command));

    QString path, pngPath;
    // Starts after the program name and the command. The script and the option can come in either
    // order, and a repeated --png keeps the last name.
    for (int i = 2; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == QLatin1String("--png")) {
            // Steps on to the file name, so the loop does not look at it again and a name starting
            // with a dash is accepted here.
            if (++i >= argc)
                return _usageError(QStringLiteral("--png needs a file name"));
            pngPath = QString::fromLocal8Bit(argv[i]);
        } else if (arg.startsWith(QLatin1Char('-')) && arg.size() > 1) {
            return _usageError(QStringLiteral("unknown option \"%1\"").arg(arg));
        } else if (path.isEmpty()) {
            // A single dash also arrives here, because the option test above asks for more than
            // one character; it is taken as a file name.
            path = arg;
        } else {
            return _usageError(QStringLiteral("more than one script"));
        }
    }
    if (path.isEmpty())
        return _usageError(QStringLiteral("run needs a script file"));
    return _run(argc, argv, path, pngPath);
}
