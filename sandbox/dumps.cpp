/*
 * Turns the state of the simulated host into lines of text: shapes and undo entries, text stories,
 * message handlers, commands, logs and text edits. Most functions only read the host, but dumpLog
 * takes the log lines away as it returns them. Optional words are appended only when their value
 * is set or differs from a default, which keeps ordinary lines short. dumpLayer and
 * dumpLayerControl gather their handlers from different owners and share dumpHandlers, so both
 * print the same format. Readers depend on the wording and the order, so a change to either
 * changes the results.
 */
#include "dumps.h"

#include "hostsim/omath_structure_model.h"

#include "hostsim/hostsim.h"
#include "host/omath_functions.h"

namespace dgsandbox {

namespace {

QString _hex(uint32_t value)
{
    // Lower-case digits without padding: 255 gives 0xff.
    return QStringLiteral("0x") + QString::number(value, 16);
}

QString _flip(const hostsim::Shape& s)
{
    if (s.flipH && s.flipV)
        return QStringLiteral("hv");
    if (s.flipH)
        return QStringLiteral("h");
    if (s.flipV)
        return QStringLiteral("v");
    return QStringLiteral("-");
}

}  // namespace

QString formatNumber(double value)
{
    // Two fixed decimals guarantee a point in the text, so the trimming below stops there and
    // cannot eat the zeros of a whole number: 100 goes from 100.00 to 100. and then to 100.
    QString s = QString::number(value, 'f', 2);
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    // A small negative such as -0.004 rounds to -0.00 and is trimmed to -0; it must print like any
    // other zero.
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s;
}

// Prints paragraphs first, then runs, equations, structures and last the WordArt line. Positions
// are character offsets in the whole story, not in the paragraph.
QStringList dumpText(const hostsim::TextStory& story, int32_t currentMath)
{
    QStringList lines;
    const QString text = story.text();
    for (int32_t i = 0; i < story.paragraphCount(); ++i) {
        int32_t start = 0, length = 0;
        story.paragraphSpan(i, &start, &length);
        QString shown;
        for (const QChar c : text.mid(start, length)) {
            // Control characters would break the line, and quotes or backslashes would make the
            // quoted text ambiguous, so they go out as two hex digits: a carriage return becomes
            // \x0d and a quote \x22.
            if (c.unicode() < 0x20 || c == QLatin1Char('"') || c == QLatin1Char('\\'))
                shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
            else
                shown += c;
        }
        // The text is filled in last, so a %1 typed in the paragraph is not taken for a
        // placeholder.
        QStringList words{QStringLiteral("para %1 %2,%3 \"%4\"").arg(i).arg(start).arg(length).arg(shown)};
        words << story.paragraph(i).describe();
        lines << words.join(QLatin1Char(' '));
    }
    for (const hostsim::TextRun& r : story.runs()) {
        QStringList words{QStringLiteral("run %1,%2").arg(r.start).arg(r.length)};
        words << r.props.describe();
        lines << words.join(QLatin1Char(' '));
    }
    for (const hostsim::MathZone& m : story.maths) {
        // Zones with a negative start have no place in the text and get no line.
        if (m.start < 0)
            continue;
        QString line = QStringLiteral("eq %1,%2 kind=%3").arg(m.start).arg(m.length).arg(m.kind);
        if (m.display)
            line += QStringLiteral(" display");
        if (m.id == currentMath)
            line += QStringLiteral(" current");
        if (m.argSize != 0)
            line += QStringLiteral(" size=%1").arg(m.argSize);
        if (m.alignPoint != -1)
            line += QStringLiteral(" alignpoint=%1").arg(m.alignPoint);
        if (!m.breaks.isEmpty()) {
            QStringList at;
            // Breaks are stored relative to the zone and printed as story positions: a zone at 10
            // with breaks 2 and 5 gives breaks=12,15.
            for (int32_t b : m.breaks)
                at << QString::number(m.start + b);
            line += QStringLiteral(" breaks=") + at.join(QLatin1Char(','));
        }
        lines << line;
    }
    for (const hostsim::MathFunction& f : story.functions) {
        QString line = QStringLiteral("fn %1,%2 type=%3").arg(f.start).arg(f.length).arg(f.type);
        QStringList args;
        // Arguments are held as zone ids. The outer loop keeps the structure's own argument order,
        // and an id that matches no zone prints nothing.
        for (int32_t id : f.args)
            for (const hostsim::MathZone& m : story.maths)
                if (m.id == id) args << QStringLiteral("%1:%2").arg(m.start).arg(m.length);
        if (!args.isEmpty())
            line += QStringLiteral(" args=") + args.join(QLatin1Char(','));
        if (f.type == omathfn::kEqArray || f.type == omathfn::kMatrix)
            line += QStringLiteral(" valign=%1").arg(f.vertAlign);
        if (f.type == omathfn::kMatrix && !f.args.isEmpty())
            line += QStringLiteral(" cols=%1").arg(f.columns);
        // The values that differ from a new structure's.
        hostsim::MathFunction fresh = f;
        // The defaults are written into a copy, which leaves the story's structure untouched and
        // gives a value to compare with at the same index.
        hostsim::omathmodel::initValues(fresh);
        int32_t count = 0;
        const hostsim::omathmodel::ValueDef* defs = hostsim::omathmodel::valuesOf(f.type, &count);
        // The second bound covers a structure that holds fewer values than its type's table lists.
        for (int32_t i = 0; i < count && i < f.props.size(); ++i) {
            // The valign value is skipped because equation arrays and matrices have already
            // printed it above.
            if (f.props[i] == fresh.props[i] || QLatin1String(defs[i].name) == QLatin1String("valign"))
                continue;
            // Character values print as four hex digits, the rest in decimal: 40 is 0x0028 as a
            // character and 40 as a number.
            const bool isChar = defs[i].kind == hostsim::omathmodel::ValueKind::Char;
            line += QStringLiteral(" %1=%2").arg(QLatin1String(defs[i].name),
                                                 isChar ? QStringLiteral("0x%1").arg(f.props[i], 4, 16, QLatin1Char('0'))
                                                        : QString::number(f.props[i]));
        }
        lines << line;
    }
    if (story.frameWordArt || story.wordArtStyle)
        lines << QStringLiteral("wordart frame=%1 style=%2").arg(story.frameWordArt).arg(story.wordArtStyle);
    return lines;
}

QStringList dumpModel(const hostsim::Host& host)
{
    QStringList out;
    for (const hostsim::Shape& s : host.model.shapes) {
        const QRectF& f = s.frame;
        // One multi-argument arg(): a name holding "%1" stays as it is.
        QString line = QStringLiteral("shape %1 type=%2 frame=%3,%4,%5,%6 rot=%7 flip=%8")
                           .arg(s.name, QString::number(s.type), formatNumber(f.x()), formatNumber(f.y()),
                                formatNumber(f.width()), formatNumber(f.height()), formatNumber(s.rot), _flip(s));
        // A connector's glued ends, sites counted from 1 as the object model counts them.
        const auto end = [&](const char* key, int shape, int site) {
            // An end with shape id 0 is not glued, and one whose shape is not in the model is left
            // out too. Site 0 of a shape named Box prints as Box:1.
            if (const hostsim::Shape* to = shape ? host.model.find(shape) : nullptr)
                line += QStringLiteral(" %1=%2:%3").arg(QLatin1String(key), to->name).arg(site + 1);
        };
        end("begin", s.beginShape, s.beginSite);
        end("end", s.endShape, s.endSite);
        // A picture's crop, geometry and effect types, when it has them.
        const drawing::RelativeRectangle src = hostsim::PictureFill::sourceOf(s);
        if (!src.isNull())
            line += QStringLiteral(" crop=%1,%2,%3,%4")
                        .arg(formatNumber(src.left), formatNumber(src.top), formatNumber(src.right), formatNumber(src.bottom));
        // Presence decides, not the value, so a geometry of 0 is still printed.
        if (s.props.contains(QStringLiteral("geometry")))
            line += QStringLiteral(" geometry=%1").arg(s.props.value(QStringLiteral("geometry")).toInt());
        // A shape without effects yields an empty list from the missing property, so the loop adds
        // nothing.
        for (const QVariant& e : s.props.value(QStringLiteral("effects")).toList())
            line += QStringLiteral(" effect=%1").arg(e.toMap().value(QStringLiteral("type")).toInt());
        if (host.model.selection.contains(s.id))
            line += QStringLiteral(" sel");
        out << line;
    }
    QStringList entries;
    for (const hostsim::UndoEntry& e : host.transactions.undoStack())
        entries << QStringLiteral("%1 \"%2\"").arg(e.key, e.text);
    // The undo line is always there, even with an empty stack, so the output never has fewer than
    // one line.
    out << (entries.isEmpty() ? QStringLiteral("undo:") : QStringLiteral("undo: ") + entries.join(QStringLiteral(" | ")));
    return out;
}

QStringList dumpLayer(const hostsim::Host& host)
{
    return dumpHandlers(host.uil.selectionHandler(), host.uil.hookFilters(), host.uil.modalFilters(),
                        host.uil.localUils());
}

QStringList dumpLayerControl(LayerUilControl* control)
{
    // The cast yields null for a null control as well as for one of another class; both give an
    // empty list.
    auto* own = dynamic_cast<DefaultLayerUilControl*>(control);
    if (!own)
        return {};
    IZMouseLocalUils* registry = nullptr;
    // On success this hands over a reference, which is released below only after dumpHandlers has
    // read the registry.
    own->GetInterface(iids::IZMouseLocalUils, reinterpret_cast<void**>(&registry));
    // The downcast is unchecked: it relies on the control's registry being a hostsim::LocalUils.
    const QStringList out = dumpHandlers(own->selectionUil(), own->hookFilters(), own->modalFilters(),
                                         static_cast<hostsim::LocalUils*>(registry));
    if (registry)
        registry->Release();
    return out;
}

QStringList dumpHandlers(IZMsgHandler* selection, const std::vector<IZMsgHandler*>& hooks,
                         const std::vector<IZMsgHandler*>& modals, const hostsim::LocalUils* registry)
{
    QStringList out;
    out << QStringLiteral("selection ") + hostsim::classNameOf(selection);
    int n = 0;
    for (IZMsgHandler* h : hooks)
        out << QStringLiteral("hook %1 %2").arg(++n).arg(hostsim::classNameOf(h));
    // Modal filters are numbered from 1 again, independently of the hooks.
    n = 0;
    for (IZMsgHandler* h : modals)
        out << QStringLiteral("modal %1 %2").arg(++n).arg(hostsim::classNameOf(h));
    // Without a registry the tool and cursor lines are simply left out.
    if (registry) {
        for (const auto& row : registry->tools())
            out << QStringLiteral("tool %1 %2").arg(_hex(row.hitCode), hostsim::classNameOf(row.tool));
        for (const auto& row : registry->cursors())
            out << QStringLiteral("cursor %1 %2").arg(_hex(row.hitCode)).arg(row.cursor);
    }
    return out;
}

QStringList dumpCommands(const hostsim::Host& host)
{
    QStringList out;
    for (const hostsim::Registration& r : host.dispatcher.registrations())
        out << QStringLiteral("%1 %2 %3 %4").arg(r.id).arg(_hex(r.flags), hostsim::classNameOf(r.handler)).arg(r.extra);
    return out;
}

// Both logs are emptied by the call, so a second call straight after it returns only what was
// logged in between. As the library log is shared, its lines go to whichever host is dumped first.
QStringList dumpLog(hostsim::Host& host)
{
    // The library loader is the process's, not the host's: its lines come last.
    return host.log.take() + hostsim::Runtime::instance().libraryLog.take();
}

}  // namespace dgsandbox

namespace dgsandbox {

QStringList dumpTextFrame(const hostsim::Shape& s)
{
    QStringList words;
    // The keys are tried in this fixed order, whatever order the shape's props were set in. A key
    // set to 0 is printed; an unset one is not.
    for (const char* key : {"orientation", "vanchor", "hanchor", "autofit"})
        if (s.props.contains(QLatin1String(key)))
            words << QStringLiteral("%1=%2").arg(QLatin1String(key)).arg(s.props.value(QLatin1String(key)).toInt());
    return words.isEmpty() ? QStringList() : QStringList{QStringLiteral("frame ") + words.join(QLatin1Char(' '))};
}

QString dumpTextEdit(hostsim::Host& host, int shapeId)
{
    const hostsim::Shape* s = host.model.find(shapeId);
    // The name is taken before the checks, since the off line needs it too; it stays empty when
    // the shape is not found.
    const QString name = s ? s->name : QString();
    hostsim::TextFrameLayer* layer = host.textServices.textFrameLayer(shapeId);
    // Having a text layer is not enough: the shape's editing prop must also be non-zero.
    if (!s || !layer || s->props.value(QStringLiteral("editing")).toInt() == 0)
        return QStringLiteral("edit %1 off").arg(name);
    const hostsim::TextSelectionImpl& sel = layer->textSelection();
    const hostsim::TextCaret& caret = layer->caretObject();
    // An inactive caret has no rectangle to show and prints a dash; the on or off that follows
    // comes from its separate visible flag.
    const QString at = caret.active ? QStringLiteral("%1,%2,%3,%4")
                                          .arg(caret.rect.x())
                                          .arg(caret.rect.y())
                                          .arg(caret.rect.width())
                                          .arg(caret.rect.height())
                                    : QStringLiteral("-");
    const drawing::AbstractTextframeVisual* visual = layer->textframeVisual();
    // Without a visual the offset counts as 0, so the field is still printed.
    const double offset = visual ? visual->getOffset().y() : 0.0;
    QString line = QStringLiteral("edit %1 kind=%2 sel=%3,%4 active=%5 caret=%6 %7 offset=%8")
                       .arg(name)
                       .arg(int(sel.selectionType()))
                       .arg(sel.insertionPoint())
                       .arg(sel.referencePoint())
                       .arg(sel.isActive() ? 1 : 0)
                       .arg(at, caret.visible ? QStringLiteral("on") : QStringLiteral("off"))
                       .arg(offset);
    // Sub-selections only when there are some, so that earlier transcripts stand.
    QStringList subs;
    // Entries with flag 0 are passed over. Two remaining ones, 2 to 5 and 9 to 12, print as
    // subs=2,5;9,12.
    for (const TxDrawSelection& d : sel.getDrawSelectionData())
        if (d.flag != 0) subs << QStringLiteral("%1,%2").arg(d.first).arg(d.second);
    if (!subs.isEmpty()) line += QStringLiteral(" subs=") + subs.join(QLatin1Char(';'));
    return line;
}

}  // namespace dgsandbox
