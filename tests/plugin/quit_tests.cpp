// Maya quits through the real plug-in: a lock that is a folder costs a short
// wait and a message, never the quit; the saved "windowGeometry" is the
// floating window's last rectangle, also when the control was docked or
// closed at the end; a quit that comes while a dialog, question or menu of
// the window runs its own event loop ends it and returns cleanly.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "PluginTestSupport.h"

using namespace te2test;

namespace {

// Ends the program when the scope is not left in time: a quit that hangs
// would otherwise only show as the test runner's timeout.
class Watchdog {
public:
    explicit Watchdog(int seconds)
        : thread([this, seconds] {
              std::unique_lock<std::mutex> lock(mutex);
              if (!left.wait_for(lock, std::chrono::seconds(seconds), [this] { return done; })) {
                  std::fprintf(stderr, "the quit did not return within %d s\n", seconds);
                  std::_Exit(1);
              }
          })
    {}
    ~Watchdog()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            done = true;
        }
        left.notify_all();
        thread.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::mutex mutex;
    std::condition_variable left;
    bool done = false;
    std::thread thread; // last: starts once the rest exists
};

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class QuitTest : public LoadedPluginTest {
protected:
    QString ConfigFile(const char* name) const
    {
        return QDir(QString::fromStdString(PrefsDir())).filePath(QStringLiteral("tolvaneEditor2/") + name);
    }

    // What the user did last with the floating control.
    QRect MoveFloatingControl(const QRect& geometry)
    {
        FindEditorControl()->setGeometry(geometry);
        QCoreApplication::processEvents();
        QWidget* window = FindEditorWindow();
        return QRect(window->mapToGlobal(QPoint(0, 0)), window->size());
    }

    void Quit()
    {
        Watchdog watchdog(60);
        te2host::Quit();
    }
};

TEST_F(QuitTest, LockFoldersCostAShortWaitAndAMessage)
{
    WriteSetting(PrefsDir(), QStringLiteral("preferences/tabsSizeDefault"), 8);
    const QByteArray settings = ReadFile(ConfigFile("tolvaneEditor2.ini"));
    ASSERT_FALSE(settings.isEmpty());
    ASSERT_TRUE(QDir().mkpath(ConfigFile("tolvaneEditor2.ini.lock")));
    ASSERT_TRUE(QDir().mkpath(ConfigFile("tolvaneEditor2_colors.ini.lock")));
    ASSERT_TRUE(LoadModule());
    ASSERT_TRUE(OpenEditor());
    te2host::ClearRecordedMessages();

    QElapsedTimer timer;
    timer.start();
    Quit();
    EXPECT_LT(timer.elapsed(), 15000);

    EXPECT_TRUE(te2host::LoadedPlugins().empty());
    EXPECT_EQ(EditorWindowCount(), 0);
    const std::vector<std::string> errors = ErrorMessages();
    EXPECT_TRUE(Contains(errors, "[TolvaneEditor2] Failed to write settings file: "
                                     + ConfigFile("tolvaneEditor2.ini").toStdString()));
    EXPECT_TRUE(Contains(errors, "[TolvaneEditor2] Failed to write colours file: "
                                     + ConfigFile("tolvaneEditor2_colors.ini").toStdString()));
    EXPECT_EQ(ReadFile(ConfigFile("tolvaneEditor2.ini")), settings);
    // The file without a stuck lock was written all the same.
    EXPECT_TRUE(QFile::exists(ConfigFile("tolvaneEditor2_bindings.ini")));
}

TEST_F(QuitTest, DockedAtTheEndKeepsTheFloatingGeometry)
{
    te2host::MainWindow()->show(); // where the control docks
    ASSERT_TRUE(LoadModule());
    ASSERT_TRUE(OpenEditor());
    ASSERT_TRUE(FindEditorControl()->isFloating());
    const QRect floating = MoveFloatingControl(QRect(150, 100, 420, 330));

    ASSERT_TRUE(RunMel(QStringLiteral("workspaceControl -e -floating 0 TolvaneEditor2Window")).ok);
    QCoreApplication::processEvents();
    ASSERT_FALSE(FindEditorControl()->isFloating());
    QWidget* window = FindEditorWindow();
    ASSERT_TRUE(window->isVisible());
    ASSERT_NE(QRect(window->mapToGlobal(QPoint(0, 0)), window->size()), floating);

    Quit();
    EXPECT_EQ(ReadSetting(PrefsDir(), QStringLiteral("main/windowGeometry")).toRect(), floating);
}

TEST_F(QuitTest, ClosedAtTheEndKeepsTheLastMove)
{
    ASSERT_TRUE(LoadModule());
    ASSERT_TRUE(OpenEditor());
    MoveFloatingControl(QRect(60, 50, 500, 300));
    const QRect last = MoveFloatingControl(QRect(200, 140, 380, 260));
    ASSERT_TRUE(RunMel(QStringLiteral("workspaceControl -e -close TolvaneEditor2Window")).ok);
    ASSERT_FALSE(FindEditorWindow()->isVisible());

    Quit();
    EXPECT_EQ(ReadSetting(PrefsDir(), QStringLiteral("main/windowGeometry")).toRect(), last);
}

// What the user has open when a script, a command port or a scheduled job
// quits Maya: the quit arrives inside the open dialog's (or menu's) own loop.
struct OpenModal {
    const char* name;
    // Opens it on the window; returns once its loop has ended.
    std::function<void(QWidget* window)> open;
    // The class of the modal widget the quit waits for.
    const char* shown;
    // Run once on the first modal widget shown, to open another over it.
    std::function<void(QWidget* modal)> nested;
};

QAction* WindowAction(QWidget* window, const QString& text)
{
    for (QAction* action : window->findChildren<QAction*>())
        if (action->text() == text)
            return action;
    return nullptr;
}

std::function<void(QWidget*)> Trigger(const char* text)
{
    return [text](QWidget* window) {
        QAction* action = WindowAction(window, QString::fromLatin1(text));
        ASSERT_NE(action, nullptr) << text;
        action->trigger();
    };
}

QWidget* ShownModal()
{
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup;
    return QApplication::activeModalWidget();
}

bool InheritsClass(const QWidget* widget, const char* name) { return widget && widget->inherits(name); }

class QuitDuringModalTest : public QuitTest, public ::testing::WithParamInterface<OpenModal> {};

TEST_P(QuitDuringModalTest, EndsItAndReturnsCleanly)
{
    const OpenModal& modal = GetParam();
    ASSERT_TRUE(LoadModule());
    ASSERT_TRUE(OpenEditor());
    QWidget* window = FindEditorWindow();
    ASSERT_NE(window, nullptr);
    // Buffers with text, as the window's first start leaves none.
    ASSERT_FALSE(FindCodeEditors().isEmpty());
    for (QPlainTextEdit* editor : FindCodeEditors())
        editor->setPlainText(QStringLiteral("print('kept')\n"));

    // Waits on the event loop of what is open for the widget to show.
    bool nestedOpened = !modal.nested;
    bool quit = false;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* shown = ShownModal();
        if (!shown)
            return;
        if (!nestedOpened) {
            nestedOpened = true;
            QTimer::singleShot(0, shown, [&modal, shown] { modal.nested(shown); });
            return;
        }
        if (!InheritsClass(shown, modal.shown))
            return;
        poll.stop();
        quit = true;
        Quit();
    });
    poll.start();
    {
        Watchdog watchdog(60);
        modal.open(window);
    }
    poll.stop();

    EXPECT_TRUE(quit) << "the quit came while " << modal.shown << " was open";
    EXPECT_EQ(ShownModal(), nullptr);
    EXPECT_TRUE(te2host::LoadedPlugins().empty());
    EXPECT_EQ(EditorWindowCount(), 0);
    EXPECT_EQ(ErrorMessages(), std::vector<std::string>{});
}

const OpenModal OpenModals[] = {
    {"About", Trigger("About..."), "QDialog", nullptr},
    {"Preferences", Trigger("Preferences..."), "QDialog", nullptr},
    {"PreferencesQuestion", Trigger("Preferences..."), "QMessageBox",
     [](QWidget* preferences) {
         auto* restore = preferences->findChild<QPushButton*>(QStringLiteral("restoreDefaultsBtn"));
         ASSERT_NE(restore, nullptr);
         restore->click();
     }},
    {"NewBufferQuestion", Trigger("New..."), "QMessageBox", nullptr},
    {"OpenFile", Trigger("Open File..."), "QFileDialog", nullptr},
    {"SaveAs", Trigger("Save As..."), "QFileDialog", nullptr},
    {"Rename", Trigger("Rename..."), "QInputDialog", nullptr},
    {"CloseBufferQuestion", Trigger("Close File"), "QMessageBox", nullptr},
    {"ModuleStateQuestion", Trigger("Update Module State"), "QMessageBox", nullptr},
    {"WriteOutputToFile", Trigger("Write Output to File"), "QFileDialog", nullptr},
    {"EditorMenu",
     [](QWidget*) {
         QPlainTextEdit* editor = FindCodeEditors().first();
         QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10),
                                 editor->viewport()->mapToGlobal(QPoint(10, 10)));
         QApplication::sendEvent(editor->viewport(), &event);
     },
     "QMenu", nullptr},
};

INSTANTIATE_TEST_SUITE_P(Modals, QuitDuringModalTest, ::testing::ValuesIn(OpenModals),
                         [](const ::testing::TestParamInfo<OpenModal>& info) { return std::string(info.param.name); });

} // namespace
