/*
 * Shows message boxes through QMessageBox, or passes them to a replacement handler when one is
 * set. ShowFileMessage and the routing of the model's messages both end in ShowMessageBox, so the
 * handler sees them too. The small converters translate between the program's icon, button and
 * answer values and Qt's.
 */
#include "platform/MessageBox.h"

#include "platform/Dialog.h"
#include "platform/core/Messages.h"

#include <QDir>
#include <QMessageBox>
#include <QPointer>

namespace {

// Returns a reference to the one stored handler, so that SetMessageBoxHandler can assign through
// it. It is empty until then, which selects the real box.
MessageBoxHandler& Handler()
{
    static MessageBoxHandler handler;
    return handler;
}

QMessageBox::Icon ToQtIcon(MbIcon icon)
{
    switch (icon) {
    case MbIcon::Information:
        return QMessageBox::Information;
    case MbIcon::Exclamation:
        return QMessageBox::Warning;
    case MbIcon::Error:
        return QMessageBox::Critical;
    case MbIcon::Question:
        return QMessageBox::Question;
    case MbIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// YesNoDefaultNo gives the same buttons as YesNo; ShowMessageBox sets the different default
// afterwards.
QMessageBox::StandardButtons ToQtButtons(MbButtons buttons)
{
    switch (buttons) {
    case MbButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MbButtons::YesNo:
    case MbButtons::YesNoDefaultNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MbButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MbButtons::Ok:
        break;
    }
    return QMessageBox::Ok;
}

// Whatever is not Yes, No or Cancel counts as Ok.
MbResult FromQt(int button)
{
    switch (button) {
    case QMessageBox::Yes:
        return MbResult::Yes;
    case QMessageBox::No:
        return MbResult::No;
    case QMessageBox::Cancel:
        return MbResult::Cancel;
    default:
        return MbResult::Ok;
    }
}

MbIcon FromModelIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information:
        return MbIcon::Information;
    case MessageIcon::Warning:
        return MbIcon::Exclamation;
    case MessageIcon::Error:
        return MbIcon::Error;
    case MessageIcon::Question:
        return MbIcon::Question;
    case MessageIcon::None:
        break;
    }
    return MbIcon::None;
}

} // namespace

MbResult ShowMessageBox(
    QWidget* owner, const QString& text, const QString& caption, MbIcon icon, MbButtons buttons)
{
    // Settled before the handler is asked, so a handler gets the caption the real box would show.
    const QString title = caption.isEmpty() ? kDefaultCaption : caption;
    if (Handler())
        return Handler()({ text, title, icon, buttons, owner });
    QMessageBox box(ToQtIcon(icon), title, text, ToQtButtons(buttons), owner);
    // A close box where the box has a button that the close box can stand for.
    SetDialogWindowFlags(&box, buttons != MbButtons::YesNo && buttons != MbButtons::YesNoDefaultNo);
    if (buttons == MbButtons::YesNoDefaultNo)
        box.setDefaultButton(QMessageBox::No);
    return FromQt(box.exec());
}

void ShowFileMessage(QWidget* owner, const QString& path, const QString& message)
{
    // Both values go into one arg call: a path that itself contains "%2" is then not mistaken for
    // the place of the message. The empty caption selects the default one.
    ShowMessageBox(owner, QStringLiteral("%1\n\n%2").arg(QDir::toNativeSeparators(path), message), QString(),
        MbIcon::Exclamation);
}

// An empty handler brings the real message box back.
void SetMessageBoxHandler(MessageBoxHandler handler)
{
    Handler() = std::move(handler);
}

void InstallModelMessageRouting(QWidget* owner)
{
    // The routing can outlive the window. The guarded pointer turns null when the owner is
    // destroyed, and later messages then appear without an owner instead of using a dangling
    // pointer.
    QPointer<QWidget> guarded(owner);
    SetMessageHandler([guarded](const QString& text, const QString& caption, MessageIcon icon) {
        // The answer is dropped: these boxes have only the default Ok button.
        ShowMessageBox(guarded.data(), text, caption, FromModelIcon(icon));
    });
}
