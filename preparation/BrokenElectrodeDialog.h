#pragma once
// The modal message shown when the recording electrode breaks: it opens just below the preparation
// pane, centred on it, and has only an OK button (no close box).
#include "platform/Dialog.h"

class CBrokenElectrodeDialog : public CDialog {
    Q_OBJECT
public:
    explicit CBrokenElectrodeDialog(QWidget* parent);

    int m_top = 0; // screen row of the dialog's top edge
    int m_centreX = 100; // screen column of its horizontal centre

    // Three lines of room for the last text, which wraps to three lines in the program's font.
    static constexpr int kWidthDu = 237;
    static constexpr int kHeightDu = 66;

protected:
    void OnInitDialog() override;
};
