#pragma once
// The CAP, NUM and SCRL panes of the status bar, showing the real state of the Caps Lock, Num Lock
// and Scroll Lock keys. Where the platform does not tell that state, the panes are left out.
#include "platform/SystemLockKeys.h"

#include <QObject>

#include <array>
#include <functional>
#include <optional>

class QLabel;
class QStatusBar;

class CLockKeyIndicators : public QObject {
    Q_OBJECT
public:
    // Reads the lock keys; nullopt when the platform cannot tell.
    using StateSource = std::function<std::optional<LockKeyState>()>;

    // Adds the three panes to bar when source tells a state, and follows it from then on.
    CLockKeyIndicators(QStatusBar* bar, StateSource source);

    // The lock keys as the system tells them (platform/SystemLockKeys.h).
    static std::optional<LockKeyState> PlatformState();

    // Reads the state again and updates the panes.
    void Refresh();
    // The panes, or none when they were left out.
    bool shown() const { return m_labels[0] != nullptr; }
    const std::array<QLabel*, 3>& labels() const { return m_labels; }

    static constexpr int kPollMs = 250;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    StateSource m_source;
    std::array<QLabel*, 3> m_labels {};
};
