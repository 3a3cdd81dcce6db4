#pragma once
// The rule-based Python highlighter, used when the legacy highlighter is
// chosen: Python keywords and builtins, Maya commands called through a module,
// calls, numbers, class and def names, decorators, comments and strings.

#include "language/Highlighter.h"

class PythonHighlighter : public Highlighter {
    Q_OBJECT

public:
    explicit PythonHighlighter(QTextDocument* document);

protected:
    void HighlightBuiltins(const QString& text) override;
    void HighlightKeywords(const QString& text) override;
};
