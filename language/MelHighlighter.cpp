#include "language/MelHighlighter.h"

#include <QHash>

#include "config/ColorScheme.h"
#include "plugin/bridge/EmbeddedScripts.h"

namespace {
// Shared by every MEL editor: built by the first highlighter that finds a list
// empty and kept until unload. Hashed, because Maya knows thousands of names.
QHash<QString, const QTextCharFormat*> MelHighlighterWords;
bool MelHighlighterKeywordsTaken = false;
bool MelHighlighterCommandsTaken = false;

// A keyword wins over a command of the same name.
void TakeWordLists()
{
    if (!MelHighlighterCommandsTaken) {
        const QTextCharFormat* command = Highlighter::Format("melCommands");
        const QStringList commands = GetMelCommands() + GetMelRuntimeCommands() + GetMelProcedures();
        for (const QString& word : commands)
            if (!MelHighlighterWords.contains(word))
                MelHighlighterWords.insert(word, command);
        MelHighlighterCommandsTaken = !commands.isEmpty();
    }
    if (!MelHighlighterKeywordsTaken) {
        const QTextCharFormat* keyword = Highlighter::Format("melKeywords");
        const QStringList keywords = GetMelKeywords();
        for (const QString& word : keywords)
            MelHighlighterWords.insert(word, keyword);
        MelHighlighterKeywordsTaken = !keywords.isEmpty();
    }
}
} // namespace

MelHighlighter::MelHighlighter(QTextDocument* document) : Highlighter(document)
{
    TakeWordLists();

    // With what a line must hold for each to match, and the scans that find
    // the same matches without the expression engine.
    rules = {
        {Pattern("\\b[0-9]*[.]?[0-9]*"), Format("melNumbers"), "0123456789.", nullptr, ScanDecimalNumbers},
        {Pattern("(?<![A-Za-z0-9_])(\\$)[A-Za-z0-9_]+"), Format("melVariables"), "$"},
        {Pattern("(?<=\\bproc)\\s+[A-Za-z0-9_]+(?=\\s*\\()"), Format("melProcs"), "(", "proc"},
    };
    preRules = {
        {Pattern("(?<![A-Za-z0-9_\\-])[A-Za-z0-9_]+(?=\\s*\\()"), Format("melProcs"), "(", nullptr,
         ScanCallNamesNotAfterDash},
    };

    const QTextCharFormat* comments = Format("melComments");
    MultiLineRule lineComment{Pattern("//"), Pattern("$"), comments, 2};
    lineComment.lineComment = true;
    MultiLineRule blockComment{Pattern("/\\*"), Pattern("\\*/"), comments, 2};
    blockComment.blockComment = true;
    MultiLineRule string{Pattern("\""), Pattern("\""), Format("melStrings"), 1};
    string.endsAtLineUnlessBackslash = true;
    string.backslashEscapes = true;
    multiLineRules = {lineComment, blockComment, string};
}

// A listed word standing on its own colours each of its occurrences in the
// line, except those right after '$' (a variable) or '-' (a flag).
void MelHighlighter::HighlightKeywords(const QString& text)
{
    HighlightListedWords(
        text, QLatin1String("-$"), [](const QString& word) { return MelHighlighterWords.value(word); },
        [&text](int start, const QTextCharFormat*) {
            return start == 0 || (text[start - 1] != QLatin1Char('$') && text[start - 1] != QLatin1Char('-'));
        });
}

#include "moc_MelHighlighter.cpp"
