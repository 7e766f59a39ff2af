/*
 * Asks for one slope and returns it in m_value, which the caller fills beforehand along with
 * m_muscle. Explanation builds its text from m_muscle; OnInitDialog gives that text to the screen
 * reader and paintEvent draws it on the face. OnOK reads the field back into m_value with a range
 * check, and its result tells whether the number was accepted.
 */
#include "analysis/CurveFitTrialDlg.h"

#include "drawing/DrawingResources.h"
#include "drawing/FormulaText.h"
#include "framework/FrameHost.h"
#include "framework/ScreenHost.h"
#include "platform/DeviceContext.h"
#include "platform/SelectedObject.h"

#include <QLineEdit>
#include <QPainter>

using Kind = DialogControl::Kind;

CCurveFitTrialDlg::CCurveFitTrialDlg(CScreenHost* host)
    : CDialog(host ? host->Widget() : nullptr, QStringLiteral("Curve-Fitting Trial"), kWidthDu, kHeightDu,
        {
            { Kind::Edit, IDC_VALUE, QString(), 155, 110, 50, 15 },
            { Kind::Button, IDCANCEL, QStringLiteral("Cancel"), 35, 145, 50, 14 },
            { Kind::DefaultButton, IDOK, QStringLiteral("OK"), 165, 145, 50, 14 },
            { Kind::Static, -1, QStringLiteral("Enter a trial value:"), 40, 110, 85, 10 },
        })
    , m_host(host)
{
}

QByteArray CCurveFitTrialDlg::Explanation() const
{
    QByteArray text
        = "At this point, we want to fit the Data to the Equation, by estimating the best value of "
          "the Slope in Log"
        + FormulaSub('1') + FormulaSub('0')
        + " Units/mm.\nThis is then used to estimate the best value of the Space Constant, in mm.\nEnter a "
          "trial value below. Try a few different values, and see the results displayed.";
    // The range stands here in words and in kMinimum and kMaximum as numbers, so a change to one
    // must be made in both.
    text += m_muscle ? "\nFor Muscle Fibre, the Slope value should be between -4.0 and -0.1"
                     : "\nFor Nerve Fibre, the Slope value should be between -4.0 and -0.1";
    return text;
}

void CCurveFitTrialDlg::OnInitDialog()
{
    // The explanation is painted on the face: a screen reader gets it, with the range, from the
    // field and the dialog.
    const QString explanation = ReadableFormulaText(Explanation());
    SetEditName(IDC_VALUE, QStringLiteral("Enter a trial value: slope in log10 units/mm"));
    GetEdit(IDC_VALUE)->setAccessibleDescription(explanation);
    setAccessibleDescription(explanation);
    SetDlgItemText(IDC_VALUE, FormatDialogNumber(m_value));
    SelectField(IDC_VALUE);
}

bool CCurveFitTrialDlg::OnOK()
{
    return ReadNumberInRange(IDC_VALUE, kMinimum, kMaximum, m_value);
}

void CCurveFitTrialDlg::paintEvent(QPaintEvent* event)
{
    // The image is sized in device pixels but drawn in window units: at a ratio of 1.5 a 400 by
    // 300 dialog gets 600 by 450 pixels.
    QImage face(size() * devicePixelRatioF(), QImage::Format_RGB32);
    face.setDevicePixelRatio(devicePixelRatioF());
    CDC::MarkAsScreenImage(face); // shown on the window: smoothed text
    {
        CDC dc(&face);
        // A new QImage starts with undefined pixels, so the fill must cover the whole face before
        // the text goes on.
        dc.FillRect({ 0, 0, width(), height() }, &brPaleYellow);
        dc.SetBkMode(CDC::TRANSPARENT);
        // Margins from the context's own font, before the dialog font is selected.
        const TextMetrics tm = dc.GetTextMetrics();
        // Declared before selected, and so destroyed after it: the font outlives its selection
        // into dc.
        CFont ownFont;
        const CFont* font = &ownFont;
        if (const CFrameHost* frame = m_host ? m_host->Frame() : nullptr)
            font = &frame->frameFont(1);
        else
            ownFont.CreatePointFont(QStringLiteral("MS Sans Serif"), 8, dc.GetDeviceCaps(CDC::LOGPIXELSY));
        const CSelectedObject selected(dc, font);
        // With an average width of 6 the text keeps 36 units free on the left and on the right.
        const int a = tm.tmAveCharWidth;
        DrawFormulaText(
            dc, Explanation(), CRect { 6 * a, tm.tmHeight, width() - 6 * a, height() }, 0, nullptr);
    }
    QPainter painter(this);
    painter.drawImage(0, 0, face);
}
