/*
 * Turns MEL text into tokens by moving one cursor forward, with the current line number and line
 * start kept in step so that each token carries its place. Next reads ordinary tokens and hands
 * numbers and strings to LexNumber and LexString; NextWord reads the same text by the looser rules
 * of command arguments. Both skip blanks and comments first, so the caller can switch modes
 * between any two tokens. Rewind puts the cursor back on an earlier token, which lets the same
 * text be read again in the other mode. Bad input comes back as an Invalid token and not as an
 * exception.
 */
#include "mel/Lexer.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace te2::mel {

namespace {

bool IsNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Characters that end a command word: they start another argument form or end
// the statement.
bool EndsWord(char c)
{
    return c == 0 || std::isspace(static_cast<unsigned char>(c)) || std::strchr(";\"`(){}", c) != nullptr;
}

// Operators of two characters first, so that "<=" is not read as "<".
const char* const TwoCharOperators[] = {"==", "!=", "<=", ">=", "&&", "||", "+=", "-=", "*=", "/=", "++", "--"};
const char SingleCharOperators[] = "()[]{},;?:+-*/%<>=!";

} // namespace

// Only a reference is kept: the caller's string must outlive the lexer and stay unchanged, since
// positions are offsets into it.
Lexer::Lexer(const std::string& text) : text(text) {}

// The 0 returned past the end lets callers look ahead without bounds checks. A NUL character
// inside the text therefore reads as the end too.
char Lexer::PeekChar(std::size_t ahead) const { return pos + ahead < text.size() ? text[pos + ahead] : 0; }

// Every forward move goes through here, because this is where line breaks are counted. It stops at
// the end of the text, so too large a count does no harm.
void Lexer::Advance(std::size_t count)
{
    for (std::size_t i = 0; i < count && pos < text.size(); ++i) {
        if (text[pos] == '\n') {
            ++currentLine;
            lineStart = pos + 1;
        }
        ++pos;
    }
}

void Lexer::Rewind(const Token& token)
{
    pos = token.start;
    currentLine = token.line;
    // The line start is worked out from the 1-based column: a token at offset 12 in column 5 began
    // on a line starting at offset 8.
    lineStart = token.start - static_cast<std::size_t>(token.column - 1);
}

std::string Lexer::LineAt(std::size_t offset) const
{
    // The search starts one before the offset, so a line break belongs to the line it ends. In
    // "ab\ncd", offset 2 gives "ab" and offset 4 gives "cd".
    std::size_t begin = text.rfind('\n', offset ? offset - 1 : 0);
    // Offset 0 needs its own case: if the text opens with a line break, rfind finds that very
    // character and begin would land after end.
    begin = (begin == std::string::npos || offset == 0) ? 0 : begin + 1;
    std::size_t end = text.find('\n', offset);
    if (end == std::string::npos)
        end = text.size();
    return text.substr(begin, end - begin);
}

char Lexer::SkipBlanks()
{
    for (;;) {
        char c = PeekChar();
        if (c != 0 && std::isspace(static_cast<unsigned char>(c))) {
            Advance();
        } else if (c == '/' && PeekChar(1) == '/') {
            while (PeekChar() != 0 && PeekChar() != '\n')
                Advance();
        } else if (c == '/' && PeekChar(1) == '*') {
            Advance(2);
            // A block comment that is never closed runs to the end of the text without an error;
            // the Advance(2) after the loop then has nothing left to skip.
            while (PeekChar() != 0 && !(PeekChar() == '*' && PeekChar(1) == '/'))
                Advance();
            Advance(2);
        } else {
            return c;
        }
    }
}

// Call this after the token's characters have been consumed, since the end is taken from the
// cursor. String and Invalid tokens get no text here: their callers fill in the unescaped value or
// the message.
Token Lexer::Make(Token::Kind kind, std::size_t start, int line, int column) const
{
    Token token;
    token.kind = kind;
    token.start = start;
    token.end = pos;
    token.line = line;
    token.column = column;
    if (kind != Token::Kind::String && kind != Token::Kind::Invalid)
        token.text = text.substr(start, pos - start);
    return token;
}

Token Lexer::Next()
{
    SkipBlanks();
    const std::size_t start = pos;
    const int line = currentLine;
    const int column = static_cast<int>(pos - lineStart) + 1;
    const char c = PeekChar();
    if (c == 0)
        return Make(Token::Kind::End, start, line, column);
    if (IsNameStart(c)) {
        while (IsNameChar(PeekChar()))
            Advance();
        return Make(Token::Kind::Identifier, start, line, column);
    }
    // A "$" with no name after it falls through to the Invalid token at the bottom.
    if (c == '$' && IsNameStart(PeekChar(1))) {
        Advance();
        while (IsNameChar(PeekChar()))
            Advance();
        return Make(Token::Kind::Variable, start, line, column);
    }
    if (IsDigit(c) || (c == '.' && IsDigit(PeekChar(1))))
        return LexNumber(start, line, column);
    if (c == '"')
        return LexString(start, line, column);
    if (c == '`') {
        Advance();
        return Make(Token::Kind::Backtick, start, line, column);
    }
    for (const char* op : TwoCharOperators) {
        if (c == op[0] && PeekChar(1) == op[1]) {
            Advance(2);
            return Make(Token::Kind::Operator, start, line, column);
        }
    }
    // strchr also matches the terminating 0 of its list, so this test relies on the end of the
    // text having been handled above.
    if (std::strchr(SingleCharOperators, c)) {
        Advance();
        return Make(Token::Kind::Operator, start, line, column);
    }
    // The bad character is consumed, so a caller that carries on after the Invalid token still
    // makes progress.
    Advance();
    Token bad = Make(Token::Kind::Invalid, start, line, column);
    bad.text = std::string(1, c);
    return bad;
}

Token Lexer::LexNumber(std::size_t start, int line, int column)
{
    const char* begin = text.c_str() + pos;
    char* end = nullptr;
    if (PeekChar() == '0' && (PeekChar(1) == 'x' || PeekChar(1) == 'X')) {
        long long value = std::strtoll(begin, &end, 16);
        Advance(static_cast<std::size_t>(end - begin));
        Token token = Make(Token::Kind::Int, start, line, column);
        token.intValue = value;
        return token;
    }
    std::size_t length = 0;
    bool isFloat = false;
    while (IsDigit(PeekChar(length)))
        ++length;
    if (PeekChar(length) == '.') {
        isFloat = true;
        ++length;
        while (IsDigit(PeekChar(length)))
            ++length;
    }
    // An exponent counts only when a digit follows, with or without a sign. "1e-5" is one float,
    // while "2em" gives the int 2 and then the identifier "em".
    if ((PeekChar(length) == 'e' || PeekChar(length) == 'E')
        && (IsDigit(PeekChar(length + 1))
            || ((PeekChar(length + 1) == '-' || PeekChar(length + 1) == '+') && IsDigit(PeekChar(length + 2))))) {
        isFloat = true;
        // Takes the "e" and the character after it, be it the sign or the first digit; the loop
        // takes the digits that remain.
        length += 2;
        while (IsDigit(PeekChar(length)))
            ++length;
    }
    const std::string spelling = text.substr(pos, length);
    Advance(length);
    Token token = Make(isFloat ? Token::Kind::Float : Token::Kind::Int, start, line, column);
    // Base 10 is given outright so that "010" is ten and not octal eight. strtoll clamps a literal
    // that is too large to the largest value.
    if (isFloat)
        token.floatValue = std::strtod(spelling.c_str(), nullptr);
    else
        token.intValue = std::strtoll(spelling.c_str(), nullptr, 10);
    return token;
}

Token Lexer::LexString(std::size_t start, int line, int column)
{
    Advance(); // opening quote
    std::string value;
    for (;;) {
        const char c = PeekChar();
        // The line break is left unread, so the next token starts from the end of the broken line.
        if (c == 0 || c == '\n') {
            Token bad = Make(Token::Kind::Invalid, start, line, column);
            bad.text = "Unterminated string.";
            return bad;
        }
        Advance();
        if (c == '"')
            break;
        if (c != '\\') {
            value += c;
            continue;
        }
        const char escaped = PeekChar();
        // A backslash as the last character goes round once more, and the check at the top of the
        // loop reports the unterminated string.
        if (escaped == 0)
            continue;
        Advance();
        switch (escaped) {
        case 'n':
            value += '\n';
            break;
        case 't':
            value += '\t';
            break;
        case 'r':
            value += '\r';
            break;
        default:
            value += escaped;
            break; // \\ and \" and any other escaped character stand for themselves
        }
    }
    Token token = Make(Token::Kind::String, start, line, column);
    token.text = std::move(value);
    return token;
}

Token Lexer::NextWord()
{
    SkipBlanks();
    const std::size_t start = pos;
    const int line = currentLine;
    const int column = static_cast<int>(pos - lineStart) + 1;
    // Brackets, dots, colons and bars do not end a word, so "obj.vtx[3]" stays whole.
    while (!EndsWord(PeekChar()))
        Advance();
    Token token = Make(Token::Kind::String, start, line, column);
    const std::string word = text.substr(start, pos - start);
    token.text = word;
    // A whole word that reads as a number is one, also after a minus sign: so
    // "-tlc -10 20" gives a flag and two ints.
    const char* begin = word.c_str();
    char* end = nullptr;
    const bool digits = word.find_first_of("0123456789") != std::string::npos;
    // This filter keeps words such as "0x10" or "inf" as strings, although strtod would accept
    // them.
    if (digits && word.find_first_not_of("0123456789+-.eE") == std::string::npos) {
        long long integer = std::strtoll(begin, &end, 10);
        // Each conversion counts only if it uses up the whole word. "1e3" stops strtoll at the "e"
        // and becomes the float 1000, and "1-2" fails both and stays a string.
        if (end && *end == 0 && end != begin) {
            token.kind = Token::Kind::Int;
            token.intValue = integer;
            return token;
        }
        double number = std::strtod(begin, &end);
        if (end && *end == 0 && end != begin) {
            token.kind = Token::Kind::Float;
            token.floatValue = number;
        }
    }
    return token;
}

} // namespace te2::mel
