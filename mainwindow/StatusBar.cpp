/*
 * Lays out a row of labels and rewrites their texts as the setters are called. Which optional
 * parts show is held in the global Settings: the constructor applies it, the toggles flip it and
 * apply it at once, and the context menu reads it for its wording. Hiding the whole bar is only
 * signalled from here.
 */
#include "mainwindow/StatusBar.h"

#include <utility>

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QTextDocument>

#include "config/KeyBindings.h"
#include "config/Settings.h"
#include "editor/CodeEditorSharedState.h"
#include "plugin/bridge/HostBridge.h"

namespace {

// The trailing blanks are the gaps between the bar's items.
const QString MelInterpreterText = QStringLiteral("MEL     ");
const QString PythonInterpreterText = QStringLiteral("Python %1 (64-bit)     ");
const QString ErrorCountText = QStringLiteral("%1  ");
const QString WarningCountText = QStringLiteral("%1    ");
const QString PositionText = QStringLiteral("Ln %1      Col %2      Sel %3");
const QString InsertModeText = QStringLiteral("INS");
const QString OverwriteModeText = QStringLiteral("OVR");

const int IconSize = 14;

// Returns a label without a parent; the constructor's layout hands it to the bar. The image is
// forced to a square, so one of other proportions is stretched.
QLabel* IconLabel(const QString& path)
{
    auto* label = new QLabel;
    label->setPixmap(QPixmap(path).scaled(IconSize, IconSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return label;
}

// Names the action the menu entry will take, not the present state: a visible part gives "Hide".
QString HideOrShow(bool visible) { return visible ? QStringLiteral("Hide") : QStringLiteral("Show"); }

} // namespace

StatusBar::StatusBar(KeyBindings* bindings, QWidget* parent)
    : QWidget(parent),
      keyBindings(bindings),
      interpreterLabel(new QLabel),
      errorIconLabel(IconLabel(QStringLiteral(":/te2_icons/error.png"))),
      errorCountLabel(new QLabel(QStringLiteral("0"))),
      warningIconLabel(IconLabel(QStringLiteral(":/te2_icons/warning.png"))),
      warningCountLabel(new QLabel(QStringLiteral("0"))),
      lineMessageLabel(new QLabel),
      positionLabel(new QLabel(PositionText.arg(0).arg(0).arg(0))),
      modeLabel(new QLabel(OverwriteModeEnabled ? OverwriteModeText : InsertModeText))
{
    // Object names as the members, for style sheets and tests.
    const std::pair<QLabel*, const char*> names[] = {
        {interpreterLabel, "interpreterLabel"},   {errorIconLabel, "errorIconLabel"},
        {errorCountLabel, "errorCountLabel"},     {warningIconLabel, "warningIconLabel"},
        {warningCountLabel, "warningCountLabel"}, {lineMessageLabel, "lineMessageLabel"},
        {positionLabel, "positionLabel"},         {modeLabel, "modeLabel"},
    };
    for (const auto& [label, name] : names)
        label->setObjectName(QLatin1String(name));
    lineMessageLabel->setTextFormat(Qt::PlainText);
    // A plain label is at least as wide as its text; this explicit minimum lets a long message be
    // cut off instead of widening the window.
    lineMessageLabel->setMinimumWidth(1);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 4, 10, 4);
    // With no automatic spacing, gaps come from the fixed spacers below and the trailing blanks in
    // the texts, so a new item must bring its own.
    layout->setSpacing(0);
    layout->addWidget(interpreterLabel);
    layout->addWidget(errorIconLabel);
    layout->addSpacing(3);
    layout->addWidget(errorCountLabel);
    layout->addWidget(warningIconLabel);
    layout->addSpacing(3);
    layout->addWidget(warningCountLabel);
    layout->addWidget(lineMessageLabel);
    layout->addSpacing(12);
    // Takes up the spare width, keeping position and mode at the right edge even when the optional
    // parts are hidden.
    layout->addStretch();
    layout->addWidget(positionLabel);
    layout->addSpacing(30);
    layout->addWidget(modeLabel);
    // Must follow the addWidget calls: a label made visible while it has no parent would open as a
    // window of its own.
    ShowInterpreter(Settings.statusBarInterpreterVisible);
    ShowErrorWarningCount(Settings.statusBarErrorCountVisible);
    ShowCurrentLineMessage(Settings.statusBarLineMessageVisible);

    // This policy makes a right click emit the signal connected below. That connection is matched
    // by its text at run time, so renaming the slot still compiles but breaks the menu.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, SIGNAL(customContextMenuRequested(const QPoint&)), this, SLOT(ShowContextMenu(const QPoint&)));
}

void StatusBar::SetCursorInfo(int line, int column, int selectionLength)
{
    // Each arg fills the lowest marker left, so the order matters: 12, 5, 3 reads Ln 12, Col 5,
    // Sel 3.
    positionLabel->setText(PositionText.arg(line).arg(column).arg(selectionLength));
}

void StatusBar::SetErrorWarningCount(int errors, int warnings)
{
    errorCountLabel->setText(ErrorCountText.arg(errors));
    warningCountLabel->setText(WarningCountText.arg(warnings));
}

// The tool tip repeats the whole message for when the label is too narrow; an empty message leaves
// no tip.
void StatusBar::SetCurrentLineMessage(const QString& message)
{
    lineMessageLabel->setText(message);
    // Tool tips guess rich text from the text itself, so the message goes in
    // as escaped markup.
    lineMessageLabel->setToolTip(message.isEmpty() ? QString() : Qt::convertFromPlainText(message));
}

// Changes the text only, so a hidden label is already up to date when it is shown again.
void StatusBar::SetInterpreter(CodeEditorLanguage language)
{
    if (language == LanguageMel)
        interpreterLabel->setText(MelInterpreterText);
    else if (language == LanguagePython)
        interpreterLabel->setText(PythonInterpreterText.arg(GetPythonVersion()));
    else
        interpreterLabel->clear();
}

void StatusBar::SetOverwriteMode(bool overwrite) { modeLabel->setText(overwrite ? OverwriteModeText : InsertModeText); }

// Built afresh on each call, so the wording follows the current settings. The caller owns the
// menu.
std::unique_ptr<QMenu> StatusBar::CreateContextMenu()
{
    auto menu = std::make_unique<QMenu>();
    menu->addAction(QStringLiteral("%1 Interpreter").arg(HideOrShow(Settings.statusBarInterpreterVisible)), this,
                    &StatusBar::ToggleInterpreter);
    menu->addAction(QStringLiteral("%1 Error/Warning Count").arg(HideOrShow(Settings.statusBarErrorCountVisible)), this,
                    &StatusBar::ToggleErrorWarningCount);
    menu->addAction(QStringLiteral("%1 Current Line Message").arg(HideOrShow(Settings.statusBarLineMessageVisible)),
                    this, &StatusBar::ToggleCurrentLineMessage);
    menu->addSeparator();
    QAction* hide = menu->addAction(QStringLiteral("Hide Status Bar"), this, &StatusBar::OnHideActivityBarRequested);
    // Null bindings are allowed; the entry then has no shortcut.
    if (keyBindings)
        hide->setShortcut(keyBindings->GetShortcut(KeyBindingId::toggleStatusBar));
    return menu;
}

void StatusBar::OnHideActivityBarRequested() { emit StatusBarVisibilityChangeRequested(false); }

void StatusBar::ToggleInterpreter()
{
    // Flipped before it is applied: from true it becomes false, the label hides, and the next menu
    // offers "Show Interpreter".
    Settings.statusBarInterpreterVisible = !Settings.statusBarInterpreterVisible;
    ShowInterpreter(Settings.statusBarInterpreterVisible);
}

void StatusBar::ToggleErrorWarningCount()
{
    Settings.statusBarErrorCountVisible = !Settings.statusBarErrorCountVisible;
    ShowErrorWarningCount(Settings.statusBarErrorCountVisible);
}

void StatusBar::ToggleCurrentLineMessage()
{
    Settings.statusBarLineMessageVisible = !Settings.statusBarLineMessageVisible;
    ShowCurrentLineMessage(Settings.statusBarLineMessageVisible);
}

void StatusBar::ShowContextMenu(const QPoint& p)
{
    std::unique_ptr<QMenu> menu = CreateContextMenu();
    // The point is in the bar's coordinates, while exec wants screen ones. It blocks until the
    // menu closes, so the menu outlives the chosen action's slot.
    menu->exec(mapToGlobal(p));
}

void StatusBar::ShowInterpreter(bool visible) { interpreterLabel->setVisible(visible); }

void StatusBar::ShowErrorWarningCount(bool visible)
{
    // Icons and counts switch together, so no icon is left without its number.
    for (QLabel* label : {errorIconLabel, errorCountLabel, warningIconLabel, warningCountLabel})
        label->setVisible(visible);
}

void StatusBar::ShowCurrentLineMessage(bool visible) { lineMessageLabel->setVisible(visible); }

#include "moc_StatusBar.cpp"
