#pragma once
// First page of the fibre introduction: an animation of current spreading from the injection
// electrode along a long fibre, the membrane current falling off with distance, above a text on
// cable theory. While the page is active timer 2 ticks every 100 ms; each tick draws one frame into
// the page's image (frame 0 the injected current, frames 1 to 10 a step of core and membrane
// current on both sides) and updates only that part of the window. Every full repaint draws the
// static picture afresh and starts the animation again.
#include "tutorials/TutorialPage.h"

#include <QBasicTimer>

class CNF_Intro_Page_1 : public CTutorialPage {
    Q_OBJECT
public:
    static constexpr int kTimerId = 2;
    static constexpr int kTimerPeriodMs = 100;
    static constexpr int kRepeatButtonId = 1001;
    static constexpr int kLastFrame = 15;

    CNF_Intro_Page_1();
    ~CNF_Intro_Page_1() override;

    // Enables Next and starts the timer.
    void OnSetActive() override;
    // Stops the timer.
    void OnKillActive() override;
    // One animation frame (timer 2).
    void OnTimer(int id);
    // "Repeat the Animation": the whole page is painted again, which restarts the animation.
    void OnRepeat();
    bool IsTimerRunning() const { return m_timer.isActive(); }

    // The fibre, with penYellow and brOlive.
    virtual void DrawFibre(CDC& dc);
    // The glass microelectrode whose tip reaches a quarter into the fibre.
    virtual void DrawElectrode(CDC& dc);
    // "Current-Injection Electrode", "Membrane Current" and "Fibre".
    virtual void DrawLabels(CDC& dc);
    // Frame 0: the current flowing down the electrode.
    virtual void DrawInjectedCurrent(CDC& dc);
    // Frame k (1 to 10): core current and membrane current k segments out on each side.
    virtual void DrawCurrentStep(CDC& dc, int k);
    // Length of the membrane current arrow of step k: RoundHalfUp(0.8 H / e^(0.17 k)).
    int MembraneCurrentLength(int k) const;

    CRect m_area; // the black animation area A
    CRect m_fibre; // F
    int m_centreX = 0; // the electrode and the injection point
    int m_electrodeTop = 0;
    int m_axisY = 0; // the fibre's centre line
    int m_arrowLength = 0; // a
    int m_arrowSpread = 0; // s
    int m_segment = 0; // d
    int m_frame = 0; // 0 to 15

protected:
    void DrawContent(CDC& dc) override;
    void timerEvent(QTimerEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void StartTimer();
    // The part of the page that frame k draws (k = 0: the injected current).
    CRect FrameBounds(int k) const;

    QBasicTimer m_timer;
    bool m_active = false;
};
