#include "runtime/MelExecutor.h"

#include <maya/MCommandMessage.h>

#include "runtime/Runtime.h"
#include "runtime/SimpleMelParser.h"

namespace te2host::detail {

bool MelExecutor::Execute(const std::string& code, te2::mel::MelValue& result, bool& hasResult)
{
    Runtime& runtime = Runtime::Get();
    std::vector<SimpleMelParser::Statement> statements;
    std::string error;
    SimpleMelParser parser;
    hasResult = false;
    if (!parser.Parse(code, statements, error)) {
        runtime.output.Report(MCommandMessage::kError, error);
        return false;
    }
    for (const auto& statement : statements)
        if (!runtime.commands.Run(statement.command, statement.args, result, hasResult))
            return false;
    return true;
}

} // namespace te2host::detail
