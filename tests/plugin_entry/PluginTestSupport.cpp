#include "PluginTestSupport.h"

#include <algorithm>

#include <QApplication>
#include <QDir>
#include <QSettings>

#include "te2host/Commands.h"

#include <maya/MCommandResult.h>
#include <maya/MGlobal.h>
#include <maya/MString.h>

namespace te2test {

MelAnswer RunMel(const QString& command)
{
    MelAnswer answer;
    MCommandResult result;
    // Display and undo are both off, so the command is neither echoed nor put on the undo queue.
    answer.ok = static_cast<bool>(MGlobal::executeCommand(MString(command.toUtf8().constData()), result, false, false));
    if (result.resultType() == MCommandResult::kString) {
        MString text;
        result.getResult(text);
        answer.text = QString::fromUtf8(text.asChar());
    } else if (result.resultType() == MCommandResult::kInt) {
        result.getResult(answer.number);
    }
    return answer;
}

namespace {

QString SettingsFile(const std::string& prefsDir)
{
    return QDir(QString::fromStdString(prefsDir)).filePath(QStringLiteral("tolvaneEditor2/tolvaneEditor2.ini"));
}

} // namespace

void WriteSetting(const std::string& prefsDir, const QString& key, const QVariant& value)
{
    QDir().mkpath(QDir(QString::fromStdString(prefsDir)).filePath(QStringLiteral("tolvaneEditor2")));
    QSettings ini(SettingsFile(prefsDir), QSettings::IniFormat);
    ini.setValue(key, value);
    ini.sync();
}

QVariant ReadSetting(const std::string& prefsDir, const QString& key)
{
    QSettings ini(SettingsFile(prefsDir), QSettings::IniFormat);
    return ini.value(key);
}

QWidget* FindEditorWindow()
{
    // allWidgets() also holds hidden and child widgets, so an editor that is docked or not shown
    // is found too. Null means there is none, and the two view lookups pass that on.
    const QList<QWidget*> widgets = QApplication::allWidgets();
    const auto found = std::find_if(widgets.begin(), widgets.end(),
                                    [](QWidget* w) { return w->objectName() == QLatin1String("TolvaneEditor"); });
    return found == widgets.end() ? nullptr : *found;
}

int EditorWindowCount()
{
    const QList<QWidget*> widgets = QApplication::allWidgets();
    return static_cast<int>(std::count_if(widgets.begin(), widgets.end(), [](QWidget* w) {
        return w->objectName() == QLatin1String("TolvaneEditor");
    }));
}

QPlainTextEdit* FindOutputView()
{
    QWidget* window = FindEditorWindow();
    return window ? window->findChild<QPlainTextEdit*>(QStringLiteral("output")) : nullptr;
}

QTabWidget* FindFileTabs()
{
    QWidget* window = FindEditorWindow();
    return window ? window->findChild<QTabWidget*>(QStringLiteral("fileTabs")) : nullptr;
}

std::vector<std::string> MelCalls()
{
    return te2host::RecordedCode(te2host::Language::Mel);
}

std::vector<std::string> ErrorMessages()
{
    std::vector<std::string> errors;
    for (const te2host::RecordedMessage& message : te2host::RecordedMessages()) {
        if (message.type == 4)
            errors.push_back(message.text);
    }
    return errors;
}

bool Contains(const std::vector<std::string>& list, const std::string& text)
{
    return std::find(list.begin(), list.end(), text) != list.end();
}

bool AnyStartsWith(const std::vector<std::string>& list, const std::string& prefix)
{
    // rfind with position 0 can match only at the very start: "ab" is found in "abc" but not in
    // "cab", and the rest of the entry is not searched.
    return std::any_of(list.begin(), list.end(),
                       [&](const std::string& entry) { return entry.rfind(prefix, 0) == 0; });
}

OutputRecorder::OutputRecorder(QObject* window)
{
    // The direct connection runs Record in the thread that emits, so threads holds the emitter's
    // thread. A queued one would note the recorder's own thread instead.
    QObject::connect(window, SIGNAL(AppendToOutputRequested(QString, int)), this, SLOT(Record(QString, int)),
                     Qt::DirectConnection);
}

void OutputRecorder::Record(const QString& text, int messageType)
{
    texts.append(text);
    types.append(messageType);
    threads.append(QThread::currentThread());
}

namespace {

bool HasWord(const std::vector<te2::mel::MelValue>& args, const char* word)
{
    // Only string arguments are compared, so a number never matches, and a flag counts wherever it
    // stands in the call.
    return std::any_of(args.begin(), args.end(), [&](const te2::mel::MelValue& v) {
        return v.type == te2::mel::MelValue::Type::String && v.stringValue == word;
    });
}

} // namespace

FakeWorkspaceControl::FakeWorkspaceControl(bool exists_, bool collapsed_)
    : exists(exists_), collapsed(collapsed_)
{
    using te2::mel::MelValue;
    // A call is a query with -q, an edit with -e, and a creation otherwise. Constructed with
    // exists and collapsed both true, the control answers "-q -collapse" with 1, and after "-e
    // -restore" with 0.
    te2host::RegisterRawCommand("workspaceControl", [this](const std::vector<MelValue>& args, MelValue& result) {
        if (HasWord(args, "-q")) {
            // A query that names none of the three flags below gets the visible state; where
            // several are given, -exists wins.
            bool answer = visible;
            if (HasWord(args, "-exists"))
                answer = exists;
            else if (HasWord(args, "-collapse"))
                answer = collapsed;
            else if (HasWord(args, "-floating"))
                answer = true;
            result = MelValue::FromInt(answer ? 1 : 0);
            return true;
        }
        if (HasWord(args, "-e")) {
            if (!exists)
                return false;
            if (HasWord(args, "-restore")) {
                visible = true;
                collapsed = false;
            }
            // This comes after -restore, so a call with both flags ends hidden. Closing only
            // hides: exists stays true and a later -restore still works.
            if (HasWord(args, "-visible") || HasWord(args, "-close"))
                visible = false;
            // Only the creation branch makes a widget, so a control that starts out existing may
            // change its flags without one.
            if (layout)
                layout->setVisible(visible);
            return true;
        }
        if (!canCreate)
            return false;
        exists = true;
        layout = new QWidget();
        te2host::SetCurrentParent(layout);
        return true;
    });
    te2host::RegisterRawCommand("workspaceControlState",
                                [](const std::vector<MelValue>&, MelValue&) { return true; });
}

FakeWorkspaceControl::~FakeWorkspaceControl()
{
    // The host must let go of the widget before it is deleted, or its current parent would dangle.
    te2host::SetCurrentParent(nullptr);
    delete layout;
}

void LoadedPluginTest::TearDown()
{
    const std::vector<std::string> loaded = te2host::LoadedPlugins();
    if (!loaded.empty())
        UnloadModule();
    te2host::StandInTest::TearDown();
}

bool LoadedPluginTest::LoadModule(std::string* error)
{
    return te2host::LoadPlugin(TE2_PLUGIN_MODULE, error);
}

bool LoadedPluginTest::UnloadModule(std::string* error)
{
    return te2host::UnloadPlugin(TE2_PLUGIN_MODULE, error);
}

bool LoadedPluginTest::OpenEditor()
{
    // True says that the command succeeded, not that a window exists; FindEditorWindow tells that.
    return RunMel(QStringLiteral("tolvaneEditor2")).ok;
}

} // namespace te2test

namespace te2test {

FakeWorkspaceControl& LoadedPluginTest::UseFakeControl(bool exists, bool collapsed)
{
    // The fixture owns the control. A second call destroys the earlier one, so references returned
    // before are no longer valid.
    m_fakeControl = std::make_unique<FakeWorkspaceControl>(exists, collapsed);
    return *m_fakeControl;
}

} // namespace te2test
