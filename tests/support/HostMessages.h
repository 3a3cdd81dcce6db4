#pragma once
// The messages the stand-in Maya reported (its message log), as tests read
// them: all of them, those of one type, or whether one holds a text.

#include <string>
#include <utility>
#include <vector>

namespace te2test {

using Message = std::pair<int, std::string>; // MCommandMessage type, text
using Messages = std::vector<Message>;

// Every message since the log was last cleared, oldest first; clears the log.
Messages TakeMessages();
// The texts of the messages of one type (MCommandMessage::kError, ...) since the
// log was last cleared; the log is kept.
std::vector<std::string> MessageTexts(int type);
std::vector<std::string> ErrorMessages();
std::string LastError(); // "" when there is none
bool AnyMessageContains(const std::string& text);

} // namespace te2test
