/*
 * Passes each message to the one installed handler, or to the log while none is set.
 */
#include "platform/core/Messages.h"

#include <QDebug>

namespace {
MessageHandler& Handler()
{
    // Built on first use, so code running during static initialisation can already reach it.
    static MessageHandler handler;
    return handler;
}
} // namespace

void SetMessageHandler(MessageHandler handler)
{
    Handler() = std::move(handler);
}

void ReportMessage(const QString& text, const QString& caption, MessageIcon icon)
{
    if (Handler())
        Handler()(text, caption, icon);
    else
        qWarning().noquote() << caption << ":" << text;
}
