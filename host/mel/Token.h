#pragma once
// One lexical token of MEL source, with where it stands in the text.

#include <cstddef>
#include <string>

namespace te2::mel {

struct Token {
    enum class Kind {
        End,
        Identifier, // names, keywords and command names
        Variable, // $name (text holds the name with its "$")
        Int,
        Float,
        String, // text holds the unescaped contents
        Operator, // punctuation and operators, text holds the spelling
        Backtick,
        Invalid // text holds what went wrong
    };

    Kind kind = Kind::End;
    std::string text;
    long long intValue = 0;
    double floatValue = 0.0;
    std::size_t start = 0; // offset of the first character
    std::size_t end = 0; // offset after the last character
    int line = 1;
    int column = 1;

    bool Is(Kind k, const char* spelling) const { return kind == k && text == spelling; }
    bool IsOperator(const char* spelling) const { return Is(Kind::Operator, spelling); }
    bool IsKeyword(const char* spelling) const { return Is(Kind::Identifier, spelling); }
};

} // namespace te2::mel
