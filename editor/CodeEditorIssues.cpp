// The issue lists, one message per line for the status bar and tooltips,
// and the place of the error bar.
#include <QScrollBar>
#include <QTextBlock>

#include "config/Settings.h"
#include "editor/CodeEditor.h"
#include "editor/CodeEditorErrorBarOverlay.h"

namespace {
constexpr double ErrorBarLeft = 0.7; // of the scroll bar's width
constexpr int ErrorBarEndMargin = 12; // room for the arrow buttons

bool DisplaysIssues(int language)
{
    return (language == LanguageMel && Settings.melDisplayErrors)
           || (language == LanguagePython && Settings.pythonDisplayErrors);
}
} // namespace

void CodeEditor::SetIssues(const QList<CodeEditorIssue>& newErrors, const QList<CodeEditorIssue>& newWarnings,
                           const QList<CodeEditorIssue>& newInfos)
{
    if (DisplaysIssues(info.language)) {
        errors = newErrors;
        warnings = newWarnings;
        infos = newInfos;
    } else {
        errors.clear();
        warnings.clear();
        infos.clear();
    }
    UpdateIssueMaps();
    UpdateExtraSelections();
}

void CodeEditor::UpdateIssueMaps()
{
    errorMessages.clear();
    warningMessages.clear();
    infoMessages.clear();
    issueMapsBlockCount = document()->blockCount();
    if (DisplaysIssues(info.language)) {
        // Pylint gives lines; the parsers give positions.
        const bool byLine = info.language == LanguagePython && Settings.pylintEnabled;
        const auto fill = [&](const QList<CodeEditorIssue>& issues, QMap<int, QString>& messages) {
            for (const CodeEditorIssue& issue : issues) {
                int line = issue.line;
                if (!byLine) {
                    const QTextBlock block = document()->findBlock(issue.start);
                    if (!block.isValid())
                        continue;
                    line = block.blockNumber();
                }
                messages[line] = issue.message;
            }
        };
        fill(errors, errorMessages);
        fill(warnings, warningMessages);
        fill(infos, infoMessages);
    }
    emit ErrorAndWarningTextChanged();
}

int CodeEditor::GetErrorCount() const { return errors.size(); }

int CodeEditor::GetWarningCount() const { return warnings.size(); }

QString CodeEditor::GetCurrentLineMessage() const
{
    const int line = textCursor().blockNumber();
    for (const QMap<int, QString>* messages : {&errorMessages, &warningMessages, &infoMessages}) {
        const auto found = messages->constFind(line);
        if (found != messages->cend())
            return *found;
    }
    return QString();
}

void CodeEditor::UpdateErrorBarGeometry()
{
    const QScrollBar* bar = verticalScrollBar();
    if (!bar)
        return;
    QRect rect(0, 0, bar->width(), bar->height());
    rect.setLeft(int(rect.width() * ErrorBarLeft));
    rect.setTop(ErrorBarEndMargin);
    rect.setBottom(bar->height() - ErrorBarEndMargin);
    errorBar->setGeometry(rect);
    errorBar->raise();
}
