/*
 * Supplies the descriptions that assistive technology reads for the screens' buttons and puts the
 * controls in Tab order. Descriptions are looked up by command id in a fixed table, and the
 * button's caption serves as its name. The Tab order is worked out from the geometry and hidden
 * state the controls have at the time of the call, so it has to be set again when either changes.
 */
#include "framework/ScreenAccessibility.h"

#include "framework/CommandIds.h"

#include <QPushButton>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {

struct CommandDescription {
    int id;
    const char* text;
};

// The entries may stand in any order, as the lookup compares ids one by one and takes the first
// match. The text is read as Latin-1, so characters outside that set can't be used here.
constexpr CommandDescription kDescriptions[] = {
    { ID_BUTTON_UP, "Moves the recording microelectrode up (Up arrow key)" },
    { ID_BUTTON_DOWN, "Moves the recording microelectrode down (Down arrow key)" },
    { ID_BUTTON_LEFT, "Moves the recording microelectrode to the left (Left arrow key)" },
    { ID_BUTTON_RIGHT, "Moves the recording microelectrode to the right (Right arrow key)" },
    { ID_BUTTON_STOP, "Stops the recording microelectrode (End key)" },
    { ID_BUTTON_MENU, "Returns to the main menu" },
    { ID_BUTTON_EXPAND, "Shows the oscilloscope in the large area, or the preparation again" },
    { ID_BUTTON_INJECT, "Injects a current step through the current electrode and records the response" },
    { ID_BUTTON_ENTER_DATA, "Opens the table of measured distances and voltages" },
    { ID_BUTTON_TRY_FIT, "Asks for a slope and adds a curve-fit trial to the plot" },
    { ID_BUTTON_CLEAR_TRIALS, "Removes every curve-fit trial" },
    { ID_BUTTON_INTRODUCTION, "Starts the introduction to the program" },
    { ID_BUTTON_SPHERE, "Starts the spherical neuron experiment after its introduction" },
    { ID_BUTTON_NERVE, "Starts the nerve fibre experiment after its introduction" },
    { ID_BUTTON_MUSCLE, "Starts the muscle fibre experiment after its introduction" },
    { ID_BUTTON_GRAPH_SPHERE, "Plots the spherical neuron results" },
    { ID_BUTTON_GRAPH_NERVE, "Plots the nerve fibre results and fits the decay of voltage with distance" },
    { ID_BUTTON_GRAPH_MUSCLE, "Plots the muscle fibre results and fits the decay of voltage with distance" },
    { ID_BUTTON_COMPLETING, "Explains how to complete the nerve and muscle fibre experiments" },
    { ID_BUTTON_EXIT, "Ends the program; asks to save an unsaved experiment" },
    { ID_BUTTON_SHOW_REPORT, "Shows the curve-fitting report, ready to print" },
    { ID_BUTTON_RETURN_FROM_REPORT, "Returns from the report to the graph plotting screen" },
};

} // namespace

QString ScreenCommandDescription(int commandId)
{
    for (const CommandDescription& d : kDescriptions) {
        if (d.id == commandId)
            return QString::fromLatin1(d.text);
    }
    return {};
}

void DescribeScreenButton(QPushButton* button, int commandId)
{
    // The accessible name is the caption itself ("&&" read as "&"), so it follows a button whose
    // caption changes (Expand / Contract the Graphs).
    button->setAccessibleDescription(ScreenCommandDescription(commandId));
}

void OrderTabsByPosition(QWidget* parent)
{
    if (!parent)
        return;
    std::vector<QWidget*> buttons;
    std::vector<QWidget*> others;
    // Only direct children are compared, because their geometries share the parent's coordinates.
    for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // isHidden() is false for a control that merely waits for its parent to be shown, so the
        // order can be set before the window appears. Controls with the NoFocus policy, such as
        // the screens' scroll bar, drop out here.
        if (child->isHidden() || !(child->focusPolicy() & Qt::TabFocus))
            continue;
        (qobject_cast<QPushButton*>(child) ? buttons : others).push_back(child);
    }
    // Rows are told apart by the exact top edge: controls at (200, 10), (20, 10) and (5, 40) are
    // visited as (20, 10), (200, 10), (5, 40). A button one pixel higher comes first, however far
    // right it is.
    const auto byPosition = [](const QWidget* a, const QWidget* b) {
        const QRect ra = a->geometry();
        const QRect rb = b->geometry();
        return ra.top() != rb.top() ? ra.top() < rb.top() : ra.left() < rb.left();
    };
    // A stable sort keeps controls with the same corner in their child order.
    std::stable_sort(buttons.begin(), buttons.end(), byPosition);
    std::stable_sort(others.begin(), others.end(), byPosition);
    buttons.insert(buttons.end(), others.begin(), others.end());
    // Each call places the second widget right after the first, so the chain is built from the
    // front. With fewer than two controls there is nothing to link.
    for (size_t i = 1; i < buttons.size(); ++i)
        QWidget::setTabOrder(buttons[i - 1], buttons[i]);
}
