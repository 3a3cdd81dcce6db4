/*
 * Turns script text into a tree of nodes by recursive descent, with one current token in tok and
 * the lexer standing just behind it. Parse reads statement after statement; each parse method
 * starts with tok on its first token and leaves tok on the first token it did not use. Command
 * arguments are the exception to token reading: they are taken from the lexer as words, so the
 * lexer is rewound when the parser changes between the two. A syntax error is thrown from any
 * depth and caught only in Parse, which keeps its place and message.
 */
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
// ParsePrimary turns these words into int literals before it considers a function name. Plain
// words among a command's arguments do not pass through there, so this table is not consulted for
// them.
const NamedConstant Constants[] = {{"true", 1}, {"false", 0}, {"on", 1}, {"off", 0}, {"yes", 1}, {"no", 0}};

// Parentheses leave no node of their own, so ($a) still counts as a variable here.
bool IsLvalue(const Node& node) { return node.kind == Kind::Variable || node.kind == Kind::Index; }

// The binding level of the binary operator the token is, or none.
bool BinaryLevelOf(const Token& token, std::size_t& level, const char*& op)
{
    // The level is the row's index: "||" is 0, "+" is 4 and "*" is 5. When nothing matches, level
    // ends up past the last row and op is untouched, so both mean something only when the result
    // is true.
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

Parser::Parser(const std::string& text) : lexer(text) {}

Parser::Nested::Nested(Parser& parser) : parser(parser)
{
    // A constructor that throws gets no destructor call, so the count has to be taken back by hand
    // before failing.
    if (++parser.depth > MaxNesting) {
        --parser.depth;
        parser.Fail(parser.tok, "Nesting too deep.");
    }
}

bool Parser::Parse(std::vector<NodePtr>& statements)
{
    try {
        Advance();
        while (tok.kind != Token::Kind::End) {
            // Taken before parsing, because tok has moved on to the following statement by the
            // time this one is complete. For the same reason the text is cut at lastEnd and not at
            // tok.
            const std::size_t start = tok.start;
            NodePtr statement = ParseStatement(true);
            statement->source = lexer.Text().substr(start, lastEnd - start);
            statements.push_back(std::move(statement));
        }
        return true;
    } catch (const SyntaxError& error) {
        // Statements read before the error stay in the caller's vector. The error fields are
        // written only here, so they describe a failure only after Parse has returned false.
        errorLine = error.at.line;
        errorColumn = error.at.column;
        errorMessage = error.message;
        errorSourceLine = lexer.LineAt(error.at.start);
        return false;
    }
}

void Parser::Advance()
{
    // The end of the outgoing token has to be saved before tok is overwritten; Parse cuts each
    // statement's source text with it.
    if (tok.kind != Token::Kind::End || tok.end != 0)
        lastEnd = tok.end;
    tok = lexer.Next();
    // A text longer than one character is passed on as the error message; a shorter one gives the
    // general message.
    if (tok.kind == Token::Kind::Invalid)
        Fail(tok, tok.text.size() > 1 ? tok.text : "Syntax error");
}

bool Parser::AcceptOperator(const char* op)
{
    if (!tok.IsOperator(op))
        return false;
    Advance();
    return true;
}

void Parser::ExpectOperator(const char* op)
{
    if (!AcceptOperator(op))
        Fail(tok);
}

void Parser::Fail(const Token& at, const std::string& message) { throw SyntaxError{at, message}; }

Token Parser::PeekNext()
{
    // Leaves tok alone and puts the lexer back before the token it looked at. An invalid token is
    // not reported here but when Advance reaches it.
    Token next = lexer.Next();
    lexer.Rewind(next);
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
    // A copy, because tok changes while the statement is read and the node needs the line where it
    // began.
    const Token at = tok;
    if (tok.IsOperator(";")) {
        Advance();
        return MakeNode(Kind::Empty, at);
    }
    // At the start of a statement "{" opens a block; it begins an array literal only where an
    // operand is expected.
    if (tok.IsOperator("{"))
        return ParseBlock();
    if (tok.kind == Token::Kind::Identifier) {
        // This refers into tok, so it must not be read again after an Advance. The branches below
        // that advance also return.
        const std::string& word = tok.text;
        if (word == "global") {
            Advance();
            if (tok.IsKeyword("proc")) {
                if (!topLevel)
                    Fail(tok);
                return ParseProc(true);
            }
            return ParseDeclaration(true);
        }
        if (word == "proc") {
            if (!topLevel)
                Fail(tok);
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
            Fail(tok);
        // A word followed by "(" is a call and is read as an expression; any other word starts a
        // command, so print("a") and print "a" take different paths. The keywords have to be
        // settled before this point, since "if (" would otherwise look like a call.
        if (!PeekNext().IsOperator("(")) {
            NodePtr command = ParseCommand(tok);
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
    // The closing token is left for whoever opened the block or backtick to consume. A backtick
    // ends a statement only while one is open; otherwise it would start a new operand and is an
    // error here.
    if (tok.IsOperator("}") || tok.kind == Token::Kind::End || (backtickDepth > 0 && tok.kind == Token::Kind::Backtick))
        return;
    Fail(tok);
}

NodePtr Parser::ParseBlock()
{
    NodePtr block = MakeNode(Kind::Block, tok);
    ExpectOperator("{");
    while (!tok.IsOperator("}")) {
        if (tok.kind == Token::Kind::End)
            Fail(tok);
        block->Add(ParseStatement(false));
    }
    Advance();
    return block;
}

NodePtr Parser::ParseCommand(const Token& name)
{
    // Both callers pass tok itself, so name changes with the first Advance. All that is needed
    // from it is taken before the loop.
    NodePtr command = MakeNode(Kind::Command, name);
    command->text = name.text;
    std::size_t commandEnd = name.end;
    lexer.Rewind(name);
    lexer.Next(); // the name itself; arguments are read as command words from here
    for (;;) {
        const char c = lexer.SkipBlanks();
        // The ending character is only looked at here and becomes tok after the loop. Inside
        // backticks a backtick closes the command; outside them it falls through to the next test
        // and starts an operand.
        if (c == 0 || c == ';' || c == '}' || c == ')' || (c == '`' && backtickDepth > 0))
            break;
        // strchr also finds the terminating zero of its string, so the zero test above must come
        // first.
        if (std::strchr("\"$(`{", c)) {
            Advance();
            command->Add(ParseCommandOperand());
            commandEnd = lastEnd;
            // ParseCommandOperand leaves tok one token past the operand. Going back to its start
            // lets the next argument be read as a word instead of as expression tokens.
            lexer.Rewind(tok);
            continue;
        }
        const Token word = lexer.NextWord();
        // An empty word means that no argument can start at this character. Without this test the
        // loop would add empty arguments without moving forward.
        if (word.end == word.start) {
            Token bad = word;
            lexer.Next();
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
        // The spelling is kept for numbers as well, beside the parsed value.
        arg->text = word.text;
        command->Add(std::move(arg));
        commandEnd = word.end;
    }
    // Advance would not do here: words bypass tok, so it would set lastEnd from a stale token. For
    // "print hello" at offset 0, tok is still "print" and lastEnd would become 5, cutting the
    // statement's source to "print"; commandEnd gives 11. The check for an invalid token is
    // repeated for the same reason.
    tok = lexer.Next();
    lastEnd = commandEnd;
    if (tok.kind == Token::Kind::Invalid)
        Fail(tok);
    return command;
}

NodePtr Parser::ParseCommandOperand()
{
    // A quoted string, variable, parenthesised expression, backtick or array;
    // "+" joins such operands as it does in expressions ("print "a" + $b").
    NodePtr operand = ParsePostfix();
    // Only "+" joins operands. Any other binary operator ends the argument, so in "print $a -b"
    // the "-" is left to begin the next word. The sum grows to the left: "a" + $b + $c becomes
    // ("a" + $b) + $c.
    while (tok.IsOperator("+")) {
        NodePtr sum = MakeNode(Kind::Binary, tok);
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
    // Only looks at the word: callers advance past it themselves when the result is true, and a
    // false result leaves both tok and type unchanged. The unsupported types throw instead of
    // returning false, as they would otherwise be taken for command names in ParseStatement.
    if (tok.kind != Token::Kind::Identifier)
        return false;
    if (tok.text == "int")
        type = Type::Int;
    else if (tok.text == "float")
        type = Type::Float;
    else if (tok.text == "string")
        type = Type::String;
    else if (tok.text == "vector" || tok.text == "matrix")
        Fail(tok, "The " + tok.text + " type is not supported.");
    else
        return false;
    return true;
}

NodePtr Parser::ParseDeclaration(bool global)
{
    NodePtr declaration = MakeNode(Kind::Declaration, tok);
    declaration->flag = global;
    if (!ParseTypeKeyword(declaration->valueType))
        Fail(tok);
    Advance();
    do {
        if (tok.kind != Token::Kind::Variable)
            Fail(tok);
        Node* declarator = declaration->Add(MakeNode(Kind::Declarator, tok));
        declarator->text = tok.text;
        Advance();
        // Held back so that the initialiser, or an Empty node in its place, is kids[0] and a size
        // is kids[1]. "int $a[3]" gives Empty and 3, while "int $a[] = {1, 2}" gives only the
        // array literal.
        NodePtr size;
        if (AcceptOperator("[")) {
            declarator->flag = true;
            if (!tok.IsOperator("]"))
                size = ParseExpression();
            ExpectOperator("]");
        }
        if (AcceptOperator("="))
            declarator->Add(ParseExpression());
        else
            declarator->Add(MakeNode(Kind::Empty, tok));
        if (size)
            declarator->Add(std::move(size));
    } while (AcceptOperator(","));
    EndStatement();
    return declaration;
}

NodePtr Parser::ParseProc(bool global)
{
    NodePtr proc = MakeNode(Kind::Proc, tok);
    proc->flag = global;
    Advance(); // "proc"
    // Void until a return type is found. valueType then keeps its default of String, so intValue
    // has to be checked before it.
    proc->intValue = 1;
    if (ParseTypeKeyword(proc->valueType)) {
        proc->intValue = 0;
        Advance();
        if (AcceptOperator("[")) {
            ExpectOperator("]");
            proc->valueType = ArrayTypeOf(proc->valueType);
        }
    }
    if (tok.kind != Token::Kind::Identifier)
        Fail(tok);
    proc->text = tok.text;
    Advance();
    ExpectOperator("(");
    if (!tok.IsOperator(")")) {
        do {
            NodePtr param = MakeNode(Kind::Param, tok);
            if (!ParseTypeKeyword(param->valueType))
                Fail(tok);
            Advance();
            if (tok.kind != Token::Kind::Variable)
                Fail(tok);
            param->text = tok.text;
            Advance();
            if (AcceptOperator("[")) {
                ExpectOperator("]");
                param->valueType = ArrayTypeOf(param->valueType);
            }
            proc->Add(std::move(param));
        } while (AcceptOperator(","));
    }
    ExpectOperator(")");
    if (!tok.IsOperator("{"))
        Fail(tok);
    // The body goes in after the parameters, so it is the last kid, and its index equals the
    // number of parameters.
    proc->Add(ParseBlock());
    return proc;
}

NodePtr Parser::ParseIf()
{
    // "else if" chains are read in a loop, each branch's If the else of the
    // one before: a long chain does not nest any deeper than one if.
    NodePtr first = ParseConditional(Kind::If);
    Node* last = first.get();
    // An If nested in the statement just read has already taken any else that directly follows it,
    // so an else seen here belongs to last. The raw pointer stays good because the tree owns the
    // node and never moves it, only the pointers to it.
    while (tok.IsKeyword("else")) {
        Advance();
        if (!tok.IsKeyword("if")) {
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
    NodePtr node = MakeNode(kind, tok);
    Advance();
    ExpectOperator("(");
    node->Add(ParseExpression());
    ExpectOperator(")");
    node->Add(ParseStatement(false));
    return node;
}

NodePtr Parser::ParseDoWhile()
{
    NodePtr node = MakeNode(Kind::DoWhile, tok);
    Advance();
    // The body is stored first, so kids[0] is the body here but the condition in a While node.
    node->Add(ParseStatement(false));
    if (!tok.IsKeyword("while"))
        Fail(tok);
    Advance();
    ExpectOperator("(");
    node->Add(ParseExpression());
    ExpectOperator(")");
    EndStatement();
    return node;
}

NodePtr Parser::ParseFor()
{
    const Token at = tok;
    Advance();
    ExpectOperator("(");
    // Both forms can begin with a variable, as in "for ($i = 0; ..." and "for ($x in $list)", so
    // the token after it has to decide.
    if (tok.kind == Token::Kind::Variable && PeekNext().IsKeyword("in")) {
        NodePtr node = MakeNode(Kind::ForIn, at);
        node->text = tok.text;
        Advance();
        Advance(); // "in"
        node->Add(ParseExpression());
        ExpectOperator(")");
        node->Add(ParseStatement(false));
        return node;
    }
    NodePtr node = MakeNode(Kind::For, at);
    // Reads comma-separated expressions up to and including the end token. An empty list gives a
    // Block without kids, not a missing node.
    auto parseList = [this](const char* end) {
        NodePtr list = MakeNode(Kind::Block, tok);
        if (!tok.IsOperator(end)) {
            do {
                NodePtr statement = MakeNode(Kind::ExprStmt, tok);
                statement->Add(ParseExpression());
                list->Add(std::move(statement));
            } while (AcceptOperator(","));
        }
        ExpectOperator(end);
        return list;
    };
    node->Add(parseList(";"));
    // An absent condition still gets a node, which keeps the step at kids[2] and the body at
    // kids[3]. "for (;;)" gives an empty Block, Empty, an empty Block and the body.
    if (tok.IsOperator(";")) {
        node->Add(MakeNode(Kind::Empty, tok));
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
    NodePtr node = MakeNode(Kind::Switch, tok);
    Advance();
    ExpectOperator("(");
    node->Add(ParseExpression());
    ExpectOperator(")");
    ExpectOperator("{");
    while (!tok.IsOperator("}")) {
        if (tok.kind == Token::Kind::End)
            Fail(tok);
        if (tok.IsKeyword("case")) {
            // Labels and statements are siblings in one flat list, so running on from one case
            // into the next needs only a walk forward. "case 1: print a; break; case 2:" adds a
            // Case, a Command, a Break and a Case after the subject.
            Node* label = node->Add(MakeNode(Kind::Case, tok));
            Advance();
            // Starts below assignment and "?:", so a label may use these only within parentheses,
            // and the ":" that follows is the label's own.
            label->Add(ParseBinary(0));
            ExpectOperator(":");
        } else if (tok.IsKeyword("default")) {
            node->Add(MakeNode(Kind::Case, tok));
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
    NodePtr node = MakeNode(kind, tok);
    Advance();
    // Only a return may carry a value, and it may be left out; for the other kinds whatever
    // follows has to pass EndStatement.
    if (kind == Kind::Return && !tok.IsOperator(";") && !tok.IsOperator("}") && tok.kind != Token::Kind::End)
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
        if (!tok.IsOperator(op))
            continue;
        // The target can be checked only once the operator is seen. In "$a + $b = 1" the left side
        // is already a Binary node, so the "=" is reported as the error.
        if (!IsLvalue(*left))
            Fail(tok);
        NodePtr assign = MakeNode(Kind::Assign, tok);
        assign->text = op;
        Advance();
        assign->Add(std::move(left));
        // The recursion makes assignment group to the right: "$a = $b = 1" assigns 1 to $b first
        // and nests that node as the value for $a.
        assign->Add(ParseExpression());
        return assign;
    }
    return left;
}

NodePtr Parser::ParseTernary()
{
    NodePtr condition = ParseBinary(0);
    if (!tok.IsOperator("?"))
        return condition;
    NodePtr node = MakeNode(Kind::Ternary, tok);
    Advance();
    node->Add(std::move(condition));
    node->Add(ParseExpression());
    ExpectOperator(":");
    // The else part recurses without passing through ParseExpression, so a long chain of "?:" must
    // count its own nesting. It also makes the chain group to the right.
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
    while (BinaryLevelOf(tok, level, op) && level >= minLevel) {
        NodePtr node = MakeNode(Kind::Binary, tok);
        node->text = op;
        Advance();
        node->Add(std::move(left));
        // One level tighter on the right keeps equal operators left associative: "5 - 3 - 1"
        // becomes (5 - 3) - 1, which is 1; passing level itself would give 5 - (3 - 1), which is
        // 3. In "1 + 2 * 3" the right side is read at level 5 and takes "2 * 3" whole.
        node->Add(ParseBinary(level + 1));
        left = std::move(node);
    }
    return left;
}

NodePtr Parser::ParseUnary()
{
    if (tok.IsOperator("!") || tok.IsOperator("-") || tok.IsOperator("+")) {
        NodePtr node = MakeNode(Kind::Unary, tok);
        node->text = tok.text;
        Advance();
        // A run of signs such as "!!!!$a" recurses here without reaching ParseExpression, so each
        // one is counted.
        const Nested nested(*this);
        node->Add(ParseUnary());
        return node;
    }
    if (tok.IsOperator("++") || tok.IsOperator("--")) {
        NodePtr node = MakeNode(Kind::Increment, tok);
        node->text = tok.text;
        node->flag = true;
        Advance();
        // The postfix part is read first, so "++$a++" yields an Increment as the target, which is
        // no lvalue and fails.
        NodePtr target = ParsePostfix();
        if (!IsLvalue(*target))
            Fail(tok);
        node->Add(std::move(target));
        return node;
    }
    return ParsePostfix();
}

NodePtr Parser::ParsePostfix()
{
    NodePtr node = ParsePrimary();
    // Each turn wraps what was read so far: "$a[1][2]" becomes an Index by 2 over an Index by 1.
    while (tok.IsOperator("[")) {
        NodePtr index = MakeNode(Kind::Index, tok);
        Advance();
        index->Add(std::move(node));
        index->Add(ParseExpression());
        ExpectOperator("]");
        node = std::move(index);
    }
    // After anything but an lvalue the operator is left unread for the caller. The flag stays
    // false, which marks the postfix form.
    if ((tok.IsOperator("++") || tok.IsOperator("--")) && IsLvalue(*node)) {
        NodePtr increment = MakeNode(Kind::Increment, tok);
        increment->text = tok.text;
        Advance();
        increment->Add(std::move(node));
        node = std::move(increment);
    }
    return node;
}

NodePtr Parser::ParsePrimary()
{
    const Token at = tok;
    switch (tok.kind) {
    case Token::Kind::Int: {
        NodePtr node = MakeNode(Kind::IntLiteral, at);
        node->intValue = tok.intValue;
        Advance();
        return node;
    }
    case Token::Kind::Float: {
        NodePtr node = MakeNode(Kind::FloatLiteral, at);
        node->floatValue = tok.floatValue;
        Advance();
        return node;
    }
    case Token::Kind::String: {
        NodePtr node = MakeNode(Kind::StringLiteral, at);
        node->text = tok.text;
        Advance();
        return node;
    }
    case Token::Kind::Variable: {
        NodePtr node = MakeNode(Kind::Variable, at);
        node->text = tok.text;
        Advance();
        return node;
    }
    case Token::Kind::Backtick:
        return ParseBacktick();
    case Token::Kind::Identifier: {
        for (const NamedConstant& constant : Constants) {
            if (tok.text == constant.name) {
                NodePtr node = MakeNode(Kind::IntLiteral, at);
                node->intValue = constant.value;
                Advance();
                return node;
            }
        }
        // A copy, so that a word without "(" is reported at its own place and not at the token
        // after it.
        const Token name = tok;
        Advance();
        if (!tok.IsOperator("("))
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
        if (!tok.IsOperator("}")) {
            do {
                // A comma must be followed by another element, so "{1,}" is an error, while "{}"
                // gives a node without kids.
                array->Add(ParseExpression());
            } while (AcceptOperator(","));
        }
        ExpectOperator("}");
        return array;
    }
    // Fail never returns, so no return statement is needed after it.
    Fail(tok);
}

NodePtr Parser::ParseCall(const Token& name)
{
    NodePtr call = MakeNode(Kind::Call, name);
    call->text = name.text;
    ExpectOperator("(");
    if (!tok.IsOperator(")")) {
        do {
            call->Add(ParseExpression());
        } while (AcceptOperator(","));
    }
    ExpectOperator(")");
    return call;
}

NodePtr Parser::ParseBacktick()
{
    NodePtr node = MakeNode(Kind::Backtick, tok);
    // Raised before the contents are read, because ParseCommand and EndStatement take a backtick
    // as the end only while this is above zero. A counter instead of a flag lets backticks nest,
    // for example inside parentheses.
    ++backtickDepth;
    Advance();
    // Makes the same choice between command and call as ParseStatement, but without the keyword
    // tests.
    if (tok.kind == Token::Kind::Identifier && !PeekNext().IsOperator("(")) {
        node->Add(ParseCommand(tok));
    } else {
        NodePtr statement = MakeNode(Kind::ExprStmt, tok);
        statement->Add(ParseExpression());
        node->Add(std::move(statement));
    }
    AcceptOperator(";");
    if (tok.kind != Token::Kind::Backtick)
        Fail(tok);
    --backtickDepth;
    Advance();
    return node;
}

} // namespace te2::mel
