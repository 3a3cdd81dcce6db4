#pragma once
// A MelHost for the interpreter tests: records every output and offers a few
// commands, a menu tree and symbol buttons shaped like what the plug-in's MEL
// script queries in Maya.

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "mel/Interpreter.h"
#include "mel/MelHost.h"

class FakeMelHost : public te2::mel::MelHost {
public:
    using Args = std::vector<te2::mel::MelValue>;
    using Command = std::function<bool(const Args&, te2::mel::MelValue&)>;

    FakeMelHost();

    bool HasCommand(const std::string& name) const override;
    bool IsRunTimeCommand(const std::string& name) const override;
    std::vector<std::string> CommandNames() const override;
    bool RunCommand(const std::string& name, const Args& args, te2::mel::MelValue& result) override;
    bool RunPython(const std::string& code, te2::mel::MelValue& result) override;
    void Output(int messageType, const std::string& text) override;

    // Everything printed (display messages), concatenated.
    std::string Printed() const;
    // Warnings and errors in order, as "Warning: x" and "Error: x" lines.
    std::string Messages() const;
    // Every output of one type, in order.
    std::vector<std::string> OfType(int messageType) const;
    void ClearOutput() { outputs.clear(); }

    te2::mel::Interpreter interpreter{*this};
    std::vector<std::pair<int, std::string>> outputs;
    std::string history = "// earlier history\n";
    std::vector<std::string> windows;
    // Menu items under the Windows menu: name -> label; names starting "menu" are menus.
    std::vector<std::pair<std::string, std::string>> windowMenuItems;
    // What menuItem added: "parent|name" -> "parent|label|command" or "parent|divider".
    std::vector<std::pair<std::string, std::string>> addedMenuItems;
    std::map<std::string, std::string> symbolButtons; // name -> command; "" fails to query

private:
    std::map<std::string, Command> commands;
};
