#include "mainwindow/widgets/BuildSearchRegex.h"

namespace {

// The group keeps both boundaries around the whole expression: without it
// "cat|dog" would find the "cat" of "catalog" and the "dog" of "hotdog".
const QString WholeWordsPattern = QStringLiteral("\\b(?:%1)\\b");

} // namespace

QRegularExpression BuildSearchRegex(const QString& text, bool matchCase, bool wholeWords, bool useRegularExpression)
{
    if (text.isEmpty())
        return QRegularExpression();

    QString pattern = useRegularExpression ? text : QRegularExpression::escape(text);
    // An invalid expression is left as typed: the wrapping could balance a
    // stray parenthesis ("a)|(b") into a valid expression the user never
    // wrote, and would shift the error offset away from the user's text.
    if (wholeWords && QRegularExpression(pattern).isValid())
        pattern = WholeWordsPattern.arg(pattern);
    return QRegularExpression(pattern, matchCase ? QRegularExpression::NoPatternOption
                                                 : QRegularExpression::CaseInsensitiveOption);
}
