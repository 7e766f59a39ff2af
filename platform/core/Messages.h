#pragma once
// Messages from code that has no widgets (the model layer). The user interface installs a
// handler that shows them in message boxes; without one they go to the log.
#include <QString>

#include <functional>

enum class MessageIcon { None, Information, Warning, Error, Question };

using MessageHandler = std::function<void(const QString& text, const QString& caption, MessageIcon icon)>;

void SetMessageHandler(MessageHandler handler);
void ReportMessage(const QString& text, const QString& caption, MessageIcon icon = MessageIcon::None);
