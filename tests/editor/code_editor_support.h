#pragma once
// What the code editor tests share: editors made as a group makes them, and
// a fixture that gives every test the default settings and restores them.

#include <memory>

#include <QString>
#include <gtest/gtest.h>

#include "config/KeyBindings.h"
#include "config/Settings.h"
#include "editor/CodeEditor.h"

class CodeEditorTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // An editor of the language holding text, the cursor at its start; shown
    // (and exposed) when asked.
    std::unique_ptr<CodeEditor> MakeEditor(int language, const QString& text = QString(), bool shown = false);
    std::unique_ptr<CodeEditor> MakeFileEditor(const QString& path);

    KeyBindings keyBindings;

private:
    SettingsRecord savedSettings;
};
