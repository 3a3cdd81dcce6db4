#pragma once
// A user rule that colours output lines containing a text or matching a
// regular expression, and the process-wide list the output panel applies in
// order.

#include <QColor>
#include <QList>
#include <QString>
#include <QTextCharFormat>

struct OutputHighlightRule {
    OutputHighlightRule() = default;
    // A colour applies only when it is valid; format carries exactly the
    // brushes of the colours that apply.
    OutputHighlightRule(const QString& name, const QColor& foreground, const QColor& background,
                        const QString& matchText, bool regExp, bool highlightLine, bool enabled);

    QString name;
    QTextCharFormat format;
    QColor foreground;
    QColor background;
    bool foregroundEnabled = false;
    bool backgroundEnabled = false;
    QString matchText;
    bool regExp = false;
    bool highlightLine = false;
    bool enabled = false;
};

// Empty until the colours are loaded; then the file's rules, or the built-in
// ones when the file has none.
extern QList<OutputHighlightRule> OutputHighlightRules;

// Errors, warnings and results of Python and MEL, in that order.
QList<OutputHighlightRule> DefaultOutputHighlightRules();
