#pragma once
// One node of a parsed MEL unit: a statement or an expression.

#include <memory>
#include <string>
#include <vector>

#include "mel/MelValue.h"

namespace te2::mel {

struct Node {
    enum class Kind {
        // Statements
        Block, // kids: statements
        Empty,
        ExprStmt, // kids[0]: expression
        Command, // text: command name; kids: argument words (also as the inside of backticks)
        Declaration, // flag: global; valueType: element or scalar type; kids: Declarators
        Declarator, // text: $name; flag: array; kids: init (or Empty), [size]
        If, // kids: condition, then, [else]
        While, // kids: condition, body
        DoWhile, // kids: body, condition
        For, // kids: init (Block of ExprStmt), condition (or Empty), step (Block), body
        ForIn, // text: $name; kids: array expression, body
        Switch, // kids: subject, then Case labels and statements in order
        Case, // kids: [label]; no kids for default
        Break,
        Continue,
        Return, // kids: [value]
        Proc, // text: name; flag: global; valueType and intValue (1 when void); kids: Params..., body
        Param, // text: $name; valueType
        // Expressions
        IntLiteral, // intValue
        FloatLiteral, // floatValue
        StringLiteral, // text
        ArrayLiteral, // kids: elements
        Variable, // text: $name
        Index, // kids: array, index
        Unary, // text: "!", "-" or "+"; kids: operand
        Increment, // text: "++" or "--"; flag: prefix; kids: lvalue
        Binary, // text: operator; kids: left, right
        Ternary, // kids: condition, then, else
        Assign, // text: "=", "+=", ...; kids: lvalue, value
        Call, // text: function name; kids: arguments
        Backtick // kids[0]: Command or ExprStmt
    };

    Kind kind = Kind::Empty;
    int line = 1;
    std::string text;
    long long intValue = 0;
    double floatValue = 0.0;
    bool flag = false;
    MelValue::Type valueType = MelValue::Type::String;
    std::vector<std::unique_ptr<Node>> kids;
    // Top-level statements keep their source text for command echo.
    std::string source;

    Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    // Frees the subtree without recursing once per level: a long chain such
    // as "1+1+...+1" is as deep as it is long.
    ~Node()
    {
        std::vector<std::unique_ptr<Node>> pending = std::move(kids);
        while (!pending.empty()) {
            std::unique_ptr<Node> node = std::move(pending.back());
            pending.pop_back();
            for (std::unique_ptr<Node>& kid : node->kids)
                pending.push_back(std::move(kid));
            node->kids.clear();
        }
    }

    Node* Add(std::unique_ptr<Node> kid)
    {
        kids.push_back(std::move(kid));
        return kids.back().get();
    }
};

using NodePtr = std::unique_ptr<Node>;

} // namespace te2::mel
