/*
 * Turns text into commands with typed arguments in one forward pass. Parse reads a command name,
 * chooses the call form or the flag form by the next character, and lets ReadWord and ReadString
 * consume the arguments. They share text_ and at_, the position of the next unread character, so
 * each helper must leave at_ just past what it took. One construct outside the plain form fails
 * the whole parse.
 */
#include "runtime/SimpleMelParser.h"

#include <cctype>

#include "runtime/ValueText.h"

namespace te2host::detail {

using te2::mel::MelValue;

// A comment is skipped up to its newline, which the next turn takes as white space. Since this
// runs only between words, the slashes in an unquoted a//b stay part of the word.
void SimpleMelParser::SkipBlanks()
{
    while (at_ < text_.size()) {
        if (std::isspace(static_cast<unsigned char>(text_[at_]))) {
            ++at_;
        } else if (text_.compare(at_, 2, "//") == 0) {
            while (at_ < text_.size() && text_[at_] != '\n')
                ++at_;
        } else {
            break;
        }
    }
}

// Expects at_ on the opening quote. After a backslash, n, t and r become control characters and
// other characters stand for themselves, so an escaped quote does not end the string. False if the
// closing quote is missing.
bool SimpleMelParser::ReadString(std::string& text)
{
    ++at_; // opening quote
    while (at_ < text_.size() && text_[at_] != '"') {
        char c = text_[at_++];
        if (c == '\\' && at_ < text_.size()) {
            const char e = text_[at_++];
            c = e == 'n' ? '\n' : e == 't' ? '\t' : e == 'r' ? '\r' : e;
        }
        text += c;
    }
    if (at_ >= text_.size())
        return false;
    ++at_; // closing quote
    return true;
}

bool SimpleMelParser::ReadWord(MelValue& value, bool inCall)
{
    if (text_[at_] == '"') {
        std::string s;
        if (!ReadString(s))
            return false;
        value = MelValue::FromString(s);
        return true;
    }
    const size_t start = at_;
    while (at_ < text_.size()) {
        const char c = text_[at_];
        // A comma or closing parenthesis ends a word only inside a call; in the flag form a,b is
        // one word.
        if (std::isspace(static_cast<unsigned char>(c)) || c == ';' || c == '"' || (inCall && (c == ',' || c == ')')))
            break;
        if (c == '$' || c == '(' || c == '{' || c == '}' || c == '=' || c == '`')
            return false;
        ++at_;
    }
    const std::string word = text_.substr(start, at_ - start);
    if (word.empty())
        return false;
    long long i = 0;
    double d = 0;
    // The search for '.', 'e' and 'E' comes first because ParseIntWord also takes fractions and
    // would cut 2.5 to 2. So 12 becomes Int, 2.5 and 1e3 become Float, and -name ends up as
    // String.
    if (word.find_first_of(".eE") == std::string::npos && ParseIntWord(word, i))
        value = MelValue::FromInt(i);
    else if (ParseDoubleWord(word, d))
        value = MelValue::FromFloat(d);
    else
        value = MelValue::FromString(word);
    return true;
}

bool SimpleMelParser::Parse(const std::string& text, std::vector<Statement>& statements, std::string& error)
{
    text_ = text;
    at_ = 0;
    statements.clear();
    // Set up front for the failing returns below. It stays set on success too, so callers must go
    // by the return value.
    error = "Syntax error";
    for (;;) {
        SkipBlanks();
        if (at_ >= text_.size())
            return true;
        if (text_[at_] == ';') {
            ++at_;
            continue;
        }
        Statement statement;
        const size_t start = at_;
        while (at_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[at_])) || text_[at_] == '_'))
            ++at_;
        statement.command = text_.substr(start, at_ - start);
        // An empty name means that the statement starts with some other symbol, such as '$' or a
        // quote.
        if (statement.command.empty() || std::isdigit(static_cast<unsigned char>(statement.command[0])))
            return false;
        SkipBlanks();
        if (at_ < text_.size() && text_[at_] == '(') {
            ++at_;
            SkipBlanks();
            while (at_ < text_.size() && text_[at_] != ')') {
                MelValue value;
                if (!ReadWord(value, true))
                    return false;
                statement.args.push_back(value);
                SkipBlanks();
                // The comma is optional: f(1 2) gives two arguments, and f(1,) gives one.
                if (at_ < text_.size() && text_[at_] == ',') {
                    ++at_;
                    SkipBlanks();
                }
            }
            if (at_ >= text_.size())
                return false;
            ++at_;
            SkipBlanks();
            if (at_ < text_.size() && text_[at_] != ';')
                return false;
        } else {
            while (at_ < text_.size() && text_[at_] != ';') {
                MelValue value;
                if (!ReadWord(value, false))
                    return false;
                statement.args.push_back(value);
                SkipBlanks();
            }
        }
        statements.push_back(statement);
    }
}

} // namespace te2host::detail
