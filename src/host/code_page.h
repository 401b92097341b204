// The platform's code-page conversions and character-set table, as the RTF
// reader decodes the bytes of a drawing's text with them.
#pragma once
#include <cstdint>

namespace codepage {
constexpr uint32_t kAnsi = 0;                 // the system's ANSI code page
constexpr uint32_t kErrInvalidChars = 8;      // flag: a byte sequence that is no character fails the call
constexpr uint32_t kTciSrcCharset = 1;        // TranslateCharsetInfo: the source is a character set
// Why the last call of this thread failed.
constexpr uint32_t kErrorInvalidParameter = 87;     // an unknown code page or character set, bad arguments
constexpr uint32_t kErrorInsufficientBuffer = 122;  // the result does not fit in the room given
constexpr uint32_t kErrorInvalidFlags = 1004;
constexpr uint32_t kErrorNoUnicodeTranslation = 1113;  // with kErrInvalidChars: a byte sequence is no character

// The status of the last conversion call of this thread that failed.
uint32_t lastError();
}  // namespace codepage

struct CHARSETINFO {
    uint32_t ciCharset = 0;
    uint32_t ciACP = 0;  // the character set's ANSI code page
};

// Decodes count bytes of codePage into wide (room UTF-16 units). Answers the
// units written, or with room 0 the units needed; 0 on failure, with
// codepage::lastError() telling why.
int32_t MultiByteToWideChar(uint32_t codePage, uint32_t flags, const char* bytes, int32_t count, char16_t* wide,
                            int32_t room);
// The host's own conversion, with the same arguments and answers.
int32_t ZMultiByteToWideChar(uint32_t codePage, uint32_t flags, const char* bytes, int32_t count, char16_t* wide,
                             int32_t room);
// With codepage::kTciSrcCharset, source is a character set number; fills info
// with it and its ANSI code page. Non-zero on success.
int32_t TranslateCharsetInfo(uintptr_t source, CHARSETINFO* info, uint32_t flags);
