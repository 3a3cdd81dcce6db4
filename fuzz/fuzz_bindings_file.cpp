// The key-bindings file "tolvaneEditor2_bindings.ini" through the real
// loader: the input is the file in the stand-in Maya's prefs folder; a fresh
// KeyBindings with an action on every command loads it (which installs the
// shortcuts and resolves duplicates), saves it and loads the saved file again,
// which must read whole (duplicates may still be reported).
#include <cstdio>
#include <cstdlib>

#include <QAction>
#include <QCoreApplication>
#include <QList>
#include <te2host/Recorder.h>

#include "FuzzInput.h"
#include "FuzzProcess.h"
#include "config/KeyBindings.h"

namespace {
QList<QAction*> Actions;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    EnsureStandIn();
    for (int id = 1; id <= 92; ++id)
        Actions.append(new QAction(QString::number(id), QCoreApplication::instance()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WriteFuzzFile(GetBindingsFilePath(), reinterpret_cast<const char*>(data), static_cast<long long>(size));
    KeyBindings bindings;
    for (int id = 1; id <= Actions.size(); ++id)
        bindings.SetAction(static_cast<KeyBindingId>(id), Actions.at(id - 1));
    bindings.Load();
    bindings.Save();
    te2host::ClearRecordedMessages();
    bindings.Load();
    for (const te2host::RecordedMessage& message : te2host::RecordedMessages()) {
        if (message.text.find("could not be read") == std::string::npos)
            continue;
        std::fprintf(stderr, "the saved bindings file does not read back whole: %s\n", message.text.c_str());
        std::abort();
    }
    ForgetStandInRecords();
    return 0;
}
