/*
 * Turns a finished parse into plain text that a test can compare as one string. ParseListing
 * writes the symbols first, then passes the three issue lists to one helper that appends to the
 * same lines, and joins everything with line breaks. A parse that found nothing gives an empty
 * string.
 */
#include "parsers_listing.h"

#include <QStringList>

#include "language/BaseParser.h"

namespace {

QString LineColumn(const QString& text, int position)
{
    int line = 1;
    int column = 1;
    // The character at position itself is not counted: in "x;\nf" position 3 gives 2:1. A position
    // past the end gives the place of the text's end.
    for (int i = 0; i < position && i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return QStringLiteral("%1:%2").arg(line).arg(column);
}

void AppendIssues(QStringList& lines, const char* list, const QList<CodeEditorIssue>& issues)
{
    for (const CodeEditorIssue& issue : issues) {
        lines << QStringLiteral("%1 %2-%3 %4")
                     .arg(QLatin1String(list))
                     .arg(issue.start)
                     .arg(issue.end)
                     .arg(issue.message);
    }
}

} // namespace

QString ParseListing(const BaseParser& parser, const QString& text)
{
    QStringList lines;
    for (const OutlineSymbol& symbol : parser.GetSymbols()) {
        // Place and name go in through one arg call, so a "%" and digit in a name are not filled
        // in again.
        lines << QStringLiteral("symbol %1 level %2 at %3 %4 %5")
                     .arg(int(symbol.kind))
                     .arg(symbol.level)
                     .arg(symbol.position)
                     .arg(LineColumn(text, symbol.position), symbol.name);
    }
    AppendIssues(lines, "error", parser.GetErrors());
    AppendIssues(lines, "warning", parser.GetWarnings());
    AppendIssues(lines, "todo", parser.GetTodos());
    return lines.join(u'\n');
}
