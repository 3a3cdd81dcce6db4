#pragma once
// A parse written out as text, one line per symbol and per issue, so that a
// test compares everything a parser found in one go.

#include <QString>

class BaseParser;

// "symbol <kind> level <level> at <position> <line>:<column> <name>" lines in
// text order, then "error", "warning" and "todo" lines as
// "<list> <start>-<end> <message>". Line and column (1-based) are worked out
// from the positions in text, the "\n"-separated text the parser was given.
QString ParseListing(const BaseParser& parser, const QString& text);
