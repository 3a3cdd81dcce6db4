/*
 * Scans a MEL script once from front to back and adds the symbols it meets. Parse walks the text
 * by the shared position, counts brackets, and hands quotes, comments and the letters g and p to
 * the readers below. The procedure and variable readers leave position on the last character they
 * have dealt with, because the loop then steps forward by one. insideProc and the brace depths
 * keep procedures nested in another's body out of the outline.
 */
#include "language/MelParser.h"

#include <QRegularExpression>

namespace {

const QString BlankFirstLineMessage =
    QStringLiteral("Empty line(s) at start of file. Line numbers in trace may be incorrect.");

// Keyword patterns are matched at the scan position. "[^\S\n]" is white space
// that stays on the keyword's line.
const QRegularExpression GlobalProcKeyword(
    QStringLiteral("global[^\\S\\n]+proc(?:[^\\S\\n]|string|int|float|matrix|vector|\\[|\\])*[^\\S\\n]"));
// The match must end in white space, so a type name that only begins a longer word is given back:
// "proc string[] foo" matches 14 characters up to foo, but "proc stringify" matches just "proc "
// and leaves stringify as the name.
const QRegularExpression
    ProcKeyword(QStringLiteral("proc(?:[^\\S\\n]|string|int|float|matrix|vector|\\[|\\])*[^\\S\\n]"));
// Takes exactly one white-space character on either side of the type, unlike the procedure
// patterns, which accept runs of it.
const QRegularExpression
    GlobalVariableKeyword(QStringLiteral("global[^\\S\\n](?:string|int|float|matrix|vector)(?:\\[|\\])*[^\\S\\n]"));
const QRegularExpression ProcName(QStringLiteral("[a-zA-Z0-9_.]+"));
const QRegularExpression VariableName(QStringLiteral("\\$[a-zA-Z0-9_]+"));
// A parameter list that closes before any character a declaration cannot hold.
const QRegularExpression ParameterList(QStringLiteral("[a-zA-Z0-9_,$\\s*/]*\\)"));

// ProcName lets dots through anywhere; this turns down "a." and "a..b" but keeps "a.b".
bool IsWellFormedProcName(QStringView name) { return !name.endsWith(u'.') && !name.contains(u".."); }

} // namespace

// Without clearing insideProc, a script that ended in an unclosed body would keep the next
// script's procedures out of the outline.
void MelParser::Reset()
{
    BaseParser::Reset();
    insideProc = false;
    procBraceDepth = 0;
}

bool MelParser::IsMel() const { return true; }

bool MelParser::IsPython() const { return false; }

void MelParser::AddError(const QString&, int, int)
{
    // Maya reports MEL's errors itself; the scan's own checks only steer it.
}

void MelParser::Parse(const QString& source, const QString& filePath)
{
    BaseParser::Parse(source, filePath);
    CheckBlankFirstLine();

    const int length = int(text.size());
    for (; position < length; ++position) {
        const QChar c = text.at(position);
        const bool afterSpace = position == 0 || text.at(position - 1).isSpace();
        switch (c.unicode()) {
        case u'{':
            ++braceDepth;
            break;
        case u'}':
            // For a global procedure at depth 0, its body raises the depth to 1 and an inner block
            // to 2; only the brace that brings it back to 0 ends the procedure. A stray brace at
            // depth 0 is ignored.
            if (braceDepth > 0 && --braceDepth == procBraceDepth)
                insideProc = false;
            break;
        case u'[':
            ++bracketDepth;
            break;
        case u']':
            if (bracketDepth > 0)
                --bracketDepth;
            break;
        case u'(':
            ++parenDepth;
            break;
        case u')':
            if (parenDepth > 0)
                --parenDepth;
            break;
        case u'"':
            // Jumping to the string's end keeps braces and keywords inside it from being counted.
            position = ReadQuoted(u'"', position).end;
            break;
        case u'/':
            if (position < length - 1 && text.at(position + 1) == u'/') {
                ++position;
                ReadLineComment();
            } else if (position < length - 1 && text.at(position + 1) == u'*') {
                ++position;
                ReadBlockComment();
            }
            break;
        case u'g':
            // A variable is tried only when the procedure reader returns false, which it does
            // without moving position.
            if (afterSpace && !ReadGlobalProc())
                ReadGlobalVariable();
            break;
        case u'p':
            if (afterSpace)
                ReadProc();
            break;
        default:
            break;
        }
    }
}

// A text of nothing but white space gets no warning, as NextNonSpace then gives a negative index.
void MelParser::CheckBlankFirstLine()
{
    const int firstBreak = int(text.indexOf(u'\n'));
    const int firstVisible = NextNonSpace(0);
    if (firstVisible >= 0 && firstBreak < firstVisible)
        AddWarning(BlankFirstLineMessage, 0, 0);
}

bool MelParser::ReadGlobalProc()
{
    if (!QStringView(text).mid(position).startsWith(u"global"))
        return false;
    const int keywordLength = MatchLengthAt(GlobalProcKeyword, position);
    if (keywordLength < 0)
        return false;
    procBraceDepth = braceDepth;
    if (insideProc)
        return true;
    const int nameStart = position + keywordLength;
    const int nameLength = MatchLengthAt(ProcName, nameStart);
    if (nameLength < 0)
        return false;
    const QString name = text.mid(nameStart, nameLength);
    if (!IsWellFormedProcName(name))
        return true;
    AddSymbol(name, SymbolMelGlobalProc, nameStart, braceDepth);
    position = nameStart + nameLength;
    ReadProcHeader();
    return true;
}

bool MelParser::ReadGlobalVariable()
{
    if (!QStringView(text).mid(position).startsWith(u"global"))
        return false;
    const int keywordLength = MatchLengthAt(GlobalVariableKeyword, position);
    if (keywordLength < 0)
        return false;
    const int nameStart = position + keywordLength;
    const int nameLength = MatchLengthAt(VariableName, nameStart);
    if (nameLength < 0)
        return false;
    AddSymbol(text.mid(nameStart, nameLength), SymbolMelGlobalVariable, nameStart, braceDepth);
    // On the name's last character, so that the loop resumes right behind it.
    position = nameStart + nameLength - 1;
    return true;
}

void MelParser::ReadProc()
{
    if (!QStringView(text).mid(position).startsWith(u"proc"))
        return;
    const int keywordLength = MatchLengthAt(ProcKeyword, position);
    if (keywordLength < 0 || (braceDepth > 0 && insideProc))
        return;
    const int nameStart = position + keywordLength;
    const int nameLength = MatchLengthAt(ProcName, nameStart);
    if (nameLength < 0)
        return;
    const QString name = text.mid(nameStart, nameLength);
    if (!IsWellFormedProcName(name))
        return;
    // The level is 0 at whatever depth the procedure stands, unlike that of the global symbols.
    AddSymbol(name, SymbolMelProc, nameStart, 0);
    position = nameStart + nameLength;
    ReadProcHeader();
}

void MelParser::ReadProcHeader()
{
    const int length = int(text.size());
    const int open = NextNonSpace(position);
    if (open < 0) {
        position = length - 1;
        return;
    }
    if (text.at(open) != u'(') {
        // Not a header after all (often one still being typed): the scan goes
        // on with that character, which may open a comment or a string.
        position = open - 1;
        return;
    }
    const int listLength = MatchLengthAt(ParameterList, open + 1);
    if (listLength < 0) {
        position = open;
        return;
    }
    // The match includes the ")": in "foo(int $a)" open is 3 and "int $a)" has 7 characters, so
    // close is 10.
    const int close = open + listLength;
    const int body = NextNonSpace(close + 1);
    if (body < 0) {
        position = length - 1;
    } else if (text.at(body) == u'{') {
        // One before the brace, so that the loop itself reads and counts it; otherwise the body's
        // closing brace would have no opening one to match.
        position = body - 1;
        insideProc = true;
    } else {
        // Whatever follows the ")" is read by the scan, such as a comment
        // before the body.
        position = close;
    }
}

void MelParser::ReadLineComment() { SkipNoted(position, int(text.indexOf(u'\n', position + 1)), 1); }

void MelParser::ReadBlockComment() { SkipNoted(position, int(text.indexOf(u"*/", position + 1)), 2); }
