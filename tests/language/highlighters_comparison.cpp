/*
 * Highlights a text in a document without an editor and compares two such documents line by line.
 * The constructor attaches the highlighter, sets the text and runs events until the work is done.
 * The comparison then looks at each line's block state, the format of its characters and the
 * answers of its block data. Differences are gathered into one assertion message, so a failing
 * test shows several at once.
 */
#include "highlighters_comparison.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextLayout>

#include "editor/CodeEditorBlockData.h"
#include "highlighters_support.h"
#include "language/Highlighter.h"

namespace {
// Differences beyond this number are counted but not written out.
constexpr int ReportedDifferences = 5;

QList<QTextCharFormat> CharacterFormats(const QTextBlock& block)
{
    // Expands the ranges to one format per character, so it does not matter how a highlighter
    // splits them: one range of ten characters equals two of five in the same format. The block's
    // length includes its line end, hence the -1; an empty line gives an empty list.
    QList<QTextCharFormat> formats(block.length() - 1);
    for (const QTextLayout::FormatRange& range : block.layout()->formats())
        for (int i = range.start; i < range.start + range.length && i < formats.size(); ++i)
            formats[i] = range.format;
    return formats;
}

// Everything the block data answers about the line, as text: the brackets,
// then per position its four range tests and the two marker searches, the
// searches written only where their answer changes.
QString Answers(const QTextBlock& block)
{
    const auto* data = dynamic_cast<const CodeEditorBlockData*>(block.userData());
    // Two lines that both lack a record give the same text here and so compare as equal.
    if (!data)
        return QStringLiteral("no block data");
    QString answers;
    for (const QChar bracket : {QLatin1Char('('), QLatin1Char('{'), QLatin1Char('[')})
        for (const CodeEditorBlockData::Marker& marker : data->GetBrackets(bracket))
            answers += bracket + QString::number(marker.second) + QLatin1Char('@') + QString::number(marker.first)
                       + QLatin1Char(' ');
    answers += QStringLiteral("| '") + data->GetIndentation() + QStringLiteral("' ")
               + QLatin1Char(data->IsBlank() ? 'B' : '-') + QLatin1Char(data->IsFolded() ? 'F' : '-')
               + QStringLiteral(" |");
    // Differs from -1, so a search that answers -1 at the first position is still written.
    int next = -2;
    int last = -2;
    // Also asks just outside the text: for "ab" the length is 3, so the positions run from -1 to
    // 3.
    for (int position = -1; position <= block.length(); ++position) {
        answers += QLatin1Char(' ');
        for (const bool inside : {data->IsInStringOrComment(position), data->IsInLineComment(position),
                                  data->IsInBlockComment(position), data->IsInFStringExpression(position)})
            answers += QLatin1Char(inside ? '1' : '0');
        const int nextEnd = data->NextBlockCommentEnd(position);
        const int lastStart = data->LastBlockCommentStartBefore(position);
        if (nextEnd != next || lastStart != last)
            answers += QLatin1Char('>') + QString::number(nextEnd) + QLatin1Char('<') + QString::number(lastStart);
        next = nextEnd;
        last = lastStart;
    }
    return answers;
}
// Whether a blank looks the same in both formats. It has no glyph, so the text colour is left out;
// lines drawn through or around it, its background, and the font measures that place its
// neighbours all count.
bool DrawnAlike(const QTextCharFormat& a, const QTextCharFormat& b, const QFont& font)
{
    const auto plain = [](const QTextCharFormat& format) {
        return format.underlineStyle() == QTextCharFormat::NoUnderline && !format.fontOverline()
               && !format.fontStrikeOut() && !format.hasProperty(QTextFormat::TextOutline);
    };
    // Resolving against the document's font fills in what a format leaves open, so one that sets
    // just italic is measured at the real family and size.
    const QFontMetricsF ma(a.font().resolve(font));
    const QFontMetricsF mb(b.font().resolve(font));
    return plain(a) && plain(b) && a.background() == b.background() && ma.ascent() == mb.ascent()
           && ma.descent() == mb.descent() && ma.leading() == mb.leading()
           && ma.horizontalAdvance(QLatin1Char(' ')) == mb.horizontalAdvance(QLatin1Char(' '))
           && a.font().resolve(font).family() == b.font().resolve(font).family()
           && a.font().resolve(font).pointSizeF() == b.font().resolve(font).pointSizeF();
}
} // namespace

HighlightedDocument::HighlightedDocument(const QString& text, const MakeHighlighter& make, bool whitespaceShown)
{
    // The plain text layout and the whitespace option are in place before the highlighter, which
    // can then read them from its first line on.
    document.setDocumentLayout(new QPlainTextDocumentLayout(&document));
    QTextOption option = document.defaultTextOption();
    if (whitespaceShown)
        option.setFlags(option.flags() | QTextOption::ShowTabsAndSpaces);
    document.setDefaultTextOption(option);
    highlighter = make(&document);
    // Set after the highlighter is attached, so the text reaches it as a change to the document.
    document.setPlainText(text);
    Settle();
}

void HighlightedDocument::Settle()
{
    const auto* own = dynamic_cast<const Highlighter*>(highlighter.get());
    // At least three rounds of events for any highlighter, then more while lines are deferred. One
    // not derived from Highlighter makes own null and gets just the three.
    for (int i = 0; i < 3 || (own && own->HasDeferredLines() && i < 1000000); ++i)
        QCoreApplication::processEvents();
}

::testing::AssertionResult SameHighlighting(const QTextDocument& actual, const QTextDocument& expected,
                                            bool blanksDrawnAlike)
{
    // Stops here, as lines would otherwise be paired with the wrong partners.
    if (actual.blockCount() != expected.blockCount())
        return ::testing::AssertionFailure()
               << "lines: " << actual.blockCount() << " against " << expected.blockCount();
    QString differences;
    int count = 0;
    const auto differ = [&](const QTextBlock& block, const QString& what) {
        if (++count <= ReportedDifferences)
            differences +=
                QStringLiteral("\n  line %1 \"%2\": %3").arg(block.blockNumber() + 1).arg(block.text(), what);
    };
    for (QTextBlock a = actual.begin(), e = expected.begin(); a.isValid(); a = a.next(), e = e.next()) {
        if (a.text() != e.text()) {
            differ(a, QStringLiteral("text differs"));
            // Formats and block data of different texts would only add further differences that
            // follow from this one.
            continue;
        }
        if (a.userState() != e.userState())
            differ(a, QStringLiteral("state %1 against %2").arg(a.userState()).arg(e.userState()));
        const QList<QTextCharFormat> actualFormats = CharacterFormats(a);
        const QList<QTextCharFormat> expectedFormats = CharacterFormats(e);
        const QString text = a.text();
        for (int column = 0; column < actualFormats.size(); ++column) {
            const bool blank = text[column] == QLatin1Char(' ') || text[column] == QLatin1Char('\t');
            // Equal formats pass at once. Unequal ones are forgiven only on a space or tab, only
            // if the caller allows it, and only if both are drawn alike.
            if (actualFormats[column] != expectedFormats[column]
                && !(blanksDrawnAlike && blank
                     && DrawnAlike(actualFormats[column], expectedFormats[column], actual.defaultFont()))) {
                differ(
                    a,
                    QStringLiteral("column %1 has %2 against %3").arg(column).arg(KeyAt(a, column), KeyAt(e, column)));
                // One column per line is enough; a shifted range would otherwise use up all
                // reported differences.
                break;
            }
        }
        const QString actualAnswers = Answers(a);
        const QString expectedAnswers = Answers(e);
        if (actualAnswers != expectedAnswers)
            differ(a, QStringLiteral("block data\n    %1\n  against\n    %2").arg(actualAnswers, expectedAnswers));
    }
    if (count == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << count << " differences" << differences.toStdString();
}
