// A file's bytes read into text and a format, and written back: every byte
// comes back as it was, whatever the encoding, mark and line ending, and a
// file with mixed endings comes back with the ending most of its lines have.
#include <QString>
#include <gtest/gtest.h>

#include "mainwindow/TextFileFormat.h"

namespace {

using Encoding = TextFileFormat::Encoding;
using LineEnding = TextFileFormat::LineEnding;

// Each row goes through Decode and then back through Encode with the format that Decode filled in,
// so a wrong guess about encoding, mark or ending shows up both in the fields and in the bytes
// written.
TEST(TextFileFormatTest, BytesRoundTripThroughTextAndFormat)
{
    // Bytes without a line end tell nothing about the ending, so those rows expect this constant
    // instead of a fixed one.
    const LineEnding native = TextFileFormat::NativeLineEnding;
    const struct {
        const char* name;
        QByteArray bytes;
        QString text;
        Encoding encoding;
        bool mark;
        LineEnding ending;
        bool mixed;
        // A row that leaves this as {} holds a null array. The mixed rows need it: two CRLF, one
        // LF and one CR read as CRLF, and all four lines are then written with CRLF.
        QByteArray written; // when not the bytes read
    } cases[] = {
        {"LF", "a\nb\n", "a\nb\n", Encoding::Utf8, false, LineEnding::Lf, false, {}},
        {"CRLF", "a\r\nb\r\nc\r\n", "a\nb\nc\n", Encoding::Utf8, false, LineEnding::CrLf, false, {}},
        {"CR", "a\rb\r", "a\nb\n", Encoding::Utf8, false, LineEnding::Cr, false, {}},
        {"no final line end", "a\r\nb", "a\nb", Encoding::Utf8, false, LineEnding::CrLf, false, {}},
        {"one line", "a", "a", Encoding::Utf8, false, native, false, {}},
        {"empty", "", "", Encoding::Utf8, false, native, false, {}},
        {"mixed, most CRLF", "a\r\nb\r\nc\nd\r", "a\nb\nc\nd\n", Encoding::Utf8, false, LineEnding::CrLf, true,
         "a\r\nb\r\nc\r\nd\r\n"},
        {"mixed, a tie keeps LF", "a\nb\r\n", "a\nb\n", Encoding::Utf8, false, LineEnding::Lf, true, "a\nb\n"},
        {"byte-order mark",
         "\xEF\xBB\xBF"
         "a\r\n",
         "a\n",
         Encoding::Utf8,
         true,
         LineEnding::CrLf,
         false,
         {}},
        {"a second mark is text",
         "\xEF\xBB\xBF\xEF\xBB\xBF"
         "a",
         QStringLiteral("\uFEFFa"),
         Encoding::Utf8,
         true,
         native,
         false,
         {}},
        {"no-break space",
         "a\xC2\xA0"
         "b\n",
         QStringLiteral("a\u00A0b\n"),
         Encoding::Utf8,
         false,
         LineEnding::Lf,
         false,
         {}},
        {"line and paragraph separators",
         "'\xE2\x80\xA8\xE2\x80\xA9'\n",
         QStringLiteral("'\u2028\u2029'\n"),
         Encoding::Utf8,
         false,
         LineEnding::Lf,
         false,
         {}},
        {"noncharacters",
         "'\xEF\xB7\x90\xEF\xB7\x91\xEF\xB7\x92\xEF\xBF\xBE'",
         QStringLiteral("'\uFDD0\uFDD1\uFDD2\uFFFE'"),
         Encoding::Utf8,
         false,
         native,
         false,
         {}},
        {"Latin-1 with 0xA0 and CR",
         "caf\xE9\xA0\rx\r",
         QStringLiteral("caf\u00E9\u00A0\nx\n"),
         Encoding::Latin1,
         false,
         LineEnding::Cr,
         false,
         {}},
        {"broken UTF-8 after a mark is Latin-1, mark and all",
         "\xEF\xBB\xBF\xFF\n",
         QStringLiteral("\u00EF\u00BB\u00BF\u00FF\n"),
         Encoding::Latin1,
         false,
         LineEnding::Lf,
         false,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TextFileFormat format;
        const QString text = TextFileFormat::Decode(c.bytes, format);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(format.encoding, c.encoding);
        // Only a mark that was taken off the text counts. In the broken UTF-8 row the whole input
        // falls back to Latin-1, so EF BB BF become three ordinary characters and the flag stays
        // false.
        EXPECT_EQ(format.byteOrderMark, c.mark);
        EXPECT_EQ(format.lineEnding, c.ending);
        EXPECT_EQ(format.mixedLineEndings, c.mixed);
        EXPECT_TRUE(format.CanEncode(text));
        // The test is isNull, not isEmpty, because null is what marks a row whose input must come
        // back unchanged.
        EXPECT_EQ(format.Encode(text), c.written.isNull() ? c.bytes : c.written);
    }
}

// One very long line with a mark in front and a two-byte character at its end would show a loss or
// a split at either end.
TEST(TextFileFormatTest, AFiveMegabyteLineComesBackWhole)
{
    QByteArray bytes(5 * 1024 * 1024, 'x');
    bytes.prepend("\xEF\xBB\xBF");
    bytes.append("\xC2\xA0\r\n");
    TextFileFormat format;
    const QString text = TextFileFormat::Decode(bytes, format);
    // The input has 5242887 bytes and the text 5242882 characters: the three mark bytes are
    // dropped, C2 A0 becomes one character and CR LF becomes one \n, which gives the 2 after the
    // run of x.
    EXPECT_EQ(text.size(), 5 * 1024 * 1024 + 2);
    EXPECT_EQ(format.lineEnding, LineEnding::CrLf);
    EXPECT_EQ(format.Encode(text), bytes);
}

TEST(TextFileFormatTest, Latin1CannotHoldWhatItLacks)
{
    TextFileFormat latin1;
    latin1.encoding = Encoding::Latin1;
    // U+00FF is the highest character Latin-1 has, so this checks the upper edge of what fits. The
    // euro sign, U+20AC, lies beyond it.
    EXPECT_TRUE(latin1.CanEncode(QStringLiteral("caf\u00E9 \u00FF")));
    EXPECT_FALSE(latin1.CanEncode(QStringLiteral("\u20AC")));
    EXPECT_TRUE(TextFileFormat().CanEncode(QStringLiteral("\u20AC")));
}

} // namespace
