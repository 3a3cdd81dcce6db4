// The command registration functions of te2host/Commands.h.
#include "te2host/Commands.h"

#include "runtime/BuiltinCommands.h"
#include "runtime/Runtime.h"

namespace te2host {

using detail::CommandEntry;
using detail::Runtime;

// The registry's answer is not passed on, so a refused name leaves the registry as it was without
// telling the caller.
void RegisterCommand(const std::string& name, std::function<MSyntax()> syntax, CommandHandler run, CommandKind kind)
{
    CommandEntry entry;
    entry.name = name;
    entry.kind = kind;
    entry.syntax = std::move(syntax);
    entry.handler = std::move(run);
    Runtime::Get().commands.Add(entry);
}

void RegisterRawCommand(const std::string& name, RawCommandHandler run, CommandKind kind)
{
    CommandEntry entry;
    entry.name = name;
    entry.kind = kind;
    // A filled raw handler makes Run skip parsing altogether.
    entry.raw = std::move(run);
    Runtime::Get().commands.Add(entry);
}

// False if no such command exists. Ownership is not checked, so this takes out a plug-in's command
// as well.
bool DeregisterCommand(const std::string& name) { return Runtime::Get().commands.Remove(name); }

te2::mel::MelHost& Host() { return Runtime::Get().commands; }

// Only stores the function, as it may run during static initialization; RegisterBuiltinCommands
// calls it later.
BuiltinCommandSet::BuiltinCommandSet(void (*registerCommands)())
{
    detail::BuiltinCommandSets().push_back(registerCommands);
}

} // namespace te2host
