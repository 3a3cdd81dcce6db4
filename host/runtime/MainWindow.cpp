/*
 * Builds a Qt window modelled on Maya's main window and ties it to the runtime. Text typed in the
 * command line goes out through MGlobal, and output comes back through a listener on the Runtime's
 * output, which shows the latest line in the reporter field. The listener and the application
 * palette reach beyond the window, so the constructor sets them and the destructor undoes both.
 * Closing the window ends the application.
 */
#include "runtime/MainWindow.h"

#include <memory>

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <maya/MCommandMessage.h>
#include <maya/MGlobal.h>

#include "runtime/Runtime.h"
#include "te2host/StandIn.h"

namespace te2host::detail {

namespace {

// The labels are also the state: the language button's text decides which interpreter runs the
// line, so compare with these constants and do not change the text elsewhere.
const char* const MelLabel = "MEL";
const char* const PythonLabel = "Python";

QPalette MayaPalette()
{
    struct RoleColor {
        QPalette::ColorRole role;
        QColor color;
    };
    const RoleColor colors[] = {
        {QPalette::Window, QColor(68, 68, 68)},        {QPalette::WindowText, QColor(200, 200, 200)},
        {QPalette::Base, QColor(43, 43, 43)},          {QPalette::AlternateBase, QColor(55, 55, 55)},
        {QPalette::Text, QColor(200, 200, 200)},       {QPalette::PlaceholderText, QColor(128, 128, 128)},
        {QPalette::Button, QColor(93, 93, 93)},        {QPalette::ButtonText, QColor(238, 238, 238)},
        {QPalette::BrightText, QColor(255, 255, 255)}, {QPalette::Light, QColor(97, 97, 97)},
        {QPalette::Midlight, QColor(82, 82, 82)},      {QPalette::Mid, QColor(58, 58, 58)},
        {QPalette::Dark, QColor(37, 37, 37)},          {QPalette::Shadow, QColor(0, 0, 0)},
        {QPalette::Highlight, QColor(82, 133, 166)},   {QPalette::HighlightedText, QColor(255, 255, 255)},
        {QPalette::Link, QColor(110, 160, 200)},       {QPalette::ToolTipBase, QColor(255, 255, 220)},
        {QPalette::ToolTipText, QColor(0, 0, 0)}};
    QPalette palette;
    for (const RoleColor& c : colors)
        palette.setColor(c.role, c.color);
    // Must follow the loop above, because setColor without a group sets the colour for all groups
    // and would overwrite the disabled grey.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, QColor(120, 120, 120));
    return palette;
}

} // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent), previousPalette(QApplication::palette())
{
    // previousPalette was copied in the initializer list, before this line changes the palette of
    // the whole application.
    QApplication::setPalette(MayaPalette());
    setObjectName("MayaWindow");
    setWindowTitle(QString("Autodesk Maya %1 - te2host").arg(QString::fromStdString(Runtime::Get().options.version)));
    // Maya's main window opens within the screen it is on.
    QSize size(1100, 700);
    // On a screen with 1280 x 600 available the window becomes 1100 x 600. Without a screen the
    // full size is kept.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size());
    resize(size);
    BuildMenus();
    BuildShelf();

    auto* viewport = new QLabel("persp", this);
    viewport->setObjectName("viewPanes");
    viewport->setAlignment(Qt::AlignCenter);
    // A label does not fill its background by itself, so the Window colour set below would not be
    // painted without this.
    viewport->setAutoFillBackground(true);
    QPalette palette = viewport->palette();
    palette.setColor(QPalette::Window, QColor(68, 68, 68));
    palette.setColor(QPalette::WindowText, QColor(160, 160, 160));
    viewport->setPalette(palette);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(viewport, 1);
    layout->addWidget(BuildCommandLine());
    setCentralWidget(central);

    // The reporter shows only the last line, so output from other threads is
    // handed over as the latest line with at most one call queued: a thread
    // flooding output cannot fill the event queue faster than it drains.
    QPointer<MainWindow> self(this);
    // Shared by the listener and the queued call, so it lives as long as either of them, even if
    // the window goes first.
    auto pending = std::make_shared<PendingReport>();
    Runtime::Get().output.SetListener([self, pending](int type, const std::string& text) {
        const QString line = ReporterLine(type, text);
        // Lines that are not shown leave before the lock, so they do not replace a line that is
        // waiting.
        if (line.isEmpty())
            return;
        {
            const std::lock_guard<std::mutex> lock(pending->mutex);
            pending->line = line;
            // If another thread sends A, B and C before the event loop gets round to it, A queues
            // the call, B and C only replace the line, and the call shows C.
            if (pending->queued)
                return;
            pending->queued = true;
        }
        // The lock has to be released by now: on the application's own thread this runs the lambda
        // at once, and it takes the same mutex. From another thread the call is queued, so the
        // widget is touched only on the application's thread.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, pending] {
                QString latest;
                {
                    const std::lock_guard<std::mutex> lock(pending->mutex);
                    latest = pending->line;
                    // Cleared under the same lock that reads the line, so a line arriving after
                    // this queues a call of its own and is not lost.
                    pending->queued = false;
                }
                // The window may have been deleted while the call was waiting; the QPointer is
                // then null.
                if (self)
                    self->reporter->setText(latest);
            },
            Qt::AutoConnection);
    });
}

MainWindow::~MainWindow()
{
    Runtime::Get().output.SetListener(nullptr);
    QApplication::setPalette(previousPalette);
}

void MainWindow::BuildMenus()
{
    const char* const menus[][2] = {
        {"File", "mainFileMenu"}, {"Edit", "mainEditMenu"}, {"Windows", "mainWindowMenu"}, {"Help", "mainHelpMenu"}};
    for (const auto& m : menus) {
        QMenu* menu = menuBar()->addMenu(m[0]);
        menu->setObjectName(m[1]);
        // The QString makes this compare the text; two plain char pointers would compare
        // addresses.
        if (QString(m[1]) == "mainFileMenu")
            menu->addAction("Exit", this, &QWidget::close);
        if (QString(m[1]) == "mainWindowMenu") {
            QMenu* editors = menu->addMenu("General Editors");
            editors->setObjectName("mainGeneralEditorsMenu");
        }
    }
}

void MainWindow::BuildShelf()
{
    QToolBar* shelf = addToolBar("Shelf");
    shelf->setObjectName("ShelfLayout");
    shelf->setMovable(false);
    shelf->addWidget(new QLabel(" Custom ", shelf));
}

QWidget* MainWindow::BuildCommandLine()
{
    auto* bar = new QWidget(this);
    bar->setObjectName("commandLine");
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(4, 2, 4, 2);

    languageButton = new QPushButton(MelLabel, bar);
    languageButton->setObjectName("commandLineLanguage");
    languageButton->setFlat(true);
    connect(languageButton, &QPushButton::clicked, this,
            [this] { languageButton->setText(languageButton->text() == MelLabel ? PythonLabel : MelLabel); });

    commandField = new QLineEdit(bar);
    commandField->setObjectName("commandLineField");
    connect(commandField, &QLineEdit::returnPressed, this, &MainWindow::RunCommandLine);

    reporter = new QLineEdit(bar);
    reporter->setObjectName("commandLineReporter");
    reporter->setReadOnly(true);

    auto* scriptEditor = new QToolButton(bar);
    scriptEditor->setObjectName("scriptEditorButton");
    scriptEditor->setText("{;}");
    scriptEditor->setProperty("te2UiType", "symbolButton");
    scriptEditor->setProperty("command", "ScriptEditor");
    scriptEditor->setProperty("annotation", "Script Editor");
    scriptEditor->setToolTip("Script Editor");
    connect(scriptEditor, &QToolButton::clicked, this, [scriptEditor] { RunButtonCommand(scriptEditor); });

    layout->addWidget(languageButton);
    layout->addWidget(commandField, 3);
    layout->addWidget(reporter, 2);
    layout->addWidget(scriptEditor);
    return bar;
}

void MainWindow::RunButtonCommand(QToolButton* button)
{
    // The command is read at each click, so a changed "command" property takes effect without
    // reconnecting. A button with no command does nothing.
    const QString command = button->property("command").toString();
    if (!command.isEmpty())
        MGlobal::executeCommand(MString(command.toUtf8().constData()));
}

void MainWindow::RunCommandLine()
{
    const QByteArray code = commandField->text().toUtf8();
    if (code.trimmed().isEmpty())
        return;
    // The text has already been copied to code, so the field can be emptied before the command
    // runs.
    commandField->clear();
    // The two flags turn on display of the command and its result, and undo. RunButtonCommand
    // leaves both at their default, which is off.
    if (languageButton->text() == MelLabel)
        MGlobal::executeCommand(MString(code.constData()), true, true);
    else
        MGlobal::executePythonCommand(MString(code.constData()), true, true);
}

QString MainWindow::ReporterLine(int type, const std::string& text)
{
    // An empty string tells the listener to keep the line that is showing.
    if (type == MCommandMessage::kHistory || type == MCommandMessage::kStackTrace)
        return QString();
    // Indexed by the message type's number, so the order must follow MCommandMessage's
    // enumeration.
    static const char* const prefixes[] = {"", "", "", "Warning: ", "Error: ", "Result: ", ""};
    const QString line = QString::fromStdString(text).trimmed();
    if (line.isEmpty())
        return QString();
    // A type outside 0 to 6 uses entry 0, which has no prefix. A kError text "bad" with a line
    // break at its end becomes "Error: bad".
    return QString::fromLatin1(prefixes[type >= 0 && type <= 6 ? type : 0]) + line;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The base class decides first; if the event is not accepted, the window stays and nothing is
    // shut down.
    QMainWindow::closeEvent(event);
    if (!event->isAccepted())
        return;
    te2host::Quit();
    QCoreApplication::quit();
}

} // namespace te2host::detail
