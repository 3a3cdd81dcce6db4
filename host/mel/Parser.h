#pragma once
// Parses MEL source into statement nodes. A syntax error stops the parse; its
// place and the offending source line are kept for the error message.

#include <string>
#include <vector>

#include "mel/Lexer.h"
#include "mel/Node.h"

namespace te2::mel {

class Parser {
public:
    // How deep statements and expressions may nest in one text: far beyond
    // what scripts write, well within the stack of any thread that parses.
    static constexpr int MaxNesting = 500;

    explicit Parser(const std::string& text);

    // The top-level statements of the whole text; false on a syntax error.
    bool Parse(std::vector<NodePtr>& statements);

    int ErrorLine() const { return errorLine; }
    int ErrorColumn() const { return errorColumn; }
    const std::string& ErrorMessage() const { return errorMessage; }
    const std::string& ErrorSourceLine() const { return errorSourceLine; }

private:
    struct SyntaxError {
        Token at;
        std::string message;
    };
    // One level of nesting for its life; fails past MaxNesting.
    class Nested {
    public:
        explicit Nested(Parser& parser);
        ~Nested() { --parser.depth; }
        Nested(const Nested&) = delete;
        Nested& operator=(const Nested&) = delete;

    private:
        Parser& parser;
    };

    void Advance();
    bool AcceptOperator(const char* op);
    void ExpectOperator(const char* op);
    [[noreturn]] void Fail(const Token& at, const std::string& message = "Syntax error");
    Token PeekNext();
    NodePtr MakeNode(Node::Kind kind, const Token& at) const;

    NodePtr ParseStatement(bool topLevel);
    void EndStatement();
    NodePtr ParseBlock();
    NodePtr ParseCommand(const Token& name);
    NodePtr ParseCommandOperand();
    NodePtr ParseDeclaration(bool global);
    bool ParseTypeKeyword(MelValue::Type& type);
    NodePtr ParseProc(bool global);
    NodePtr ParseIf();
    NodePtr ParseConditional(Node::Kind kind);
    NodePtr ParseDoWhile();
    NodePtr ParseFor();
    NodePtr ParseSwitch();
    NodePtr ParseJump(Node::Kind kind);

    NodePtr ParseExpression();
    NodePtr ParseTernary();
    NodePtr ParseBinary(std::size_t minLevel);
    NodePtr ParseUnary();
    NodePtr ParsePostfix();
    NodePtr ParsePrimary();
    NodePtr ParseBacktick();
    NodePtr ParseCall(const Token& name);

    Lexer lexer;
    Token tok;
    std::size_t lastEnd = 0; // end of the last consumed token
    int backtickDepth = 0;
    int depth = 0;

    int errorLine = 0;
    int errorColumn = 0;
    std::string errorMessage;
    std::string errorSourceLine;
};

} // namespace te2::mel
