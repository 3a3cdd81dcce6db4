#pragma once
// Splits MEL source into tokens on demand. Two modes: ordinary tokens for
// expressions and statements, and the words of command syntax
// ("cmd -flag value name|with:colons"), which the parser asks for when it knows
// it is reading command arguments.

#include <cstddef>
#include <string>

#include "mel/Token.h"

namespace te2::mel {

class Lexer {
public:
    explicit Lexer(const std::string& text);

    Token Next();
    // The next command word: a flag, a number (negative ones included) or a bare
    // word, as a String, Int or Float token. Call only where SkipBlanks() left a
    // character that starts none of the other argument forms.
    Token NextWord();

    // Skips white space and comments; returns the character reached, or 0 at the end.
    char SkipBlanks();
    char PeekChar(std::size_t ahead = 0) const;

    std::size_t Position() const { return pos; }
    void Rewind(const Token& token);
    const std::string& Text() const { return text; }
    // The source line holding an offset, without its line break.
    std::string LineAt(std::size_t offset) const;

private:
    Token Make(Token::Kind kind, std::size_t start, int line, int column) const;
    Token LexNumber(std::size_t start, int line, int column);
    Token LexString(std::size_t start, int line, int column);
    void Advance(std::size_t count = 1);

    const std::string& text;
    std::size_t pos = 0;
    int currentLine = 1;
    std::size_t lineStart = 0;
};

} // namespace te2::mel
