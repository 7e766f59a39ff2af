/*
 * Sets the accessible texts of the main window's toolbars, speed control and status bar.
 * DescribeFrameControls gives the fixed names and calls DescribeSpeed and DescribeStatusMessage
 * for the texts that vary; these two read the current state, so they can be called again whenever
 * it changes.
 */
#include "app/FrameAccessibility.h"

#include "app/MainFrame.h"
#include "app/ViewAccessible.h"

#include <QComboBox>
#include <QLabel>
#include <QStatusBar>
#include <QToolBar>

void DescribeFrameControls(CMainFrame* frame)
{
    InstallViewAccessibility();
    frame->toolBar()->setAccessibleName(QStringLiteral("Toolbar"));
    frame->speedBar()->setAccessibleName(QStringLiteral("Microelectrode Speed"));
    QComboBox* speed = frame->speedCombo();
    speed->setAccessibleName(QStringLiteral("Microelectrode Speed"));
    DescribeSpeed(frame);
    // findChild gives one label from the speed bar; making the combo box its buddy ties the two
    // together for screen readers.
    if (auto* label = frame->speedBar()->findChild<QLabel*>())
        label->setBuddy(speed);
    DescribeStatusMessage(frame->statusBar());
}

void DescribeStatusMessage(QStatusBar* bar)
{
    // The bar draws its message itself (no child shows it): the message is the bar's name, which a
    // screen reader speaks as it reads the status bar, and its description.
    const QString message = bar->currentMessage();
    const QString name = message.isEmpty() ? QStringLiteral("Status bar") : message;
    // Set only on a difference, because setting a name can notify screen readers of a change.
    if (bar->accessibleName() != name)
        bar->setAccessibleName(name);
    if (bar->accessibleDescription() != message)
        bar->setAccessibleDescription(message);
}

void DescribeSpeed(CMainFrame* frame)
{
    QComboBox* speed = frame->speedCombo();
    if (!speed)
        return;
    const QString description
        = QStringLiteral("Speed %1 of 9. How fast the arrow keys and the movement buttons move "
                         "the recording microelectrode, from 1 (slowest) to 9 (fastest)")
              .arg(frame->GetCurrentSpeed());
    if (speed->accessibleDescription() != description)
        speed->setAccessibleDescription(description);
}
