#pragma once
// Helpers for tests of screens and dialogs: answer every dialog and message box without a person.
#include "platform/Dialog.h"
#include "platform/MessageBox.h"

#include <QStringList>
#include <QWidget>

// While it lives, message boxes are recorded and answered with `answer`, and modal dialogs are
// answered by `dialogs` (default: Cancel).
class ScopedDialogAnswers {
public:
    explicit ScopedDialogAnswers(MbResult answer = MbResult::Ok)
    {
        SetMessageBoxHandler([this, answer](const MessageBoxRequest& request) {
            messages.append(request.text);
            captions.append(request.caption);
            return answer;
        });
        CDialog::SetModalHook([this](CDialog& dialog) { return dialogs ? dialogs(dialog) : IDCANCEL; });
    }
    ~ScopedDialogAnswers()
    {
        SetMessageBoxHandler(nullptr);
        CDialog::SetModalHook(nullptr);
    }
    ScopedDialogAnswers(const ScopedDialogAnswers&) = delete;
    ScopedDialogAnswers& operator=(const ScopedDialogAnswers&) = delete;

    QStringList messages;
    QStringList captions;
    std::function<int(CDialog&)> dialogs;
};

// Sets an environment variable while it lives; the previous value (or its absence) comes back.
class ScopedEnvironmentVariable {
public:
    ScopedEnvironmentVariable(const char* name, const QString& value)
        : m_name(name)
        , m_saved(qgetenv(name))
        , m_wasSet(qEnvironmentVariableIsSet(name))
    {
        qputenv(name, value.toLocal8Bit());
    }
    ~ScopedEnvironmentVariable()
    {
        if (m_wasSet)
            qputenv(m_name, m_saved);
        else
            qunsetenv(m_name);
    }
    ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
    ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;

private:
    const char* m_name;
    QByteArray m_saved;
    bool m_wasSet;
};

// A window's title as the desktop shows it: "[*]" becomes "*" while the window is marked
// modified and disappears otherwise.
inline QString ShownTitle(const QWidget& window)
{
    QString title = window.windowTitle();
    title.replace(QStringLiteral("[*]"), window.isWindowModified() ? QStringLiteral("*") : QString());
    return title;
}
