// Maya quits through the real plug-in: a lock that is a folder costs a short
// wait and a message, never the quit; the saved "windowGeometry" is the
// floating window's last rectangle, also when the control was docked or
// closed at the end.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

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

} // namespace
