#pragma once
// A printer whose pages each carry a small line at their foot (the file a batch printout's page comes
// from), below the area the screens and reports print in. The line is drawn as a page ends, so it
// also reaches the pages a report starts by itself. An empty label draws nothing.
#include <QPrinter>
#include <QString>

class QPainter;

class CLabelledPrinter : public QPrinter {
public:
    using QPrinter::QPrinter;

    // The line of the page being printed and of the pages after it.
    void SetPageLabel(const QString& label) { m_label = label; }
    const QString& pageLabel() const { return m_label; }
    // Ends the current page after drawing its line.
    bool newPage() override;
    // Draws the line of the last page; called before the print job ends.
    void LabelLastPage();

    // The painter of the print job while one runs, else null.
    QPainter* activePainter();

    // Size of the line's text, in points.
    static constexpr int kLabelPoints = 8;

private:
    void DrawLabel();

    QString m_label;
};
