#pragma once
// Every command the stand-in can run: built-ins, run-time commands and the
// commands plug-ins register. It is the MEL interpreter's host: it parses
// flags against a command's syntax, runs it and hands back its result.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <maya/MSyntax.h>
#include <maya/MTypes.h>

#include "mel/MelHost.h"
#include "te2host/Commands.h"

namespace te2host::detail {

struct CommandEntry {
    std::string name;
    CommandKind kind = CommandKind::BuiltIn;
    void* owner = nullptr; // the plug-in record, for plug-in commands
    MCreatorFunction creator = nullptr;
    MCreateSyntaxFunction syntaxCreator = nullptr;
    std::function<MSyntax()> syntax;
    CommandHandler handler;
    RawCommandHandler raw;
};

class CommandRegistry : public te2::mel::MelHost {
public:
    // Plug-in commands may not replace an existing command; built-ins may.
    bool Add(const CommandEntry& entry, std::string* error = nullptr);
    bool Remove(const std::string& name);
    std::vector<std::string> RemoveOwnedBy(void* owner);
    void Clear() { commands.clear(); }
    std::optional<MSyntax> SyntaxOf(const std::string& name) const;
    bool IsPluginCommand(const std::string& name) const;

    // Runs one command; hasResult tells a set result from none.
    bool Run(const std::string& name, const std::vector<te2::mel::MelValue>& args, te2::mel::MelValue& result,
             bool& hasResult);

    bool HasCommand(const std::string& name) const override;
    bool IsRunTimeCommand(const std::string& name) const override;
    std::vector<std::string> CommandNames() const override;
    bool RunCommand(const std::string& name, const std::vector<te2::mel::MelValue>& args,
                    te2::mel::MelValue& result) override;
    bool RunPython(const std::string& code, te2::mel::MelValue& result) override;
    void Output(int messageType, const std::string& text) override;

private:
    std::map<std::string, CommandEntry> commands;
};

} // namespace te2host::detail
