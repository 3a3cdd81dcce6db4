#include "language/PythonHighlighter.h"

#include <QHash>
#include <QSet>

#include "config/ColorScheme.h"
#include "plugin/bridge/EmbeddedScripts.h"

namespace {
// Shared by every legacy Python editor: each list is taken by the first
// highlighter that finds it empty and kept until unload.
QSet<QString> PythonHighlighterKeywords;
QSet<QString> PythonHighlighterBuiltins;
QSet<QString> PythonHighlighterMelCommands;
const QTextCharFormat* KeywordFormat = nullptr;
const QTextCharFormat* BuiltinFormat = nullptr;
const QTextCharFormat* MelCommandFormat = nullptr;

// The three lists in one, so that the word passes look an identifier up
// once: which lists hold each name, and the shapes of all of them.
enum WordKind { Builtin = 1, Keyword = 2, MelCommand = 4 };
QHash<QString, int> PythonHighlighterWords;
Highlighter::WordShapes PythonHighlighterShapes;

// Asks for a list only while its set is still empty; whether it was taken.
bool Take(QSet<QString>& set, QStringList (*list)())
{
    if (!set.isEmpty())
        return false;
    const QStringList words = list();
    set = QSet<QString>(words.cbegin(), words.cend());
    return !set.isEmpty();
}

void JoinWordLists()
{
    PythonHighlighterWords.clear();
    PythonHighlighterShapes = {};
    const std::pair<const QSet<QString>*, int> lists[] = {{&PythonHighlighterBuiltins, Builtin},
                                                          {&PythonHighlighterKeywords, Keyword},
                                                          {&PythonHighlighterMelCommands, MelCommand}};
    for (const auto& [list, kind] : lists) {
        for (const QString& word : *list) {
            PythonHighlighterWords[word] |= kind;
            PythonHighlighterShapes.Add(word);
        }
    }
}

MultiLineRule StringRule(const char* delimiter, const QTextCharFormat* format, bool triple)
{
    MultiLineRule rule{Highlighter::Pattern(delimiter), Highlighter::Pattern(delimiter), format, triple ? 3 : 1};
    rule.endsAtLineUnlessBackslash = !triple;
    rule.backslashEscapes = true;
    return rule;
}
} // namespace

PythonHighlighter::PythonHighlighter(QTextDocument* document) : Highlighter(document)
{
    bool taken = Take(PythonHighlighterKeywords, GetPythonKeywords);
    taken |= Take(PythonHighlighterBuiltins, GetPythonBuiltins);
    taken |= Take(PythonHighlighterMelCommands, GetMelCommands);
    if (taken)
        JoinWordLists();
    if (!KeywordFormat) {
        KeywordFormat = Format("pythonKeywords");
        BuiltinFormat = Format("pythonBuiltins");
        MelCommandFormat = Format("pythonMelCommands");
    }

    const QTextCharFormat* selfCls = Format("pythonSelfCls");
    // With what a line must hold for each to match, and the scans that find
    // the same matches without the expression engine.
    rules = {
        {Pattern("\\bself\\b"), selfCls, nullptr, "self",
         [](const QString& text, RuleMatches& found) { ScanWholeWord(text, found, QLatin1String("self")); }},
        {Pattern("\\bcls\\b"), selfCls, nullptr, "cls",
         [](const QString& text, RuleMatches& found) { ScanWholeWord(text, found, QLatin1String("cls")); }},
        {Pattern("\\b[0-9]*[.]?[0-9]*"), Format("pythonNumbers"), "0123456789.", nullptr, ScanDecimalNumbers},
        {Pattern("(?<=\\bclass)\\s+[A-Za-z0-9_]+(?=\\s*\\()"), Format("pythonClasses"), "(", "class",
         [](const QString& text, RuleMatches& found) { ScanNameAfterWord(text, found, QLatin1String("class")); }},
        {Pattern("(?<=\\bdef)\\s+[A-Za-z0-9_]+(?=\\s*\\()"), Format("pythonMethods"), "(", "def",
         [](const QString& text, RuleMatches& found) { ScanNameAfterWord(text, found, QLatin1String("def")); }},
        {Pattern("^[\\s]*[@](.)*"), Format("pythonDecorators"), "@"},
    };
    preRules = {
        {Pattern("\\b[A-Za-z0-9_]+(?=\\s*\\()"), Format("pythonMethods"), "(", nullptr, ScanCallNames},
    };

    MultiLineRule comment{Pattern("#"), Pattern("$"), Format("pythonComments"), 1};
    comment.lineComment = true;
    const QTextCharFormat* docStrings = Format("pythonDocStrings");
    const QTextCharFormat* strings = Format("pythonStrings");
    // Triple quotes first: on a tie the earlier rule wins.
    multiLineRules = {comment, StringRule("\"\"\"", docStrings, true), StringRule("'''", docStrings, true),
                      StringRule("\"", strings, false), StringRule("'", strings, false)};
}

// Dotted names are words of their own here, so os.path holds no builtin; a
// builtin standing alone colours every whole occurrence of its name. The
// listed identifiers found here serve the keyword pass, which comes next.
void PythonHighlighter::HighlightBuiltins(const QString& text)
{
    FindListedWords(text, [&text](int start, int size) {
        if (!PythonHighlighterShapes.MayHold(text[start], size))
            return 0;
        return PythonHighlighterWords.value(KeyView(text, start, size));
    });
    HighlightListedWords(
        text, QLatin1String("."), [](int kinds) { return kinds & Builtin ? BuiltinFormat : nullptr; },
        [](int, const QTextCharFormat*) { return true; });
}

// Keywords colour every occurrence; a Maya command only where it follows a
// dot, as in cmds.ls(...).
void PythonHighlighter::HighlightKeywords(const QString& text)
{
    HighlightListedWords(
        text, QLatin1String("-$"),
        [](int kinds) -> const QTextCharFormat* {
            if (kinds & Keyword)
                return KeywordFormat;
            return kinds & MelCommand ? MelCommandFormat : nullptr;
        },
        [&text](int start, const QTextCharFormat* format) {
            return format == KeywordFormat || (start > 0 && text[start - 1] == QLatin1Char('.'));
        });
}

#include "moc_PythonHighlighter.cpp"
