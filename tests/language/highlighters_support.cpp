/*
 * Gives each colour key a foreground of its own and reads highlighting back from the text layouts
 * as key names. A test environment recolours the formats and fills the word lists before any test
 * runs, and the same loop fills a colour-to-key table. The lookups by position, run or word all go
 * through that table, so they hold only for highlighters using the recoloured formats.
 */
#include "highlighters_support.h"

#include <QFile>
#include <QHash>
#include <QProcess>
#include <QTextCursor>
#include <QTextLayout>
#include <gtest/gtest.h>

#include "config/ColorScheme.h"
#include "plugin/PluginGlobals.h"
#include "support/ReferenceListing.h"

namespace {
QHash<QRgb, QString> KeyByColour;

QStringList Lines(const QString& text) { return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }

// Asks Debian's Python, the one embedded, for its keyword or builtin names.
QStringList PythonNames(const char* expression)
{
    // If Python does not start or prints nothing, the list comes back empty, and the assertions at
    // the end of SetUp catch that.
    QProcess python;
    python.start(
        QStringLiteral("/usr/bin/python3.11"),
        {QStringLiteral("-c"),
         QStringLiteral("import builtins, keyword\nprint('\\n'.join(%1))").arg(QString::fromLatin1(expression))});
    python.waitForFinished(30000);
    return Lines(QString::fromUtf8(python.readAllStandardOutput()));
}

// The colour scheme and Maya's word lists as they stand after start-up,
// before the first highlighter is built.
class HighlighterEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        BuildDefaultColors();
        int index = 0;
        for (const QString& key : CodeEditorColorKeys) {
            // The whitespace key is let through by name, whether or not it counts as a syntax
            // item, so blanks can be told apart too.
            if (!GetCodeEditorColorItem(key).isSyntaxItem && key != QLatin1String("whitespaces"))
                continue;
            QTextCharFormat format = GetCodeEditorFormat(key);
            // Only red varies, and the index advances only for accepted keys: the third one gets
            // (12, 100, 200). Red must stay within 255, which leaves room for 246 keys.
            const QColor colour(10 + index, 100, 200);
            ++index;
            format.setForeground(colour);
            SetCodeEditorFormat(key, format);
            KeyByColour.insert(colour.rgb(), key);
        }

        MelCommands = Lines(ReadDataFile(QStringLiteral("mel_commands.txt")));
        MelRuntimeCommands = {QStringLiteral("CreatePolygonCube"), QStringLiteral("ScriptEditor")};
        MelProcedures = {QStringLiteral("buildViewMenu"), QStringLiteral("uiRes")};
        PythonKeywordsCache = PythonNames("keyword.kwlist");
        PythonBuiltinsCache = PythonNames("dir(builtins)");
        ASSERT_TRUE(PythonKeywordsCache.contains(QStringLiteral("None")));
        ASSERT_TRUE(PythonBuiltinsCache.contains(QStringLiteral("print")));
    }
};
// Registered during static initialisation; googletest takes ownership and calls SetUp once the
// tests are run.
const auto* const Environment = ::testing::AddGlobalTestEnvironment(new HighlighterEnvironment);
} // namespace

QString ReadDataFile(const QString& name)
{
    QFile file(TestDataPath(QStringLiteral("highlighters/") + name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return QString::fromUtf8(file.readAll());
}

QString KeyAt(const QTextBlock& block, int column)
{
    // The last covering range with a foreground wins, and a colour missing from the table gives
    // "?". A range with start 4 and length 3 covers columns 4 to 6.
    QString key;
    for (const QTextLayout::FormatRange& range : block.layout()->formats())
        if (range.start <= column && column < range.start + range.length
            && range.format.hasProperty(QTextFormat::ForegroundBrush))
            key = KeyByColour.value(range.format.foreground().color().rgb(), QStringLiteral("?"));
    return key;
}

QString Listing(const QTextDocument& document, bool whitespace)
{
    QString listing;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // A block's length counts its separator, which is no character of the line.
        const int length = block.length() - 1;
        int column = 0;
        while (column < length) {
            const QString key = KeyAt(block, column);
            int end = column + 1;
            while (end < length && KeyAt(block, end) == key)
                ++end;
            if (!key.isEmpty() && (whitespace || key != QLatin1String("whitespaces")))
                listing +=
                    QStringLiteral("%1:%2 %3 %4\n").arg(block.blockNumber() + 1).arg(column).arg(end - column).arg(key);
            column = end;
        }
    }
    return listing;
}

QTextBlock HighlightedText::Block(int line) const { return editor->document()->findBlockByNumber(line); }

QString HighlightedText::KeyOf(int line, const QString& needle, int occurrence) const
{
    const QString text = Block(line).text();
    int at = -1;
    for (int i = 0; i <= occurrence; ++i) {
        // Stepping by one counts overlapping matches: "aa" occurs twice in "aaa".
        at = text.indexOf(needle, at + 1);
        if (at < 0)
            return QStringLiteral("<no %1 in line>").arg(needle);
    }
    const QString key = Key(line, at);
    for (int i = at + 1; i < at + needle.length(); ++i)
        if (Key(line, i) != key)
            return QStringLiteral("mixed");
    return key;
}

QList<int> HighlightedText::States() const
{
    QList<int> states;
    for (QTextBlock block = editor->document()->begin(); block.isValid(); block = block.next())
        states.append(block.userState());
    return states;
}

CodeEditorBlockData* HighlightedText::Data(int line) const
{
    // Null when the line has no data or data of another type.
    return dynamic_cast<CodeEditorBlockData*>(Block(line).userData());
}

void HighlightedText::ReplaceLine(int line, const QString& text)
{
    QTextCursor cursor(Block(line));
    // The selection stops before the line's separator, so the following line stays separate.
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(text);
}
