#pragma once
// Every message box of the program goes through ShowMessageBox, so tests can capture the text
// and answer it without a person.
#include <QString>

#include <functional>

class QWidget;

enum class MbIcon { None, Information, Exclamation, Error, Question };
// YesNoDefaultNo: Yes and No with No as the default button.
enum class MbButtons { Ok, YesNoCancel, YesNo, OkCancel, YesNoDefaultNo };
enum class MbResult { Ok, Cancel, Yes, No };

struct MessageBoxRequest {
    QString text;
    QString caption;
    MbIcon icon;
    MbButtons buttons;
    QWidget* owner;
};

// Shows a modal message box; an empty caption gives the program's default caption.
MbResult ShowMessageBox(QWidget* owner, const QString& text, const QString& caption = QString(),
    MbIcon icon = MbIcon::None, MbButtons buttons = MbButtons::Ok);

// The message box about a file: its path, an empty line, then the message; with an exclamation icon.
void ShowFileMessage(QWidget* owner, const QString& path, const QString& message);

// Replaces the message box (tests): the handler sees each request and returns the answer.
using MessageBoxHandler = std::function<MbResult(const MessageBoxRequest&)>;
void SetMessageBoxHandler(MessageBoxHandler handler);

// Routes the model's messages (platform/core/Messages.h) to ShowMessageBox.
void InstallModelMessageRouting(QWidget* owner);

// Caption used when a message box gets none.
inline const QString kDefaultCaption = QStringLiteral("VellamonW");
