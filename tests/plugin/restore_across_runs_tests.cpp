// The open tabs survive a restart of te2host: a first run spreads files over
// three groups, scrolls a file and a tab strip and folds a block, then quits
// as a user would (the shut-down saves the state); the next runs on the same
// prefs folder show all of it again. A run killed as a crash kills it keeps
// its tabs and what was typed into its buffers. A driver plug-in loaded
// beside the editor acts on the window and tells what it shows.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "plugin/HostProcess.h"

namespace {

// Runs te2host with the driver loaded beside the editor, then the MEL
// commands; returns what it printed.
QString RunHost(const QString& prefsDir, QStringList commands, const QStringList& arguments = {})
{
    commands.prepend(QStringLiteral("loadPlugin \"%1\"").arg(QStringLiteral(TE2_RESTORE_DRIVER)));
    return te2test::RunHost(prefsDir, commands, {arguments, QString()});
}

// The result of the last command that printed one.
QString LastResult(const QString& output)
{
    static const QRegularExpression result(QStringLiteral("^// Result: (.*) //$"), QRegularExpression::MultilineOption);
    QString last;
    for (const QRegularExpressionMatch& match : result.globalMatch(output))
        last = match.captured(1);
    return last;
}

QString WriteFile(const QTemporaryDir& dir, const QString& name, const QString& text)
{
    QFile file(dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
    return QDir::cleanPath(QFileInfo(file).absoluteFilePath());
}

// A first line naming the file, then a proc of `lines` lines (its header is
// block 1, the fold).
QString Script(int number, int lines)
{
    QString text = QStringLiteral("// file %1\nproc p%1() {\n").arg(number);
    for (int line = 0; line < lines; ++line)
        text += QStringLiteral("    print %1;\n").arg(line);
    return text + QStringLiteral("}\n");
}

const QString Label = QStringLiteral("workspaceControl -q -label TolvaneEditor2Window");

struct SavedState {
    QStringList tabDetails;
    QStringList foldedBlocks;
    QStringList tabBarScrolling;
    int activeTabViewIndex = -1;
};

SavedState ReadState(const QTemporaryDir& prefs)
{
    QSettings ini(prefs.filePath(QStringLiteral("tolvaneEditor2/tolvaneEditor2.ini")), QSettings::IniFormat);
    SavedState state;
    state.tabDetails = ini.value(QStringLiteral("tabs/tabDetails")).toStringList();
    state.foldedBlocks = ini.value(QStringLiteral("tabs/foldedBlocks")).toStringList();
    state.tabBarScrolling = ini.value(QStringLiteral("tabs/tabBarScrolling")).toStringList();
    state.activeTabViewIndex = ini.value(QStringLiteral("tabs/activeTabViewIndex"), -1).toInt();
    return state;
}

TEST(RestoreAcrossRuns, TheNextRunShowsTheTabsOfEveryGroupAsTheFirstLeftThem)
{
    QTemporaryDir prefs;
    QTemporaryDir files;
    ASSERT_TRUE(prefs.isValid());
    ASSERT_TRUE(files.isValid());
    QStringList commands = {QStringLiteral("tolvaneEditor2")};
    for (int number = 0; number < 7; ++number) {
        const QString path = WriteFile(files, QStringLiteral("f%1.mel").arg(number), Script(number, 120));
        commands << QStringLiteral("tolvaneEditor2 -openFile \"%1\"").arg(path);
    }
    // The first start's two buffers and the seven files sit in group 0.
    // Group 1 gets files 6 and 4 (4 is scrolled by the keyboard), then file
    // 5 between them, current and folded; group 2 gets file 3. In group 0
    // file 0 is made current and the strip scrolled; last, group 1 is made
    // the active one.
    commands << QStringLiteral("te2RestoreDriver -moveTab 0 8 1 0")
             << QStringLiteral("te2RestoreDriver -moveTab 0 6 1 0") << QStringLiteral("te2RestoreDriver -pageDown 1 3")
             << QStringLiteral("te2RestoreDriver -moveTab 0 6 1 1") << QStringLiteral("te2RestoreDriver -fold 1 1")
             << QStringLiteral("te2RestoreDriver -moveTab 0 5 2 0")
             << QStringLiteral("te2RestoreDriver -moveTab 0 2 0 2")
             << QStringLiteral("te2RestoreDriver -scrollStrip 0 1")
             << QStringLiteral("te2RestoreDriver -moveTab 1 1 1 1") << Label
             << QStringLiteral("te2RestoreDriver -report");
    const QString firstOutput = RunHost(prefs.path(), commands);
    const QString first = LastResult(firstOutput);
    const SavedState saved = ReadState(prefs);

    // What the first run showed before it quit: the three groups in order,
    // file 4 scrolled (not current, so its scroll is not shown), file 5
    // current with its proc folded, the title naming it.
    EXPECT_EQ(first, QStringLiteral("[|0|0|-|0, |0|0|-|0, // file 0|1|0|0|0, // file 1|0|0|-|0, // file 2|0|0|-|0] "
                                    "[// file 4|0|%1|-|0, // file 5|1|0|0|%2, // file 6|0|0|-|0] [// file 3|1|0|0|0]")
                         .arg(first.section(QStringLiteral("// file 4|0|"), 1).section(QLatin1Char('|'), 0, 0))
                         .arg(first.section(QStringLiteral("// file 5|1|0|0|"), 1).section(QLatin1Char(','), 0, 0)))
        << first.toStdString();
    EXPECT_GT(first.section(QStringLiteral("// file 4|0|"), 1).section(QLatin1Char('|'), 0, 0).toInt(), 0);
    EXPECT_GT(first.section(QStringLiteral("// file 5|1|0|0|"), 1).section(QLatin1Char(','), 0, 0).toInt(), 100);
    EXPECT_TRUE(firstOutput.contains(QStringLiteral("// Result: f5.mel - Tolvane Editor 2 //")))
        << firstOutput.toStdString();
    ASSERT_EQ(saved.tabDetails.size(), 9);
    ASSERT_EQ(saved.tabBarScrolling.size(), 3);
    EXPECT_GT(saved.tabBarScrolling[0].toInt(), 0);
    EXPECT_EQ(saved.activeTabViewIndex, 1);
    const QString fileFourScroll = saved.tabDetails[5].section(QLatin1Char(';'), 5, 5);
    EXPECT_GT(fileFourScroll.toInt(), 0);

    // The second run shows the same: groups, order, current tabs, cursors,
    // the fold and the active group. A picture of it is kept in the build
    // folder.
    const QString png = QStringLiteral(TE2_SCREENSHOT_DIR "/restored_tabs.png");
    QDir().mkpath(QFileInfo(png).path());
    QFile::remove(png);
    const QString secondOutput =
        RunHost(prefs.path(), {QStringLiteral("tolvaneEditor2"), Label, QStringLiteral("te2RestoreDriver -report")},
                {QStringLiteral("--screenshot"), png});
    EXPECT_TRUE(secondOutput.contains(QStringLiteral("// Result: f5.mel - Tolvane Editor 2 //")))
        << secondOutput.toStdString();
    EXPECT_EQ(LastResult(secondOutput), first);
    EXPECT_GT(QFileInfo(png).size(), 0);

    // And so does the next; file 4, made current, shows its scroll.
    const QString thirdOutput =
        RunHost(prefs.path(),
                {QStringLiteral("tolvaneEditor2"), QStringLiteral("te2RestoreDriver -report"),
                 QStringLiteral("te2RestoreDriver -moveTab 1 0 1 0"), QStringLiteral("te2RestoreDriver -report")});
    EXPECT_TRUE(thirdOutput.contains(QStringLiteral("// Result: %1 //").arg(first))) << thirdOutput.toStdString();
    EXPECT_TRUE(LastResult(thirdOutput)
                    .contains(QStringLiteral("// file 4|1|%1|%2|0, // file 5|0|")
                                  .arg(saved.tabDetails[5].section(QLatin1Char(';'), 4, 4), fileFourScroll)))
        << thirdOutput.toStdString();
    // Its own shut-down saves the tabs as the first left them (the strip
    // keeps its current tab in view at the width it has now, which the state
    // does not hold, so its scroll is only known to be there).
    const SavedState savedAgain = ReadState(prefs);
    EXPECT_EQ(savedAgain.tabDetails.mid(0, 5), saved.tabDetails.mid(0, 5));
    EXPECT_EQ(savedAgain.tabDetails.mid(7), saved.tabDetails.mid(7));
    EXPECT_EQ(savedAgain.foldedBlocks, saved.foldedBlocks);
    ASSERT_EQ(savedAgain.tabBarScrolling.size(), 3);
    EXPECT_GT(savedAgain.tabBarScrolling[0].toInt(), 0);
    EXPECT_EQ(savedAgain.activeTabViewIndex, 1);
}

// The first field of each tab of a report, groups in order.
QStringList FirstLines(const QString& report)
{
    QStringList lines;
    for (QString group : report.split(QStringLiteral("] ["))) {
        group.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
        for (const QString& tab : group.split(QStringLiteral(", ")))
            lines << tab.section(QLatin1Char('|'), 0, 0);
    }
    return lines;
}

QString ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST(RestoreAcrossRuns, AKilledRunKeepsEveryTabAndWhatWasTypedIntoItsBuffers)
{
    QTemporaryDir prefs;
    QTemporaryDir files;
    ASSERT_TRUE(prefs.isValid());
    ASSERT_TRUE(files.isValid());
    const QString script = QStringLiteral("// on disk\n");
    const QString path = WriteFile(files, QStringLiteral("kept.mel"), script);
    // A first start (its MEL and Python buffers), a file, then a new buffer
    // typed into; then the first two buffers and the file are typed into.
    // The file's edit stays unsaved.
    const QStringList typed = {QStringLiteral("int $typedMel = 1;"), QStringLiteral("typed_python = 2"),
                               QStringLiteral("// unsaved "), QStringLiteral("typed_new_tab = 3")};
    const QStringList commands = {QStringLiteral("loadPlugin \"%1\"").arg(QStringLiteral(TE2_RESTORE_DRIVER)),
                                  QStringLiteral("tolvaneEditor2"),
                                  QStringLiteral("tolvaneEditor2 -openFile \"%1\"").arg(path),
                                  QStringLiteral("te2RestoreDriver -newBuffer python"),
                                  QStringLiteral("te2RestoreDriver -type 0 \"%1\"").arg(typed[3]),
                                  QStringLiteral("te2RestoreDriver -moveTab 0 0 0 0"),
                                  QStringLiteral("te2RestoreDriver -type 0 \"%1\"").arg(typed[0]),
                                  QStringLiteral("te2RestoreDriver -moveTab 0 1 0 1"),
                                  QStringLiteral("te2RestoreDriver -type 0 \"%1\"").arg(typed[1]),
                                  QStringLiteral("te2RestoreDriver -moveTab 0 2 0 2"),
                                  QStringLiteral("te2RestoreDriver -type 0 \"%1\"").arg(typed[2])};
    const std::unique_ptr<QProcess> host = te2test::StartHost(prefs.path(), commands);
    ASSERT_TRUE(host);

    // The tab list and the three buffers reach the disk while the run goes
    // on, with no quit to write them.
    const QString bufferDir = prefs.filePath(QStringLiteral("tolvaneEditor2/internalBuffers"));
    auto written = [&] {
        const QStringList tabs = ReadState(prefs).tabDetails;
        if (tabs.size() != 4)
            return false;
        for (int tab : {0, 1, 3}) {
            if (ReadAll(QDir(bufferDir).filePath(tabs[tab].section(QLatin1Char(';'), 2, 2))) != typed[tab])
                return false;
        }
        return true;
    };
    const bool allWritten = QTest::qWaitFor(written, 30000);
    host->kill();
    ASSERT_TRUE(host->waitForFinished(30000));
    const QString firstOutput = QString::fromUtf8(host->readAll());
    ASSERT_TRUE(allWritten) << ReadState(prefs).tabDetails.join(QLatin1Char('\n')).toStdString() << "\n"
                            << firstOutput.toStdString();
    EXPECT_EQ(host->exitStatus(), QProcess::CrashExit);
    // The file is the user's to save: it holds what it held.
    EXPECT_EQ(ReadAll(path), QStringLiteral("// on disk\n"));

    // The next start shows the four tabs in their order, each buffer with
    // its text, the file as it is on disk.
    const QString second = LastResult(
        RunHost(prefs.path(), {QStringLiteral("tolvaneEditor2"), QStringLiteral("te2RestoreDriver -report")}));
    EXPECT_EQ(FirstLines(second), QStringList({typed[0], typed[1], QStringLiteral("// on disk"), typed[3]}))
        << second.toStdString();
}

} // namespace
