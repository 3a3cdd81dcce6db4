#include "plugin/CommandOutput.h"

#include <utility>

#include <maya/MString.h>

#include "plugin/OutputRelay.h"
#include "plugin/PluginGlobals.h"

// The window reads Maya's message types as plain numbers.
static_assert(int{MessageHistory} == MCommandMessage::kHistory && int{MessageDisplay} == MCommandMessage::kDisplay
                  && int{MessageInfo} == MCommandMessage::kInfo && int{MessageWarning} == MCommandMessage::kWarning
                  && int{MessageError} == MCommandMessage::kError && int{MessageResult} == MCommandMessage::kResult
                  && int{MessageStackTrace} == MCommandMessage::kStackTrace,
              "OutputMessageType must keep Maya's values");

namespace {

// The marker of this thread's last history or display message: "//" after a
// MEL echo (ending with ";\n"), "#" after anything else. A result is framed
// by the echo of its own thread, never by what another thread printed
// meanwhile. A plain pointer, so that no thread's exit runs a destructor of
// this library, which may be unloaded by then.
thread_local const char* OutputCommentMarker = "//";

// Framing of the types that get one; %1 the marker, %2 the message, filled
// in one step so that "%1" inside a message stays as it is.
const char* FrameTemplate(int messageType)
{
    switch (messageType) {
    case MessageInfo:
        return "%1 %2 %1\n";
    case MessageWarning:
        return "%1 Warning: %2 %1\n";
    case MessageError:
        return "%1 Error: %2 %1\n";
    case MessageResult:
        return "%1 Result: %2 %1\n";
    default:
        return nullptr;
    }
}

// The echo of the plug-in's own floating query, run whenever the window
// updates its title or the focus changes; its result follows as the next
// message.
const QString& FloatingQueryEcho()
{
    static const QString echo = QStringLiteral("workspaceControl -q -floating ") + WorkspaceControlName;
    return echo;
}

} // namespace

void OnCommandOutput(const MString& message, MCommandMessage::MessageType type, void* /*clientData*/)
{
    if (InternalCallInProgress || !IsEditorWindowCreated())
        return;
    if (std::exchange(SkipNextOutputMessage, false))
        return;

    int bytes = 0;
    const char* utf8 = message.asUTF8(bytes);
    QString text = QString::fromUtf8(utf8, bytes);
    if (text.startsWith(FloatingQueryEcho())) {
        SkipNextOutputMessage = true;
        return;
    }

    switch (type) {
    case MCommandMessage::kHistory:
    case MCommandMessage::kDisplay:
        OutputCommentMarker = text.endsWith(QLatin1String(";\n")) ? "//" : "#";
        if (type == MCommandMessage::kHistory && PublishedOutputMinimalTrace())
            return;
        break;
    case MCommandMessage::kStackTrace:
        return;
    default:
        if (const char* frame = FrameTemplate(type))
            text = QString::fromLatin1(frame).arg(QLatin1String(OutputCommentMarker), text);
        break;
    }
    ForwardOutputToEditor(text, type);
}

void ForwardOutputToEditor(const QString& text, int messageType)
{
    if (IsEditorWindowCreated())
        CommandOutputRelay.Send(text, messageType);
}
