#pragma once
// The document rewritten into source the parser module can parse: the
// statement under the cursor becomes a marker the parser looks for, bodiless
// block headers get "pass", try blocks become ifs, and the forced imports and
// the import being completed follow. The rewriter keeps the document's lines
// between requests, each with what the rewrite needs of it (its rewritten
// text, whether it is a block header, the bracket and string state it starts
// in), follows the document's changes, and reads again only the lines edited
// since the last request; so a request costs the lines edited and the joining
// of the kept ones, not a rewrite of the whole file. The lines of its last
// text before the first one that may read otherwise stay in place.

#include <QChar>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QVector>

class QTextCursor;
class QTextDocument;

// The text for the parser, and whether the cursor stands in a def or class
// header (the parser then offers the names of a signature). Each text a
// rewriter makes has a number of its own (serial), and says how many
// characters it begins with alike the one it made before (base's, 0 for
// none); both parse the same up to there. Counted where the text has no
// surrogate pair, which Python takes for one character.
struct ParserSource {
    QString text;
    bool signatureMode = false;
    qint64 serial = 0;
    qint64 base = 0;
    qsizetype unchanged = 0;
};

class PythonSourceRewriter {
public:
    PythonSourceRewriter() = default;
    ~PythonSourceRewriter();
    PythonSourceRewriter(const PythonSourceRewriter&) = delete;
    PythonSourceRewriter& operator=(const PythonSourceRewriter&) = delete;

    // The document of the cursor with the statement under it replaced by the
    // marker (and, below a module-level statement or a def or class header,
    // nothing of the document after it).
    ParserSource Rewrite(const QTextCursor& cursor, const QString& importStatement);
    // Whether Rewrite(cursor, ...) would give a text of more than characters
    // Python characters, told without writing it once the lines changed
    // since are read, as Rewrite reads them: true only when the lines above
    // the cursor's statement are longer and none of the document's lines
    // has a surrogate pair (Python counts a pair as one character).
    bool WritesMoreThan(const QTextCursor& cursor, qsizetype characters);
    // The whole document with no statement replaced, as far as the parser
    // keeps it for the requests that follow: a request anywhere in it shares
    // every statement but its own with this text.
    QString RewriteWhole(QTextDocument& document);
    // The same in slices between events, for a long document: ReadSome
    // reads at most maxLines of the lines changed since the last rewrite and
    // is true once none is left; then WholeSlice, from line 0 on, gives the
    // rewritten text of the lines from line up to about characters more, and
    // moves line on, until done. The slices joined are RewriteWhole's text
    // while the document stays unchanged. That text becomes the last one:
    // the last slice has its serial (0 where the kept lines changed between
    // the slices), and the next rewrite is written over it and says what it
    // shares with it, as with a request's text.
    bool ReadSome(QTextDocument& document, int maxLines);
    ParserSource WholeSlice(int& line, int characters, bool& done);
    // Where line begins in the last text, in Python characters; -1 when
    // that is not known: a line it does not hold as the kept lines read
    // now, or kept lines with a surrogate pair.
    qsizetype LastLineStart(int line) const;
    // How many of the document's lines changed since the last rewrite: all
    // of them before the first.
    int LinesChanged(const QTextDocument& document) const;
    // How many lines the last rewrite read from the document.
    int LinesRead() const { return linesRead; }

    // Where a line starts: inside brackets, an open string, after a line
    // ending in a backslash. Only a line that starts outside all of them can
    // be a block header.
    struct ScanState {
        int depth = 0;
        QChar quote; // the open string's quote, null outside strings
        bool triple = false; // only with a quote
        bool continued = false;
        bool operator==(const ScanState& other) const
        {
            return depth == other.depth && quote == other.quote && triple == other.triple
                   && continued == other.continued;
        }
        bool operator!=(const ScanState& other) const { return !(*this == other); }
        bool StartsLogicalLine() const { return depth == 0 && quote.isNull() && !continued; }
    };

    // A line of the text and what the rewrite needs of it.
    struct Line {
        QString text;
        QString rewritten; // try, except and finally replaced
        ScanState before;
        int indent = 0; // leading spaces and tabs
        bool header = false; // a block header that may need "pass"
        bool endsWithColon = false;
        bool skipped = false; // blank or a comment: not a header's body
        bool mixedIndent = false;
        bool surrogates = false;
    };

private:
    // Brings the kept lines up to the document's text, reading at most
    // maxLines of them when it is not negative; true once all are read.
    bool Update(QTextDocument& document, int maxLines = -1);
    void OnContentsChange(int position, int added);
    // The rewritten text of lines: head, then middle, then tail (kept lines
    // from tailStart on, none when tailStart is negative).
    ParserSource Assemble(int head, const QVector<Line>& middle, int tailStart, const QString& importStatement);
    void Count(const Line& line, int sign);
    // The kept lines without the trailing white space of the text: how many
    // are left, and the last of them with its trailing blanks removed.
    struct TextEnd {
        int count = 0;
        Line last;
    };
    template <typename At>
    static TextEnd TrimmedEnd(int count, const At& at);

    QPointer<QTextDocument> followed;
    QMetaObject::Connection connection;
    QVector<Line> lines;
    qint64 characters = 0; // the kept lines' characters, a line break each
    int surrogateLines = 0; // kept lines with a surrogate
    bool dirty = true;
    int firstDirty = 0; // lines before it are kept unchanged
    int cleanTail = 0; // and so many lines at the end
    int linesRead = 0;
    // The last text assembled, and where each of its first lastValid lines
    // begins in it: those lines still read as the kept ones. The next text
    // is written over it from the first line that may read otherwise, so
    // long as nothing else holds it.
    QString lastText;
    qint64 lastSerial = 0;
    QVector<qsizetype> lastStarts;
    int lastValid = 0;
    int lastCount = 0;
    // The whole text WholeSlice has given so far, with its line starts, and
    // the kept lines' version when it began; each change of the kept lines
    // counts.
    QString wholeText;
    QVector<qsizetype> wholeStarts;
    qint64 wholeVersion = -1;
    qint64 linesVersion = 0;
};

// Its strings and plain fields move as bytes: a long text's lines are moved
// in one go when lines before them change count.
Q_DECLARE_TYPEINFO(PythonSourceRewriter::Line, Q_RELOCATABLE_TYPE);
