// The issue lists, the interpreter's syntax check, one message per line for
// the status bar and tooltips, and the marks and place of the error bar.
#include <algorithm>
#include <utility>

#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QScrollBar>
#include <QTextBlock>

#include "config/Settings.h"
#include "editor/CodeEditor.h"
#include "editor/CodeEditorErrorBarOverlay.h"
#include "language/Blank.h"
#include "plugin/bridge/EmbeddedScripts.h"

namespace {
constexpr double ErrorBarLeft = 0.7; // of the scroll bar's width
constexpr int ErrorBarEndMargin = 12; // room for the arrow buttons

bool DisplaysIssues(int language)
{
    return (language == LanguageMel && Settings.melDisplayErrors)
           || (language == LanguagePython && Settings.pythonDisplayErrors);
}

// What of a text the syntax check gets: its first kept characters, without
// what "[ \t]+$" removes with no multi-line option (the blanks at the very
// end, or just before a final newline), then tail.
struct CheckedText {
    qsizetype kept;
    QByteArray tail;
};

CheckedText CheckedTextOf(const QString& text)
{
    qsizetype end = text.length();
    if (end > 0 && text.at(end - 1) == QLatin1Char('\n'))
        --end;
    qsizetype start = end;
    while (start > 0 && IsBlank(text.at(start - 1)))
        --start;
    return {start, QStringView(text).mid(end).toUtf8() + '\n'};
}

// Turned into UTF-8 as it stands, the one copy the interpreter needs: the
// text is the pause's, shared with its other readers.
QByteArray CheckedSource(const QString& text)
{
    const CheckedText checked = CheckedTextOf(text);
    return QStringView(text).left(checked.kept).toUtf8() + checked.tail;
}

// A folded header and the lines it hides, for counting hidden lines.
struct HiddenRun {
    int header;
    int lines;
    int hiddenBefore; // lines hidden by the runs before this one
};
} // namespace

void CodeEditor::SetIssues(const QList<CodeEditorIssue>& newErrors, const QList<CodeEditorIssue>& newWarnings,
                           const QList<CodeEditorIssue>& newInfos, SyntaxCheck syntaxCheck)
{
    // A large text is not checked: the syntax check would compile it all.
    if (DisplaysIssues(info.language) && !languageServicesOff) {
        errors = newErrors;
        warnings = newWarnings;
        infos = newInfos;
        if (info.language == LanguagePython && !Settings.pylintEnabled)
            AddSyntaxCheckError(syntaxCheck);
    } else {
        errors.clear();
        warnings.clear();
        infos.clear();
    }
    UpdateIssueMaps();
    UpdateExtraSelections();
}

QByteArray CodeEditor::GetTextForSyntaxCheck() const { return CheckedSource(GetText()); }

void CodeEditor::AddSyntaxCheckError(SyntaxCheck syntaxCheck)
{
    // Compiling a long script takes a noticeable time: the answer for a text
    // that has not changed since the last check is kept, the interpreter
    // parses again only the statements that changed, and what takes longer
    // than a slice goes on between events.
    const int version = textVersion;
    if (syntaxCheck == SyntaxCheck::Now && version != syntaxCheckVersion && version != syntaxCheckPending.version) {
        syntaxCheckTimer.stop();
        syntaxCheckPending = PendingSyntaxCheck();
        // Keys are never reused, so a new editor never meets another's kept text.
        static qint64 lastDocument = 0;
        if (syntaxCheckDocument == 0)
            syntaxCheckDocument = ++lastDocument;
        const QString text = GetText();
        if (text.size() > SyntaxCheckPartLength) {
            const CheckedText checked = CheckedTextOf(text);
            syntaxCheckPending.step = PendingSyntaxCheck::Step::Convert;
            syntaxCheckPending.text = text;
            syntaxCheckPending.kept = checked.kept;
            syntaxCheckPending.tail = checked.tail;
            syntaxCheckPending.source.reserve(checked.kept + checked.tail.size());
            syntaxCheckPending.version = version;
            syntaxCheckTimer.start();
        } else {
            const QByteArray source = CheckedSource(text);
            QStringList result;
            if (source == syntaxCheckSource) {
                syntaxCheckVersion = version;
            } else if (PythonSyntaxCheck(source, result, syntaxCheckDocument, SyntaxCheckSliceCharacters)) {
                syntaxCheckSource = source;
                syntaxCheckResult = result;
                syntaxCheckVersion = version;
            } else {
                syntaxCheckPending.source = source;
                syntaxCheckPending.version = version;
                syntaxCheckTimer.start();
            }
        }
    }
    // The answer under way marks this text when it comes.
    if (syntaxCheck == SyntaxCheck::Now && version == syntaxCheckPending.version)
        return;
    PrependSyntaxCheckError();
}

void CodeEditor::PrependSyntaxCheckError()
{
    if (syntaxCheckResult.size() != 2)
        return;
    bool ok = false;
    const int line = syntaxCheckResult[1].toInt(&ok);
    if (!ok || line <= 0)
        return;
    const QTextBlock block = document()->findBlockByNumber(line - 1);
    if (!block.isValid())
        return;
    QString message = syntaxCheckResult[0];
    if (!message.isEmpty())
        message[0] = message[0].toUpper();
    errors.prepend({message, block.position(), block.position(), -1, -1});
}

SyntaxCheckProgress CodeEditor::SyntaxCheckSlice(QStringList& result)
{
    PendingSyntaxCheck& pending = syntaxCheckPending;
    switch (pending.step) {
    case PendingSyntaxCheck::Step::Convert: {
        qsizetype end = std::min(pending.kept, pending.converted + SyntaxCheckPartLength);
        // A surrogate pair is converted whole.
        if (end < pending.kept && pending.text.at(end - 1).isHighSurrogate())
            --end;
        pending.source += QStringView(pending.text).mid(pending.converted, end - pending.converted).toUtf8();
        pending.converted = end;
        if (end < pending.kept)
            return SyntaxCheckProgress::GoesOn;
        pending.source += pending.tail;
        pending.text.clear();
        pending.tail.clear();
        if (pending.source == syntaxCheckSource) {
            result = syntaxCheckResult;
            return SyntaxCheckProgress::Answered;
        }
        pending.step = PendingSyntaxCheck::Step::HandOver;
        return SyntaxCheckProgress::GoesOn;
    }
    case PendingSyntaxCheck::Step::HandOver: {
        const QByteArray& source = pending.source;
        qsizetype end = std::min(source.size(), pending.handedOver + SyntaxCheckPartLength);
        // Parts end between two characters.
        while (end < source.size() && (uchar(source.at(end)) & 0xC0) == 0x80)
            --end;
        const QByteArray part =
            QByteArray::fromRawData(source.constData() + pending.handedOver, end - pending.handedOver);
        const bool first = pending.handedOver == 0;
        const bool last = end == source.size();
        pending.handedOver = end;
        if (last)
            pending.step = PendingSyntaxCheck::Step::Check;
        return PythonSyntaxCheckPart(part, first, last, result, syntaxCheckDocument, SyntaxCheckSliceCharacters);
    }
    case PendingSyntaxCheck::Step::Check:
        break;
    }
    return ContinuePythonSyntaxCheck(syntaxCheckDocument, result);
}

void CodeEditor::ContinueSyntaxCheck()
{
    // Another slice only while one as long as the longest so far still ends
    // within the event's time. The last part of a long text, which the
    // interpreter joins with the others, begins an event of its own.
    QStringList result;
    SyntaxCheckProgress progress = SyntaxCheckProgress::GoesOn;
    QElapsedTimer clock;
    clock.start();
    qint64 longest = 0;
    for (bool firstSlice = true;; firstSlice = false) {
        const bool joins = syntaxCheckPending.step == PendingSyntaxCheck::Step::HandOver
                           && syntaxCheckPending.handedOver > 0
                           && syntaxCheckPending.source.size() - syntaxCheckPending.handedOver <= SyntaxCheckPartLength;
        if (joins && !firstSlice)
            break;
        const qint64 before = clock.nsecsElapsed();
        progress = SyntaxCheckSlice(result);
        longest = std::max(longest, clock.nsecsElapsed() - before);
        if (progress != SyntaxCheckProgress::GoesOn || clock.nsecsElapsed() + longest >= SyntaxCheckEventMs * 1000000LL)
            break;
    }
    if (progress == SyntaxCheckProgress::GoesOn) {
        syntaxCheckTimer.start();
        return;
    }
    const PendingSyntaxCheck done = std::exchange(syntaxCheckPending, PendingSyntaxCheck());
    if (progress == SyntaxCheckProgress::Lost) {
        // The next parse checks again.
        syntaxCheckVersion = -1;
        return;
    }
    syntaxCheckSource = done.source;
    syntaxCheckResult = result;
    syntaxCheckVersion = done.version;
    // An answer for a text changed since marks nothing: the change's own
    // parse checks the new text.
    if (done.version != textVersion || !DisplaysIssues(info.language) || languageServicesOff
        || info.language != LanguagePython || Settings.pylintEnabled)
        return;
    PrependSyntaxCheckError();
    UpdateIssueMaps();
    UpdateExtraSelections();
}

void CodeEditor::EndSyntaxCheck()
{
    syntaxCheckTimer.stop();
    syntaxCheckPending = PendingSyntaxCheck();
    if (syntaxCheckDocument != 0)
        ReleasePythonSyntaxCheck(syntaxCheckDocument);
}

bool CodeEditor::IssuesByLine() const { return info.language == LanguagePython && Settings.pylintEnabled; }

void CodeEditor::ScheduleErrorBarPositions()
{
    if (errorBarPositionsPending)
        return;
    errorBarPositionsPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (errorBarPositionsPending)
                UpdateErrorBarPositions();
        },
        Qt::QueuedConnection);
}

void CodeEditor::UpdateIssueMaps()
{
    errorMessages.clear();
    warningMessages.clear();
    infoMessages.clear();
    errorLines.clear();
    warningLines.clear();
    infoLines.clear();
    issueMapsBlockCount = document()->blockCount();
    if (DisplaysIssues(info.language)) {
        // Pylint gives lines; the parsers give positions.
        const bool byLine = IssuesByLine();
        const auto fill = [&](const QList<CodeEditorIssue>& issues, QMap<int, QString>& messages, QList<int>& lines) {
            for (const CodeEditorIssue& issue : issues) {
                int line = issue.line;
                if (!byLine) {
                    const QTextBlock block = document()->findBlock(issue.start);
                    if (!block.isValid())
                        continue;
                    line = block.blockNumber();
                }
                messages[line] = issue.message;
                lines.append(line);
            }
        };
        fill(errors, errorMessages, errorLines);
        fill(warnings, warningMessages, warningLines);
        fill(infos, infoMessages, infoLines);
    }
    UpdateErrorBarPositions();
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
    return languageServicesOff ? QString::fromLatin1(LargeTextMessage) : QString();
}

void CodeEditor::UpdateErrorBarPositions()
{
    errorBarPositionsPending = false;
    const double lineHeight = qMax(1.0, QFontMetricsF(font()).lineSpacing());
    const int blockCount = document()->blockCount();
    QList<int> offsets[3];
    const QList<int>* lines[3] = {&errorLines, &warningLines, &infoLines};
    int contentLines = 0;

    if (!Settings.wordWrapEnabled) {
        // One line per visible block: a line's offset is the number of
        // visible lines above it. Hidden lines come only from the outermost
        // folds, whose runs do not overlap.
        QList<HiddenRun> runs;
        int hidden = 0;
        for (const FoldRecord& fold : folds) {
            if (!runs.isEmpty() && fold.header <= runs.last().header + runs.last().lines)
                continue;
            runs.append({fold.header, fold.lines, hidden});
            hidden += fold.lines;
        }
        contentLines = blockCount - hidden;
        const auto visibleIndex = [&](int line) {
            auto run = std::upper_bound(runs.cbegin(), runs.cend(), line,
                                        [](int value, const HiddenRun& r) { return value <= r.header; });
            if (run == runs.cbegin())
                return line;
            --run;
            // A hidden line shares the offset of the next visible line.
            if (line <= run->header + run->lines)
                return run->header + 1 - run->hiddenBefore;
            return line - run->hiddenBefore - run->lines;
        };
        for (int severity = 0; severity < 3; ++severity) {
            for (int line : *lines[severity]) {
                if (line >= 0 && line < blockCount)
                    offsets[severity].append(int(visibleIndex(line) * lineHeight));
            }
        }
    } else {
        // Wrapped lines: each visible block counts the lines its layout had
        // the last time it was laid out (one before that); nothing is laid
        // out here.
        QList<int> lineTop(blockCount, 0);
        QList<bool> marked(blockCount, false);
        for (const QList<int>* list : lines) {
            for (int line : *list) {
                if (line >= 0 && line < blockCount)
                    marked[line] = true;
            }
        }
        int number = 0;
        for (QTextBlock block = document()->firstBlock(); block.isValid(); block = block.next(), ++number) {
            if (marked[number])
                lineTop[number] = contentLines;
            if (block.isVisible())
                contentLines += qMax(1, block.lineCount());
        }
        for (int severity = 0; severity < 3; ++severity) {
            for (int line : *lines[severity]) {
                if (line >= 0 && line < blockCount)
                    offsets[severity].append(int(lineTop[line] * lineHeight));
            }
        }
    }
    errorBar->SetMarks(int(contentLines * lineHeight), lineHeight, offsets[0], offsets[1], offsets[2]);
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
