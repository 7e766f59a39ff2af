/*
 * Checks what a screen reader or a keyboard user gets from the main window: names and descriptions
 * of buttons, speed box and panes, the Tab order, the menu mnemonics and the lock-key labels. The
 * pane tests switch screens, write results straight into the document and call
 * RefreshAccessiblePanes before they read the descriptions back. Panes() and TabOrder() reduce the
 * accessible tree and the focus chain to plain values that can be compared. The lock-key labels
 * are also tested on a status bar of their own, with a key state the test supplies.
 */
#include "MainWindowFixture.h"
#include "UiTestSupport.h"
#include "app/LockKeyIndicators.h"
#include "app/MainFrame.h"
#include "app/VellamonView.h"
#include "experiments/MeasurementScreen.h"
#include "framework/CommandIds.h"
#include "preparation/PreparationPane.h"
#include "record/VellamonDoc.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <gtest/gtest.h>

#include <map>

namespace {

// The main window, with what these tests add to it.
class AccessibilityTest : public MainWindowTest {
protected:
    // The panes of the view's accessible interface, by name.
    std::map<QString, QAccessibleInterface*> Panes() const
    {
        // Two panes of the same name would share one entry, so the size checks in the tests count
        // distinct names. The interfaces belong to Qt's accessibility cache and are not to be
        // deleted by the caller.
        std::map<QString, QAccessibleInterface*> panes;
        QAccessibleInterface* screen = QAccessible::queryAccessibleInterface(view);
        for (int i = 0; i < screen->childCount(); ++i) {
            QAccessibleInterface* child = screen->child(i);
            auto* widget = child ? qobject_cast<QWidget*>(child->object()) : nullptr;
            // isHidden, unlike isVisible, stays false for a widget whose window has merely not
            // been shown yet, so panes are found before frame.show() too.
            if (widget && child->role() == QAccessible::Pane && !widget->isHidden())
                panes[child->text(QAccessible::Name)] = child;
        }
        return panes;
    }

    // The visible buttons in the order Tab visits them, starting from the first one found.
    QStringList TabOrder() const
    {
        QList<QPushButton*> visible;
        for (QPushButton* b : view->findChildren<QPushButton*>())
            if (!b->isHidden())
                visible.append(b);
        QStringList order;
        // value(0) gives a null pointer for an empty list, and the walk below then does not start.
        QWidget* w = visible.value(0);
        // The focus chain is a ring through the window's widgets of every kind, so the walk ends
        // once all visible buttons are collected; the limit of 1000 steps ends it if one is never
        // reached.
        for (int steps = 0; w && steps < 1000 && order.size() < visible.size();
             ++steps, w = w->nextInFocusChain()) {
            if (auto* b = qobject_cast<QPushButton*>(w); b && visible.contains(b))
                order.append(b->text());
        }
        // Start the list at the top-most button.
        const auto top = std::min_element(visible.begin(), visible.end(),
            [](auto* a, auto* b) { return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x(); });
        // Rotates the ring without changing its order: C D A B with A top-most becomes A B C D.
        // The test for an empty list has to come first, as top is then the end iterator and may
        // not be dereferenced.
        while (!order.isEmpty() && order.first() != (*top)->text())
            order.append(order.takeFirst());
        return order;
    }
};

TEST_F(AccessibilityTest, EveryScreenButtonHasANameAndADescription)
{
    const QList<QPushButton*> buttons = view->findChildren<QPushButton*>();
    // Keeps the loop from passing on an empty list. findChildren returns hidden buttons too, and
    // the main menu shows only eight, so nine takes in at least one that is not on it.
    ASSERT_GE(buttons.size(), 9);
    for (QPushButton* button : buttons) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(button);
        ASSERT_NE(a, nullptr);
        QString caption = button->text();
        // In a button's text "&&" stands for a literal ampersand, which the accessible name gives
        // as a single one.
        caption.replace(QStringLiteral("&&"), QStringLiteral("&"));
        EXPECT_EQ(a->text(QAccessible::Name), caption);
        EXPECT_FALSE(a->text(QAccessible::Description).isEmpty()) << caption.toStdString();
    }
    const auto named = [&](const QString& name) {
        for (QPushButton* b : buttons)
            if (QAccessible::queryAccessibleInterface(b)->text(QAccessible::Name) == name)
                return true;
        return false;
    };
    EXPECT_TRUE(named(QStringLiteral("Completing Nerve & Muscle Experiments")));
}

TEST_F(AccessibilityTest, SpeedControlIsNamedAndDescribed)
{
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(frame.speedCombo());
    ASSERT_NE(a, nullptr);
    // On Linux a combo box's name is its value; the label it is labelled by names it.
    EXPECT_EQ(frame.speedCombo()->accessibleName(), QStringLiteral("Microelectrode Speed"));
    // Each relation is a pair of the related interface and the kind of relation, so first().first
    // is the label itself. Its text keeps the " :" that the box's own name leaves out.
    const auto labels = a->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.first().first->text(QAccessible::Name), QStringLiteral("Microelectrode Speed :"));
    EXPECT_TRUE(a->text(QAccessible::Description).contains(QStringLiteral("1 (slowest) to 9 (fastest)")));
}

TEST_F(AccessibilityTest, ExperimentPanesSayWhatTheyShow)
{
    frame.show(); // the panes' places are found on a window that is shown
    ShowScreen(ID_MODE_SPHERE);
    // The map is a snapshot, but its interfaces are live: after a refresh the same pointers give
    // the new descriptions.
    auto panes = Panes();
    ASSERT_EQ(panes.size(), 3u);
    for (const char* name : { "Preparation", "Results", "Oscilloscope" })
        ASSERT_TRUE(panes.count(QString::fromLatin1(name))) << name;
    // Compares only the text before the first full stop, so what follows it may change freely.
    EXPECT_EQ(
        panes[QStringLiteral("Oscilloscope")]->text(QAccessible::Description).section(QLatin1Char('.'), 0, 0),
        QStringLiteral("No current has been injected yet"));
    EXPECT_TRUE(panes[QStringLiteral("Preparation")]
                    ->text(QAccessible::Description)
                    .contains(QStringLiteral("outside")))
        << panes[QStringLiteral("Preparation")]->text(QAccessible::Description).toStdString();

    // No current is injected through the screen here, which is why t and V ( t ) are still 0.00 in
    // the expected rows.
    doc.m_sphere.current = 20;
    doc.m_sphere.vSteady = -12.5;
    doc.m_sphere.measured = 1;
    view->RefreshAccessiblePanes();
    // The table's rows are its description.
    EXPECT_EQ(panes[QStringLiteral("Results")]->text(QAccessible::Description).toStdString(),
        "Data and Results; V ( ∞ ) = -12.50 mV; t = 0.00 ms; V ( t ) = 0.00 mV; Io = 20.00 nA");
    // The oscilloscope gives the current to one decimal, the table to two: 20.0 against 20.00 nA.
    EXPECT_TRUE(panes[QStringLiteral("Oscilloscope")]
                    ->text(QAccessible::Description)
                    .contains(QStringLiteral("20.0 nA")));

    // Each pane lies inside the view, and a point of it is found there.
    const QRect viewArea(view->mapToGlobal(QPoint(0, 0)), view->size());
    QAccessibleInterface* screen = QAccessible::queryAccessibleInterface(view);
    for (const auto& [name, pane] : panes) {
        // Accessible rectangles are in screen coordinates, hence the view's area is mapped to
        // global ones above.
        const QRect r = pane->rect();
        EXPECT_TRUE(viewArea.contains(r)) << name.toStdString();
        // Parent, index and child have to agree, since a screen reader walks the tree in both
        // directions.
        EXPECT_EQ(pane->parent(), screen);
        EXPECT_GE(screen->indexOfChild(pane), 0);
        EXPECT_EQ(screen->child(screen->indexOfChild(pane)), pane);
    }
    const QRect table = panes[QStringLiteral("Results")]->rect();
    EXPECT_EQ(screen->childAt(table.center().x(), table.center().y()), panes[QStringLiteral("Results")]);

    // The name follows a caption that changes.
    auto* screenObject = static_cast<CMeasurementScreen*>(view->m_screens[kSphereScreen]);
    screenObject->OnExpandGraphs();
    // Has the view painted at once instead of when the event loop next gets to it.
    view->grab();
    view->RefreshAccessiblePanes();
    EXPECT_EQ(QAccessible::queryAccessibleInterface(screenObject->m_expandButton)->text(QAccessible::Name),
        QStringLiteral("Contract the Graphs"));
    // Collected anew, because the earlier map still holds all three panes.
    EXPECT_EQ(Panes().size(), 2u); // the preparation is not shown while the graphs are expanded
    screenObject->OnExpandGraphs();

    // Back on the main menu there are no panes.
    ShowScreen(ID_MODE_MAIN_MENU);
    EXPECT_TRUE(Panes().empty());
}

TEST_F(AccessibilityTest, FibrePanesGiveBothVoltages)
{
    ShowScreen(ID_MODE_NERVE);
    doc.m_nerve.current = 100;
    // The two voltages differ so that a description that swapped them would fail.
    doc.m_nerve.vSteadyAtInjection = -30;
    doc.m_nerve.vSteadyAtX = -7.25;
    doc.m_nerve.measured = 1;
    view->RefreshAccessiblePanes();
    const QString results = Panes()[QStringLiteral("Oscilloscope")]->text(QAccessible::Description);
    EXPECT_TRUE(results.contains(QStringLiteral("current 100.0 nA"))) << results.toStdString();
    EXPECT_TRUE(results.contains(QStringLiteral("-30.00 mV at the current electrode")));
    EXPECT_TRUE(results.contains(QStringLiteral("-7.25 mV at the recording electrode")));

    // Sets the contact directly instead of driving the electrode into the fibre. The cast is
    // unchecked, so the index must be that of a measurement screen.
    static_cast<CMeasurementScreen*>(view->m_screens[kNerveScreen])->m_preparationPane->m_inContact = 1;
    view->RefreshAccessiblePanes();
    const QString preparation = Panes()[QStringLiteral("Preparation")]->text(QAccessible::Description);
    EXPECT_TRUE(preparation.contains(QStringLiteral("inside the nerve fibre"))) << preparation.toStdString();
    EXPECT_TRUE(preparation.contains(QStringLiteral("mm from the current electrode")));
}

TEST_F(AccessibilityTest, TabVisitsTheButtonsTopToBottomThenLeftToRight)
{
    // Positions only decide where TabOrder starts its list; the sequence after that is the focus
    // chain's own. The captions are raw button texts, so "&&" stays doubled here.
    EXPECT_EQ(TabOrder(),
        QStringList({ QStringLiteral("Introduction"), QStringLiteral("Spherical Neuron Experiment"),
            QStringLiteral("Nerve Fibre Experiment"), QStringLiteral("Muscle Fibre Experiment"),
            QStringLiteral("Graph Nerve Fibre Results"), QStringLiteral("Graph Muscle Fibre Results"),
            QStringLiteral("Completing Nerve && Muscle Experiments"), QStringLiteral("Exit") }));
    ShowScreen(ID_MODE_SPHERE);
    EXPECT_EQ(TabOrder(),
        QStringList({ QStringLiteral("Up"), QStringLiteral("Left"), QStringLiteral("Stop"),
            QStringLiteral("Right"), QStringLiteral("Down"), QStringLiteral("Inject a Current"),
            QStringLiteral("Expand the Graphs"), QStringLiteral("Menu") }));
}

TEST_F(AccessibilityTest, EveryMenuHasItsOwnMnemonic)
{
    QSet<QChar> keys;
    for (QAction* menu : frame.menuBar()->actions()) {
        const QString title = menu->text();
        const int amp = title.indexOf(QLatin1Char('&'));
        // Has to stop the test before the next line: without an ampersand amp is -1, and at(amp +
        // 1) would take the title's first letter for its mnemonic.
        ASSERT_GE(amp, 0) << title.toStdString();
        // Lower case, because Alt with a letter opens the same menu in either case: "&File" gives
        // f, and so would "&file".
        const QChar key = title.at(amp + 1).toLower();
        EXPECT_FALSE(keys.contains(key)) << title.toStdString();
        keys.insert(key);
    }
}

TEST(LockKeyIndicatorsTest, FollowTheKeysOrStayOut)
{
    QStatusBar bar;
    LockKeyState state { true, false, false };
    // The reader captures state by reference, so assigning to state and calling Refresh() stands
    // for keys being pressed.
    CLockKeyIndicators indicators(&bar, [&state] { return std::optional<LockKeyState>(state); });
    ASSERT_TRUE(indicators.shown());
    const auto texts = [&] {
        QStringList t;
        for (QLabel* label : indicators.labels())
            t << label->text();
        return t;
    };
    EXPECT_EQ(texts(), QStringList({ QStringLiteral("CAP"), QString(), QString() }));
    EXPECT_EQ(indicators.labels()[0]->accessibleName(), QStringLiteral("Caps Lock on"));
    // Taken while this label is empty and compared again once it reads NUM: the reserved width
    // must not depend on the text, or the status bar would shift with each key.
    const int width = indicators.labels()[1]->minimumWidth();
    state = { false, true, true };
    indicators.Refresh();
    EXPECT_EQ(texts(), QStringList({ QString(), QStringLiteral("NUM"), QStringLiteral("SCRL") }));
    EXPECT_EQ(indicators.labels()[1]->minimumWidth(), width);

    // A platform that cannot tell the state gets no indicators at all.
    QStatusBar other;
    // An empty optional means the state is unknown, which is different from a state with all three
    // keys off.
    CLockKeyIndicators none(&other, [] { return std::optional<LockKeyState>(); });
    EXPECT_FALSE(none.shown());
    EXPECT_TRUE(other.findChildren<QLabel*>().isEmpty());
}

TEST_F(AccessibilityTest, NoDeadLockIndicatorsWithoutAKeyboardState)
{
    // The off-screen test platform does not tell the lock keys.
    for (QLabel* label : frame.statusBar()->findChildren<QLabel*>())
        EXPECT_NE(label->text(), QStringLiteral("CAP"));
}

} // namespace
