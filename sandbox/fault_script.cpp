/*
 * Arms failures on the host's fault table from the words of a script line and logs those that
 * fire. The constructor hooks the host's failure callback; apply stores the operation's call count
 * at that moment as a base, and the callback subtracts it, so the log counts from the script line
 * and not from the start of the run. The host must outlive the object, because the destructor
 * clears the callback through the stored reference.
 */
#include "fault_script.h"

#include "hostsim/hostsim.h"

namespace dgsandbox {

namespace {

constexpr int kMaxNth = 1000000;

// Operation names are identifiers, optionally dotted (`LocalUils.EnterLocalUil`).
bool _isOperationName(const Word& w)
{
    if (w.quoted || w.text.isEmpty() || w.text.startsWith(QLatin1Char('.')) || w.text.endsWith(QLatin1Char('.')))
        return false;
    // The code limit of 0x80 is needed because isLetterOrNumber also accepts letters outside
    // ASCII.
    for (QChar c : w.text) {
        if (!(c.isLetterOrNumber() && c.unicode() < 0x80) && c != QLatin1Char('_') && c != QLatin1Char('.'))
            return false;
    }
    return true;
}

[[noreturn]] void _usage()
{
    throw ScriptError{QStringLiteral("usage: fail NAME [NTH] | fail off")};
}

}  // namespace

FaultScript::FaultScript(hostsim::Host& host) : m_host(host)
{
    m_host.faults.onFail = [this](const QString& op, int call) { _fired(op, call); };
}

FaultScript::~FaultScript()
{
    m_host.faults.onFail = nullptr;
}

void FaultScript::apply(const QVector<Word>& args)
{
    // A quoted "off" does not match here and ends up refused as an operation name.
    if (args.size() == 1 && !args[0].quoted && args[0].text == QLatin1String("off")) {
        m_host.faults.clear();
        m_base.clear();
        return;
    }
    if (args.isEmpty() || args.size() > 2)
        _usage();
    if (!_isOperationName(args[0]))
        throw ScriptError{QStringLiteral("bad operation name \"%1\"").arg(args[0].text)};
    const QString op = args[0].text;
    int nth = 0;
    if (args.size() == 2) {
        bool ok = false;
        // A quoted number leaves ok false, so it is refused like any other bad number.
        nth = args[1].quoted ? 0 : args[1].text.toInt(&ok, 10);
        if (!ok || nth < 1 || nth > kMaxNth)
            throw ScriptError{QStringLiteral("bad call number \"%1\" (1 to %2)").arg(args[1].text).arg(kMaxNth)};
    }
    // With 4 calls already made and NTH 2, the host is told to fail call 6, and the log then
    // reports 6 - 4 = 2. Without NTH the host gets 0 in place of a call number.
    const int base = m_host.faults.calls(op);
    m_base.insert(op, base);
    m_host.faults.fail(op, nth == 0 ? 0 : base + nth);
}

void FaultScript::_fired(const QString& op, int call)
{
    m_host.log.add(QStringLiteral("fault %1 %2").arg(op).arg(call - m_base.value(op, 0)));
}

}  // namespace dgsandbox
