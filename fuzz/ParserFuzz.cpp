#include "ParserFuzz.h"

#include <cstdio>
#include <cstdlib>

#include <QString>

#include "FuzzInput.h"
#include "language/BaseParser.h"

namespace {
[[noreturn]] void Fail(const char* what, int start, int end)
{
    std::fprintf(stderr, "parser invariant broken: %s (%d, %d)\n", what, start, end);
    std::abort();
}

// Positions are document positions: a line break may be two characters of
// the source but is one in the document, and the scan appends one final
// break, so nothing lies past the source's length plus one.
void CheckResults(const BaseParser& parser, int sourceLength)
{
    for (const QList<CodeEditorIssue>& issues : {parser.GetErrors(), parser.GetWarnings(), parser.GetTodos()})
        for (const CodeEditorIssue& issue : issues)
            if (issue.start < 0 || issue.start > issue.end || issue.end > sourceLength + 1)
                Fail("issue outside the text", issue.start, issue.end);
    for (const OutlineSymbol& symbol : parser.GetSymbols())
        if (symbol.position < 0 || symbol.position > sourceLength || symbol.level < 0)
            Fail("symbol outside the text", symbol.position, symbol.level);
}
} // namespace

void RunParserInput(BaseParser& parser, FuzzInput& input, const QString& path)
{
    const QString text = input.Text();
    parser.Parse(text, path);
    CheckResults(parser, static_cast<int>(text.size()));
    const QString half = text.left(text.size() / 2);
    parser.Parse(half, path);
    CheckResults(parser, static_cast<int>(half.size()));
}
