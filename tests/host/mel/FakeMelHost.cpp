/*
 * Keeps a table of small handlers keyed by command name, filled once in the constructor and looked
 * up by the interpreter's callbacks. The window, menu and reporter handlers share the object's
 * public lists, so what one command creates a later one can query or delete, and a test can
 * inspect it. A handler that fails returns false and normally leaves its message in the result.
 * Printed text, warnings and errors are appended to one ordered record, which the query methods at
 * the end filter by type.
 */
#include "FakeMelHost.h"

#include "mel/MelConvert.h"

using te2::mel::MelValue;

namespace {

// Gives an empty string past the end. Handlers ask for args.size() - 1 to get the last word; with
// no arguments that wraps to the largest size_t, and the bounds check covers it too.
std::string Word(const FakeMelHost::Args& args, std::size_t index)
{
    return index < args.size() ? te2::mel::ToString(args[index]) : std::string();
}

// The match is exact and by position nowhere: a flag's value with the same text counts as the
// flag, and long and short spellings are different flags.
bool HasFlag(const FakeMelHost::Args& args, const char* flag)
{
    for (const MelValue& arg : args) {
        if (arg.type == MelValue::Type::String && arg.stringValue == flag)
            return true;
    }
    return false;
}

// The value after a flag.
std::string FlagValue(const FakeMelHost::Args& args, const char* flag)
{
    // The test is written i + 1 < size so that an empty list cannot wrap below zero and a flag
    // standing last, with no value, gives an empty string.
    for (std::size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i].type == MelValue::Type::String && args[i].stringValue == flag)
            return te2::mel::ToString(args[i + 1]);
    }
    return std::string();
}

// Returns false in every case, so a handler can store its message and fail in one return
// statement.
bool Fail(MelValue& result, const std::string& message)
{
    result = MelValue::FromString(message);
    return false;
}

} // namespace

// Handlers that need state capture this, so they work on the members of this very object.
FakeMelHost::FakeMelHost()
{
    // "recentItem" does not start with "menu", so asking the menu command for its label fails,
    // while the other two answer with theirs.
    windowMenuItems = {{"recentItem", "Recent"}, {"menuOther", "Other"}, {"menuGeneralEditors", "General Editors"}};
    // The map lists its keys in order, so btnBroken, whose query fails, comes before btnOne and
    // btnScriptEditor.
    symbolButtons = {{"btnOne", "polyCube"}, {"btnBroken", ""}, {"btnScriptEditor", "ScriptEditor"}};

    // Describes its arguments: "s:-flag i:-10 f:1.5 s:name".
    commands["echoArgs"] = [](const Args& args, MelValue& result) {
        std::string text;
        for (const MelValue& arg : args) {
            // Anything that is neither Int nor Float is marked 's', arrays included.
            const char kind = arg.type == MelValue::Type::Int ? 'i' : arg.type == MelValue::Type::Float ? 'f' : 's';
            text += (text.empty() ? "" : " ") + std::string(1, kind) + ":" + te2::mel::ToString(arg);
        }
        result = MelValue::FromString(text);
        return true;
    };
    commands["failing"] = [](const Args&, MelValue& result) { return Fail(result, "it broke"); };
    // Reports through Output itself and leaves the result untouched, unlike "failing", whose
    // message is handed back for the interpreter to report.
    commands["failingReported"] = [this](const Args&, MelValue&) {
        Output(te2::mel::OutputError, "reported by the host");
        return false;
    };
    // Runs its first argument in the interpreter that is still busy with the calling script, so it
    // exercises re-entry. The inner script's result becomes the command's result.
    commands["nested"] = [this](const Args& args, MelValue& result) {
        return interpreter.Execute(Word(args, 0), result, false);
    };
    commands["RunIt"] = [](const Args&, MelValue&) { return true; };
    commands["names"] = [](const Args&, MelValue& result) {
        // Deliberately not in sorted order, so a test can tell that the order is kept.
        result = MelValue::FromStringArray({"b", "a"});
        return true;
    };

    // What the plug-in's history, menu and button procedures use.
    commands["window"] = [this](const Args& args, MelValue& result) {
        const std::string name = Word(args, args.size() - 1);
        bool exists = false;
        for (const std::string& window : windows)
            exists = exists || window == name;
        if (HasFlag(args, "-exists")) {
            result = MelValue::FromInt(exists);
            return true;
        }
        // Without -exists the call creates the window. The name is added even when it is already
        // listed, and deleteUI removes one entry per call.
        windows.push_back(name);
        result = MelValue::FromString(name);
        return true;
    };
    commands["columnLayout"] = [](const Args&, MelValue& result) {
        result = MelValue::FromString("mwTempReporterWnd|columnLayout1");
        return true;
    };
    commands["cmdScrollFieldReporter"] = [this](const Args& args, MelValue& result) {
        // A query needs both -q and -t, and clearing both -e and -clear; other calls count as
        // creation and return the new control's path.
        if (HasFlag(args, "-q") && HasFlag(args, "-t"))
            result = MelValue::FromString(history);
        else if (HasFlag(args, "-e") && HasFlag(args, "-clear"))
            history.clear();
        else
            result = MelValue::FromString("mwTempReporterWnd|columnLayout1|cmdScrollFieldReporter1");
        return true;
    };
    commands["deleteUI"] = [this](const Args& args, MelValue& result) {
        const std::string name = Word(args, args.size() - 1);
        if (HasFlag(args, "-mi")) {
            for (auto item = addedMenuItems.begin(); item != addedMenuItems.end(); ++item) {
                // Takes the text after the last '|': "menuOther|item" gives "item". Without a '|',
                // npos + 1 is 0 and the whole name is kept. The full path menuItem returned is
                // accepted as well.
                const std::string shortName = item->first.substr(item->first.rfind('|') + 1);
                if (shortName == name || "MayaWindow|mainWindowMenu|" + item->first == name) {
                    // Erasing invalidates the iterator, so the handler returns at once instead of
                    // going on with the loop.
                    addedMenuItems.erase(item);
                    return true;
                }
            }
        }
        // Also reached with -mi when no menu item matched, so the name is then tried as a window.
        for (auto window = windows.begin(); window != windows.end(); ++window) {
            if (*window == name) {
                windows.erase(window);
                return true;
            }
        }
        return Fail(result, "Object '" + name + "' not found.");
    };
    commands["buildViewMenu"] = [](const Args&, MelValue&) { return true; };
    commands["buildObjectEdMenu"] = [](const Args&, MelValue&) { return true; };
    commands["uiRes"] = [](const Args& args, MelValue& result) {
        // The one known key gives the label of menuGeneralEditors, so a script can find that menu
        // by its label. Other keys give an empty string, not a failure.
        result = MelValue::FromString(Word(args, 0) == "m_WindowMenu.kGeneralEditorsLabel" ? "General Editors" : "");
        return true;
    };
    commands["menu"] = [this](const Args& args, MelValue& result) {
        const std::string name = Word(args, args.size() - 1);
        if (HasFlag(args, "-ia")) {
            std::vector<std::string> names;
            for (const auto& item : windowMenuItems)
                names.push_back(item.first);
            result = MelValue::FromStringArray(names);
            return true;
        }
        for (const auto& item : windowMenuItems) {
            // rfind with position 0 can match only at the start, which makes it a "starts with"
            // test.
            if (item.first == name && name.rfind("menu", 0) == 0) {
                result = MelValue::FromString(item.second);
                return true;
            }
        }
        return Fail(result, "'" + name + "' is not a menu.");
    };
    // Every flag the script gives menuItem takes a value, so an odd count
    // of arguments ends with the item's name.
    commands["menuItem"] = [this](const Args& args, MelValue& result) {
        if (HasFlag(args, "-exists")) {
            // Expects -exists as the first argument and the name right after it; only the last
            // part of a stored path is compared.
            const std::string name = Word(args, 1);
            bool exists = false;
            for (const auto& item : addedMenuItems)
                exists = exists || item.first.substr(item.first.rfind('|') + 1) == name;
            result = MelValue::FromInt(exists);
            return true;
        }
        // A missing flag gives an empty string, so joining the two spellings yields whichever one
        // was used.
        const std::string parent = FlagValue(args, "-p") + FlagValue(args, "-parent");
        // For example, -l Text -p menuOther item has five arguments and is named "item"; without
        // the last word there are four, and the first item added becomes "menuItem1".
        const std::string name =
            args.size() % 2 == 1 ? Word(args, args.size() - 1) : "menuItem" + std::to_string(addedMenuItems.size() + 1);
        const std::string what = HasFlag(args, "-divider")
                                     ? parent + "|divider"
                                     : parent + "|" + FlagValue(args, "-l") + "|" + FlagValue(args, "-c");
        addedMenuItems.emplace_back(parent + "|" + name, what);
        result = MelValue::FromString("MayaWindow|mainWindowMenu|" + parent + "|" + name);
        return true;
    };
    commands["lsUI"] = [this](const Args& args, MelValue& result) {
        std::vector<std::string> names;
        // Other types give an empty array and still succeed.
        if (FlagValue(args, "-type") == "symbolButton") {
            for (const auto& button : symbolButtons)
                names.push_back(button.first);
        }
        result = MelValue::FromStringArray(names);
        return true;
    };
    commands["symbolButton"] = [this](const Args& args, MelValue& result) {
        const std::string name = Word(args, args.size() - 1);
        auto button = symbolButtons.find(name);
        if (button == symbolButtons.end() || button->second.empty())
            return Fail(result, "No command on '" + name + "'.");
        result = MelValue::FromString(button->second);
        return true;
    };
}

bool FakeMelHost::HasCommand(const std::string& name) const { return commands.count(name) != 0; }

// RunIt is in the command table too, so it counts both as a command and as a run-time command.
bool FakeMelHost::IsRunTimeCommand(const std::string& name) const { return name == "RunIt"; }

std::vector<std::string> FakeMelHost::CommandNames() const
{
    std::vector<std::string> names;
    for (const auto& command : commands)
        names.push_back(command.first);
    return names;
}

bool FakeMelHost::RunCommand(const std::string& name, const Args& args, MelValue& result)
{
    // at() throws for an unknown name, so HasCommand must have said yes first.
    return commands.at(name)(args, result);
}

bool FakeMelHost::RunPython(const std::string& code, MelValue& result)
{
    // Only the exact text "raise" fails; other code is echoed back behind "py:".
    if (code == "raise")
        return Fail(result, "RuntimeError: raised");
    result = MelValue::FromString("py:" + code);
    return true;
}

void FakeMelHost::Output(int messageType, const std::string& text) { outputs.emplace_back(messageType, text); }

std::string FakeMelHost::Printed() const
{
    std::string text;
    for (const auto& output : outputs) {
        if (output.first == te2::mel::OutputDisplay)
            text += output.second;
    }
    return text;
}

// Display output and other types are skipped, so a test can compare the warnings and errors on
// their own.
std::string FakeMelHost::Messages() const
{
    std::string text;
    for (const auto& output : outputs) {
        if (output.first == te2::mel::OutputWarning)
            text += "Warning: " + output.second + "\n";
        else if (output.first == te2::mel::OutputError)
            text += "Error: " + output.second + "\n";
    }
    return text;
}

std::vector<std::string> FakeMelHost::OfType(int messageType) const
{
    std::vector<std::string> texts;
    for (const auto& output : outputs) {
        if (output.first == messageType)
            texts.push_back(output.second);
    }
    return texts;
}
