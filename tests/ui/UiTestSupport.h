#pragma once
// Helpers for tests of screens and dialogs: answer every dialog and message box without a person.
#include "platform/Dialog.h"
#include "platform/MessageBox.h"

#include <QStringList>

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
