#include "mel/Parser.h"

#include <cstring>

#include "mel/MelConvert.h"

namespace te2::mel {

namespace {

using Kind = Node::Kind;
using Type = MelValue::Type;

// Binary operators from the loosest to the tightest binding.
const std::vector<std::vector<const char*>> BinaryLevels = {
    {"||"}, {"&&"}, {"==", "!="}, {"<", "<=", ">", ">="}, {"+", "-"}, {"*", "/", "%"},
};

const char* const AssignmentOperators[] = {"=", "+=", "-=", "*=", "/="};

struct NamedConstant {
    const char* name;
    long long value;
};
const NamedConstant Constants[] = {{"true", 1}, {"false", 0}, {"on", 1}, {"off", 0}, {"yes", 1}, {"no", 0}};

bool IsLvalue(const Node& node) { return node.kind == Kind::Variable || node.kind == Kind::Index; }

// The binding level of the binary operator the token is, or none.
bool BinaryLevelOf(const Token& token, std::size_t& level, const char*& op)
{
    for (level = 0; level < BinaryLevels.size(); ++level) {
        for (const char* candidate : BinaryLevels[level]) {
            if (token.IsOperator(candidate)) {
                op = candidate;
                return true;
            }
        }
    }
    return false;
}

} // namespace

Parser::Parser(const std::string& text) : lexer_(text) {}

Parser::Nested::Nested(Parser& parser) : parser_(parser)
{
    if (++parser_.depth_ > MaxNesting) {
        --parser_.depth_;
        parser_.Fail(parser_.tok_, "Nesting too deep.");
    }
}

bool Parser::Parse(std::vector<NodePtr>& statements)
{
    try {
        Advance();
        while (tok_.kind != Token::Kind::End) {
            const std::size_t start = tok_.start;
            NodePtr statement = ParseStatement(true);
            statement->source = lexer_.Text().substr(start, lastEnd_ - start);
            statements.push_back(std::move(statement));
        }
        return true;
    } catch (const SyntaxError& error) {
        errorLine_ = error.at.line;
        errorColumn_ = error.at.column;
        errorMessage_ = error.message;
        errorSourceLine_ = lexer_.LineAt(error.at.start);
        return false;
    }
}

void Parser::Advance()
{
    if (tok_.kind != Token::Kind::End || tok_.end != 0)
        lastEnd_ = tok_.end;
    tok_ = lexer_.Next();
    if (tok_.kind == Token::Kind::Invalid)
        Fail(tok_, tok_.text.size() > 1 ? tok_.text : "Syntax error");
}

bool Parser::AcceptOperator(const char* op)
{
    if (!tok_.IsOperator(op))
        return false;
    Advance();
    return true;
}

void Parser::ExpectOperator(const char* op)
{
    if (!AcceptOperator(op))
        Fail(tok_);
}

void Parser::Fail(const Token& at, const std::string& message) { throw SyntaxError{at, message}; }

Token Parser::PeekNext()
{
    Token next = lexer_.Next();
    lexer_.Rewind(next);
    return next;
}

NodePtr Parser::MakeNode(Node::Kind kind, const Token& at) const
{
    auto node = std::make_unique<Node>();
    node->kind = kind;
    node->line = at.line;
    return node;
}

// ---- Statements -------------------------------------------------------------

NodePtr Parser::ParseStatement(bool topLevel)
{
    const Nested nested(*this);
    const Token at = tok_;
    if (tok_.IsOperator(";")) {
        Advance();
        return MakeNode(Kind::Empty, at);
    }
    if (tok_.IsOperator("{"))
        return ParseBlock();
    if (tok_.kind == Token::Kind::Identifier) {
        const std::string& word = tok_.text;
        if (word == "global") {
            Advance();
            if (tok_.IsKeyword("proc")) {
                if (!topLevel)
                    Fail(tok_);
                return ParseProc(true);
            }
            return ParseDeclaration(true);
        }
        if (word == "proc") {
            if (!topLevel)
                Fail(tok_);
            return ParseProc(false);
        }
        Type type;
        if (ParseTypeKeyword(type))
            return ParseDeclaration(false);
        if (word == "if")
            return ParseIf();
        if (word == "while")
            return ParseConditional(Kind::While);
        if (word == "do")
            return ParseDoWhile();
        if (word == "for")
            return ParseFor();
        if (word == "switch")
            return ParseSwitch();
        if (word == "break")
            return ParseJump(Kind::Break);
        if (word == "continue")
            return ParseJump(Kind::Continue);
        if (word == "return")
            return ParseJump(Kind::Return);
        if (word == "else" || word == "case" || word == "default" || word == "in")
            Fail(tok_);
        if (!PeekNext().IsOperator("(")) {
            NodePtr command = ParseCommand(tok_);
            EndStatement();
            return command;
        }
    }
    NodePtr statement = MakeNode(Kind::ExprStmt, at);
    statement->Add(ParseExpression());
    EndStatement();
    return statement;
}

void Parser::EndStatement()
{
    // The last ";" before a closing brace, a closing backtick or the end may be missing.
    if (AcceptOperator(";"))
        return;
    if (tok_.IsOperator("}") || tok_.kind == Token::Kind::End
        || (backtickDepth_ > 0 && tok_.kind == Token::Kind::Backtick))
        return;
    Fail(tok_);
}

NodePtr Parser::ParseBlock()
{
    NodePtr block = MakeNode(Kind::Block, tok_);
    ExpectOperator("{");
    while (!tok_.IsOperator("}")) {
        if (tok_.kind == Token::Kind::End)
            Fail(tok_);
        block->Add(ParseStatement(false));
    }
    Advance();
    return block;
}

NodePtr Parser::ParseCommand(const Token& name)
{
    NodePtr command = MakeNode(Kind::Command, name);
    command->text = name.text;
    std::size_t commandEnd = name.end;
    lexer_.Rewind(name);
    lexer_.Next(); // the name itself; arguments are read as command words from here
    for (;;) {
        const char c = lexer_.SkipBlanks();
        if (c == 0 || c == ';' || c == '}' || c == ')' || (c == '`' && backtickDepth_ > 0))
            break;
        if (std::strchr("\"$(`{", c)) {
            Advance();
            command->Add(ParseCommandOperand());
            commandEnd = lastEnd_;
            lexer_.Rewind(tok_);
            continue;
        }
        const Token word = lexer_.NextWord();
        if (word.end == word.start) {
            Token bad = word;
            lexer_.Next();
            Fail(bad);
        }
        NodePtr arg = MakeNode(Kind::StringLiteral, word);
        if (word.kind == Token::Kind::Int) {
            arg->kind = Kind::IntLiteral;
            arg->intValue = word.intValue;
        } else if (word.kind == Token::Kind::Float) {
            arg->kind = Kind::FloatLiteral;
            arg->floatValue = word.floatValue;
        }
        arg->text = word.text;
        command->Add(std::move(arg));
        commandEnd = word.end;
    }
    tok_ = lexer_.Next();
    lastEnd_ = commandEnd;
    if (tok_.kind == Token::Kind::Invalid)
        Fail(tok_);
    return command;
}

NodePtr Parser::ParseCommandOperand()
{
    // A quoted string, variable, parenthesised expression, backtick or array;
    // "+" joins such operands as it does in expressions ("print "a" + $b").
    NodePtr operand = ParsePostfix();
    while (tok_.IsOperator("+")) {
        NodePtr sum = MakeNode(Kind::Binary, tok_);
        sum->text = "+";
        Advance();
        sum->Add(std::move(operand));
        sum->Add(ParsePostfix());
        operand = std::move(sum);
    }
    return operand;
}

bool Parser::ParseTypeKeyword(Type& type)
{
    if (tok_.kind != Token::Kind::Identifier)
        return false;
    if (tok_.text == "int")
        type = Type::Int;
    else if (tok_.text == "float")
        type = Type::Float;
    else if (tok_.text == "string")
        type = Type::String;
    else if (tok_.text == "vector" || tok_.text == "matrix")
        Fail(tok_, "The " + tok_.text + " type is not supported.");
    else
        return false;
    return true;
}

NodePtr Parser::ParseDeclaration(bool global)
{
    NodePtr declaration = MakeNode(Kind::Declaration, tok_);
    declaration->flag = global;
    if (!ParseTypeKeyword(declaration->valueType))
        Fail(tok_);
    Advance();
    do {
        if (tok_.kind != Token::Kind::Variable)
            Fail(tok_);
        Node* declarator = declaration->Add(MakeNode(Kind::Declarator, tok_));
        declarator->text = tok_.text;
        Advance();
        NodePtr size;
        if (AcceptOperator("[")) {
            declarator->flag = true;
            if (!tok_.IsOperator("]"))
                size = ParseExpression();
            ExpectOperator("]");
        }
        if (AcceptOperator("="))
            declarator->Add(ParseExpression());
        else
            declarator->Add(MakeNode(Kind::Empty, tok_));
        if (size)
            declarator->Add(std::move(size));
    } while (AcceptOperator(","));
    EndStatement();
    return declaration;
}

NodePtr Parser::ParseProc(bool global)
{
    NodePtr proc = MakeNode(Kind::Proc, tok_);
    proc->flag = global;
    Advance(); // "proc"
    proc->intValue = 1;
    if (ParseTypeKeyword(proc->valueType)) {
        proc->intValue = 0;
        Advance();
        if (AcceptOperator("[")) {
            ExpectOperator("]");
            proc->valueType = ArrayTypeOf(proc->valueType);
        }
    }
    if (tok_.kind != Token::Kind::Identifier)
        Fail(tok_);
    proc->text = tok_.text;
    Advance();
    ExpectOperator("(");
    if (!tok_.IsOperator(")")) {
        do {
            NodePtr param = MakeNode(Kind::Param, tok_);
            if (!ParseTypeKeyword(param->valueType))
                Fail(tok_);
            Advance();
            if (tok_.kind != Token::Kind::Variable)
                Fail(tok_);
            param->text = tok_.text;
            Advance();
            if (AcceptOperator("[")) {
                ExpectOperator("]");
                param->valueType = ArrayTypeOf(param->valueType);
            }
            proc->Add(std::move(param));
        } while (AcceptOperator(","));
    }
    ExpectOperator(")");
    if (!tok_.IsOperator("{"))
        Fail(tok_);
    proc->Add(ParseBlock());
    return proc;
}

NodePtr Parser::ParseIf()
{
    // "else if" chains are read in a loop, each branch's If the else of the
    // one before: a long chain does not nest any deeper than one if.
    NodePtr first = ParseConditional(Kind::If);
    Node* last = first.get();
    while (tok_.IsKeyword("else")) {
        Advance();
        if (!tok_.IsKeyword("if")) {
            last->Add(ParseStatement(false));
            break;
        }
        last = last->Add(ParseConditional(Kind::If));
    }
    return first;
}

// "if (cond) statement" and "while (cond) statement" share their shape.
NodePtr Parser::ParseConditional(Node::Kind kind)
{
    NodePtr node = MakeNode(kind, tok_);
    Advance();
    ExpectOperator("(");
    node->Add(ParseExpression());
    ExpectOperator(")");
    node->Add(ParseStatement(false));
    return node;
}

NodePtr Parser::ParseDoWhile()
{
    NodePtr node = MakeNode(Kind::DoWhile, tok_);
    Advance();
    node->Add(ParseStatement(false));
    if (!tok_.IsKeyword("while"))
        Fail(tok_);
    Advance();
    ExpectOperator("(");
    node->Add(ParseExpression());
    ExpectOperator(")");
    EndStatement();
    return node;
}

NodePtr Parser::ParseFor()
{
    const Token at = tok_;
    Advance();
    ExpectOperator("(");
    if (tok_.kind == Token::Kind::Variable && PeekNext().IsKeyword("in")) {
        NodePtr node = MakeNode(Kind::ForIn, at);
        node->text = tok_.text;
        Advance();
        Advance(); // "in"
        node->Add(ParseExpression());
        ExpectOperator(")");
        node->Add(ParseStatement(false));
        return node;
    }
    NodePtr node = MakeNode(Kind::For, at);
    auto parseList = [this](const char* end) {
        NodePtr list = MakeNode(Kind::Block, tok_);
        if (!tok_.IsOperator(end)) {
            do {
                NodePtr statement = MakeNode(Kind::ExprStmt, tok_);
                statement->Add(ParseExpression());
                list->Add(std::move(statement));
            } while (AcceptOperator(","));
        }
        ExpectOperator(end);
        return list;
    };
    node->Add(parseList(";"));
    if (tok_.IsOperator(";")) {
        node->Add(MakeNode(Kind::Empty, tok_));
    } else {
        node->Add(ParseExpression());
    }
    ExpectOperator(";");
    node->Add(parseList(")"));
    node->Add(ParseStatement(false));
    return node;
}

NodePtr Parser::ParseSwitch()
{
    NodePtr node = MakeNode(Kind::Switch, tok_);
    Advance();
    ExpectOperator("(");
    node->Add(ParseExpression());
    ExpectOperator(")");
    ExpectOperator("{");
    while (!tok_.IsOperator("}")) {
        if (tok_.kind == Token::Kind::End)
            Fail(tok_);
        if (tok_.IsKeyword("case")) {
            Node* label = node->Add(MakeNode(Kind::Case, tok_));
            Advance();
            label->Add(ParseBinary(0));
            ExpectOperator(":");
        } else if (tok_.IsKeyword("default")) {
            node->Add(MakeNode(Kind::Case, tok_));
            Advance();
            ExpectOperator(":");
        } else {
            node->Add(ParseStatement(false));
        }
    }
    Advance();
    return node;
}

NodePtr Parser::ParseJump(Node::Kind kind)
{
    NodePtr node = MakeNode(kind, tok_);
    Advance();
    if (kind == Kind::Return && !tok_.IsOperator(";") && !tok_.IsOperator("}") && tok_.kind != Token::Kind::End)
        node->Add(ParseExpression());
    EndStatement();
    return node;
}

// ---- Expressions ------------------------------------------------------------

NodePtr Parser::ParseExpression()
{
    const Nested nested(*this);
    NodePtr left = ParseTernary();
    for (const char* op : AssignmentOperators) {
        if (!tok_.IsOperator(op))
            continue;
        if (!IsLvalue(*left))
            Fail(tok_);
        NodePtr assign = MakeNode(Kind::Assign, tok_);
        assign->text = op;
        Advance();
        assign->Add(std::move(left));
        assign->Add(ParseExpression());
        return assign;
    }
    return left;
}

NodePtr Parser::ParseTernary()
{
    NodePtr condition = ParseBinary(0);
    if (!tok_.IsOperator("?"))
        return condition;
    NodePtr node = MakeNode(Kind::Ternary, tok_);
    Advance();
    node->Add(std::move(condition));
    node->Add(ParseExpression());
    ExpectOperator(":");
    const Nested nested(*this);
    node->Add(ParseTernary());
    return node;
}

NodePtr Parser::ParseBinary(std::size_t minLevel)
{
    // Precedence climbing: a chain of one level is read in this loop, left
    // associative; only a tighter operator on the right recurses, so the
    // recursion is never deeper than the number of levels.
    NodePtr left = ParseUnary();
    std::size_t level = 0;
    const char* op = nullptr;
    while (BinaryLevelOf(tok_, level, op) && level >= minLevel) {
        NodePtr node = MakeNode(Kind::Binary, tok_);
        node->text = op;
        Advance();
        node->Add(std::move(left));
        node->Add(ParseBinary(level + 1));
        left = std::move(node);
    }
    return left;
}

NodePtr Parser::ParseUnary()
{
    if (tok_.IsOperator("!") || tok_.IsOperator("-") || tok_.IsOperator("+")) {
        NodePtr node = MakeNode(Kind::Unary, tok_);
        node->text = tok_.text;
        Advance();
        const Nested nested(*this);
        node->Add(ParseUnary());
        return node;
    }
    if (tok_.IsOperator("++") || tok_.IsOperator("--")) {
        NodePtr node = MakeNode(Kind::Increment, tok_);
        node->text = tok_.text;
        node->flag = true;
        Advance();
        NodePtr target = ParsePostfix();
        if (!IsLvalue(*target))
            Fail(tok_);
        node->Add(std::move(target));
        return node;
    }
    return ParsePostfix();
}

NodePtr Parser::ParsePostfix()
{
    NodePtr node = ParsePrimary();
    while (tok_.IsOperator("[")) {
        NodePtr index = MakeNode(Kind::Index, tok_);
        Advance();
        index->Add(std::move(node));
        index->Add(ParseExpression());
        ExpectOperator("]");
        node = std::move(index);
    }
    if ((tok_.IsOperator("++") || tok_.IsOperator("--")) && IsLvalue(*node)) {
        NodePtr increment = MakeNode(Kind::Increment, tok_);
        increment->text = tok_.text;
        Advance();
        increment->Add(std::move(node));
        node = std::move(increment);
    }
    return node;
}

NodePtr Parser::ParsePrimary()
{
    const Token at = tok_;
    switch (tok_.kind) {
    case Token::Kind::Int: {
        NodePtr node = MakeNode(Kind::IntLiteral, at);
        node->intValue = tok_.intValue;
        Advance();
        return node;
    }
    case Token::Kind::Float: {
        NodePtr node = MakeNode(Kind::FloatLiteral, at);
        node->floatValue = tok_.floatValue;
        Advance();
        return node;
    }
    case Token::Kind::String: {
        NodePtr node = MakeNode(Kind::StringLiteral, at);
        node->text = tok_.text;
        Advance();
        return node;
    }
    case Token::Kind::Variable: {
        NodePtr node = MakeNode(Kind::Variable, at);
        node->text = tok_.text;
        Advance();
        return node;
    }
    case Token::Kind::Backtick:
        return ParseBacktick();
    case Token::Kind::Identifier: {
        for (const NamedConstant& constant : Constants) {
            if (tok_.text == constant.name) {
                NodePtr node = MakeNode(Kind::IntLiteral, at);
                node->intValue = constant.value;
                Advance();
                return node;
            }
        }
        const Token name = tok_;
        Advance();
        if (!tok_.IsOperator("("))
            Fail(name);
        return ParseCall(name);
    }
    default:
        break;
    }
    if (AcceptOperator("(")) {
        NodePtr inner = ParseExpression();
        ExpectOperator(")");
        return inner;
    }
    if (AcceptOperator("{")) {
        NodePtr array = MakeNode(Kind::ArrayLiteral, at);
        if (!tok_.IsOperator("}")) {
            do {
                array->Add(ParseExpression());
            } while (AcceptOperator(","));
        }
        ExpectOperator("}");
        return array;
    }
    Fail(tok_);
}

NodePtr Parser::ParseCall(const Token& name)
{
    NodePtr call = MakeNode(Kind::Call, name);
    call->text = name.text;
    ExpectOperator("(");
    if (!tok_.IsOperator(")")) {
        do {
            call->Add(ParseExpression());
        } while (AcceptOperator(","));
    }
    ExpectOperator(")");
    return call;
}

NodePtr Parser::ParseBacktick()
{
    NodePtr node = MakeNode(Kind::Backtick, tok_);
    ++backtickDepth_;
    Advance();
    if (tok_.kind == Token::Kind::Identifier && !PeekNext().IsOperator("(")) {
        node->Add(ParseCommand(tok_));
    } else {
        NodePtr statement = MakeNode(Kind::ExprStmt, tok_);
        statement->Add(ParseExpression());
        node->Add(std::move(statement));
    }
    AcceptOperator(";");
    if (tok_.kind != Token::Kind::Backtick)
        Fail(tok_);
    --backtickDepth_;
    Advance();
    return node;
}

} // namespace te2::mel
