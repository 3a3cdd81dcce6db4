#pragma once
// What the two parser targets share: the input parsed whole, then its first
// half parsed by the same parser (an editor group reuses its parsers for every
// editor), with every issue and symbol checked to lie inside the text.

class BaseParser;
class FuzzInput;
class QString;

void RunParserInput(BaseParser& parser, FuzzInput& input, const QString& path);
