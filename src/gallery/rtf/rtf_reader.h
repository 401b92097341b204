// The plain text and the font size of a drawing's RTF text: a small,
// forgiving reader that follows groups, code pages, the common escapes and
// the fall-back characters of \u, marks paragraphs, and skips the
// destinations a reader of the document never sees (tables, document
// properties, pictures, field instructions, list labels, starred groups).
#pragma once
#include <QString>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "gallery/rtf/byte_reader.h"
#include "host/istream.h"

class ZRtfReader {
public:
    explicit ZRtfReader(IStream* input);
    ZRtfReader(const ZRtfReader&) = delete;
    ZRtfReader& operator=(const ZRtfReader&) = delete;

    // Reads the whole input into text and fontSize (points, 0 when the text
    // names none): 0. When the input cannot be read on (its stream cannot be
    // moved back), 0x80004005 with an empty text and size 0.
    HRESULT read(QString* text, uint32_t* fontSize);

private:
    struct Word {
        int32_t id;
        bool hasParam;
        int32_t param;
    };
    struct Group {
        int32_t label;
        uint32_t codePage;  // in force when the group opened
        int32_t fontEntry;  // the font-table entry the group makes (or is at), or -1
        uint32_t fallBack;  // the \uc count in force when the group opened
        bool hidden;        // none of its text, nor of the groups inside it, is text
    };
    struct FontEntry {
        uint32_t codePage;
    };

    void _run();
    void _openGroup();
    void _closeGroup();
    void _textRun(int c);
    void _takePlainBytes();
    void _takeTrailByte(int lead);
    void _controlSymbol();
    Word _readWord();
    void _bodyWord(const Word& w);
    void _labelGroup(const Word& w, bool starred);
    Group _newGroup(int32_t label) const;
    void _pushPlainGroup(const std::string& whiteSpace);
    int32_t _addFont(int32_t number);
    void _selectFont(int32_t number);
    void _appendCharacter(char16_t c);
    void _paragraphMark();
    void _readBinary(int32_t count);
    void _endPending();
    bool _dropping() const;
    bool _decode(uint32_t codePage);

    zfc::ZByteReader m_in;
    QString* m_text = nullptr;
    uint32_t m_codePage = 0;
    uint32_t m_bodyFontSize = 0;
    uint32_t m_groupFontSize = 0;
    int32_t m_currentLabel;
    uint32_t m_fallBack = 1;  // characters that follow a \u for readers without it
    uint32_t m_skip = 0;      // of them still to pass over
    int m_markEnd = 0;        // the text's length after its last paragraph mark
    std::vector<Group> m_groups;
    std::vector<FontEntry> m_fonts;
    std::unordered_map<int32_t, int32_t> m_fontByNumber;  // the first entry of each number
    std::string m_pending;
};

// The text of RTF bytes; trailing NUL bytes are not part of the text.
// Answers as ZRtfReader::read; 0x80004003 for a null text or size.
HRESULT readRtfText(const uint8_t* bytes, uint32_t length, QString* text, uint32_t* fontSize);
