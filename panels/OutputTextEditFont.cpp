// Font and zoom, text options and colours of the output view.
#include <algorithm>

#include <QFontMetrics>
#include <QPalette>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextOption>

#include "config/ColorScheme.h"
#include "config/Settings.h"
#include "panels/OutputTextEdit.h"

namespace {

// Sets a role for every colour group where the scheme gives a brush; an
// unset colour leaves the palette's own.
void SetRole(QPalette& palette, QPalette::ColorRole role, const QTextCharFormat& format, int property)
{
    if (format.hasProperty(property))
        palette.setBrush(role, QBrush(format.brushProperty(property).color()));
}

void ApplySchemeColors(QPalette& palette)
{
    const QTextCharFormat plain = GetOutputFormat(QStringLiteral("plainText"), false);
    const QTextCharFormat selected = GetOutputFormat(QStringLiteral("selectedText"), false);
    SetRole(palette, QPalette::Text, plain, QTextFormat::ForegroundBrush);
    SetRole(palette, QPalette::Base, plain, QTextFormat::BackgroundBrush);
    SetRole(palette, QPalette::HighlightedText, selected, QTextFormat::ForegroundBrush);
    SetRole(palette, QPalette::Highlight, selected, QTextFormat::BackgroundBrush);
}

} // namespace

void OutputTextEdit::UpdateFont()
{
    QFont font = InstalledFont(Settings.outputFont);
    const int size = ZoomedPointSize(font.pointSize(), Settings.outputZoom);
    font.setPointSize(size);
    setFont(font);
    UpdateTextOptions();
}

void OutputTextEdit::UpdateTextOptions()
{
    // The widget's wrap mode decides whether lines are laid out to its width
    // at all; the document's option says how.
    setLineWrapMode(Settings.outputWordWrapEnabled ? WidgetWidth : NoWrap);
    QTextOption option = document()->defaultTextOption();
    option.setWrapMode(Settings.outputWordWrapEnabled ? QTextOption::WordWrap : QTextOption::NoWrap);
    const int space = QFontMetrics(font()).horizontalAdvance(QLatin1Char(' '));
    option.setTabStopDistance(space * qreal(std::min(Settings.tabsSizeDefault, WidestTabSize(space))));
    document()->setDefaultTextOption(option);
}

void OutputTextEdit::UpdateColors()
{
    UpdateFont();
    QPalette own = palette();
    ApplySchemeColors(own);
    setPalette(own);
    QPalette port = viewport()->palette();
    ApplySchemeColors(port);
    viewport()->setPalette(port);
    UpdateExtraSelections();
}
