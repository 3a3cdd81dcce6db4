/*
 * Shows the flags of the command named in the field. UpdateResults is the one place that asks Maya
 * for them, and it reads the field each time, so SetCommand and typing by hand share one path.
 * Each row keeps its long name as data, which a double click sends out as a signal; the view does
 * not touch an editor itself.
 */
#include "panels/QuickHelpView.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QVBoxLayout>

#include "config/KeyBindings.h"
#include "mainwindow/widgets/FlatButton.h"
#include "mainwindow/widgets/ScaledSize.h"
#include "panels/SideBarColors.h"
#include "plugin/bridge/HostBridge.h"

namespace {

const QString FlagSeparator = QStringLiteral("/");
const QString TypesSeparator = QStringLiteral("    ");

} // namespace

QuickHelpView::QuickHelpView(KeyBindings* keyBindings, QWidget* parent)
    : QWidget(parent),
      keyBindings(keyBindings),
      titleLabel(new QLabel(QStringLiteral("QUICK HELP"))),
      clearButton(new FlatButton),
      commandEdit(new QLineEdit),
      flagsList(new QListWidget)
{
    setAutoFillBackground(true);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    clearButton->setObjectName(QStringLiteral("clearButton"));
    commandEdit->setObjectName(QStringLiteral("commandEdit"));
    flagsList->setObjectName(QStringLiteral("flagsList"));
    SetScaledFixedSize(clearButton, 18, 18);
    clearButton->SetImage(QImage(QStringLiteral(":/te2_icons/clear_field.png")), 6);
    clearButton->setToolTip(QStringLiteral("Clear"));
    flagsList->setFrameStyle(0);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 6, 0, 6);
    header->setSpacing(2);
    header->addWidget(titleLabel);
    header->addStretch();
    header->addWidget(clearButton);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    body->addWidget(commandEdit);
    body->addWidget(flagsList);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The child widgets were made without a parent; adding the filled layouts here makes this view
    // their parent and owner.
    layout->addLayout(header);
    layout->addLayout(body);

    connect(clearButton, SIGNAL(clicked()), this, SLOT(Clear()));
    // Qt sends this on Return and also when the field loses the focus, so the lookup can run
    // without a key press.
    connect(commandEdit, SIGNAL(editingFinished()), this, SLOT(UpdateResults()));
    connect(flagsList, SIGNAL(itemDoubleClicked(QListWidgetItem*)), this, SLOT(OnFlagSelected(QListWidgetItem*)));

    SetSideBarBaseColor(commandEdit);
    SetSideBarColors(flagsList);

    // With this policy a right click arrives as customContextMenuRequested.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, SIGNAL(customContextMenuRequested(const QPoint&)), this, SLOT(ShowContextMenu(const QPoint&)));
}

QuickHelpView::~QuickHelpView() = default;

void QuickHelpView::SetCommand(const QString& command, bool focus)
{
    // An empty command keeps the field and the flags on show. setText does not send
    // editingFinished, so the lookup is called by hand.
    if (!command.isEmpty()) {
        commandEdit->setText(command);
        UpdateResults();
    }
    if (focus) {
        commandEdit->selectAll();
        commandEdit->setFocus(Qt::OtherFocusReason);
    }
}

void QuickHelpView::UpdateResults()
{
    flagsList->clear();
    const QStringList flags = GetCommandFlags(commandEdit->text());
    // The flags come as one flat list, three strings each. The bound drops an incomplete last
    // group: seven strings give two rows, from 0 and 3.
    for (int i = 0; i + 2 < flags.size(); i += 3) {
        const QString& shortName = flags[i];
        const QString& longName = flags[i + 1];
        const QString& types = flags[i + 2];
        // "e" and "edit" without types read "e/edit".
        QString text = shortName + FlagSeparator + longName;
        if (!types.isEmpty())
            text += TypesSeparator + types;
        // Passing the list as parent both appends the row and gives the list ownership.
        auto* item = new QListWidgetItem(text, flagsList);
        // Kept apart from the text so that OnFlagSelected need not take the row's text to pieces.
        item->setData(Qt::UserRole, longName);
    }
}

void QuickHelpView::OnFlagSelected(QListWidgetItem* item)
{
    if (item)
        emit FlagSelected(item->data(Qt::UserRole).toString());
}

void QuickHelpView::Clear()
{
    commandEdit->clear();
    flagsList->clear();
}

void QuickHelpView::OnHideSideBarRequested() { emit HideSideBarRequested(); }

std::unique_ptr<QMenu> QuickHelpView::CreateContextMenu(const QPoint& p)
{
    // Leaves out the clear button's width at the right: a view 200 wide with a button of 18
    // accepts x from 0 to 181.
    const QRect headerStrip(0, 0, width() - clearButton->width(), titleLabel->height());
    if (!headerStrip.contains(p))
        return nullptr;
    auto menu = std::make_unique<QMenu>();
    QAction* hide = menu->addAction(QStringLiteral("Hide Side Bar"), this, &QuickHelpView::OnHideSideBarRequested);
    if (keyBindings)
        hide->setShortcut(keyBindings->GetShortcut(KeyBindingId::toggleSideBar));
    return menu;
}

void QuickHelpView::ShowContextMenu(const QPoint& p)
{
    // exec returns when the menu has closed, and only then does the unique_ptr delete it.
    if (std::unique_ptr<QMenu> menu = CreateContextMenu(p))
        menu->exec(mapToGlobal(p));
}

void QuickHelpView::keyPressEvent(QKeyEvent* event) { event->accept(); }

#include "moc_QuickHelpView.cpp"
