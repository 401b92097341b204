// The platform's code-page conversions on Qt's text codecs. Each code page's
// converter is made once and kept for the life of the process: making one
// costs more than decoding the text of a shape. Single-byte code pages
// become a 256-entry table; the others keep one codec state, emptied after
// every call so that no call sees the bytes of another.
#include <QByteArray>
#include <QString>
#include <QTextCodec>
#include <cstring>
#include <memory>

#include "../src/host/code_page.h"

namespace {

struct KnownCodePage {
    uint32_t codePage;
    const char* codec;
    bool singleByte;
};

constexpr KnownCodePage kKnown[] = {
    {1252, "windows-1252", true},  {1250, "windows-1250", true},   {1251, "windows-1251", true},
    {1253, "windows-1253", true},  {1254, "windows-1254", true},   {1255, "windows-1255", true},
    {1256, "windows-1256", true},  {1257, "windows-1257", true},   {1258, "windows-1258", true},
    {874, "windows-874", true},    {437, "IBM437", true},          {10000, "macintosh", true},
    {10007, "x-mac-cyrillic", true}, {932, "Shift_JIS", false},    {936, "GBK", false},
    {949, "windows-949", false},   {950, "Big5", false},
};
constexpr int kKnownCount = int(sizeof(kKnown) / sizeof(kKnown[0]));
constexpr uint32_t kAnsiCodePage = 1252;

struct CharsetCodePage {
    uint32_t charset;
    uint32_t codePage;
};

constexpr CharsetCodePage kCharsets[] = {
    {0, 1252},   {2, 42},     {77, 10000}, {128, 932},  {129, 949},  {130, 1361},
    {134, 936},  {136, 950},  {161, 1253}, {162, 1254}, {163, 1258}, {177, 1255},
    {178, 1256}, {186, 1257}, {204, 1251}, {222, 874},  {238, 1250},
};

constexpr char16_t kReplacement = 0xFFFD;

thread_local uint32_t t_lastError = 0;

int32_t fail(uint32_t error) {
    t_lastError = error;
    return 0;
}

class Converter {
public:
    explicit Converter(const KnownCodePage& known) : m_codec(QTextCodec::codecForName(known.codec)) {
        if (!m_codec || !known.singleByte) return;
        m_single = true;
        for (int b = 0; b < 256; ++b) {
            const char byte = char(b);
            QTextCodec::ConverterState state;
            const QString one = m_codec->toUnicode(&byte, 1, &state);
            m_table[b] = one.size() == 1 ? char16_t(one.at(0).unicode()) : kReplacement;
        }
    }
    bool usable() const { return m_codec != nullptr; }

    int32_t convert(uint32_t flags, const char* bytes, int32_t count, char16_t* wide, int32_t room) {
        if (m_single) {
            if (flags & codepage::kErrInvalidChars) {
                for (int32_t i = 0; i < count; ++i)
                    if (m_table[uint8_t(bytes[i])] == kReplacement) return fail(codepage::kErrorNoUnicodeTranslation);
            }
            if (room == 0) return count;
            if (room < count) return fail(codepage::kErrorInsufficientBuffer);
            for (int32_t i = 0; i < count; ++i) wide[i] = m_table[uint8_t(bytes[i])];
            return count;
        }
        QString text = m_codec->toUnicode(bytes, count, &m_state);
        // A lead byte left at the end stays in the state; a line feed after
        // it comes out as a replacement and the line feed, and empties it.
        if (m_codec->toUnicode("\n", 1, &m_state).size() > 1) text.append(QChar(kReplacement));
        if ((flags & codepage::kErrInvalidChars) && text.contains(QChar(kReplacement)))
            return fail(codepage::kErrorNoUnicodeTranslation);
        if (text.size() > INT32_MAX) return fail(codepage::kErrorInvalidParameter);
        const int32_t units = int32_t(text.size());
        if (room == 0) return units;
        if (room < units) return fail(codepage::kErrorInsufficientBuffer);
        std::memcpy(wide, text.utf16(), size_t(units) * sizeof(char16_t));
        return units;
    }

private:
    QTextCodec* m_codec;
    bool m_single = false;
    char16_t m_table[256] = {};
    QTextCodec::ConverterState m_state;
};

// The converter of a code page, made on its first use; null for a code page
// the stand-in does not know. Calls arrive on the host's one thread.
Converter* converterOf(uint32_t codePage) {
    static std::unique_ptr<Converter> s_converters[kKnownCount];
    static uint32_t s_lastCodePage = ~0u;
    static Converter* s_last = nullptr;
    if (codePage == codepage::kAnsi) codePage = kAnsiCodePage;
    if (codePage == s_lastCodePage) return s_last;
    for (int i = 0; i < kKnownCount; ++i) {
        if (kKnown[i].codePage != codePage) continue;
        if (!s_converters[i]) s_converters[i] = std::make_unique<Converter>(kKnown[i]);
        Converter* c = s_converters[i]->usable() ? s_converters[i].get() : nullptr;
        s_lastCodePage = codePage;
        s_last = c;
        return c;
    }
    return nullptr;
}

int32_t convert(uint32_t codePage, uint32_t flags, const char* bytes, int32_t count, char16_t* wide, int32_t room) {
    if (flags & ~codepage::kErrInvalidChars) return fail(codepage::kErrorInvalidFlags);
    if (!bytes || count <= 0 || room < 0 || (room > 0 && !wide)) return fail(codepage::kErrorInvalidParameter);
    Converter* c = converterOf(codePage);
    if (!c) return fail(codepage::kErrorInvalidParameter);
    return c->convert(flags, bytes, count, wide, room);
}

}  // namespace

uint32_t codepage::lastError() { return t_lastError; }

int32_t MultiByteToWideChar(uint32_t codePage, uint32_t flags, const char* bytes, int32_t count, char16_t* wide,
                            int32_t room) {
    return convert(codePage, flags, bytes, count, wide, room);
}

int32_t ZMultiByteToWideChar(uint32_t codePage, uint32_t flags, const char* bytes, int32_t count, char16_t* wide,
                             int32_t room) {
    return convert(codePage, flags, bytes, count, wide, room);
}

int32_t TranslateCharsetInfo(uintptr_t source, CHARSETINFO* info, uint32_t flags) {
    if (!info || flags != codepage::kTciSrcCharset) return fail(codepage::kErrorInvalidParameter);
    for (const CharsetCodePage& row : kCharsets) {
        if (row.charset != source) continue;
        info->ciCharset = row.charset;
        info->ciACP = row.codePage;
        return 1;
    }
    return fail(codepage::kErrorInvalidParameter);
}
