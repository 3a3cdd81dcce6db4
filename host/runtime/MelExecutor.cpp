#include "runtime/MelExecutor.h"

#include "runtime/Runtime.h"

namespace te2host::detail {

bool MelExecutor::Execute(const std::string& code, te2::mel::MelValue& result, bool& hasResult)
{
    // Echo and result messages are the caller's: the interpreter runs quietly.
    // It gives an empty string when the last statement has no value.
    hasResult = Runtime::Get().mel->Execute(code, result, false);
    return hasResult;
}

bool MelExecutor::SourceFile(const std::string& path) { return Runtime::Get().mel->SourceFile(path); }

} // namespace te2host::detail
