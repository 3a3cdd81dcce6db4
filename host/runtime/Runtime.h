#pragma once
// The one stand-in Maya of the process: its options and state, and the parts
// that hold commands, output, the idle queue, option variables, plug-ins and
// the recorder. Lives from te2host::Start to te2host::Stop.

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "mel/Interpreter.h"
#include "mel/MelValue.h"
#include "runtime/CallRecorder.h"
#include "runtime/CommandRegistry.h"
#include "runtime/IdleQueue.h"
#include "runtime/OptionVars.h"
#include "runtime/OutputRouter.h"
#include "runtime/PluginLoader.h"
#include "te2host/StandIn.h"

namespace te2host::detail {

// Where MPxCommand::setResult writes while a command runs.
struct ResultSlot {
    bool set = false;
    te2::mel::MelValue value;
};

class Runtime {
public:
    static Runtime& Get();

    std::atomic<bool> running{false};
    std::thread::id mainThread;
    StandInOptions options;
    std::string prefsDir; // with trailing "/"
    std::string scriptDir; // with trailing "/"

    // Host toggles set by commandEcho, stackTrace and scriptEditorInfo.
    bool echoAll = false;
    bool echoLineNumbers = false;
    bool stackTrace = false;
    bool suppressStackWindow = false;
    std::vector<std::string> helpRequests;

    CommandRegistry commands;
    std::unique_ptr<te2::mel::Interpreter> mel; // over commands
    OutputRouter output;
    IdleQueue idle;
    OptionVars optionVars;
    PluginLoader plugins;
    CallRecorder recorder;
    std::vector<ResultSlot*> results;

    QPointer<QWidget> mainWindow;
    QPointer<QWidget> currentParent;

private:
    Runtime() = default;
};

// False (and recorded, and reported on stderr) when called off the main
// thread or while the stand-in is not running.
bool CheckMainThread(const char* api);
bool OnMainThread();

} // namespace te2host::detail
