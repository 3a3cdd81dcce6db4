// The key-bindings file "tolvaneEditor2_bindings.ini" through the real
// loader: the input is the file in the stand-in Maya's prefs folder; a fresh
// KeyBindings with an action on every command loads it (which installs the
// shortcuts and resolves duplicates), saves it and loads the saved file again.
#include <QAction>
#include <QCoreApplication>
#include <QList>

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
    bindings.Load();
    ForgetStandInRecords();
    return 0;
}
