/*
 * Supplies the ground state for the code editor tests. A global environment fills the colour
 * scheme and the MEL and Python word lists before the first test runs; around each CodeEditorTest
 * the global Settings are copied and put back, and overwrite mode is switched off. The two
 * factories build parentless editors from an EditorTabInfo, give them the fixture's key bindings
 * by pointer and hand ownership to the test.
 */
#include "code_editor_support.h"

#include <QTest>

#include "config/ColorScheme.h"
#include "editor/CodeEditorSharedState.h"
#include "plugin/bridge/BridgeGlobals.h"

namespace {
// The colour scheme and word lists as start-up leaves them; the highlighters
// then need nothing from Maya.
class CodeEditorEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        BuildDefaultColors();
        MelCommands = {QStringLiteral("polyCube"), QStringLiteral("ls"), QStringLiteral("setAttr")};
        PythonKeywordsCache = {QStringLiteral("def"), QStringLiteral("class"), QStringLiteral("import"),
                               QStringLiteral("return"), QStringLiteral("None")};
        PythonBuiltinsCache = {QStringLiteral("print"), QStringLiteral("len")};
    }
};
// The variable exists for its initialiser, which registers the environment before the tests run;
// gtest then owns the object.
const auto* const Environment = ::testing::AddGlobalTestEnvironment(new CodeEditorEnvironment);
} // namespace

void CodeEditorTest::SetUp()
{
    savedSettings = Settings;
    OverwriteModeEnabled = false;
}

void CodeEditorTest::TearDown()
{
    Settings = savedSettings;
    OverwriteModeEnabled = false;
}

std::unique_ptr<CodeEditor> CodeEditorTest::MakeEditor(int language, const QString& text, bool shown)
{
    EditorTabInfo info;
    info.kind = KindInternalBuffer;
    info.language = language;
    info.path = QStringLiteral("/buffers/buffer.txt");
    info.name = QStringLiteral("buffer");
    auto editor = std::make_unique<CodeEditor>(info, &keyBindings, nullptr);
    editor->setPlainText(text);
    editor->resize(600, 400);
    if (shown) {
        editor->show();
        // EXPECT, because an ASSERT cannot return from a function that has a result.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
    }
    return editor;
}

std::unique_ptr<CodeEditor> CodeEditorTest::MakeFileEditor(const QString& path)
{
    EditorTabInfo info;
    info.kind = KindFile;
    info.language = LanguageMel;
    info.path = path;
    info.name = QStringLiteral("file.mel");
    return std::make_unique<CodeEditor>(info, &keyBindings, nullptr);
}
