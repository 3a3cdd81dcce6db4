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

// Asks for a list only while its set is still empty.
void Take(QSet<QString>& set, QStringList (*list)())
{
    if (!set.isEmpty())
        return;
    const QStringList words = list();
    set = QSet<QString>(words.cbegin(), words.cend());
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
    Take(PythonHighlighterKeywords, GetPythonKeywords);
    Take(PythonHighlighterBuiltins, GetPythonBuiltins);
    Take(PythonHighlighterMelCommands, GetMelCommands);
    if (!KeywordFormat) {
        KeywordFormat = Format("pythonKeywords");
        BuiltinFormat = Format("pythonBuiltins");
        MelCommandFormat = Format("pythonMelCommands");
    }

    const QTextCharFormat* selfCls = Format("pythonSelfCls");
    // With what a line must hold for each to match, and the scans that find
    // the same matches without the expression engine.
    rules = {
        {Pattern("\\bself\\b"), selfCls, nullptr, "self"},
        {Pattern("\\bcls\\b"), selfCls, nullptr, "cls"},
        {Pattern("\\b[0-9]*[.]?[0-9]*"), Format("pythonNumbers"), "0123456789.", nullptr, ScanDecimalNumbers},
        {Pattern("(?<=\\bclass)\\s+[A-Za-z0-9_]+(?=\\s*\\()"), Format("pythonClasses"), "(", "class"},
        {Pattern("(?<=\\bdef)\\s+[A-Za-z0-9_]+(?=\\s*\\()"), Format("pythonMethods"), "(", "def"},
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
// builtin standing alone colours every whole occurrence of its name.
void PythonHighlighter::HighlightBuiltins(const QString& text)
{
    HighlightListedWords(
        text, QLatin1String("."),
        [](const QString& word) { return PythonHighlighterBuiltins.contains(word) ? BuiltinFormat : nullptr; },
        [](int, const QTextCharFormat*) { return true; });
}

// Keywords colour every occurrence; a Maya command only where it follows a
// dot, as in cmds.ls(...).
void PythonHighlighter::HighlightKeywords(const QString& text)
{
    HighlightListedWords(
        text, QLatin1String("-$"),
        [](const QString& word) -> const QTextCharFormat* {
            if (PythonHighlighterKeywords.contains(word))
                return KeywordFormat;
            return PythonHighlighterMelCommands.contains(word) ? MelCommandFormat : nullptr;
        },
        [&text](int start, const QTextCharFormat* format) {
            return format == KeywordFormat || (start > 0 && text[start - 1] == QLatin1Char('.'));
        });
}

#include "moc_PythonHighlighter.cpp"
