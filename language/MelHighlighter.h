#pragma once
// MEL syntax colours: keywords and Maya's command, run-time command and
// procedure names, calls, numbers, variables, procedure names, comments and
// strings.

#include "language/Highlighter.h"

class MelHighlighter : public Highlighter {
    Q_OBJECT

public:
    explicit MelHighlighter(QTextDocument* document);

protected:
    void HighlightKeywords(const QString& text) override;
};
