// Font and the shared zoom, colours, tab and display options, overwrite mode.
#include <algorithm>

#include <QFontMetrics>
#include <QPalette>
#include <QTextOption>

#include "config/ColorScheme.h"
#include "config/Settings.h"
#include "editor/CodeEditor.h"
#include "editor/CodeEditorSharedState.h"
#include "language/Highlighter.h"

namespace {
// Replaces a configured tab size below 1: IndentationAsSpaces divides by tabSize, which must not
// be zero.
constexpr int FallbackTabSize = 4;

// The tab options of the language, or the defaults when it uses them.
struct TabOptions {
    int size;
    bool insertSpaces;
};

// A language's own options count only while its use-defaults setting is off; any other language
// falls through to the default pair.
TabOptions TabOptionsFor(int language)
{
    if (language == LanguageMel && !Settings.tabsUseDefaultsMel)
        return {Settings.tabsSizeMel, Settings.tabsInsertSpacesMel};
    if (language == LanguagePython && !Settings.tabsUseDefaultsPython)
        return {Settings.tabsSizePython, Settings.tabsInsertSpacesPython};
    return {Settings.tabsSizeDefault, Settings.tabsInsertSpacesDefault};
}

// Sets a role for every colour group, only where the scheme gives a brush,
// so that an unset colour leaves the palette's own.
void SetRole(QPalette& palette, QPalette::ColorRole role, const QTextCharFormat& format, int property)
{
    // Only the brush's colour is carried over, as a solid brush: a pattern or gradient is dropped.
    if (format.hasProperty(property))
        palette.setBrush(role, QBrush(format.brushProperty(property).color()));
}

void ApplySchemeColors(QPalette& palette, const QTextCharFormat& plainText, const QTextCharFormat& selectedText)
{
    SetRole(palette, QPalette::Text, plainText, QTextFormat::ForegroundBrush);
    SetRole(palette, QPalette::Base, plainText, QTextFormat::BackgroundBrush);
    SetRole(palette, QPalette::HighlightedText, selectedText, QTextFormat::ForegroundBrush);
    SetRole(palette, QPalette::Highlight, selectedText, QTextFormat::BackgroundBrush);
}
} // namespace

// The font must be set first, because both calls at the end measure text with the editor's current
// font.
void CodeEditor::UpdateFont()
{
    QFont font = InstalledFont(Settings.codeEditorFont);
    // Zoom is applied to the size read afresh from Settings, so repeated calls don't compound it.
    const int size = ZoomedPointSize(font.pointSize(), Settings.codeEditorZoom);
    font.setPointSize(size);
    setFont(font);

    UpdateTextOptions();
    UpdateLineNumberWidth();
}

void CodeEditor::UpdateTextOptions()
{
    const TabOptions tabs = TabOptionsFor(info.language);
    const int space = QFontMetrics(font()).horizontalAdvance(QLatin1Char(' '));
    // A size of 0 becomes 4; a size of 8 becomes 6 if WidestTabSize gives 6 for this width of a
    // space.
    tabSize = tabs.size < 1 ? FallbackTabSize : std::min(tabs.size, WidestTabSize(space));
    insertSpaces = tabs.insertSpaces;
    tabStopWidth = tabSize * space;

    // Starting from an empty option clears flags that have been switched off in Settings since the
    // last call.
    QTextOption option;
    option.setWrapMode(Settings.wordWrapEnabled ? QTextOption::WordWrap : QTextOption::NoWrap);
    option.setTabStopDistance(tabStopWidth);
    QTextOption::Flags flags;
    if (Settings.renderWhitespace)
        flags |= QTextOption::ShowTabsAndSpaces;
    if (Settings.renderEndOfLine)
        flags |= QTextOption::ShowLineAndParagraphSeparators;
    option.setFlags(flags);
    document()->setDefaultTextOption(option);

    // Comes last, since new tab stops or wrapping can move the text.
    UpdateErrorBarPositions();
}

void CodeEditor::UpdateColors()
{
    UpdateFont();

    const QTextCharFormat plainText = GetCodeEditorFormat(QStringLiteral("plainText"));
    const QTextCharFormat selectedText = GetCodeEditorFormat(QStringLiteral("selectedText"));
    QPalette editorPalette = palette();
    ApplySchemeColors(editorPalette, plainText, selectedText);
    setPalette(editorPalette);
    // The viewport's palette is changed from its own current state, so roles the scheme doesn't
    // name keep their values there.
    QPalette viewportPalette = viewport()->palette();
    ApplySchemeColors(viewportPalette, plainText, selectedText);
    viewport()->setPalette(viewportPalette);

    // Text already highlighted keeps its old formats until it is highlighted again. An editor may
    // have no highlighter.
    if (highlighter)
        highlighter->rehighlight();
    UpdateExtraSelections();
}

void CodeEditor::UpdateOverwriteMode() { setOverwriteMode(OverwriteModeEnabled); }
