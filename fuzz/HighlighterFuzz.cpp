/*
 * Runs a syntax highlighter over a fuzz input twice: first over the whole text, then over one edit
 * that the input's last bytes choose. After each pass every line of the document is checked, and
 * the first broken rule aborts the process, which libFuzzer reports as a crash of that input. The
 * word lists are process-wide state and are filled once, by InitializeHighlighterFuzzing, which
 * must run before any input. The caller supplies the document, the highlighter attached to it and
 * the highest block state that highlighter may set.
 */
#include "HighlighterFuzz.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string_view>

#include <QCoreApplication>
#include <QPlainTextDocumentLayout>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "FuzzInput.h"
#include "FuzzProcess.h"
#include "config/ColorScheme.h"
#include "editor/CodeEditorBlockData.h"
#include "plugin/PluginGlobals.h"

namespace {
// What an edit inserts: the tokens that open or close regions, every kind of
// line end, a NUL, and a bracket run.
using namespace std::string_view_literals;
// The sv suffix keeps each literal's length, so the NUL in the middle of a text does not end it.
// The empty first entry makes the edit a pure deletion. An entry's index is what the input
// selects, so reordering the list changes what saved inputs do.
const std::u16string_view InsertedTexts[] = {
    u""sv,       u"\""sv,   u"'"sv,        u"\"\"\""sv, u"'''"sv,  u"/*"sv,     u"*/"sv, u"//"sv,
    u"#"sv,      u"\\"sv,   u"\n"sv,       u"\r"sv,     u"\r\n"sv, u"\u2029"sv, u"\t"sv, u"f\"{x!r:>{w}}\""sv,
    u"{"sv,      u"}"sv,    u"("sv,        u")"sv,      u"["sv,    u"]"sv,      u"$a"sv, u"global proc"sv,
    u"def f("sv, u"x\0y"sv, u"(((((((("sv,
};

const QStringList PythonKeywords = {"False",  "None",   "True",    "and",      "as",       "assert", "async",
                                    "await",  "break",  "class",   "continue", "def",      "del",    "elif",
                                    "else",   "except", "finally", "for",      "from",     "global", "if",
                                    "import", "in",     "is",      "lambda",   "nonlocal", "not",    "or",
                                    "pass",   "raise",  "return",  "try",      "while",    "with",   "yield"};

// False, None and True stand here and among the keywords, so a word can belong to both lists.
const QStringList PythonBuiltins = {
    "False",    "None",   "True",       "abs",     "all",       "any",          "bool",        "bytes",
    "callable", "chr",    "dict",       "dir",     "enumerate", "eval",         "exec",        "filter",
    "float",    "format", "getattr",    "globals", "hasattr",   "hash",         "help",        "id",
    "input",    "int",    "isinstance", "iter",    "len",       "list",         "locals",      "map",
    "max",      "min",    "next",       "object",  "open",      "ord",          "print",       "property",
    "range",    "repr",   "set",        "setattr", "sorted",    "staticmethod", "classmethod", "str",
    "sum",      "super",  "tuple",      "type",    "vars",      "zip",          "__import__"};

const QStringList MelCommandNames = {"about",        "catch",
                                     "catchQuiet",   "clamp",
                                     "columnLayout", "deleteUI",
                                     "error",        "eval",
                                     "exists",       "file",
                                     "getenv",       "gmatch",
                                     "help",         "internalVar",
                                     "ls",           "match",
                                     "menuItem",     "print",
                                     "python",       "select",
                                     "setAttr",      "getAttr",
                                     "size",         "sort",
                                     "source",       "stringArrayContains",
                                     "substitute",   "tokenize",
                                     "warning",      "whatIs",
                                     "window",       "workspaceControl"};

// The line number is the block number, counted from 0. The position is -1 when there is none to
// tell, and holds the block state when that is what was out of range.
[[noreturn]] void Fail(const char* what, int blockNumber, int position)
{
    std::fprintf(stderr, "highlighter invariant broken: %s (line %d, position %d)\n", what, blockNumber, position);
    std::abort();
}

// Every line carries block data whose brackets are real brackets of the
// line, and a block state the highlighter can have produced.
void CheckBlocks(const QTextDocument& document, int maxBlockState)
{
    static const QChar Openers[] = {u'(', u'{', u'['};
    static const QChar Closers[] = {u')', u'}', u']'};
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // The cast gives null for a line without data and for data of another type, so both fail
        // here.
        const auto* data = dynamic_cast<const CodeEditorBlockData*>(block.userData());
        if (!data)
            Fail("line without block data", block.blockNumber(), -1);
        // Qt reports -1 for a block whose state was never set, so that is the lower bound.
        if (block.userState() < -1 || block.userState() > maxBlockState)
            Fail("block state out of range", block.blockNumber(), block.userState());
        const QString text = block.text();
        for (int kind = 0; kind < 3; ++kind) {
            // One list, asked for by its opener, holds both directions: first is the column in the
            // line, and second is positive for an opener. In "a(b)" a marker at 1 must be positive
            // and one at 3 must not. Only recorded brackets are checked; one that the highlighter
            // left out, as in a string, is no failure.
            for (const CodeEditorBlockData::Marker& marker : data->GetBrackets(Openers[kind])) {
                // Tested before the character is read, since QString::at needs an index inside the
                // text.
                if (marker.first < 0 || marker.first >= text.size())
                    Fail("bracket outside its line", block.blockNumber(), marker.first);
                const QChar expected = marker.second > 0 ? Openers[kind] : Closers[kind];
                if (text.at(marker.first) != expected)
                    Fail("bracket recorded on another character", block.blockNumber(), marker.first);
            }
        }
    }
}
} // namespace

void InitializeHighlighterFuzzing()
{
    static bool initialized = false;
    if (initialized)
        return;
    initialized = true;
    EnsureApplication();
    BuildDefaultColors();
    PythonKeywordsCache = PythonKeywords;
    PythonBuiltinsCache = PythonBuiltins;
    MelCommands = MelCommandNames;
    MelRuntimeCommands = QStringList{"ScriptEditor", "SaveScene"};
    MelProcedures = QStringList{"buildViewMenu", "uiRes"};
}

void RunHighlighterInput(QTextDocument& document, QSyntaxHighlighter& highlighter, FuzzInput& input, int maxBlockState)
{
    // As in the editor: a plain-text layout (without a layout the document
    // reports no changes to its highlighter), and the highlighter's first,
    // queued rehighlight run before the text arrives.
    document.setDocumentLayout(new QPlainTextDocumentLayout(&document));
    QCoreApplication::processEvents();
    document.setPlainText(input.Text());
    // A full pass over every line, so the first check does not rest on the incremental updates
    // that setPlainText sets off.
    highlighter.rehighlight();
    CheckBlocks(document, maxBlockState);

    // characterCount includes the final block separator, so this is the last position a cursor can
    // take. An empty document gives 0, and the bound below is then 1, never 0.
    const int length = document.characterCount() - 1;
    // Each number takes up to four bytes from the back, so the order of these three calls decides
    // which bytes steer what. The input "abc" spends all three bytes on the position, 0x636261 % 4
    // = 1; the other two numbers are then 0, and the edit changes nothing.
    const int position = static_cast<int>(input.Number(static_cast<uint32_t>(length) + 1));
    const int removed = static_cast<int>(input.Number(16));
    const std::u16string_view token = InsertedTexts[input.Number(std::size(InsertedTexts))];
    const QString inserted = QString::fromUtf16(token.data(), static_cast<qsizetype>(token.size()));
    QTextCursor cursor(&document);
    cursor.setPosition(position);
    // Up to 15 characters are removed, but none past the end: at position 3 of a text of length 5,
    // a count of 9 selects only up to 5.
    cursor.setPosition(qMin(position + removed, length), QTextCursor::KeepAnchor);
    cursor.insertText(inserted);
    // The edit is highlighted from the changed line onwards only as far as block states keep
    // changing. Checking every line again finds brackets left over from before the edit and new
    // lines that got no data.
    CheckBlocks(document, maxBlockState);
}
