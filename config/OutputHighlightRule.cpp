/*
 * Defines the process-wide rule list and builds rules whose text format is derived from their
 * colours, including the six built-in ones.
 */
#include "config/OutputHighlightRule.h"

QList<OutputHighlightRule> OutputHighlightRules;

OutputHighlightRule::OutputHighlightRule(const QString& name, const QColor& foreground, const QColor& background,
                                         const QString& matchText, bool regExp, bool highlightLine, bool enabled)
    : name(name),
      foreground(foreground),
      background(background),
      foregroundEnabled(foreground.isValid()),
      backgroundEnabled(background.isValid()),
      matchText(matchText),
      regExp(regExp),
      highlightLine(highlightLine),
      enabled(enabled)
{
    // Flag and brush both follow from the colour's validity, so a rule given QColor() as
    // background, like the built-in ones, leaves the background unset.
    if (foregroundEnabled)
        format.setForeground(foreground);
    else
        format.clearForeground();
    if (backgroundEnabled)
        format.setBackground(background);
    else
        format.clearBackground();
}

QList<OutputHighlightRule> DefaultOutputHighlightRules()
{
    struct Row {
        const char* name;
        const char* pattern;
        QColor foreground;
    };
    const QColor errors(244, 40, 40);
    const QColor warnings(223, 229, 39);
    const QColor results(42, 180, 34);
    // Each pattern is anchored with ^, so "// Error: x" matches and "see // Error: x" does not.
    // The doubled backslash is one in the expression, where it makes # a plain character.
    const Row rows[] = {
        {"Errors (Python)", "^(\\# Error:)", errors},       {"Errors (MEL)", "^(// Error:)", errors},
        {"Warnings (Python)", "^(\\# Warning:)", warnings}, {"Warnings (MEL)", "^(// Warning:)", warnings},
        {"Results (Python)", "^(\\# Result:)", results},    {"Results (MEL)", "^(// Result:)", results},
    };
    QList<OutputHighlightRule> rules;
    for (const Row& row : rows)
        rules.append(OutputHighlightRule(QString::fromLatin1(row.name), row.foreground, QColor(),
                                         QString::fromLatin1(row.pattern), true, true, true));
    return rules;
}
