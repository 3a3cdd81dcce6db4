#pragma once
// A user typing into a tab of the shown window: keys at a steady pace with a
// rest after each word, sent from timers of the running event loop, so that
// a key that falls due while the loop is held arrives late, as typed keys do.
// A 10 ms heartbeat timer records the longest time between its ticks (the
// longest the loop was held), and each key marked as making a syntax error
// records how long after the pause that follows it (the editor's 250 ms text
// change delay) its line shows a message.

#include <QEventLoop>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>

#include <algorithm>
#include <vector>

#include "StandInBench.h"
#include "editor/CodeEditor.h"

namespace EditorBench {

// Whole files of the standard library, in name order, one after the other,
// until at least minLines lines.
inline QString WholeStandardLibraryFiles(int minLines)
{
    const QDir dir(QStringLiteral("/usr/lib/python3.11"));
    QString text;
    int lines = 0;
    for (const QString& name : dir.entryList({QStringLiteral("*.py")}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QString part = QString::fromUtf8(file.readAll());
        if (!part.endsWith(QLatin1Char('\n')))
            part += QLatin1Char('\n');
        text += part;
        lines += int(part.count(QLatin1Char('\n')));
        if (lines >= minLines)
            break;
    }
    return text;
}

struct TypedWord {
    QString text; // "\n" types Return
    bool makesError = false; // the text after its last key does not parse
};

struct TypingOptions {
    int keyMs = 300; // from one key to the next
    int restMs = 700; // added after each word
    int errorRestMs = 1300; // added after a word that makes an error, to see its mark
    int settleMs = 1000; // after the last key, still measured
    int pauseMs = 250; // the editor's delay before its text change notice
};

struct TypingResult {
    double longestGapMs = 0;
    double worstMarkMs = 0; // from the pause after an error key to its mark
    int marksMissing = 0; // error keys whose mark never came
    double latestKeyMs = 0; // how late the latest key was sent
};

// Runs the event loop for ms milliseconds.
inline void RunEventLoop(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// The file opened as the only tab of the shown window, focused.
inline CodeEditor* OpenAlone(const QString& path)
{
    CloseAllTabs();
    Window()->OpenFile(path);
    CodeEditor* editor = Window()->GetActiveCodeEditor();
    if (editor) {
        Window()->activateWindow();
        editor->setFocus();
    }
    QApplication::processEvents();
    return editor;
}

// An empty line made at the end of the text (atLine < 0) or before line
// atLine, with the cursor on it; not measured.
inline void PlaceOnNewLine(CodeEditor* editor, int atLine)
{
    QTextCursor cursor(editor->document());
    if (atLine < 0) {
        cursor.movePosition(QTextCursor::End);
        if (!cursor.block().text().isEmpty())
            cursor.insertText(QStringLiteral("\n"));
    } else {
        cursor.setPosition(editor->document()->findBlockByNumber(atLine).position());
        cursor.insertText(QStringLiteral("\n"));
        cursor.movePosition(QTextCursor::PreviousBlock);
    }
    editor->setTextCursor(cursor);
    editor->centerCursor();
}

// The first top-level def or class line at or after line from.
inline int TopLevelDefinitionFrom(const QTextDocument* document, int from)
{
    for (QTextBlock block = document->findBlockByNumber(from); block.isValid(); block = block.next()) {
        if (block.text().startsWith(QLatin1String("def ")) || block.text().startsWith(QLatin1String("class ")))
            return block.blockNumber();
    }
    return -1;
}

// Types words into editor from now on, measuring as said at the top.
inline TypingResult TypeWords(CodeEditor* editor, const std::vector<TypedWord>& words,
                              const TypingOptions& options = {})
{
    TypingResult result;
    QEventLoop loop;
    const Clock::time_point start = Clock::now();
    Clock::time_point lastTick = start;
    QTimer heartbeat;
    heartbeat.setTimerType(Qt::PreciseTimer);
    heartbeat.setInterval(10);

    struct Pending {
        Clock::time_point pause;
        bool done = false;
    };
    std::vector<Pending> marks;
    const auto checkMarks = [&] {
        for (Pending& mark : marks) {
            if (!mark.done && Clock::now() >= mark.pause && !editor->GetCurrentLineMessage().isEmpty()) {
                mark.done = true;
                result.worstMarkMs = std::max(result.worstMarkMs, SecondsSince(mark.pause) * 1000);
            }
        }
    };
    QObject::connect(&heartbeat, &QTimer::timeout, &loop, [&] {
        const Clock::time_point now = Clock::now();
        result.longestGapMs =
            std::max(result.longestGapMs, std::chrono::duration<double, std::milli>(now - lastTick).count());
        lastTick = now;
        checkMarks();
    });

    int due = 0;
    for (const TypedWord& word : words) {
        for (int i = 0; i < word.text.size(); ++i) {
            const QChar character = word.text[i];
            const bool last = i == word.text.size() - 1;
            const bool errorKey = last && word.makesError;
            const int at = due;
            QTimer::singleShot(at, Qt::PreciseTimer, &loop, [&, character, errorKey, at] {
                result.latestKeyMs = std::max(result.latestKeyMs, SecondsSince(start) * 1000 - at);
                // A mark still awaited is for a text that changes now: it
                // came too late to be seen.
                for (Pending& mark : marks) {
                    if (!mark.done) {
                        mark.done = true;
                        ++result.marksMissing;
                        result.worstMarkMs = std::max(result.worstMarkMs, SecondsSince(mark.pause) * 1000);
                    }
                }
                if (character == QLatin1Char('\n'))
                    QTest::keyClick(editor, Qt::Key_Return);
                else
                    QTest::keyClick(editor, character.toLatin1());
                if (errorKey)
                    marks.push_back({Clock::now() + std::chrono::milliseconds(options.pauseMs)});
            });
            due += options.keyMs;
        }
        due += word.makesError ? options.errorRestMs : options.restMs;
    }
    QTimer::singleShot(due + options.settleMs, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    heartbeat.start();
    loop.exec();
    heartbeat.stop();
    checkMarks();
    for (const Pending& mark : marks)
        result.marksMissing += mark.done ? 0 : 1;
    return result;
}

} // namespace EditorBench
