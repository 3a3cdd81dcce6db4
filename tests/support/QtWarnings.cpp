/*
 * Gathers Qt's warnings into the innermost living QtWarnings object and hands other messages to
 * the earlier handler.
 */
#include "support/QtWarnings.h"

namespace te2test {
namespace {

QtWarnings* current = nullptr;
QtMessageHandler passOn = nullptr;

void Collect(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // The offscreen platform says this of every window it shows.
    const bool platformNotice = message.startsWith(QLatin1String("This plugin does not support"));
    if (current && type != QtDebugMsg && type != QtInfoMsg && !platformNotice) {
        current->warnings.append(message);
        return;
    }
    if (passOn)
        passOn(type, context, message);
}

} // namespace

QtWarnings::QtWarnings() : outer(current)
{
    current = this;
    previous = qInstallMessageHandler(Collect);
    // For a nested object the previous handler is Collect itself, and passing on to that would
    // recurse without end.
    if (!outer)
        passOn = previous;
}

QtWarnings::~QtWarnings()
{
    // Restores what the constructor saved, so nested objects must end in reverse order of
    // creation.
    current = outer;
    qInstallMessageHandler(previous);
}

} // namespace te2test
