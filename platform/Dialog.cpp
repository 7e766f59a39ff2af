/*
 * Builds a fixed-size dialog from a table of controls and moves text and numbers between its
 * widgets and the caller. The constructor measures the font first, because the conversion from
 * dialog units rests on it, then creates the controls in table order and last grows the texts that
 * wrap. DoModal runs the set-up once and hands over to the hook or to Qt's event loop; OK goes
 * through PressOK, where OnOK can refuse.
 */
#include "platform/Dialog.h"

#include "platform/MessageBox.h"
#include "platform/core/NumberText.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace {

CDialog::ModalHook& Hook()
{
    // Constructed at the first call, so the order in which static objects are initialised does not
    // matter.
    static CDialog::ModalHook hook;
    return hook;
}

const QColor kPaleYellow(255, 255, 192);

// Centre of the owner's window; of its screen while the window manager is still maximising it.
QPoint OwnerCentre(QWidget* owner)
{
    QWidget* window = owner->window();
    if (window->isMaximized() && window->screen())
        return window->screen()->availableGeometry().center();
    return window->frameGeometry().center();
}

} // namespace

void SetDialogWindowFlags(QWidget* dialog, bool closeBox)
{
    // CustomizeWindowHint drops the default title bar hints, so only those named here apply.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (closeBox)
        flags |= Qt::WindowCloseButtonHint;
    dialog->setWindowFlags(flags);
}

CDialog::CDialog(QWidget* parent, const QString& caption, int widthDu, int heightDu,
    const std::vector<DialogControl>& controls)
    : QDialog(parent)
{
    SetDialogWindowFlags(this, true);
    setWindowTitle(caption);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11); // MS Sans Serif 8 pt at 96 dpi
    setFont(font);
    const QFontMetrics metrics(font);
    const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The advance over 26 is twice the average letter width; adding 1 before halving rounds to
    // nearest. An advance of 338 gives 13, then 14 / 2 = 7 for an average of 6.5.
    m_baseX = (metrics.horizontalAdvance(alphabet) / 26 + 1) / 2;
    m_baseY = metrics.height();
    for (const DialogControl& control : controls)
        AddControl(control);
    setFixedSize(DuToPixelsX(widthDu), DuToPixelsY(heightDu) + GrowTextsToFit());
}

int CDialog::GrowTextsToFit()
{
    // Our font wraps a little differently from the one the layouts were made for: a static text
    // that needs more lines grows, and everything below it moves down by as much.
    int grown = 0;
    for (QLabel* label : findChildren<QLabel*>()) {
        const int needed = label->heightForWidth(label->width());
        const int extra = needed - label->height();
        if (extra <= 0)
            continue;
        // Taken before the resize, so that only widgets starting below the old bottom edge move. A
        // label at y 20, 13 high, ends at 32; if it needs 26, a widget at y 40 moves to 53 and one
        // at y 32 stays.
        const int bottom = label->geometry().bottom();
        for (QWidget* other : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (other != label && other->y() > bottom)
                other->move(other->x(), other->y() + extra);
        }
        label->resize(label->width(), needed);
        grown += extra;
    }
    return grown;
}

int CDialog::DuToPixelsX(int du) const
{
    // Multiplies before dividing to lose less to truncation: with a base of 6, 50 units give 300 /
    // 4 = 75, where dividing first would give 72.
    return du * m_baseX / 4;
}

int CDialog::DuToPixelsY(int du) const
{
    return du * m_baseY / 8;
}

void CDialog::AddControl(const DialogControl& c)
{
    QWidget* widget = nullptr;
    switch (c.kind) {
    case DialogControl::Kind::GroupBox:
        widget = new QGroupBox(c.text, this);
        break;
    case DialogControl::Kind::Static:
    case DialogControl::Kind::StaticCentred: {
        auto* label = new QLabel(c.text, this);
        label->setWordWrap(true);
        label->setAlignment(
            (c.kind == DialogControl::Kind::StaticCentred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
        widget = label;
        break;
    }
    case DialogControl::Kind::Edit:
        widget = new QLineEdit(c.text, this);
        if (m_lastLabel)
            m_lastLabel->setBuddy(widget);
        break;
    case DialogControl::Kind::CheckBox:
        widget = new QCheckBox(c.text, this);
        break;
    case DialogControl::Kind::Button:
    case DialogControl::Kind::DefaultButton: {
        auto* button = new QPushButton(c.text, this);
        button->setDefault(c.kind == DialogControl::Kind::DefaultButton);
        // Qt makes push buttons in a dialog auto-default, so a focused one would take over Enter;
        // switching it off elsewhere leaves Enter to the default button.
        button->setAutoDefault(c.kind == DialogControl::Kind::DefaultButton);
        // Copied because the lambda outlives the table entry that c refers to.
        const int id = c.id;
        connect(button, &QPushButton::clicked, this, [this, id] {
            if (id == IDOK)
                PressOK();
            else if (id == IDCANCEL)
                reject();
        });
        widget = button;
        break;
    }
    }
    widget->setGeometry(DuToPixelsX(c.x), DuToPixelsY(c.y), DuToPixelsX(c.w), DuToPixelsY(c.h));
    // Null after anything but a static text, so a label becomes the buddy only of an edit directly
    // after it.
    m_lastLabel = qobject_cast<QLabel*>(widget);
    // If an id occurs twice, the later control replaces the earlier one in look-ups.
    if (c.id >= 0)
        m_items[c.id] = widget;
}

QWidget* CDialog::GetDlgItem(int id) const
{
    const auto it = m_items.find(id);
    return it == m_items.end() ? nullptr : it->second;
}

QLineEdit* CDialog::GetEdit(int id) const
{
    return qobject_cast<QLineEdit*>(GetDlgItem(id));
}

void CDialog::SetEditName(int id, const QString& name)
{
    QLineEdit* edit = GetEdit(id);
    if (!edit)
        return;
    edit->setAccessibleName(name);
    for (QLabel* label : findChildren<QLabel*>())
        if (label->buddy() == edit)
            label->setBuddy(nullptr);
}

// Gives an empty text for an unknown id and for kinds not tried here, such as check boxes and
// group boxes: the casts return null for them.
QString CDialog::GetDlgItemText(int id) const
{
    QWidget* item = GetDlgItem(id);
    if (auto* edit = qobject_cast<QLineEdit*>(item))
        return edit->text();
    if (auto* label = qobject_cast<QLabel*>(item))
        return label->text();
    if (auto* button = qobject_cast<QPushButton*>(item))
        return button->text();
    return {};
}

void CDialog::SetDlgItemText(int id, const QString& text)
{
    QWidget* item = GetDlgItem(id);
    if (auto* edit = qobject_cast<QLineEdit*>(item))
        edit->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(item))
        label->setText(text);
    else if (auto* button = qobject_cast<QPushButton*>(item))
        button->setText(text);
}

bool CDialog::IsDlgButtonChecked(int id) const
{
    auto* box = qobject_cast<QCheckBox*>(GetDlgItem(id));
    return box && box->isChecked();
}

void CDialog::CheckDlgButton(int id, bool checked)
{
    if (auto* box = qobject_cast<QCheckBox*>(GetDlgItem(id)))
        box->setChecked(checked);
}

void CDialog::SetCloseBox(bool shown)
{
    SetDialogWindowFlags(this, shown);
}

QString FormatDialogNumber(double value)
{
    // The g format drops trailing zeros and switches to an exponent from 1e+15 upwards; 0.1 + 0.2
    // is shown as 0.3.
    return QString::asprintf("%.*g", 15, value);
}

bool CDialog::ReadNumberInRange(int id, double minimum, double maximum, double& value)
{
    double read = 0;
    QString refusal;
    if (!ParseTypedNumber(GetDlgItemText(id), read))
        refusal = QStringLiteral("Please enter a number.");
    else if (!(minimum <= read && read <= maximum))
        refusal = QStringLiteral("Please enter a number between %1 and %2.")
                      .arg(FormatDialogNumber(minimum), FormatDialogNumber(maximum));
    if (!refusal.isEmpty()) {
        ShowMessageBox(this, refusal, QString(), MbIcon::Exclamation);
        SelectField(id);
        return false;
    }
    // Written only on success, so the caller's value survives a refusal.
    value = read;
    return true;
}

void CDialog::SelectField(int id)
{
    if (QLineEdit* edit = GetEdit(id)) {
        edit->setFocus();
        edit->selectAll();
    }
}

void CDialog::PlaceBelow(int top, int centreX)
{
    // The place is remembered because showEvent applies it again. With a width of 300 and centreX
    // 500 the left edge is at 350.
    m_placed = true;
    m_top = top;
    m_centreX = centreX;
    move(centreX - width() / 2, top);
}

bool CDialog::PressOK()
{
    if (!OnOK())
        return false;
    accept();
    return true;
}

int CDialog::DoModal()
{
    if (!m_initialised) {
        // Later runs of the same dialog skip OnInitDialog, so the fields keep what they held.
        m_initialised = true;
        OnInitDialog();
    }
    // An empty hook tests false, so setting one brings back exec.
    if (Hook())
        return Hook()(*this);
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

void CDialog::SetModalHook(ModalHook hook)
{
    Hook() = std::move(hook);
}

void CDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), kPaleYellow);
}

void CDialog::showEvent(QShowEvent* event)
{
    // The base class goes first, so that the move below has the last word on the position. Without
    // a place or a parent the dialog stays where it is.
    QDialog::showEvent(event);
    // The window manager may have moved the dialog while mapping it; keep the chosen place.
    // A dialog without a place of its own opens centred on its owner's window.
    if (m_placed)
        move(m_centreX - width() / 2, m_top);
    else if (QWidget* owner = parentWidget())
        move(OwnerCentre(owner) - QPoint(width() / 2, height() / 2));
}
