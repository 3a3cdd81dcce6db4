#include "HostMessages.h"

#include <maya/MCommandMessage.h>

#include "te2host/Recorder.h"

namespace te2test {

Messages TakeMessages()
{
    Messages out;
    for (const te2host::RecordedMessage& m : te2host::RecordedMessages())
        out.emplace_back(m.type, m.text);
    te2host::ClearRecordedMessages();
    return out;
}

std::vector<std::string> MessageTexts(int type)
{
    std::vector<std::string> texts;
    for (const te2host::RecordedMessage& m : te2host::RecordedMessages())
        if (m.type == type)
            texts.push_back(m.text);
    return texts;
}

std::vector<std::string> ErrorMessages() { return MessageTexts(MCommandMessage::kError); }

std::string LastError()
{
    const std::vector<std::string> errors = ErrorMessages();
    return errors.empty() ? std::string() : errors.back();
}

bool AnyMessageContains(const std::string& text)
{
    // Looks at messages of every type, by case-sensitive substring; an empty text matches as soon
    // as the log holds one message.
    for (const te2host::RecordedMessage& m : te2host::RecordedMessages())
        if (m.text.find(text) != std::string::npos)
            return true;
    return false;
}

} // namespace te2test
