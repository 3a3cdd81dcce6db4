#pragma once
// Routing of everything Maya prints to the editor window: the command-output
// callback keeps what belongs in the output panel, frames information,
// warnings, errors and results with the comment marker of the last echo on
// the same thread, and forwards each kept text with its type.

#include <QString>

#include <maya/MCommandMessage.h>

#include "plugin/bridge/OutputMessageType.h"

class MString;

// Installed with MCommandMessage::addCommandOutputCallback; runs on the thread
// that produced the output, and keeps what it remembers per thread. It drops
// what a thread reports during that thread's own silent calls. It touches no
// widget and calls nothing of Maya.
void OnCommandOutput(const MString& message, MCommandMessage::MessageType type, void* clientData);

// Sends the text to the window through the plug-in's relay; nothing while no
// window exists.
void ForwardOutputToEditor(const QString& text, int messageType);
