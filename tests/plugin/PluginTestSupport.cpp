#include "PluginTestSupport.h"

#include <algorithm>

#include <QApplication>
#include <QDir>
#include <QHelpEvent>
#include <QSettings>
#include <QTest>
#include <QTextDocumentFragment>
#include <QToolTip>

#include <maya/MQtUtil.h>

namespace te2test {

namespace {

QString SettingsFile(const std::string& prefsDir)
{
    return QDir(QString::fromStdString(prefsDir)).filePath(QStringLiteral("tolvaneEditor2/tolvaneEditor2.ini"));
}

// By class name: the window's class lives in the module, not in this program.
bool IsEditorWindow(const QWidget* widget) { return qstrcmp(widget->metaObject()->className(), "TolvaneEditor") == 0; }

} // namespace

void WriteSetting(const std::string& prefsDir, const QString& key, const QVariant& value)
{
    QDir().mkpath(QDir(QString::fromStdString(prefsDir)).filePath(QStringLiteral("tolvaneEditor2")));
    QSettings ini(SettingsFile(prefsDir), QSettings::IniFormat);
    ini.setValue(key, value);
    // Puts the value on disk before returning, so that a module loaded next can read it.
    ini.sync();
}

QVariant ReadSetting(const std::string& prefsDir, const QString& key)
{
    QSettings ini(SettingsFile(prefsDir), QSettings::IniFormat);
    return ini.value(key);
}

QWidget* FindEditorWindow()
{
    // All widgets are searched, not just top-level ones, because the editor window sits inside the
    // layout of a workspace control.
    const QList<QWidget*> widgets = QApplication::allWidgets();
    const auto found = std::find_if(widgets.begin(), widgets.end(), IsEditorWindow);
    return found == widgets.end() ? nullptr : *found;
}

int EditorWindowCount()
{
    const QList<QWidget*> widgets = QApplication::allWidgets();
    return static_cast<int>(std::count_if(widgets.begin(), widgets.end(), IsEditorWindow));
}

QPlainTextEdit* FindOutputView()
{
    QWidget* window = FindEditorWindow();
    QPlainTextEdit* view = window ? window->findChild<QPlainTextEdit*>(QStringLiteral("output")) : nullptr;
    // The module's own class: reached through its slot by name.
    if (view)
        QMetaObject::invokeMethod(view, "FlushOutput", Qt::DirectConnection);
    return view;
}

QList<QPlainTextEdit*> FindCodeEditors()
{
    QList<QPlainTextEdit*> editors;
    if (QWidget* window = FindEditorWindow()) {
        for (QPlainTextEdit* edit : window->findChildren<QPlainTextEdit*>()) {
            if (qstrcmp(edit->metaObject()->className(), "CodeEditor") == 0)
                editors.append(edit);
        }
    }
    return editors;
}

QStringList ShownTabToolTips()
{
    QStringList texts;
    QWidget* window = FindEditorWindow();
    if (!window)
        return texts;
    for (QWidget* bar : window->findChildren<QWidget*>()) {
        if (qstrcmp(bar->metaObject()->className(), "CodeEditorGroupTabBar") != 0 || !bar->isVisible())
            continue;
        // The strip shows a tab's tooltip when asked at its place, as Qt asks
        // when the mouse rests there; asked along the strip, every shown tab
        // answers.
        for (int x = 4; x < bar->width(); x += 8) {
            const QPoint place(x, bar->height() / 2);
            QHelpEvent help(QEvent::ToolTip, place, bar->mapToGlobal(place));
            QApplication::sendEvent(bar, &help);
            // The strip shows it as rich text that keeps its spaces.
            const QString text = QTextDocumentFragment::fromHtml(QToolTip::text()).toPlainText();
            QToolTip::hideText();
            // A wide tab answers several samples, so each text is kept once; two tabs with equal
            // tooltips therefore give one entry.
            if (!text.isEmpty() && !texts.contains(text))
                texts << text;
        }
    }
    return texts;
}

std::vector<std::string> MelCalls() { return te2host::RecordedCode(te2host::Language::Mel); }

bool Contains(const std::vector<std::string>& list, const std::string& text)
{
    return std::find(list.begin(), list.end(), text) != list.end();
}

bool AnyStartsWith(const std::vector<std::string>& list, const std::string& prefix)
{
    // Searching backwards from position 0 can match only at the start of the entry. An empty
    // prefix matches any entry, but an empty list still gives false.
    return std::any_of(list.begin(), list.end(), [&](const std::string& entry) { return entry.rfind(prefix, 0) == 0; });
}

OutputRecorder::OutputRecorder(QObject* window)
{
    // With a direct connection Record runs in the thread that emits, which is what makes the
    // recorded thread meaningful; a queued one would run later, in the recorder's own thread.
    QObject::connect(window, SIGNAL(AppendToOutputRequested(QString, int)), this, SLOT(Record(QString, int)),
                     Qt::DirectConnection);
}

void OutputRecorder::Record(const QString& text, int messageType)
{
    texts.append(text);
    types.append(messageType);
    threads.append(QThread::currentThread());
}

QDockWidget* FindEditorControl()
{
    QWidget* layout = FindEditorControlLayout();
    // The layout is found by the control's name and the dock is its direct parent; a parent of
    // another type gives null.
    return layout ? qobject_cast<QDockWidget*>(layout->parentWidget()) : nullptr;
}

QWidget* FindEditorControlLayout() { return MQtUtil::findControl("TolvaneEditor2Window"); }

int EditorControlFlag(const char* flag)
{
    return RunMel(QStringLiteral("workspaceControl -q %1 TolvaneEditor2Window").arg(QLatin1String(flag))).number;
}

void MakeRetainedEditorControl(bool collapsed)
{
    // Without its restore script, which Maya would run inside it at once: the
    // test runs the command itself.
    RunMel(QStringLiteral("workspaceControl -label \"Tolvane Editor 2\" -retain 1 -floating 1 -collapse %1 "
                          "-requiredPlugin TolvaneEditor2 TolvaneEditor2Window")
               .arg(collapsed ? 1 : 0));
}

QMenu* GeneralEditorsMenu()
{
    QWidget* main = te2host::MainWindow();
    return main ? main->findChild<QMenu*>(QStringLiteral("mainGeneralEditorsMenu")) : nullptr;
}

// Collects every item with exactly this label, so a caller can tell a missing item from one that
// was added twice.
QList<QAction*> EditorMenuItems()
{
    QList<QAction*> items;
    if (QMenu* menu = GeneralEditorsMenu()) {
        for (QAction* action : menu->actions()) {
            if (action->text() == QLatin1String("Tolvane Editor 2"))
                items.append(action);
        }
    }
    return items;
}

QToolButton* FindScriptEditorButton()
{
    QWidget* main = te2host::MainWindow();
    return main ? main->findChild<QToolButton*>(QStringLiteral("scriptEditorButton")) : nullptr;
}

te2host::StandInOptions LoadedPluginTest::Options() const
{
    te2host::StandInOptions options;
    options.mainWindow = true;
    return options;
}

void LoadedPluginTest::TearDown()
{
    const std::vector<std::string> loaded = te2host::LoadedPlugins();
    if (!loaded.empty())
        UnloadModule();
    te2host::StandInTest::TearDown();
}

bool LoadedPluginTest::LoadModule(std::string* error) { return te2host::LoadPlugin(TE2_PLUGIN_MODULE, error); }

bool LoadedPluginTest::UnloadModule(std::string* error) { return te2host::UnloadPlugin(TE2_PLUGIN_MODULE, error); }

bool LoadedPluginTest::OpenEditor() { return RunMel(QStringLiteral("tolvaneEditor2")).ok; }

void OpenedWindowTest::SetUp()
{
    LoadedPluginTest::SetUp();
    PrepareFirstStart();
    // An ASSERT that fails in PrepareFirstStart returns from that method alone, so the failure has
    // to be checked here to stop the set-up.
    if (HasFatalFailure())
        return;
    // Written after PrepareFirstStart, so this value wins over one set there, and before the load,
    // so the module finds it.
    WriteSetting(PrefsDir(), QStringLiteral("preferences/overrideScriptEditorButton"), false);
    ASSERT_TRUE(LoadModule());
    ASSERT_TRUE(OpenEditor());
    window = FindEditorWindow();
    ASSERT_NE(window, nullptr);
    // The editor may be embedded, so its top-level window is the one to activate; waiting for it
    // keeps tests from sending input before it is active.
    window->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window->window()));
}

bool OpenInEditor(const QString& path)
{
    return RunMel(QStringLiteral("tolvaneEditor2 -openFile \"%1\"").arg(path)).ok;
}

QPlainTextEdit* FindShownCodeEditor(const std::function<bool(const QString&)>& matches)
{
    for (QPlainTextEdit* editor : FindCodeEditors()) {
        // Editors that are not visible are passed over even if their text matches; among visible
        // ones the first match in search order wins.
        if (editor->isVisible() && matches(editor->toPlainText()))
            return editor;
    }
    return nullptr;
}

} // namespace te2test
