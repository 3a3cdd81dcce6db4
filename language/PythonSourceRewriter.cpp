#include "language/PythonSourceRewriter.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include <QRegularExpression>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "config/SharedState.h"
#include "editor/ExactText.h"
#include "language/Blank.h"

namespace {

using Line = PythonSourceRewriter::Line;
using ScanState = PythonSourceRewriter::ScanState;

// The parser takes this name for the cursor's place and never offers the two
// dummy names.
const QString DefMarker = QStringLiteral("def __tedefloc__(__tolvane_lctr_mrrw__): pass");
const QString ClassMarker = QStringLiteral("class __teclsloc__(__tolvane_lctr_mrrw__): pass");
const QString AssignmentMarker = QStringLiteral("__tolvane_lctr_mrrw__ = None");

// Headers under the cursor whose test becomes the marker; other headers stay.
struct HeaderMarker {
    const char* pattern;
    const char* marker;
};
const HeaderMarker HeaderMarkers[] = {
    {"^(for|while)[ \\t]", "while __tolvane_lctr_mrrw__:"},
    {"^(if)[ \\t]", "if __tolvane_lctr_mrrw__:"},
    {"^(elif)[ \\t]", "elif __tolvane_lctr_mrrw__:"},
};

// The walk up from the cursor's line stops at a gathered line that begins so;
// the walk down stops before a line that begins so, and takes the lines that
// end with one of the closing characters (the rest of a call or a display).
const char* const WalkUpStops[] = {"def ", "class ", "return ", "while ", "for ", "if ", "elif "};
const char* const WalkDownStops[] = {"def ", "class ", "return ", "while ",  "for ", "if ",   "elif ",
                                     "try:", "try ",   "except:", "except ", "'''",  "\"\"\""};
const char WalkDownEnds[] = {',', ']', '}', ')'};

// Headers that get " pass" when nothing indented follows them.
const char* const BodiedHeaders[] = {"def", "if", "elif", "for", "while", "with", "class"};

// try blocks whose handlers the rewrite may have cut still parse as ifs. No
// pattern reaches over a line break, so each line is rewritten on its own.
struct Rewrite {
    const char* keyword;
    const char* pattern;
    const char* replacement;
};
const Rewrite TryRewrites[] = {
    {"try", "\\btry\\b[ \\t]*:", "if True:"},
    {"except", "\\bexcept\\b[a-zA-Z0-9_()., \\t]*:", "if False:"},
    {"finally", "\\bfinally\\b[ \\t]*:", "if True:"},
};

template <size_t N>
bool StartsWithAny(const QString& text, const char* const (&starts)[N])
{
    for (const char* start : starts) {
        if (text.startsWith(QLatin1String(start)))
            return true;
    }
    return false;
}

QString LeadingBlanks(const QString& text)
{
    int count = 0;
    while (count < text.length() && IsBlank(text[count]))
        ++count;
    return text.left(count);
}

bool MixesSpacesAndTabs(const QString& blanks)
{
    return blanks.contains(QLatin1Char(' ')) && blanks.contains(QLatin1Char('\t'));
}

// The text before the first '#', trimmed.
QString CodePart(const QString& line)
{
    const int hash = line.indexOf(QLatin1Char('#'));
    return (hash < 0 ? line : line.left(hash)).trimmed();
}

QString Rewritten(const QString& text)
{
    static const QRegularExpression patterns[] = {
        QRegularExpression(QLatin1String(TryRewrites[0].pattern)),
        QRegularExpression(QLatin1String(TryRewrites[1].pattern)),
        QRegularExpression(QLatin1String(TryRewrites[2].pattern)),
    };
    QString rewritten = text;
    for (size_t i = 0; i < std::size(TryRewrites); ++i) {
        if (rewritten.contains(QLatin1String(TryRewrites[i].keyword)))
            rewritten.replace(patterns[i], QLatin1String(TryRewrites[i].replacement));
    }
    return rewritten;
}

Line MakeLine(const QString& text, ScanState before)
{
    Line line;
    line.text = text;
    line.rewritten = Rewritten(text);
    line.before = before;
    const QString trimmed = text.trimmed();
    line.endsWithColon = trimmed.endsWith(QLatin1Char(':'));
    line.header = line.endsWithColon && StartsWithAny(trimmed, BodiedHeaders);
    line.skipped = trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#'));
    const QString blanks = LeadingBlanks(text);
    line.indent = int(blanks.length());
    line.mixedIndent = MixesSpacesAndTabs(blanks);
    line.surrogates = std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSurrogate(); });
    return line;
}

// The state the line after this one starts in.
ScanState Scan(const QString& line, ScanState state)
{
    int depth = state.depth;
    QChar quote = state.quote;
    bool triple = state.triple;
    bool continued = false;
    const int length = int(line.length());
    for (int i = 0; i < length; ++i) {
        const QChar c = line[i];
        if (!quote.isNull()) {
            if (c == QLatin1Char('\\')) {
                if (i + 1 == length)
                    continued = !triple; // a one-line string continued
                ++i;
            } else if (c == quote && (!triple || (i + 2 < length && line[i + 1] == quote && line[i + 2] == quote))) {
                i += triple ? 2 : 0;
                quote = QChar();
            }
            continue;
        }
        if (c == QLatin1Char('#'))
            break;
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
            triple = i + 2 < length && line[i + 1] == c && line[i + 2] == c;
            i += triple ? 2 : 0;
        } else if (c == QLatin1Char('(') || c == QLatin1Char('[') || c == QLatin1Char('{')) {
            ++depth;
        } else if ((c == QLatin1Char(')') || c == QLatin1Char(']') || c == QLatin1Char('}')) && depth > 0) {
            --depth;
        } else if (c == QLatin1Char('\\') && i + 1 == length) {
            continued = true;
        }
    }
    // A one-line string left open ends with its line (the text does not
    // parse there anyway) unless a backslash continues it.
    if (!quote.isNull() && !triple && !continued)
        quote = QChar();
    return {depth, quote, !quote.isNull() && triple, continued};
}

// How many lines above line the statement under the cursor takes in: blank
// and comment lines and the lines of a call before it. The indentation of
// the last of them that continues the call becomes indent.
int LinesAboveStatement(const QTextBlock& line, QString& indent)
{
    int linesAbove = 0;
    for (QTextBlock above = line.previous(); above.isValid(); above = above.previous()) {
        const QString text = above.text();
        const QString code = CodePart(text);
        const bool continues = code.endsWith(QLatin1Char(','));
        if (!code.isEmpty() && !continues)
            break;
        if (continues)
            indent = LeadingBlanks(text);
        ++linesAbove;
        if (StartsWithAny(code, WalkUpStops))
            break;
    }
    return linesAbove;
}

// Appends the rewritten lines [from, to) of a text of count lines, at(k)
// giving line k: each with " pass" where a block header has no body.
// Where starts is given, starts[k] is set to where line k begins in text,
// for the lines before startsEnd.
template <typename At, typename Starts>
void AppendLines(QString& text, int from, int to, int count, const At& at, const Starts& startsLogicalLine,
                 QVector<qsizetype>* starts = nullptr, int startsEnd = 0)
{
    const QLatin1String pass(" pass");
    for (int k = from; k < to; ++k) {
        if (starts && k < startsEnd)
            (*starts)[k] = text.size();
        const Line& line = at(k);
        text += line.rewritten;
        bool bodiless = false;
        if (k + 1 == count) {
            bodiless = line.endsWithColon && startsLogicalLine(k);
        } else if (line.header && startsLogicalLine(k)) {
            int next = k + 1;
            while (next < count && at(next).skipped)
                ++next;
            if (next < count) {
                // Headers whose indentation mixes spaces and tabs are left alone.
                const Line& body = at(next);
                const QStringView indent = QStringView(line.text).left(line.indent);
                const bool indented = body.text.startsWith(indent) && body.text.length() > indent.size()
                                      && IsBlank(body.text[indent.size()]);
                bodiless = !indented && !line.mixedIndent && !body.mixedIndent;
            }
        }
        if (bodiless)
            text += pass;
        text += QLatin1Char('\n');
    }
}

// What follows the lines: the forced imports and the import being completed.
void AppendEnding(QString& text, int count, const QString& importStatement)
{
    if (count == 0)
        text += QLatin1Char('\n');
    for (const QString& statementText : AcceptedForcedImports)
        text += Rewritten(statementText) + QLatin1Char('\n');
    if (!importStatement.isEmpty())
        text += Rewritten(importStatement) + QLatin1Char('\n');
}

// Room for a text of the kept lines' characters to grow by a few keys
// before it moves.
void ReserveRoom(QString& text, qint64 characters)
{
    const qsizetype room = characters + 256;
    if (text.capacity() < room)
        text.reserve(room + room / 8);
}

} // namespace

PythonSourceRewriter::~PythonSourceRewriter() { QObject::disconnect(connection); }

void PythonSourceRewriter::OnContentsChange(int position, int added)
{
    const QTextDocument* document = followed.data();
    if (!document)
        return;
    const int blocks = document->blockCount();
    const QTextBlock first = document->findBlock(position);
    const QTextBlock last = document->findBlock(position + added);
    const int from = first.isValid() ? first.blockNumber() : 0;
    const int to = last.isValid() ? last.blockNumber() : blocks - 1;
    const int tail = qMax(0, blocks - 1 - to);
    firstDirty = dirty ? qMin(firstDirty, from) : from;
    cleanTail = dirty ? qMin(cleanTail, tail) : tail;
    dirty = true;
}

void PythonSourceRewriter::Count(const Line& line, int sign)
{
    characters += sign * (line.text.length() + 1);
    surrogateLines += sign * int(line.surrogates);
}

bool PythonSourceRewriter::Update(QTextDocument& document, int maxLines)
{
    if (followed.data() != &document) {
        QObject::disconnect(connection);
        followed = &document;
        connection = QObject::connect(&document, &QTextDocument::contentsChange,
                                      [this](int position, int, int added) { OnContentsChange(position, added); });
        lines.clear();
        characters = 0;
        surrogateLines = 0;
        dirty = true;
        firstDirty = 0;
        cleanTail = 0;
        lastValid = 0;
    }
    if (!dirty) {
        linesRead = 0;
        return true;
    }
    ++linesVersion;
    const int blocks = document.blockCount();
    const int kept = int(lines.size());
    const int head = qMin(qMin(firstDirty, kept), blocks);
    const int tail = qMin(qMin(cleanTail, kept - head), blocks - head);
    // Read in part, the lines from head on are those read so far; the ones
    // after them stay to be read, before the clean tail.
    const bool part = maxLines >= 0 && blocks - tail - head > maxLines;
    const int readEnd = part ? head + maxLines : blocks - tail;
    QVector<Line> fresh;
    fresh.reserve(readEnd - head);
    QTextBlock block = document.findBlockByNumber(head);
    for (int i = head; i < readEnd; ++i, block = block.next()) {
        fresh.append(MakeLine(ExactBlockText(block), ScanState()));
        Count(fresh.last(), 1);
    }
    linesRead = int(fresh.size());
    lastValid = std::min(lastValid, head);
    const int replacedEnd = kept - tail;
    for (int i = head; i < replacedEnd; ++i)
        Count(lines[i], -1);
    // Only the lines after the replaced ones move, and none while a long
    // text is read in parts from the top.
    const qsizetype replaced = replacedEnd - head;
    // A long text read in parts grows the kept lines a part at a time: room
    // for all of them at once, or each time they outgrow it every line kept
    // so far is moved in one slice (12 ms at 230,000 lines).
    if (lines.capacity() < blocks)
        lines.reserve(blocks + blocks / 8);
    if (fresh.size() > replaced)
        lines.insert(replacedEnd, fresh.size() - replaced, Line());
    else if (fresh.size() < replaced)
        lines.remove(head + fresh.size(), replaced - fresh.size());
    std::move(fresh.begin(), fresh.end(), lines.begin() + head);
    // The lines below keep their states once one starts as it did before.
    ScanState state = head > 0 ? Scan(lines[head - 1].text, lines[head - 1].before) : ScanState();
    const int freshEnd = head + int(fresh.size());
    for (int k = head; k < (part ? freshEnd : lines.size()); ++k) {
        if (k >= freshEnd && lines[k].before == state)
            break;
        lines[k].before = state;
        state = Scan(lines[k].text, state);
    }
    if (part) {
        firstDirty = freshEnd;
        cleanTail = tail;
        return false;
    }
    dirty = false;
    if (characters != document.characterCount()) {
        // A change the notices did not describe: read the whole text again.
        lastValid = 0;
        lines.clear();
        characters = 0;
        surrogateLines = 0;
        dirty = true;
        firstDirty = 0;
        cleanTail = 0;
        Update(document);
        linesRead = int(lines.size());
    }
    return true;
}

template <typename At>
PythonSourceRewriter::TextEnd PythonSourceRewriter::TrimmedEnd(int count, const At& at)
{
    // The trailing white space of the text goes: blank lines at the end and
    // the blanks ending the last line that is not.
    static const QRegularExpression trailingWhiteSpace(QStringLiteral("\\s*$"));
    QString lastText;
    while (count > 0) {
        lastText = at(count - 1).text;
        lastText.remove(trailingWhiteSpace);
        if (!lastText.isEmpty())
            break;
        --count;
    }
    return {count, count > 0 ? MakeLine(lastText, at(count - 1).before) : Line()};
}

ParserSource PythonSourceRewriter::Assemble(int head, const QVector<Line>& middle, int tailStart,
                                            const QString& importStatement)
{
    const int middleEnd = head + int(middle.size());
    int count = middleEnd + (tailStart < 0 ? 0 : int(lines.size()) - tailStart);
    const auto kept = [&](int k) -> const Line& {
        if (k < head)
            return lines[k];
        if (k < middleEnd)
            return middle[k - head];
        return lines[tailStart + k - middleEnd];
    };

    const TextEnd end = TrimmedEnd(count, kept);
    count = end.count;
    const auto at = [&](int k) -> const Line& { return k == count - 1 ? end.last : kept(k); };

    // The kept lines before the replaced statement start as they did; from
    // there the states are scanned until a kept line starts as it did.
    QVector<ScanState> scanned;
    int converged = count;
    ScanState state = head < lines.size() ? lines[head].before : ScanState();
    for (int k = head; k < count; ++k) {
        if (k >= middleEnd && at(k).before == state) {
            converged = k;
            break;
        }
        scanned.append(state);
        state = Scan(at(k).text, state);
    }
    const auto startsLogicalLine = [&](int k) {
        return (k < head || k >= converged ? at(k).before : scanned[k - head]).StartsLogicalLine();
    };

    // The last text's lines before the first one that may differ stay: a
    // line's text depends on itself, its state and, for a block header, the
    // next line that is not blank or a comment; the last line is trimmed and
    // may take " pass". The rest is written over the last text, which keeps
    // its room, so that a long text's unchanged head is not copied.
    int reuse = std::min({lastValid, head, lastCount - 1, count - 1});
    while (reuse > 0 && at(reuse - 1).skipped)
        --reuse;
    reuse = std::max(0, reuse - 1);
    ParserSource source;
    source.serial = ++lastSerial;
    source.base = source.serial - 1;
    const qsizetype same = reuse > 0 ? lastStarts[reuse] : 0;
    QString text;
    if (lastText.isDetached()) {
        text = std::move(lastText);
        text.truncate(same);
    } else {
        // Still held elsewhere: the head is copied.
        ReserveRoom(text, characters);
        text.append(QStringView(lastText).left(same));
    }
    ReserveRoom(text, characters);
    source.unchanged = surrogateLines == 0 ? same : 0;
    if (lastStarts.size() < head)
        lastStarts.resize(head);
    AppendLines(text, reuse, count, count, at, startsLogicalLine, &lastStarts, head);
    AppendEnding(text, count, importStatement);
    lastText = text;
    lastCount = count;
    lastValid = std::min(head, count);
    source.text = std::move(text);
    return source;
}

int PythonSourceRewriter::LinesChanged(const QTextDocument& document) const
{
    if (followed.data() != &document)
        return document.blockCount();
    if (!dirty)
        return 0;
    return qMax(0, document.blockCount() - qMin(firstDirty, int(lines.size())) - cleanTail);
}

QString PythonSourceRewriter::RewriteWhole(QTextDocument& document)
{
    Update(document);
    return Assemble(0, {}, 0, QString()).text;
}

bool PythonSourceRewriter::ReadSome(QTextDocument& document, int maxLines) { return Update(document, maxLines); }

ParserSource PythonSourceRewriter::WholeSlice(int& line, int characters, bool& done)
{
    // With no statement replaced, every kept line starts in the state it was
    // read with.
    const TextEnd end = TrimmedEnd(int(lines.size()), [this](int k) -> const Line& { return lines[k]; });
    const auto at = [&](int k) -> const Line& { return k == end.count - 1 ? end.last : lines[k]; };
    const auto startsLogicalLine = [&](int k) { return at(k).before.StartsLogicalLine(); };
    if (line == 0) {
        wholeText = QString();
        ReserveRoom(wholeText, this->characters);
        wholeStarts.resize(end.count);
        wholeVersion = linesVersion;
    }
    // The slices of one text of the kept lines as they are: it is kept.
    const bool whole = wholeVersion == linesVersion;
    int to = line;
    qint64 size = 0;
    while (to < end.count && size < characters)
        size += lines[to++].text.length() + 1;
    QString own;
    QString& text = whole ? wholeText : own;
    if (!whole)
        own.reserve(size + 256);
    const qsizetype from = text.size();
    AppendLines(text, line, to, end.count, at, startsLogicalLine, whole ? &wholeStarts : nullptr, end.count);
    line = to;
    done = line >= end.count;
    if (done)
        AppendEnding(text, end.count, QString());
    ParserSource source;
    source.text = whole ? QString(wholeText.constData() + from, wholeText.size() - from) : std::move(own);
    if (!done)
        return source;
    if (whole) {
        lastText = std::move(wholeText);
        lastStarts = std::move(wholeStarts);
        lastValid = end.count;
        lastCount = end.count;
        source.serial = ++lastSerial;
    }
    wholeText = QString();
    wholeStarts = {};
    wholeVersion = -1;
    return source;
}

qsizetype PythonSourceRewriter::LastLineStart(int line) const
{
    if (line < 0 || line >= lastValid || surrogateLines > 0)
        return -1;
    return lastStarts[line];
}

bool PythonSourceRewriter::WritesMoreThan(const QTextCursor& cursor, qsizetype characters)
{
    Update(*cursor.document());
    if (surrogateLines > 0)
        return false;
    // The lines above the statement are written whole, each with its line
    // break: the marker below them is never trimmed away.
    QString indent;
    const QTextBlock line = cursor.block();
    const int first = line.blockNumber() - LinesAboveStatement(line, indent);
    qsizetype written = 0;
    for (int k = 0; k < first && written <= characters; ++k)
        written += lines[k].rewritten.length() + 1;
    return written > characters;
}

ParserSource PythonSourceRewriter::Rewrite(const QTextCursor& cursor, const QString& importStatement)
{
    ParserSource source;
    Update(*cursor.document());
    // Text blocks, not layout lines: word wrap must not cut the statement.
    const QTextBlock line = cursor.block();
    const QString lineText = line.text();
    QString indent = LeadingBlanks(lineText);
    if (indent.length() == lineText.length())
        indent = lineText.left(cursor.positionInBlock());

    const int linesAbove = LinesAboveStatement(line, indent);

    // Down over the rest of a call or display.
    int linesBelow = 0;
    for (QTextBlock below = line.next(); below.isValid(); below = below.next()) {
        const QString text = below.text();
        const QString code = CodePart(text);
        if (StartsWithAny(code, WalkDownStops))
            break;
        const bool closes = !code.isEmpty()
                            && std::find(std::begin(WalkDownEnds), std::end(WalkDownEnds), code.back().toLatin1())
                                   != std::end(WalkDownEnds);
        if (!text.isEmpty() && !code.isEmpty() && !closes)
            break;
        ++linesBelow;
    }

    // The statement is replaced in the text as the document holds it; the
    // trailing white space goes only afterwards, or a cursor on an indented
    // last line would stand beyond the text and its marker be lost.
    const int first = line.blockNumber() - linesAbove;
    const int lastLine = line.blockNumber() + linesBelow;
    QStringList regionLines;
    for (int i = first; i <= lastLine; ++i)
        regionLines.append(lines[i].text);
    const QString region = regionLines.join(QLatin1Char('\n'));
    const QString statement = region.trimmed();
    const QString newlines(linesAbove + linesBelow, QLatin1Char('\n'));
    QString placed = region;
    const auto replaceStatement = [&placed](const QString& replacement) {
        placed = replacement;
        return int(replacement.length());
    };

    int cut = -1;
    if (statement.startsWith(QLatin1String("def"))) {
        cut = replaceStatement(indent + DefMarker + newlines);
        source.signatureMode = true;
    } else if (QRegularExpression(QStringLiteral("^class[ \\t]")).match(statement).hasMatch()) {
        cut = replaceStatement(indent + ClassMarker + newlines);
        source.signatureMode = true;
    } else {
        int placedEnd = 0; // where the statement, or what replaced it, ends
        if (statement.endsWith(QLatin1Char(':'))) {
            // A header left in place ends where its trimmed text ends.
            placedEnd = int(region.indexOf(statement)) + int(statement.length());
            for (const HeaderMarker& header : HeaderMarkers) {
                if (QRegularExpression(QLatin1String(header.pattern)).match(statement).hasMatch()) {
                    placedEnd = replaceStatement(indent + QLatin1String(header.marker) + newlines);
                    break;
                }
            }
        } else if (!statement.contains(QLatin1Char(';'))) {
            placedEnd = replaceStatement(indent + AssignmentMarker + newlines);
        } else {
            const QString keptPart = statement.left(statement.lastIndexOf(QLatin1Char(';')) + 1);
            placedEnd = replaceStatement(indent + keptPart + AssignmentMarker + QLatin1Char(';') + newlines);
        }
        // Below a module-level statement nothing of the document is needed.
        if (indent.isEmpty())
            cut = placedEnd;
    }
    if (cut >= 0)
        placed.truncate(cut);
    QVector<Line> middle;
    for (const QString& piece : placed.split(QLatin1Char('\n')))
        middle.append(MakeLine(piece, ScanState()));
    const bool signatureMode = source.signatureMode;
    source = Assemble(first, middle, cut >= 0 ? -1 : lastLine + 1, importStatement);
    source.signatureMode = signatureMode;
    return source;
}
