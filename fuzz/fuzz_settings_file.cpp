// The settings file "tolvaneEditor2.ini" through the real loader: the input is
// the file in the stand-in Maya's prefs folder, LoadSettings reads it into
// the record (byte-array states, rectangles, lists, fonts, relative paths),
// SaveSettings writes the record back and LoadSettings reads that again,
// which must find nothing to complain about.
#include <cstdio>
#include <cstdlib>

#include <te2host/Recorder.h>

#include "FuzzInput.h"
#include "FuzzProcess.h"
#include "config/Settings.h"
#include "config/UserDirectories.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    EnsureStandIn();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const SettingsRecord Defaults = Settings;
    Settings = Defaults;
    WriteFuzzFile(GetSettingsFilePath(), reinterpret_cast<const char*>(data), static_cast<long long>(size));
    LoadSettings();
    SaveSettings();
    te2host::ClearRecordedMessages();
    LoadSettings();
    for (const te2host::RecordedMessage& message : te2host::RecordedMessages()) {
        std::fprintf(stderr, "the saved settings file does not read back silently: %s\n", message.text.c_str());
        std::abort();
    }
    ForgetStandInRecords();
    return 0;
}
