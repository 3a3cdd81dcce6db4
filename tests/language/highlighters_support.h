#pragma once
// Highlighters under test run on a real QPlainTextEdit. Every syntax colour key
// gets a colour of its own, so that the colour of a character tells which key
// painted it even where the built-in scheme shares a colour between keys.

#include <QPlainTextEdit>
#include <QString>
#include <QStringList>
#include <QTextBlock>
#include <memory>

#include "editor/CodeEditorBlockData.h"
#include "language/Highlighter.h"

// The colour key whose format the character at (line, column) carries; "" for none.
QString KeyAt(const QTextBlock& block, int column);

// Every run of characters with one key, as "line:column length key" rows;
// without whitespace runs unless asked for.
QString Listing(const QTextDocument& document, bool whitespace = false);

QString ReadDataFile(const QString& name);

class HighlightedText {
public:
    // With whitespace drawn, so that every blank keeps the whitespace colour.
    template <typename H>
    static HighlightedText Make(const QString& text)
    {
        return Build<H>(text, true);
    }
    // As the editor shows text by default: where whitespace is not drawn,
    // blanks may take the colour around them.
    template <typename H>
    static HighlightedText MakeWhitespaceHidden(const QString& text)
    {
        return Build<H>(text, false);
    }

    QTextBlock Block(int line) const;
    QString Key(int line, int column) const { return KeyAt(Block(line), column); }
    // The key of every character of the n-th occurrence of `needle` on the line,
    // or "mixed" when they differ.
    QString KeyOf(int line, const QString& needle, int occurrence = 0) const;
    int State(int line) const { return Block(line).userState(); }
    QList<int> States() const;
    CodeEditorBlockData* Data(int line) const;
    QPlainTextEdit& Editor() const { return *editor; }
    // Replaces the text of a line as typing would.
    void ReplaceLine(int line, const QString& text);

private:
    HighlightedText() : editor(std::make_unique<QPlainTextEdit>()) {}

    template <typename H>
    static HighlightedText Build(const QString& text, bool whitespaceShown)
    {
        HighlightedText result;
        QTextOption option = result.editor->document()->defaultTextOption();
        if (whitespaceShown)
            option.setFlags(option.flags() | QTextOption::ShowTabsAndSpaces);
        result.editor->document()->setDefaultTextOption(option);
        result.highlighter = std::make_unique<H>(result.editor->document());
        result.editor->setPlainText(text);
        return result;
    }

    std::unique_ptr<QPlainTextEdit> editor;
    std::unique_ptr<QSyntaxHighlighter> highlighter;
};

// One row of a colour-at-position table: in `text`, every character of the
// n-th occurrence of `needle` on `line` has the colour of `key` ("" for none).
struct ColourRow {
    const char* text;
    int line;
    const char* needle;
    int occurrence;
    const char* key;
};

template <typename H, size_t N>
void ExpectColours(const ColourRow (&rows)[N])
{
    for (const ColourRow& row : rows) {
        const auto doc = HighlightedText::Make<H>(QString::fromUtf8(row.text));
        EXPECT_EQ(doc.KeyOf(row.line, QString::fromUtf8(row.needle), row.occurrence), QString::fromLatin1(row.key))
            << "in: " << row.text << "\n  line " << row.line << ", " << row.needle << " #" << row.occurrence;
    }
}
