// The user configuration file: _vux_GetUserCfgInfo gives its path and
// _XCreateRegFileEx opens it as a registry file of keys and string values.
//
// The file is text, UTF-8, one entry a line:
//   [KEY\SUBKEY]     a key (its path from the root; "[]" is the root)
//   NAME=VALUE       a string value of the key above
// '#' starts a comment line. In names and values "\\" is a backslash and
// "\n" a line break. Lines that do not parse are ignored; a file over 1 MiB
// is read as empty. Every write saves the whole file.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>
#include <cstring>

#include "../src/host/command.h"
#include "../src/host/layer_units.h"
#include "dialog_services.h"
#include "ref_counted.h"

namespace hostsim {

namespace {

constexpr qint64 kMaxFileBytes = 1 << 20;
// Measured on the raw line, still escaped, after a trailing carriage return was cut.
constexpr int kMaxLineChars = 4096;

// Keeps an entry on one line, because _load splits the text at line breaks before it unescapes
// anything. The backslash itself is doubled so that a literal backslash followed by "n" does not
// come back as a line break.
QString escape(const QString& s) {
    QString out;
    for (QChar c : s) {
        if (c == QLatin1Char('\\'))
            out += QLatin1String("\\\\");
        else if (c == QLatin1Char('\n'))
            out += QLatin1String("\\n");
        else if (c == QLatin1Char('\r'))
            out += QLatin1String("\\r");
        else
            out += c;
    }
    return out;
}

// Reverses escape(). A backslash at the very end is kept, and one before any character other than
// "n" or "r" just yields that character.
QString unescape(const QString& s) {
    QString out;
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c != QLatin1Char('\\') || i + 1 >= s.size()) {
            out += c;
            continue;
        }
        // Advancing i consumes the escaped character, so two backslashes and an "n" give one
        // backslash and an "n", not a line break.
        const QChar n = s[++i];
        out += n == QLatin1Char('n') ? QChar(QLatin1Char('\n')) : n == QLatin1Char('r') ? QChar(QLatin1Char('\r')) : n;
    }
    return out;
}

// Names of keys and values: not empty, and nothing the file's lines could not carry.
bool validName(const QString& name) {
    if (name.isEmpty() || name.size() > 255) return false;
    // The backslash separates the keys of a path, the brackets delimit a header line and the first
    // "=" ends a value's name.
    for (QChar c : name)
        if (c == QLatin1Char('\\') || c == QLatin1Char('[') || c == QLatin1Char(']') || c == QLatin1Char('=') ||
            c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            return false;
    return true;
}

class RegFile;

// A handle made of a path and a reference to the file. It holds no values itself, so two handles
// of the same path see each other's writes.
class RegKey final : public IXRegKey {
public:
    RegKey(RegFile* file, const QString& path);
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override;
    HRESULT openKey(const char16_t* name, IXRegKey** out) override;
    HRESULT createKey(const char16_t* name, IXRegKey** out) override;
    HRESULT readString(const char16_t* name, BSTR* out) override;
    HRESULT writeString(const char16_t* name, const char16_t* value) override;

private:
    ~RegKey() override;
    QString _child(const QString& name) const {
        return m_path.isEmpty() ? name : m_path + QLatin1Char('\\') + name;
    }
    RegFile* m_file;  // one reference
    QString m_path;
    // Starts at one: this first reference goes to the caller that receives the new key.
    int32_t m_ref = 1;
};

// Holds the whole tree in memory. It is read once, at construction, and the file is rewritten from
// the map by each setValue.
class RegFile final : public RefCounted<IXRegFile> {
public:
    explicit RegFile(const QString& path) : m_path(path) { _load(); }
    HRESULT rootKey(IXRegKey** out) override {
        if (!out) return status::kPointer;
        *out = new RegKey(this, QString());
        return 0;
    }

    // The root exists even when the map has no entry for it.
    bool hasKey(const QString& path) const { return path.isEmpty() || m_keys.contains(path); }
    // Changes only the map; the new key reaches the disk with the next setValue that saves.
    void addKey(const QString& path) {
        if (!path.isEmpty() && !m_keys.contains(path)) m_keys.insert(path, {});
    }
    bool value(const QString& key, const QString& name, QString* out) const {
        const auto k = m_keys.constFind(key);
        if (k == m_keys.constEnd() || !k->contains(name)) return false;
        *out = k->value(name);
        return true;
    }
    HRESULT setValue(const QString& key, const QString& name, const QString& value) {
        // The old state must be taken before m_keys[key] below, which creates a missing key. The
        // map is changed first because _save writes from it, and a failed save then restores the
        // old values or removes the key that was new.
        QMap<QString, QString> before = m_keys.value(key);
        const bool existed = m_keys.contains(key);
        m_keys[key].insert(name, value);
        if (_save()) return 0;
        // Not saved: the file keeps what it had.
        if (existed)
            m_keys[key] = before;
        else
            m_keys.remove(key);
        return status::kFail;
    }

private:
    ~RegFile() override = default;
    void _load() {
        QFile f(m_path);
        // A missing file fails to open and leaves the map empty, so a first start needs no special
        // case.
        if (f.size() > kMaxFileBytes || !f.open(QIODevice::ReadOnly)) return;
        // The whole (bounded) file at once: an over-long line is dropped whole,
        // never read on as further lines.
        const QString text = QString::fromUtf8(f.read(kMaxFileBytes + 1));
        QString key;
        bool inKey = true;  // values before any header belong to the root
        for (QString line : text.split(QLatin1Char('\n'))) {
            // Accepts CRLF files. Without the cut, a header would end in a carriage return and
            // fail the "]" test below.
            if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
            if (line.size() > kMaxLineChars || line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
            if (line.startsWith(QLatin1Char('['))) {
                // After a bad header, inKey stays false and the value lines are skipped until the
                // next good header; otherwise they would land in the key before it.
                inKey = line.endsWith(QLatin1Char(']'));
                if (!inKey) continue;
                const QString path = line.mid(1, line.size() - 2);
                bool ok = true;
                // Splitting an empty path gives one empty part, which validName refuses, so the
                // root header "[]" needs the exception. An empty part inside a longer path still
                // rejects the header.
                for (const QString& part : path.split(QLatin1Char('\\')))
                    ok = ok && (path.isEmpty() || validName(part));
                inKey = ok;
                if (!ok) continue;
                key = path;
                addKey(key);
                continue;
            }
            // The first "=" separates, so "a=b=c" is the name "a" with the value "b=c". The test
            // below drops lines without "=" (-1) and lines with an empty name (0).
            const int eq = line.indexOf(QLatin1Char('='));
            if (!inKey || eq <= 0) continue;
            const QString name = unescape(line.left(eq));
            if (!validName(name)) continue;
            // A repeated header adds to the same key, and for a repeated name the last line wins.
            m_keys[key].insert(name, unescape(line.mid(eq + 1)));
        }
    }
    bool _save() {
        const QFileInfo info(m_path);
        if (!QDir().mkpath(info.absolutePath())) return false;
        // QSaveFile writes to a temporary file and replaces the real one only in commit(), so any
        // earlier return leaves the old file as it was.
        QSaveFile f(m_path);
        if (!f.open(QIODevice::WriteOnly)) return false;
        QTextStream out(&f);
        out.setCodec("UTF-8");
        out << "# vuxsim user configuration\n";
        for (auto k = m_keys.constBegin(); k != m_keys.constEnd(); ++k) {
            out << '[' << k.key() << "]\n";
            for (auto v = k->constBegin(); v != k->constEnd(); ++v) out << escape(v.key()) << '=' << escape(v.value()) << '\n';
        }
        // The stream buffers its text, so it must be flushed before its status is tested and
        // before the commit, or the end of the file could be missing.
        out.flush();
        return out.status() == QTextStream::Ok && f.commit();
    }
    QString m_path;
    QMap<QString, QMap<QString, QString>> m_keys;  // key path -> value name -> value; "" is the root
};

// The reference lets a key outlive the caller's own pointer to the file.
RegKey::RegKey(RegFile* file, const QString& path) : m_file(file), m_path(path) { m_file->AddRef(); }

RegKey::~RegKey() { m_file->Release(); }

HRESULT RegKey::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid != iids::IUnknown) return status::kNoInterface;
    *out = this;
    AddRef();
    return 0;
}

uint32_t RegKey::Release() {
    // The count is copied first, since m_ref must not be read once the object is deleted.
    const int32_t n = --m_ref;
    if (n == 0) delete this;
    return uint32_t(n);
}

// Opens one level at a time, as validName refuses a backslash. A missing key is S_FALSE with a
// null pointer, which a plain FAILED() test does not catch.
HRESULT RegKey::openKey(const char16_t* name, IXRegKey** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    const QString n = qstringFromBstr(name);
    if (!validName(n)) return status::kInvalidArg;
    if (!m_file->hasKey(_child(n))) return status::S_FALSE_;
    *out = new RegKey(m_file, _child(n));
    return 0;
}

// Also opens a key that already exists, with its values untouched.
HRESULT RegKey::createKey(const char16_t* name, IXRegKey** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    const QString n = qstringFromBstr(name);
    if (!validName(n)) return status::kInvalidArg;
    m_file->addKey(_child(n));
    *out = new RegKey(m_file, _child(n));
    return 0;
}

HRESULT RegKey::readString(const char16_t* name, BSTR* out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    QString value;
    // A missing key and a missing value give the same answer, S_FALSE and a null string.
    if (!m_file->value(m_path, qstringFromBstr(name), &value)) return status::S_FALSE_;
    *out = bstrFromQString(value);
    return 0;
}

HRESULT RegKey::writeString(const char16_t* name, const char16_t* value) {
    const QString n = qstringFromBstr(name);
    // A null value is refused, while an empty one is stored like any other.
    if (!validName(n) || !value) return status::kInvalidArg;
    return m_file->setValue(m_path, n, qstringFromBstr(value));
}

}  // namespace

}  // namespace hostsim

HRESULT _vux_GetUserCfgInfo(int32_t kind, int32_t scope, int32_t, char16_t* buffer, uint32_t capacity) {
    if (!buffer || capacity == 0) return status::kInvalidArg;
    buffer[0] = u'\0';
    const QString dir = hostsim::DialogServices::userConfigDir();
    if (kind != 0 || scope != 0 || dir.isEmpty()) return status::kFail;
    const QString path = QDir(dir).filePath(hostsim::DialogServices::userConfigFileName());
    // The extra one is the terminator: a path of 259 characters needs a capacity of 260. On
    // failure the buffer holds the empty string set above.
    if (uint32_t(path.size()) + 1 > capacity) return status::kFail;
    std::memcpy(buffer, utf16Of(path), size_t(path.size()) * sizeof(char16_t));
    buffer[path.size()] = u'\0';
    return 0;
}

HRESULT _XCreateRegFileEx(const char16_t* path, IXRegFile** out, int32_t mode, int32_t) {
    if (!out) return status::kPointer;
    *out = nullptr;
    const QString p = qstringFromBstr(path);
    if (p.isEmpty() || mode != 1) return status::kInvalidArg;
    *out = new hostsim::RegFile(p);
    return 0;
}
