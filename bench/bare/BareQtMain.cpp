// The reference for the start-up and memory benchmarks: a bare Qt Widgets program, built like the
// real one, that shows a maximised main window with a label.
#include "platform/ForBenchmarks.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

namespace {

class Label : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QLabel::paintEvent(event);
        ForBenchmarks::QuitAfterFirstPaintIfAsked();
        ForBenchmarks::EndTourAtFirstPaintIfAsked();
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new Label(QStringLiteral("Vellamon")));
    window.showMaximized();
    return QApplication::exec();
}
