/*
 * Carries one `set` line of a script into the host, its document or the process-wide singletons.
 * Settings::apply flattens the words into a name and its arguments, looks the name up in the
 * on/off table, then walks a chain of named branches, and gives a name that none of them knows to
 * applyInkSetting. Two settings that need several calls on the library have helpers of their own.
 * A refused value goes to _fail, which throws, so the code after a check can count on the value
 * being good.
 */
#include "settings.h"

#include "ink_commands.h"
#include "res_lib_fixture.h"

#include <limits>

#include "hostsim/hostsim.h"
#include "omath_app_handle.h"
#include "module/exports.h"
#include "text/text_format_painter.h"
#include "text/tx_filter_helper.h"

namespace dgsandbox {

namespace {

// Being [[noreturn]], it lets callers use a pointer or number right after the check that guards
// it, with no else branch.
[[noreturn]] void _fail(const QString& message)
{
    throw ScriptError{message};
}

// One on/off setting: its script word and a function that finds the bool to write. A function
// reaches nested members of the host and the Runtime singleton alike, which a single member
// pointer type could not.
struct FlagRow {
    const char* name;
    bool* (*target)(hostsim::Host&);
};
// Names match exactly, case included. The table is searched before the branches of apply, so a row
// here would hide a branch of the same name.
constexpr FlagRow kFlags[] = {
    {"snap-to-grid", [](hostsim::Host& h) { return &h.snapToGrid; }},
    {"snap-to-shapes", [](hostsim::Host& h) { return &h.snapToShapes; }},
    {"band-contain", [](hostsim::Host& h) { return &h.bandContain; }},
    {"recorder", [](hostsim::Host& h) { return &h.recorder; }},
    {"mobile", [](hostsim::Host&) { return &hostsim::Runtime::instance().mobile; }},
    {"compat", [](hostsim::Host& h) { return &h.document.compatibilityMode; }},
    {"key-lock", [](hostsim::Host& h) { return &h.layer.keyLocked; }},
    {"edit-blocking", [](hostsim::Host& h) { return &h.editBlocking; }},
    {"hardware-accelerated", [](hostsim::Host&) { return &hostsim::Runtime::instance().hardwareAccelerated; }},
    {"text-drag-veto", [](hostsim::Host& h) { return &h.drag.textDragVetoed; }},
    {"touch", [](hostsim::Host& h) { return &h.touch.context.enabled; }},
};

// The host registers the library's equal-spacing tool under the markers' hit
// codes; off takes it away again.
void _setSpacingMarkers(hostsim::Host& host, bool on)
{
    // A request for the state the flag already shows does nothing, so off while the flag is clear
    // unregisters nothing.
    if (on == host.spacingMarkers)
        return;
    if (!on) {
        host.spacingMarkers = false;
        // The row and the column markers have a hit code each, so off needs both calls; leaving
        // one out would keep the tool reachable under that code.
        host.uil.localUils()->UnregisterLocalUil(hit::make(hit::kFamilyShape, hit::kEqualSpacingRow));
        host.uil.localUils()->UnregisterLocalUil(hit::make(hit::kFamilyShape, hit::kEqualSpacingColumn));
        return;
    }
    IZMsgHandler* tool = nullptr;
    // A success code with a null tool counts as a failure too, so the pointer can be used below
    // without another test.
    if (FAILED(_DgCreateEquidistantUil(&host.layer, &tool)) || !tool)
        _fail(QStringLiteral("set spacing-markers: the library made no tool"));
    const HRESULT hr = host.registerEquidistantTool(tool);
    // The reference from the creation is given back before hr is looked at, so it is released on
    // the refused path as well; _fail would otherwise leave first.
    tool->Release();
    if (FAILED(hr))
        _fail(QStringLiteral("set spacing-markers: the host refused the tool"));
}

// As the host's format-painter command does while text is edited: the
// record goes on (locked or not) and the edited frame's painter picks up
// its selection; off clears the record.
void _setTextPainter(hostsim::Host& host, const QStringList& args, bool on)
{
    // The record is looked up before on and off part ways, so even off fails when there is none.
    TextFmtPainterShareInfo* info = TextFmtPainterShareInfo::from(&host.filterMgr);
    if (!info)
        _fail(QStringLiteral("set text-painter: the library registered no text painter record"));
    if (!on) {
        info->setActive(false);
        return;
    }
    // Walks from the edited shape's id to its text edit: frame layer, edit filter, drop helper,
    // text edit. Each step gives null when the one before it did, so the single test of edit below
    // covers the whole chain. An id of 0 counts as no edited shape.
    const int id = host.textServices.editingShape();
    hostsim::TextFrameLayer* layer = id ? host.textServices.textFrameLayer(id) : nullptr;
    IZTextEditFilter* filter = layer ? layer->textEditFilter() : nullptr;
    IZTextEdit* edit = filter && filter->GetTextDropHelper() ? filter->GetTextDropHelper()->GetOutTextEdit() : nullptr;
    zv_comptr<IZTxFilterHelper> engine;
    if (!edit || FAILED(edit->QueryInterface(iids::IZTxFilterHelper, engine.putVoid())) || !engine)
        _fail(QStringLiteral("set text-painter: no text is edited"));
    // The cast is not checked at run time: it relies on the object that answers this interface
    // being a ZTxFilterHelper.
    ZTextFormatPainter* painter = static_cast<ZTxFilterHelper*>(engine.get())->textFormatPainter();
    if (!painter)
        _fail(QStringLiteral("set text-painter: the edited text has no painter"));
    // The record is touched only after the lookups above have succeeded, so a line that fails
    // leaves it as it was.
    info->setActive(true);
    // args still begins with the word on, so a size of 2 means `on locked` and passes true; apply
    // has already checked the second word.
    info->initialize(args.size() == 2);
    painter->PickupTextFormat();
}

}  // namespace

// Compares the lowered word with the fixed spellings. For other words, such as yes, it returns
// false and leaves *out untouched, so callers test the result before they read the value.
bool Settings::_onOff(const QString& word, bool* out)
{
    const QString v = word.toLower();
    if (v == QLatin1String("on") || v == QLatin1String("1") || v == QLatin1String("true")) {
        *out = true;
        return true;
    }
    if (v == QLatin1String("off") || v == QLatin1String("0") || v == QLatin1String("false")) {
        *out = false;
        return true;
    }
    return false;
}

// A NAME holding a slash is a runtime settings value: `set touch/HotLineWidth 3`
// is `set setting touch/HotLineWidth 3`.
void Settings::apply(hostsim::Host& host, const QVector<Word>& words)
{
    QStringList all;
    for (const Word& w : words)
        all << w.text;
    // Left as a plain name are a quoted first word and one that starts with the slash (index 0).
    // The emptiness test comes first because words.first() needs an element.
    if (!all.isEmpty() && !words.first().quoted && all.first().indexOf(QLatin1Char('/')) > 0)
        all.prepend(QStringLiteral("setting"));
    if (all.isEmpty())
        _fail(QStringLiteral("set: missing setting name"));
    const QString name = all[0];
    const QStringList args = all.mid(1);
    bool on = false;
    for (const FlagRow& f : kFlags) {
        if (name != QLatin1String(f.name))
            continue;
        // The count is tested first so that args[0] exists; the branches below keep the same
        // order.
        if (args.size() != 1 || !_onOff(args[0], &on))
            _fail(QStringLiteral("set %1: expected on or off").arg(name));
        *f.target(host) = on;
        return;
    }
    hostsim::Runtime& runtime = hostsim::Runtime::instance();
    if (name == QLatin1String("smart-guides")) {
        if (args.size() != 1 || !_onOff(args[0], &on))
            _fail(QStringLiteral("set smart-guides: expected on or off"));
        // Nothing is made or freed here: on points at the service the host already holds, off at
        // null.
        host.smartGuides = on ? &host.smartGuideService : nullptr;
    } else if (name == QLatin1String("pane")) {
        bool ok = false;
        // ok starts false and only the parse can set it, so a wrong number of words fails the same
        // test as a bad number. Later number settings use this pattern too. Base 10 refuses 0x10.
        const int id = args.size() == 1 ? args[0].toInt(&ok, 10) : 0;
        if (!ok) _fail(QStringLiteral("set pane: expected one decimal pane id"));
        hostsim::TaskPaneManager& panes = host.dialogs.mainWindow.paneManager;
        zv_comptr<IZTaskPane> pane;
        // Finding a pane is the error here: the id has to be free before a new pane may take it.
        if (SUCCEEDED(panes.findPane(id, pane.put())) && pane) _fail(QStringLiteral("set pane: pane %1 is there").arg(id));
        if (FAILED(panes.createPane(pane.put())) || !pane) _fail(QStringLiteral("set pane: the host made no pane"));
        // The id is set before the pane is added, so the manager receives a pane that already
        // carries it.
        pane->setId(id);
        panes.addPane(pane.get());
    } else if (name == QLatin1String("equation-commands")) {
        // The last test refuses off: the branch can register the commands but has no step that
        // takes them away.
        if (args.size() != 1 || !_onOff(args[0], &on) || !on)
            _fail(QStringLiteral("set equation-commands: expected on"));
        // The host application registers its equation handler on the layer's dispatcher.
        SimOMathCommandHandle::instance().registeOMathCmds(&host.dispatcher);
    } else if (name == QLatin1String("spacing-markers")) {
        if (args.size() != 1 || !_onOff(args[0], &on))
            _fail(QStringLiteral("set spacing-markers: expected on or off"));
        _setSpacingMarkers(host, on);
    } else if (name == QLatin1String("coop")) {
        bool ok = false;
        // Read as 64 bits and then held to the int32_t range, which makes the cast below exact:
        // 2147483648 parses but is refused, while -1 passes.
        const qint64 mode = args.size() == 1 ? args[0].toLongLong(&ok, 10) : 0;
        if (!ok || mode < std::numeric_limits<int32_t>::min() || mode > std::numeric_limits<int32_t>::max())
            _fail(QStringLiteral("set coop: expected one 32-bit decimal mode number"));
        host.document.coopEditMode = int32_t(mode);
    } else if (name == QLatin1String("range-kind")) {
        bool ok = false;
        const int kind = args.size() == 1 ? args[0].toInt(&ok, 10) : 0;
        if (!ok) _fail(QStringLiteral("set range-kind: expected one decimal kind number"));
        host.drag.rangeKind = kind;
    } else if (name == QLatin1String("grid")) {
        bool ok = false;
        const double pitch = args.size() == 1 ? args[0].toDouble(&ok) : 0.0;
        if (!ok || pitch <= 0)
            _fail(QStringLiteral("set grid: expected a positive pitch in layer units"));
        host.gridPitch = pitch;
    } else if (name == QLatin1String("dpi")) {
        bool ok = false;
        const int dpi = args.size() == 1 ? args[0].toInt(&ok, 10) : 0;
        if (!ok || dpi < 24 || dpi > 960)
            _fail(QStringLiteral("set dpi: expected the screen's dots per inch, 24 to 960"));
        runtime.logicalDpi = dpi;
    } else if (name == QLatin1String("app")) {
        if (args.size() != 1)
            _fail(QStringLiteral("set app: expected one name"));
        runtime.appName = args[0];
    } else if (name == QLatin1String("font-faces") || name == QLatin1String("font-families")) {
        (name == QLatin1String("font-faces") ? runtime.fontFaces : runtime.fontFamilies) = args;
    } else if (name == QLatin1String("message-answer")) {
        bool ok = false;
        const int answer = args.size() == 1 ? args[0].toInt(&ok, 10) : 0;
        if (!ok) _fail(QStringLiteral("set message-answer: expected one button number (6 Yes, 7 No)"));
        host.messageDialog.answer = answer;
    } else if (name == QLatin1String("feature")) {
        if (args.size() != 2 || !_onOff(args[1], &on))
            _fail(QStringLiteral("set feature: expected NAME or 0xN on/off"));
        // A number names one of the host core's numbered features.
        bool numbered = false;
        // Only the 0x prefix makes a number. `0x1F on` puts 31 into featureStates, whereas `31 on`
        // sets the named feature "31". Base 0 lets toUInt read the prefix.
        const uint32_t number = args[0].startsWith(QLatin1String("0x")) ? args[0].toUInt(&numbered, 0) : 0;
        // A word with the prefix that does not parse is refused here; otherwise it would be stored
        // below as a feature name.
        if (args[0].startsWith(QLatin1String("0x")) && !numbered)
            _fail(QStringLiteral("set feature: bad feature number \"%1\"").arg(args[0]));
        // The two stores treat off differently: a named feature keeps an entry that says false, a
        // numbered one leaves the set.
        if (!numbered)
            runtime.features[args[0]] = on;
        else if (on)
            runtime.featureStates.insert(number);
        else
            runtime.featureStates.remove(number);
    } else if (name == QLatin1String("text-painter")) {
        // _onOff has to run before the second half, which reads on: `on locked` passes, `off
        // locked` fails.
        if (args.isEmpty() || args.size() > 2 || !_onOff(args[0], &on) ||
            (args.size() == 2 && (!on || args[1] != QLatin1String("locked"))))
            _fail(QStringLiteral("set text-painter: expected on [locked] or off"));
        _setTextPainter(host, args, on);
    } else if (name == QLatin1String("setting")) {
        // Reached by the word setting itself or by the one put in front of a name with a slash.
        // The name counts as an argument here, so a name without a value has size 1 and fails.
        if (args.size() < 2 || !args[0].contains(QLatin1Char('/')))
            _fail(QStringLiteral("set setting: expected SECTION/KEY VALUE"));
        // The remaining words become one value with single spaces between them:
        // `touch/HotLineWidth 3 4` stores "3 4".
        runtime.settings[args[0]] = args.mid(1).join(QLatin1Char(' '));
    } else if (name == QLatin1String("translation")) {
        if (args.size() < 3)
            _fail(QStringLiteral("set translation: expected CONTEXT KEY TEXT"));
        // The first two words are the context and the key; the rest is rejoined, so the text may
        // run over several words.
        runtime.setTranslation(args[0], args[1], args.mid(2).join(QLatin1Char(' ')));
    } else if (name == QLatin1String("ime-property") || name == QLatin1String("ime-typing")) {
        // The edited frame's IME context and its range's typing flag.
        const int id = host.textServices.editingShape();
        // Both names need a frame whose text is being edited, so the lookup and its error come
        // before the arguments are read.
        hostsim::TextFrameLayer* layer = id ? host.textServices.textFrameLayer(id) : nullptr;
        if (!layer) _fail(QStringLiteral("set %1: no frame's text is edited").arg(name));
        bool ok = false;
        if (name == QLatin1String("ime-typing")) {
            if (args.size() != 1 || !_onOff(args[0], &on)) _fail(QStringLiteral("set ime-typing: expected on or off"));
            layer->textSelection().range().typing = on ? 1 : 0;
        } else {
            const uint32_t word = args.size() >= 1 ? args[0].toUInt(&ok, 0) : 0;
            if (!ok || args.size() > 2) _fail(QStringLiteral("set ime-property: expected 0xN [setcompstr=0xN]"));
            layer->ime().property = word;
            if (args.size() == 2) {
                const QString& w = args[1];
                // 11 is the length of "setcompstr=". A word without that prefix gives 0 and does
                // not touch ok.
                layer->ime().setCompStr = w.startsWith(QLatin1String("setcompstr=")) ? w.mid(11).toUInt(&ok, 0) : 0;
                // ok may still be true from the first number when the prefix is missing, so the
                // prefix is tested once more.
                if (!ok || !w.startsWith(QLatin1String("setcompstr=")))
                    _fail(QStringLiteral("set ime-property: expected setcompstr=0xN"));
            }
        }
    } else if (name == QLatin1String("input-language")) {
        // okBlock starts true because the block may be left out; the other two start false and
        // need a successful parse.
        bool okClass = false, okLang = false, okBlock = true;
        const bool withBlock = args.size() == 3 && args[2].startsWith(QLatin1String("block="));
        // Three words count only if the third begins with block=. With any other shape nothing is
        // parsed, okClass stays false and the check below fails the line.
        const bool shaped = args.size() == 2 || withBlock;
        const uint32_t cls = shaped ? args[0].toUInt(&okClass, 0) : 0;
        const uint32_t lang = shaped ? args[1].toUInt(&okLang, 0) : 0;
        // A block of -1 is a character of no block.
        const int block = withBlock ? args[2].mid(6).toInt(&okBlock, 0) : 0;
        if (!okClass || !okLang || !okBlock || lang > 0xFFFF || block < -1)
            _fail(QStringLiteral("set input-language: expected CLASS LANG [block=B] (a character class, a language "
                                 "identifier and a Unicode block)"));
        // With a block the key is the pair of class and block, and the cast turns -1 into
        // 4294967295, the key for no block. Without one the class alone is the key.
        if (withBlock) host.blockInputLanguages[{cls, uint32_t(block)}] = lang;
        else host.classInputLanguages[cls] = lang;
    } else if (name == QLatin1String("keyboard-locale")) {
        if (args.size() != 1 || !hostsim::KeyboardLocale::instance().setName(args[0]))
            _fail(QStringLiteral("set keyboard-locale: expected a locale name such as de_DE"));
    } else if (name == QLatin1String("protected")) {
        // Files the host reports as protected: under rights management, or security-marked documents.
        hostsim::ProtectedPaths& paths = hostsim::ProtectedPaths::instance();
        // Each line adds one path to the chosen set; this branch has no form that removes one.
        if (args.size() != 2 || (args[0] != QLatin1String("irm") && args[0] != QLatin1String("secure")))
            _fail(QStringLiteral("set protected: expected irm|secure PATH"));
        (args[0] == QLatin1String("irm") ? paths.irm : paths.securityDocs).insert(args[1]);
    } else if (name == QLatin1String("reslib-fixture")) {
        // Like equation-commands, this setting can only be turned on.
        if (args.size() != 1 || !_onOff(args[0], &on) || !on)
            _fail(QStringLiteral("set reslib-fixture: expected on"));
        runtime.dataFolder = resLibFixtureFolder();
        if (runtime.dataFolder.isEmpty())
            _fail(QStringLiteral("set reslib-fixture: the library cannot be written"));
    } else if (name == QLatin1String("vbe-installed") || name == QLatin1String("ui-language") ||
               name == QLatin1String("control-mode") || name == QLatin1String("control")) {
        // The macro environment and the registered controls the control menu asks about.
        bool ok = false;
        // Parsed up front for all four names, though vbe-installed and control test their own
        // words and ignore ok. Their branches therefore have to come before the !ok test.
        const uint32_t number = args.size() == 1 ? args[0].toUInt(&ok, 0) : 0;
        if (name == QLatin1String("vbe-installed")) {
            if (args.size() != 1 || !_onOff(args[0], &on))
                _fail(QStringLiteral("set vbe-installed: expected on or off"));
            runtime.vbeInstalled = on;
        } else if (name == QLatin1String("control")) {
            CLSID clsid{};
            // The parsed clsid serves only as a check of the form; the text as written is what
            // gets registered, with the remaining words joined as the full name.
            if (args.size() < 2 || FAILED(ole::CLSIDFromString(args[0], &clsid)))
                _fail(QStringLiteral("set control: expected {CLSID} FULL NAME"));
            host.oleRegistry.addControl(args[0], QString(), args.mid(1).join(QLatin1Char(' ')));
        } else if (!ok) {
            _fail(QStringLiteral("set %1: expected one number").arg(name));
        } else if (name == QLatin1String("ui-language")) {
            runtime.uiLanguage = number;
        } else {
            // The number was read as unsigned, so 0xFFFFFFFF is accepted and arrives here as -1.
            host.controls.controlMode = int32_t(number);
        }
    } else if (!applyInkSetting(host, name, args)) {
        _fail(QStringLiteral("set: unknown setting '%1'").arg(name));
    }
}

}  // namespace dgsandbox
