#pragma once
// What the completion tests share: shown code editors whose completer is the
// one the editor made, the rectangle the editor's key handling gives a popup,
// and the rows a popup shows.

#include <memory>

#include <QRect>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include "config/KeyBindings.h"
#include "config/Settings.h"
#include "editor/CodeEditor.h"
#include "te2host/StandInTest.h"

class AutoCompleter;
class QListView;

// An editor of the language holding text, shown; the cursor stands where the
// text has its "|" (removed, unless the text is taken as it is), else at the end.
std::unique_ptr<CodeEditor> MakeCompletionEditor(KeyBindings& keyBindings, int language, const QString& text,
                                                 bool cursorMarked = true);

AutoCompleter* CompleterOf(const CodeEditor& editor);
QListView* ListOf(const AutoCompleter& completer);
QStringList Rows(const AutoCompleter& completer);
QString CurrentRowText(const AutoCompleter& completer);

// Below the start of the word at the cursor, in screen coordinates, as the
// editor opens its popup.
QRect PopupRectAt(const CodeEditor& editor);

// What the editor's key handling does after a key while the popup is open,
// or on a completion request.
void ShowCompleter(CodeEditor& editor, bool explicitRequest);

// Default settings and colours; the settings are restored afterwards.
class CompletionTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    KeyBindings keyBindings;

private:
    SettingsRecord savedSettings;
};

// In a stand-in Maya with the embedded scripts loaded and a spy on the
// parser's entry that keeps what the completer sent.
class PythonCompletionTest : public te2host::StandInTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // One per parser request of the completer: source, object ("" for
    // none), keywords and builtins flags as "True"/"False".
    struct SentRequest {
        QString source;
        QString object;
        QString keywords;
        QString builtins;
    };
    QList<SentRequest> SentRequests() const;
    void ClearSentRequests();
    // How many parser requests the completer made since the last clear.
    int ParserCallCount() const;
    // From now on the parser answers every request with these names.
    void AnswerParserWith(const QStringList& names);

    KeyBindings keyBindings;

private:
    SettingsRecord savedSettings;
};
