/*
 * Hands over the recorded messages as type and text pairs, emptying the log.
 */
#include "HostTestSupport.h"

namespace te2host::test {

Messages TakeMessages()
{
    Messages out;
    for (const RecordedMessage& m : RecordedMessages())
        out.emplace_back(m.type, m.text);
    ClearRecordedMessages();
    return out;
}

} // namespace te2host::test
