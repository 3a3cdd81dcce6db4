// The rewriter keeps a document's lines between requests and reads again
// only those edited since: at every place of a table over real files, after
// every kind of edit, the text it gives is the text the rewrite of the whole
// document gives (the rules applied to all of the document's text at once).
#include <QFile>
#include <QPlainTextDocumentLayout>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "config/SharedState.h"
#include "editor/ExactText.h"
#include "language/PythonSourceRewriter.h"

namespace {

// --- The rules applied to the whole text at once -----------------------------

const char* const BodiedHeaders[] = {"def", "if", "elif", "for", "while", "with", "class"};
const char* const WalkUpStops[] = {"def ", "class ", "return ", "while ", "for ", "if ", "elif "};
const char* const WalkDownStops[] = {"def ", "class ", "return ", "while ",  "for ", "if ",   "elif ",
                                     "try:", "try ",   "except:", "except ", "'''",  "\"\"\""};

template <size_t N>
bool StartsWithAny(const QString& text, const char* const (&starts)[N])
{
    return std::any_of(std::begin(starts), std::end(starts),
                       [&text](const char* start) { return text.startsWith(QLatin1String(start)); });
}

QString Blanks(const QString& text) { return text.left(int(text.indexOf(QRegularExpression("[^ \\t]|$")))); }

bool Mixed(const QString& blanks) { return blanks.contains(' ') && blanks.contains('\t'); }

QString Code(const QString& line)
{
    return line.left(int(line.indexOf('#') < 0 ? line.length() : line.indexOf('#'))).trimmed();
}

// Whether each line begins outside brackets, strings and continuations.
QVector<bool> Starts(const QStringList& lines)
{
    QVector<bool> starts;
    int depth = 0;
    QChar quote;
    bool triple = false;
    bool continued = false;
    for (const QString& line : lines) {
        starts.append(depth == 0 && quote.isNull() && !continued);
        continued = false;
        for (int i = 0; i < line.length(); ++i) {
            const QChar c = line[i];
            if (!quote.isNull()) {
                if (c == '\\') {
                    continued = i + 1 == line.length() ? !triple : continued;
                    ++i;
                } else if (c == quote && (!triple || line.mid(i, 3) == QString(3, quote))) {
                    i += triple ? 2 : 0;
                    quote = QChar();
                }
            } else if (c == '#') {
                break;
            } else if (c == '"' || c == '\'') {
                quote = c;
                triple = line.mid(i, 3) == QString(3, c);
                i += triple ? 2 : 0;
            } else if (QStringLiteral("([{").contains(c)) {
                ++depth;
            } else if (QStringLiteral(")]}").contains(c) && depth > 0) {
                --depth;
            } else if (c == '\\' && i + 1 == line.length()) {
                continued = true;
            }
        }
        if (!quote.isNull() && !triple && !continued)
            quote = QChar();
    }
    return starts;
}

QString WholeDocumentRewrite(const QTextCursor& cursor, const QString& importStatement)
{
    const QTextBlock line = cursor.block();
    int start = line.position();
    int end = start + line.text().length();
    QString indent = Blanks(line.text());
    if (indent.length() == line.text().length())
        indent = line.text().left(cursor.positionInBlock());
    int above = 0;
    for (QTextBlock block = line.previous(); block.isValid(); block = block.previous()) {
        const QString code = Code(block.text());
        if (!code.isEmpty() && !code.endsWith(','))
            break;
        if (code.endsWith(','))
            indent = Blanks(block.text());
        start -= block.text().length() + 1;
        ++above;
        if (StartsWithAny(code, WalkUpStops))
            break;
    }
    int below = 0;
    for (QTextBlock block = line.next(); block.isValid(); block = block.next()) {
        const QString code = Code(block.text());
        if (StartsWithAny(code, WalkDownStops)
            || (!block.text().isEmpty() && !code.isEmpty() && !QStringLiteral(",]})").contains(code.back())))
            break;
        end += block.text().length() + 1;
        ++below;
    }
    QString v = ExactText(*cursor.document());
    const QString region = v.mid(start, end - start);
    const QString statement = region.trimmed();
    const QString newlines(above + below, '\n');
    const auto place = [&](const QString& marker) {
        v.replace(start, end - start, indent + marker + newlines);
        return start + int(indent.length() + marker.length() + newlines.length());
    };
    int cut = -1;
    if (statement.startsWith("def")) {
        cut = place("def __tedefloc__(__tolvane_lctr_mrrw__): pass");
    } else if (statement.contains(QRegularExpression("^class[ \\t]"))) {
        cut = place("class __teclsloc__(__tolvane_lctr_mrrw__): pass");
    } else {
        int placedEnd = start + int(region.indexOf(statement) + statement.length());
        if (statement.endsWith(':')) {
            if (statement.contains(QRegularExpression("^(for|while)[ \\t]")))
                placedEnd = place("while __tolvane_lctr_mrrw__:");
            else if (statement.contains(QRegularExpression("^(if)[ \\t]")))
                placedEnd = place("if __tolvane_lctr_mrrw__:");
            else if (statement.contains(QRegularExpression("^(elif)[ \\t]")))
                placedEnd = place("elif __tolvane_lctr_mrrw__:");
        } else {
            placedEnd = place(statement.left(statement.lastIndexOf(';') + 1) + "__tolvane_lctr_mrrw__ = None"
                              + (statement.contains(';') ? ";" : ""));
        }
        cut = indent.isEmpty() ? placedEnd : -1;
    }
    if (cut >= 0)
        v.truncate(cut);
    v.remove(QRegularExpression("\\s*$"));
    QStringList lines = v.split('\n');
    const QVector<bool> starts = Starts(lines);
    for (int i = 0; i + 1 < lines.size(); ++i) {
        const QString trimmed = lines[i].trimmed();
        if (!starts[i] || !trimmed.endsWith(':') || !StartsWithAny(trimmed, BodiedHeaders))
            continue;
        int next = i + 1;
        while (next < lines.size() && (lines[next].trimmed().isEmpty() || lines[next].trimmed().startsWith('#')))
            ++next;
        const QString hi = Blanks(lines[i]);
        if (next < lines.size()
            && !(lines[next].startsWith(hi) && lines[next].length() > hi.length()
                 && QStringLiteral(" \t").contains(lines[next][hi.length()]))
            && !Mixed(hi) && !Mixed(Blanks(lines[next])))
            lines[i] += " pass";
    }
    if (starts.last() && lines.last().trimmed().endsWith(':'))
        lines.last() += " pass";
    v = lines.join('\n') + '\n';
    for (const QString& statementText : AcceptedForcedImports)
        v += statementText + '\n';
    if (!importStatement.isEmpty())
        v += importStatement + '\n';
    v.replace(QRegularExpression("\\btry\\b[ \\t]*:"), "if True:");
    v.replace(QRegularExpression("\\bexcept\\b[a-zA-Z0-9_()., \\t]*:"), "if False:");
    v.replace(QRegularExpression("\\bfinally\\b[ \\t]*:"), "if True:");
    return v;
}

// --- The table -----------------------------------------------------------------

// Edits made between two requests, each as the user makes it: typing,
// pasting, deleting many lines, undo.
enum Edit {
    TypeLine,
    BodilessHeader,
    TryExcept,
    TrailingBlanks,
    CarriageReturn,
    Nul,
    Paste,
    DeleteLines,
    OpenString,
    Undo
};
const Edit Edits[] = {TypeLine, BodilessHeader, TryExcept,   TrailingBlanks, CarriageReturn,
                      Nul,      Paste,          DeleteLines, OpenString,     Undo};

// The standard library's argparse.py: long, with statements of every kind.
QString Argparse()
{
    QFile input(QStringLiteral("/usr/lib/python3.11/argparse.py"));
    return input.open(QIODevice::ReadOnly) ? QString::fromUtf8(input.readAll()) : QString();
}

void Apply(QTextDocument& document, Edit edit, int line)
{
    QTextCursor cursor(document.findBlockByNumber(qMin(line, document.blockCount() - 1)));
    const QString indent = Blanks(cursor.block().text());
    switch (edit) {
    case TypeLine:
        for (const QChar c : indent + QStringLiteral("value = 1\n"))
            cursor.insertText(QString(c));
        break;
    case BodilessHeader:
        cursor.insertText(indent + QStringLiteral("if value:\n"));
        break;
    case TryExcept:
        cursor.insertText(indent + QStringLiteral("try:\n") + indent + QStringLiteral("    pass\n") + indent
                          + QStringLiteral("except (ValueError, KeyError):\n"));
        break;
    case TrailingBlanks:
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(QStringLiteral("   \n\t\n  "));
        break;
    case CarriageReturn:
        cursor.movePosition(QTextCursor::EndOfBlock);
        cursor.insertText(QStringLiteral("\r"));
        break;
    case Nul:
        cursor.insertText(QString(QChar(0)));
        break;
    case Paste: {
        // Lines from elsewhere in the file, pasted in one edit.
        const QTextBlock from = document.findBlockByNumber(document.blockCount() / 3);
        const QTextBlock to = document.findBlockByNumber(qMin(from.blockNumber() + 120, document.blockCount() - 1));
        QTextCursor source(from);
        source.setPosition(to.position(), QTextCursor::KeepAnchor);
        cursor.insertText(source.selectedText().replace(QChar::ParagraphSeparator, '\n'));
        break;
    }
    case DeleteLines:
        cursor.setPosition(document.findBlockByNumber(qMin(line + 40, document.blockCount() - 1)).position(),
                           QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        break;
    case OpenString:
        cursor.insertText(QStringLiteral("'''"));
        break;
    case Undo:
        document.undo();
        document.undo();
        break;
    }
}

struct Typing {
    const char* typed; // on a new line below, after its indentation; null: the line's end as it is
    const char* importStatement;
};
const Typing Typings[] = {{nullptr, ""},  {"x = s", ""},        {"self.", ""},
                          {"os.pa", ""},  {"def f(se", ""},     {"class K(ob", ""},
                          {"if val", ""}, {"a = 1; b = c", ""}, {"from os import pa", "import os"},
                          {"f(a,\n", ""}};

TEST(PythonSourceRewriterTest, RewritesAsTheWholeDocumentRewriteAfterEveryEdit)
{
    AcceptedForcedImports = {QStringLiteral("import maya.cmds as cmds"), QStringLiteral("try: import re")};
    struct File {
        const char* path;
        int step;
    } const files[] = {{"/usr/lib/python3.11/argparse.py", 61},
                       {"/usr/lib/python3.11/textwrap.py", 23},
                       {TE2_DATA_DIR "/parsers/scene_export.py", 3},
                       {TE2_DATA_DIR "/parsers/broken_script.py", 1}};
    int compared = 0;
    for (const File& file : files) {
        QFile input(QString::fromLatin1(file.path));
        if (!input.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "cannot read " << file.path;
            continue;
        }
        QTextDocument document;
        document.setDocumentLayout(new QPlainTextDocumentLayout(&document));
        document.setPlainText(QString::fromUtf8(input.readAll()));
        PythonSourceRewriter rewriter;
        int editIndex = 0;
        bool first = true;
        for (int line = document.blockCount() - 1; line >= 0; line -= file.step) {
            const Edit edit = Edits[editIndex++ % std::size(Edits)];
            Apply(document, edit, line);
            // What changed since the last request is all that is read again:
            // the lines from the last place to this edit's (the end, for blanks
            // added there), a paste's lines; then the line typed below.
            int allowed = first                    ? document.blockCount()
                          : edit == TrailingBlanks ? document.blockCount() - line + 5
                                                   : file.step + (edit == Paste ? 125 : 45);
            for (const Typing& typing : Typings) {
                QTextCursor cursor(document.findBlockByNumber(qMin(line, document.blockCount() - 1)));
                cursor.movePosition(QTextCursor::EndOfBlock);
                QString typed;
                const int typedAt = cursor.position();
                if (typing.typed) {
                    typed = '\n' + Blanks(cursor.block().text()) + QLatin1String(typing.typed);
                    cursor.insertText(typed);
                    if (typed.endsWith('\n'))
                        cursor.movePosition(QTextCursor::Left);
                }
                const QString importStatement = QLatin1String(typing.importStatement);
                const QString expected = WholeDocumentRewrite(cursor, importStatement);
                const QString text = rewriter.Rewrite(cursor, importStatement).text;
                ASSERT_EQ(text.toStdString(), expected.toStdString())
                    << file.path << " line " << line << " typed " << (typing.typed ? typing.typed : "");
                EXPECT_LE(rewriter.LinesRead(), allowed) << file.path << " line " << line;
                allowed = 3;
                first = false;
                ++compared;
                if (!typed.isEmpty()) {
                    cursor.setPosition(typedAt);
                    cursor.setPosition(typedAt + int(typed.length()), QTextCursor::KeepAnchor);
                    cursor.removeSelectedText();
                }
            }
        }
    }
    AcceptedForcedImports.clear();
    EXPECT_GT(compared, 900);
}

// Edits and requests each anywhere, an edit far above or below the place
// of the request before it, typed and undone in between: every request's
// text is the whole document's rewrite, however much of the last text the
// rewriter takes again. A length told before it holds for it.
TEST(PythonSourceRewriterTest, RequestsAnywhereAfterEditsAnywhereGiveTheWholeDocumentRewrite)
{
    AcceptedForcedImports = {QStringLiteral("import maya.cmds as cmds")};
    const char* const paths[] = {"/usr/lib/python3.11/argparse.py", TE2_DATA_DIR "/parsers/scene_export.py",
                                 TE2_DATA_DIR "/parsers/broken_script.py"};
    QRandomGenerator random(69);
    int compared = 0;
    int toldLonger = 0;
    for (const char* path : paths) {
        QFile input(QString::fromLatin1(path));
        if (!input.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "cannot read " << path;
            continue;
        }
        QTextDocument document;
        document.setDocumentLayout(new QPlainTextDocumentLayout(&document));
        document.setPlainText(QString::fromUtf8(input.readAll()));
        PythonSourceRewriter rewriter;
        for (int request = 0; request < 150; ++request) {
            // No edit, or one or two, each at a line of its own.
            for (int edits = int(random.bounded(3)); edits > 0; --edits)
                Apply(document, Edits[random.bounded(int(std::size(Edits)))],
                      int(random.bounded(document.blockCount())));
            const Typing& typing = Typings[random.bounded(int(std::size(Typings)))];
            QTextCursor cursor(document.findBlockByNumber(int(random.bounded(document.blockCount()))));
            cursor.movePosition(QTextCursor::EndOfBlock);
            if (typing.typed)
                cursor.insertText('\n' + Blanks(cursor.block().text()) + QLatin1String(typing.typed));
            const QString importStatement = QLatin1String(typing.importStatement);
            // Told before the rewrite, as a request is: the text is never
            // said to be longer than it is, and often said to be longer
            // than some length below that.
            const QString expected = WholeDocumentRewrite(cursor, importStatement);
            EXPECT_FALSE(rewriter.WritesMoreThan(cursor, expected.length())) << path << " request " << request;
            toldLonger += int(rewriter.WritesMoreThan(cursor, random.bounded(expected.length())));
            ASSERT_EQ(rewriter.Rewrite(cursor, importStatement).text.toStdString(), expected.toStdString())
                << path << " request " << request;
            ++compared;
        }
    }
    AcceptedForcedImports.clear();
    EXPECT_GT(compared, 400);
    EXPECT_GT(toldLonger, 60);
}

// Python counts a surrogate pair as one character: where the document has
// one, no length is told.
TEST(PythonSourceRewriterTest, NoLengthIsToldOfATextWithASurrogatePair)
{
    QTextDocument document;
    document.setDocumentLayout(new QPlainTextDocumentLayout(&document));
    const QString pair = QString::fromUtf8("\xF0\x9F\x98\x80");
    const bool pairs[] = {false, true};
    for (const bool withPair : pairs) {
        document.setPlainText(QStringLiteral("s = '%1'\n").arg(withPair ? pair : QStringLiteral("ab")).repeated(1000));
        QTextCursor cursor(&document);
        cursor.movePosition(QTextCursor::End);
        PythonSourceRewriter rewriter;
        EXPECT_EQ(rewriter.WritesMoreThan(cursor, 5000), !withPair);
    }
}

// Each text is numbered and says how many characters it begins with alike
// the one before it: edits and requests anywhere, that part is the last
// text's, and typing on in one place leaves most of a long text unchanged,
// written over the last text in place rather than copied.
TEST(PythonSourceRewriterTest, EachTextBeginsWithWhatItSaysIsUnchangedFromTheLastOne)
{
    const QString fileText = Argparse();
    ASSERT_FALSE(fileText.isEmpty());
    struct Place {
        const char* name;
        double at; // where in the document, its fraction of the lines; negative: anywhere
        bool surrogate; // a surrogate pair in the text's first line
    } const places[] = {{"the end", 1.0, false},
                        {"the middle", 0.5, false},
                        {"the start", 0.0, false},
                        {"anywhere", -1, false},
                        {"the end, a surrogate pair above", 1.0, true}};
    QRandomGenerator random(112);
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        QTextDocument document;
        document.setDocumentLayout(new QPlainTextDocumentLayout(&document));
        document.setPlainText((place.surrogate ? QString::fromUtf8("# \xf0\x9f\x99\x82\n") : QString()) + fileText);
        PythonSourceRewriter rewriter;
        QString last;
        qint64 lastSerial = 0;
        const QChar* lastData = nullptr;
        for (int request = 0; request < 40; ++request) {
            SCOPED_TRACE(request);
            const int lines = document.blockCount();
            const int line = place.at < 0 ? int(random.bounded(lines)) : qMin(lines - 1, int(place.at * lines));
            if (place.at < 0 && random.bounded(3) == 0)
                Apply(document, Edits[random.bounded(int(std::size(Edits)))], int(random.bounded(lines)));
            QTextCursor cursor(document.findBlockByNumber(qMin(line, document.blockCount() - 1)));
            cursor.movePosition(QTextCursor::EndOfBlock);
            cursor.insertText(request % 8 == 0 ? QStringLiteral("\nvalue = o") : QStringLiteral("s"));
            ParserSource source = rewriter.Rewrite(cursor, QString());
            EXPECT_GT(source.serial, lastSerial);
            EXPECT_EQ(source.base, lastSerial);
            ASSERT_LE(source.unchanged, source.text.size());
            EXPECT_EQ(source.text.left(source.unchanged).toStdString(), last.left(source.unchanged).toStdString());
            if (place.surrogate) {
                EXPECT_EQ(source.unchanged, 0);
            } else if (place.at == 1.0 && request % 8 != 0) {
                // Only the lines of the statement typed and the one before.
                EXPECT_GT(source.unchanged, source.text.size() - 200);
                EXPECT_EQ(source.text.constData(), lastData);
            }
            last = QString(source.text.constData(), source.text.size()); // a copy of its own
            lastSerial = source.serial;
            lastData = source.text.constData();
        }
    }
}

TEST(PythonSourceRewriterTest, TheWholeRewriteInSlicesIsTheOneStepRewrite)
{
    // Lines read a few at a time with edits between the reads, then the
    // text in slices of a few characters or many: joined, they are the text
    // of the rewrite made in one step.
    AcceptedForcedImports = {QStringLiteral("import maya.cmds as cmds"), QStringLiteral("try: import re")};
    const char* const paths[] = {"/usr/lib/python3.11/argparse.py", TE2_DATA_DIR "/parsers/scene_export.py",
                                 TE2_DATA_DIR "/parsers/broken_script.py"};
    const QString endings[] = {QString(), QStringLiteral("\nif value:"), QStringLiteral("\n   \n\t\n  "),
                               QStringLiteral("\nclass K:\n    '''open")};
    struct Slicing {
        int lines;
        int characters;
    } const slicings[] = {{1, 1}, {7, 40}, {500, 2000}, {100000, 1 << 30}};
    int compared = 0;
    for (const char* path : paths) {
        QFile input(QString::fromLatin1(path));
        ASSERT_TRUE(input.open(QIODevice::ReadOnly)) << path;
        const QString text = QString::fromUtf8(input.readAll());
        for (const QString& ending : endings) {
            for (const Slicing& slicing : slicings) {
                SCOPED_TRACE(std::string(path) + " ending " + ending.toStdString() + " lines "
                             + std::to_string(slicing.lines));
                QTextDocument document;
                document.setDocumentLayout(new QPlainTextDocumentLayout(&document));
                document.setPlainText(text + ending);
                PythonSourceRewriter sliced;
                int reads = 0;
                while (!sliced.ReadSome(document, slicing.lines)) {
                    // Edits before and after the lines read so far.
                    if (++reads % 50 == 1 && reads < 400)
                        Apply(document, Edits[(reads / 50) % std::size(Edits)], (reads * 37) % document.blockCount());
                }
                // Each read took at most its lines: none read the whole text again.
                EXPECT_LE(sliced.LinesRead(), slicing.lines);
                QString joined;
                int line = 0;
                bool done = false;
                int slices = 0;
                while (!done) {
                    joined += sliced.WholeSlice(line, slicing.characters, done).text;
                    ++slices;
                }
                PythonSourceRewriter whole;
                ASSERT_EQ(joined.toStdString(), whole.RewriteWhole(document).toStdString());
                EXPECT_EQ(sliced.RewriteWhole(document).toStdString(), joined.toStdString());
                EXPECT_EQ(sliced.LinesRead(), 0);
                if (slicing.characters == 1)
                    EXPECT_GE(slices, document.blockCount() / 2);
                ++compared;
            }
        }
    }
    AcceptedForcedImports.clear();
    EXPECT_EQ(compared, 48);
}

// The whole text in slices is numbered as a request's text is: the next
// rewrite names it as its base and begins with what it says is unchanged
// from it, written over it. Where the kept lines changed between the
// slices (an edit a request's rewrite read), the slices are of no one text
// and have no number; an edit nothing has read yet leaves them one.
TEST(PythonSourceRewriterTest, TheWholeTextInSlicesIsNumberedForTheNextRewrite)
{
    const QString fileText = Argparse();
    ASSERT_FALSE(fileText.isEmpty());
    struct Case {
        const char* name;
        bool edit; // a line typed after the first slice
        bool rewrite; // a request's rewrite after the first slice
        bool numbered;
        double at; // where the next rewrite's letter goes, a fraction of the lines
    } const cases[] = {
        {"nothing between, typing at the end", false, false, true, 1.0},
        {"nothing between, typing in the middle", false, false, true, 0.5},
        {"an edit not read yet", true, false, true, 0.5},
        {"a request's rewrite", false, true, true, 1.0},
        {"an edit a rewrite read", true, true, false, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument document;
        document.setDocumentLayout(new QPlainTextDocumentLayout(&document));
        document.setPlainText(fileText);
        PythonSourceRewriter rewriter;
        while (!rewriter.ReadSome(document, 500)) {}
        QString joined;
        int line = 0;
        bool done = false;
        ParserSource slice;
        for (int slices = 0; !done; ++slices) {
            slice = rewriter.WholeSlice(line, 20000, done);
            joined += slice.text;
            if (!done)
                EXPECT_EQ(slice.serial, 0);
            if (slices != 0)
                continue;
            QTextCursor typed(document.findBlockByNumber(document.blockCount() / 3));
            if (c.edit)
                typed.insertText(QStringLiteral("edited = 1\n"));
            if (c.rewrite)
                EXPECT_GT(rewriter.Rewrite(typed, QString()).serial, 0);
        }
        EXPECT_EQ(slice.serial != 0, c.numbered);
        if (!c.edit && !c.rewrite)
            EXPECT_EQ(joined.toStdString(), PythonSourceRewriter().RewriteWhole(document).toStdString());
        QTextCursor cursor(
            document.findBlockByNumber(qMin(document.blockCount() - 1, int(c.at * document.blockCount()))));
        cursor.movePosition(QTextCursor::EndOfBlock);
        cursor.insertText(QStringLiteral("\nvalue = o"));
        const ParserSource next = rewriter.Rewrite(cursor, QString());
        if (!c.numbered) {
            EXPECT_NE(next.base, slice.serial);
            continue;
        }
        EXPECT_EQ(next.base, slice.serial);
        ASSERT_LE(next.unchanged, joined.size());
        EXPECT_EQ(next.text.left(next.unchanged).toStdString(), joined.left(next.unchanged).toStdString());
        // Up to the lines of the statement typed and the one before; from
        // the first line edited after the slices' own.
        qsizetype editedAt = 0;
        for (int k = 0; k < document.blockCount() / 3; ++k)
            editedAt = joined.indexOf(QLatin1Char('\n'), editedAt) + 1;
        if (c.edit)
            EXPECT_LE(next.unchanged, editedAt);
        else if (c.at == 1.0)
            EXPECT_GT(next.unchanged, next.text.size() - 200);
        else
            EXPECT_GT(next.unchanged, next.text.size() / 3);
    }
}

} // namespace
