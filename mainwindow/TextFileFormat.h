#pragma once
// How a text file's bytes stand for its text: the encoding, the UTF-8
// byte-order mark and the line ending. Reading turns the bytes into the text
// the editor holds (every line ending as "\n") and notes the format; writing
// turns that text back into the same bytes, so a file opened and saved
// unedited keeps every byte.
//
// UTF-8 is read when the bytes are valid UTF-8, Latin-1 otherwise (cp1252
// and the like: every byte is one character, so each comes back as it was).
// A file with mixed line endings takes the ending most of its lines have;
// `mixedLineEndings` says that writing it normalises the others.

#include <QByteArray>
#include <QString>

class TextFileFormat {
public:
    enum class Encoding { Utf8, Latin1 };
    enum class LineEnding { Lf, CrLf, Cr };

    // The ending of a new file: the platform's own.
#ifdef Q_OS_WIN
    static constexpr LineEnding NativeLineEnding = LineEnding::CrLf;
#else
    static constexpr LineEnding NativeLineEnding = LineEnding::Lf;
#endif

    // The text of the bytes with "\n" line ends, and their format in `format`.
    // Linear in the size; the one copy made is the text itself.
    static QString Decode(const QByteArray& bytes, TextFileFormat& format);

    // Whether every character of the text has a byte in this encoding.
    bool CanEncode(const QString& text) const;
    // The bytes of a text with "\n" line ends in this format; a character
    // the encoding lacks (see CanEncode) becomes "?".
    QByteArray Encode(const QString& text) const;

    // "LF", "CRLF" or "CR".
    static QString NameOf(LineEnding ending);

    Encoding encoding = Encoding::Utf8;
    bool byteOrderMark = false; // UTF-8 only
    LineEnding lineEnding = NativeLineEnding;
    bool mixedLineEndings = false;
};
