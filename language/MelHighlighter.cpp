#include "language/MelHighlighter.h"

#include <QHash>

#include "config/ColorScheme.h"
#include "plugin/bridge/EmbeddedScripts.h"

namespace {
// Shared by every MEL editor: built by the first highlighter that finds a list
// empty and kept until unload. Hashed, because Maya knows thousands of names;
// the shapes of the names spare most other identifiers the lookup.
enum WordKind { Command = 1, Keyword = 2 };
QHash<QString, int> MelHighlighterWords;
Highlighter::WordShapes MelHighlighterShapes;
const QTextCharFormat* CommandFormat = nullptr;
const QTextCharFormat* KeywordFormat = nullptr;
bool MelHighlighterKeywordsTaken = false;
bool MelHighlighterCommandsTaken = false;

// A keyword wins over a command of the same name.
void TakeWordLists()
{
    if (!CommandFormat) {
        CommandFormat = Highlighter::Format("melCommands");
        KeywordFormat = Highlighter::Format("melKeywords");
    }
    if (!MelHighlighterCommandsTaken) {
        const QStringList commands = GetMelCommands() + GetMelRuntimeCommands() + GetMelProcedures();
        for (const QString& word : commands) {
            if (!MelHighlighterWords.contains(word))
                MelHighlighterWords.insert(word, Command);
            MelHighlighterShapes.Add(word);
        }
        MelHighlighterCommandsTaken = !commands.isEmpty();
    }
    if (!MelHighlighterKeywordsTaken) {
        const QStringList keywords = GetMelKeywords();
        for (const QString& word : keywords) {
            MelHighlighterWords.insert(word, Keyword);
            MelHighlighterShapes.Add(word);
        }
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
        {Pattern("(?<![A-Za-z0-9_])(\\$)[A-Za-z0-9_]+"), Format("melVariables"), "$", nullptr, ScanVariables},
        {Pattern("(?<=\\bproc)\\s+[A-Za-z0-9_]+(?=\\s*\\()"), Format("melProcs"), "(", "proc",
         [](const QString& text, RuleMatches& found) { ScanNameAfterWord(text, found, QLatin1String("proc")); }},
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
// line, except those right after '$' (a variable) or '-' (a flag), which are
// never words of their own either and so are not looked up.
void MelHighlighter::HighlightKeywords(const QString& text)
{
    const auto afterJoiner = [&text](int start) {
        return start > 0 && (text[start - 1] == QLatin1Char('$') || text[start - 1] == QLatin1Char('-'));
    };
    FindListedWords(text, [&](int start, int size) {
        if (afterJoiner(start) || !MelHighlighterShapes.MayHold(text[start], size))
            return 0;
        return MelHighlighterWords.value(KeyView(text, start, size));
    });
    HighlightListedWords(
        text, QLatin1String("-$"), [](int kinds) { return kinds == Keyword ? KeywordFormat : CommandFormat; },
        [&](int start, const QTextCharFormat*) { return !afterJoiner(start); });
}

#include "moc_MelHighlighter.cpp"
