#pragma once
// What the screens and panes take from the main window: the microelectrode speed, the status bar's
// first pane and the frame's fonts. The main window implements it.
#include <QString>

class CFont;

class CFrameHost {
public:
    // Microelectrode speed 1..9.
    virtual int GetCurrentSpeed() const = 0;
    // The student's preference: the electrode stops by itself as its tip comes into contact.
    virtual bool StopsElectrodeOnContact() const = 0;
    // Text of the status bar's first pane.
    virtual void SetStatusText(const QString& text) = 0;
    // Fonts: 1 MS Sans Serif 8 pt, 2 Arial 10 pt (buttons), 3 Arial 14 pt, 4 Arial 9 pt,
    // 5 Symbol 10 pt, 6 Symbol 8 pt.
    virtual const CFont& frameFont(int number) const = 0;

    // The status bar forgets a mouse reading whose trace or curve is gone: it shows the idle text.
    void ClearStatusReadout() { SetStatusText(QString()); }

protected:
    ~CFrameHost() = default;
};
