/*
 * Lets a keyboard or screen reader user read a pane line by line through an invisible widget.
 * SetPane stores the pane's current description and reports what changed; keys and assistive
 * technology both move the reading point through MoveToLine. The accessible object keeps no text
 * of its own but asks the widget each time, so the two cannot disagree. The reading point is
 * stored as a line number and turned into a character offset on demand.
 */
#include "app/PaneFocus.h"

#include <QAccessibleWidget>
#include <QKeyEvent>

#include <algorithm>

namespace {

constexpr int kPageLines = 10;

// The pane's accessible object: a read-only text whose lines are the pane's rows.
class CPaneFocusAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit CPaneFocusAccessible(CPaneFocus* focus)
        : QAccessibleWidget(focus, QAccessible::Pane)
    {
    }

    CPaneFocus* focus() const { return static_cast<CPaneFocus*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast must come before the conversion to void*, because the text interface is a
        // second base class and its address differs from that of the whole object.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name:
            return focus()->pane().name;
        case QAccessible::Description:
            return focus()->pane().description;
        default:
            return QAccessibleWidget::text(t);
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.multiLine = true;
        s.selectableText = true;
        return s;
    }

    // The text interface: the whole text, a reading point and no selection.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override { }
    void removeSelection(int) override { }
    void setSelection(int, int, int) override { }
    int cursorPosition() const override { return focus()->caretOffset(); }
    void setCursorPosition(int position) override
    {
        const QString all = focus()->Text();
        focus()->MoveToLine(
            static_cast<int>(all.left(std::clamp(position, 0, int(all.size()))).count(u'\n')));
    }
    QString text(int start, int end) const override
    {
        const QString all = focus()->Text();
        start = std::clamp(start, 0, int(all.size()));
        // A negative end means up to the end of the text. Otherwise end is held at start or later,
        // so a reversed range gives an empty string.
        end = end < 0 ? int(all.size()) : std::clamp(end, start, int(all.size()));
        return all.mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(focus()->Text().size()); }
    QRect characterRect(int) const override { return rect(); }
    int offsetAtPoint(const QPoint&) const override { return focus()->caretOffset(); }
    void scrollToSubstring(int, int) override { }
    // One run without attributes over the whole text (a screen reader speaks a line run by run).
    QString attributes(int, int* start, int* end) const override
    {
        *start = 0;
        *end = characterCount();
        return {};
    }
};

QAccessibleInterface* PaneFocusFactory(const QString& className, QObject* object)
{
    // Qt asks the factory by class name, so renaming the class means changing this string as well.
    // Null leaves the object to Qt's other factories.
    if (className == QLatin1String("CPaneFocus") && object && object->isWidgetType())
        return new CPaneFocusAccessible(static_cast<CPaneFocus*>(object));
    return nullptr;
}

} // namespace

void InstallPaneFocusAccessibility()
{
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(PaneFocusFactory);
        installed = true;
    }
}

CPaneFocus::CPaneFocus(QWidget* view, int index)
    : QWidget(view)
    , m_index(index)
{
    InstallPaneFocusAccessibility();
    // Tab can give the pane the focus but a click cannot.
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents); // clicks, moves and the wheel reach the view
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
}

QStringList CPaneFocus::Lines() const
{
    // The result has at least one line, if only an empty one. The clamps of m_line rely on that,
    // as their upper bound would otherwise be -1.
    return m_pane.lines.isEmpty() ? QStringList { m_pane.description } : m_pane.lines;
}

QString CPaneFocus::Text() const
{
    return Lines().join(QLatin1Char('\n'));
}

int CPaneFocus::caretOffset() const
{
    const QStringList lines = Lines();
    int offset = 0;
    for (int i = 0; i < m_line && i < lines.size(); ++i)
        offset += static_cast<int>(lines[i].size()) + 1;
    return offset;
}

void CPaneFocus::SetPane(const AccessiblePane& pane)
{
    const CRect& r = pane.rect;
    // An empty rectangle still gives a widget one pixel wide and high.
    const QRect area(r.left, r.top, std::max(1, r.right - r.left), std::max(1, r.bottom - r.top));
    if (geometry() != area)
        setGeometry(area);
    // The old name, description and text are compared or copied before m_pane is overwritten. The
    // events go out after it, so a listener that queries the pane at once gets the new values.
    const bool renamed = pane.name != m_pane.name;
    const bool described = pane.description != m_pane.description;
    const QString oldText = Text();
    m_pane = pane;
    m_line = std::clamp(m_line, 0, static_cast<int>(Lines().size()) - 1);
    if (renamed) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
    if (described) {
        QAccessibleEvent event(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
    // Without lines the text is the description, so a new description can send both events.
    if (const QString text = Text(); text != oldText) {
        QAccessibleTextUpdateEvent event(this, 0, oldText, text);
        QAccessible::updateAccessibility(&event);
    }
}

void CPaneFocus::MoveToLine(int line)
{
    // The event is sent even when the clamp leaves the line unchanged, as with Up on the first
    // line.
    m_line = std::clamp(line, 0, static_cast<int>(Lines().size()) - 1);
    QAccessibleTextCursorEvent event(this, caretOffset());
    QAccessible::updateAccessibility(&event);
}

bool CPaneFocus::IsReadingKey(int key, Qt::KeyboardModifiers modifiers)
{
    // Arrow and paging keys on the numeric keypad carry this extra modifier and should count like
    // the others. The comparisons are exact, so Shift+Up or a plain Home is no reading key.
    const Qt::KeyboardModifiers mods = modifiers & ~Qt::KeypadModifier;
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return mods == Qt::NoModifier;
    case Qt::Key_Home:
    case Qt::Key_End:
        return mods == Qt::ControlModifier;
    default:
        return false;
    }
}

void CPaneFocus::keyPressEvent(QKeyEvent* event)
{
    // Keys the screen uses here reached it through the view's filter of its controls.
    if (!IsReadingKey(event->key(), event->modifiers())) {
        // The base class ignores the key, which lets it travel on to the parent widget.
        QWidget::keyPressEvent(event);
        return;
    }
    const int last = static_cast<int>(Lines().size()) - 1;
    switch (event->key()) {
    case Qt::Key_Up:
        MoveToLine(m_line - 1);
        break;
    case Qt::Key_Down:
        MoveToLine(m_line + 1);
        break;
    case Qt::Key_PageUp:
        MoveToLine(m_line - kPageLines);
        break;
    case Qt::Key_PageDown:
        MoveToLine(m_line + kPageLines);
        break;
    case Qt::Key_Home:
        MoveToLine(0);
        break;
    // Only Ctrl+End gets here, since IsReadingKey has turned away all keys without a case.
    default:
        MoveToLine(last);
        break;
    }
    event->accept();
}

void CPaneFocus::paintEvent(QPaintEvent*)
{
    // Nothing: the view's picture shows through.
}
