#include "preparation/PreparationPane.h"

#include "drawing/DrawingResources.h"
#include "experiments/MeasurementScreen.h"
#include "framework/ClientDC.h"
#include "framework/FrameHost.h"
#include "framework/ScreenHost.h"
#include "platform/DeviceContext.h"
#include "platform/MessageBox.h"
#include "platform/core/Archive.h"
#include "preparation/BrokenElectrodeDialog.h"
#include "preparation/PreparationDrawing.h"
#include "record/VellamonDoc.h"

#include <QPushButton>

#include <algorithm>
#include <cmath>

CPreparationPane::CPreparationPane(CScreenHost* view, CMeasurementScreen* owner)
    : CPane(view)
    , m_owner(owner)
{
}

CPreparationPane::~CPreparationPane() = default;

void CPreparationPane::DrawIn(CDC& dc, const CRect& rect)
{
    if (dc.IsPrinting()) {
        PaintDirect(dc, rect);
        return;
    }
    SetRect(rect);
    PaintBuffered(dc, rect);
}

// On the screen the pane copies its scene image over the whole rectangle, once it has one of the
// right size; a first paint that still has to make it is not counted on.
CRect CPreparationPane::CoveredArea(const CDC& dc, const CRect& rect) const
{
    const int width = rect.right - rect.left + 1;
    const int height = rect.bottom - rect.top + 1;
    const bool imageReady
        = !m_sceneBitmap.isNull() && m_bitmapWidth == To16(width + 5) && m_bitmapHeight == To16(height + 5);
    if (dc.IsPrinting() || !imageReady)
        return {};
    return { rect.left, rect.top, rect.left + width, rect.top + height };
}

void CPreparationPane::Reset()
{
    m_posX = kStartX;
    m_posY = kStartY;
    m_broken = 0;
    m_motion = kStopped;
    m_inContact = 0;
    EnableInject(false);
    ResetTemperature();
    m_view->Invalidate();
}

void CPreparationPane::ResetTemperature()
{
    m_document->m_temperature = CVellamonDoc::kRoomTemperature;
}

void CPreparationPane::RestartAfterBreak()
{
    if (m_owner)
        m_owner->OnExperimentRestart();
    Reset();
}

void CPreparationPane::EnableInject(bool enable)
{
    if (m_owner && m_owner->m_injectButton)
        m_owner->m_injectButton->setEnabled(enable);
}

void CPreparationPane::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_posX << m_posY;
        return;
    }
    double x = 0;
    double y = 0;
    ar >> x >> y;
    m_posX = x;
    m_posY = y;
    ClampPosition();
}

void CPreparationPane::ClampPosition()
{
    // A damaged file must not put the electrode outside the picture.
    m_posX = std::isfinite(m_posX) ? std::clamp(m_posX, kMinX, kMaxX) : kStartX;
    m_posY = std::isfinite(m_posY) ? std::clamp(m_posY, kMinY, kMaxY) : kStartY;
}

// Movement.

void CPreparationPane::OnUp()
{
    SetMotion(kMovingUp);
}

void CPreparationPane::OnDown()
{
    SetMotion(kMovingDown);
}

void CPreparationPane::OnLeft()
{
    SetMotion(kMovingLeft);
}

void CPreparationPane::OnRight()
{
    SetMotion(kMovingRight);
}

void CPreparationPane::OnStop()
{
    const bool sideways = m_motion == kMovingLeft || m_motion == kMovingRight;
    m_motion = kStopped;
    if (sideways)
        AnnounceDistance(true);
}

void CPreparationPane::SetMotion(int16_t motion)
{
    // Directions are ignored while the oscilloscope fills the large area and while the
    // broken-electrode dialog is open.
    if ((m_owner && m_owner->m_graphsExpanded) || m_breakDialogOpen)
        return;
    m_motion = motion;
}

int CPreparationPane::CurrentSpeed() const
{
    const CFrameHost* frame = m_view->Frame();
    return frame ? std::clamp(frame->GetCurrentSpeed(), 1, 9) : 5;
}

void CPreparationPane::OnTimer(int id)
{
    // Nothing moves before the pane has been painted (there is no picture to move in yet), and
    // ticks that arrive while the broken-electrode dialog is open find nothing to do.
    if (m_motion == kStopped || m_breakDialogOpen || m_width <= 0 || m_height <= 0)
        return;
    CClientDC dc(m_view);
    // A scene image released while the screen was out of sight comes back before the first step
    // moves over it (the step reads the tip where the last drawing put it).
    if (m_imagesReleased)
        PaintBuffered(dc, m_hitRect);
    const CPoint origin = dc.GetViewportOrg();
    dc.SetViewportOrg(origin.x + m_hitRect.left, origin.y + m_hitRect.top);
    const bool sideways = m_motion == kMovingLeft || m_motion == kMovingRight;
    if (!Step(dc, CurrentSpeed()))
        return;
    UpdateContact();
    if (sideways && !m_broken)
        AnnounceDistance(m_motion == kStopped);
}

bool CPreparationPane::Step(CDC& dc, int speed)
{
    switch (m_motion) {
    case kMovingUp:
        m_posY -= speed * kStepY;
        if (m_posY <= kMinY) {
            m_posY = kMinY;
            m_motion = kStopped;
        }
        RefreshElectrodeStrip(dc);
        return true;
    case kMovingDown:
        m_posY += speed * kStepY;
        if (m_posY >= kMaxY) {
            m_posY = kMaxY;
            m_motion = kStopped;
        }
        CheckElectrodeDepth(dc);
        RefreshElectrodeStrip(dc);
        return true;
    case kMovingLeft:
        m_posX -= speed * kStepX;
        if (m_posX <= kMinX) {
            m_posX = kMinX;
            m_motion = kStopped;
        }
        break;
    case kMovingRight:
        m_posX += speed * kStepX;
        if (m_posX >= kMaxX) {
            m_posX = kMaxX;
            m_motion = kStopped;
        }
        break;
    default:
        return false;
    }
    CheckElectrodeDepth(dc);
    RefreshElectrodeStrip(dc);
    DrawSideStepLabel(dc);
    return true;
}

void CPreparationPane::DrawSideStepLabel(CDC& dc)
{
    CFont fallback;
    const CFont* font = nullptr;
    if (const CFrameHost* frame = m_view->Frame())
        font = &frame->frameFont(4);
    if (!font || font->IsNull()) {
        fallback.CreatePointFont(QStringLiteral("Arial"), 9, dc.GetDeviceCaps(CDC::LOGPIXELSY));
        font = &fallback;
    }
    const CSelectedObject selected(dc, font);
    const QColor oldBk = dc.SetBkColor(Qt::black);
    DrawPositionLabel(dc);
    dc.SetBkColor(oldBk);
}

void CPreparationPane::UpdateContact()
{
    const int contact = IsInContact() ? 1 : 0;
    if (contact == m_inContact)
        return;
    m_inContact = contact;
    EnableInject(contact == 1);
    const CFrameHost* frame = m_view->Frame();
    const bool stop = contact == 1 && m_motion != kStopped && frame && frame->StopsElectrodeOnContact();
    if (stop)
        m_motion = kStopped;
    m_spokenStep = static_cast<int>(std::floor(GetElectrodeDistance() / kSpokenDistanceStep));
    if (m_owner)
        m_owner->AnnounceElectrode(stop ? QStringLiteral("; it has stopped") : QString());
}

void CPreparationPane::AnnounceDistance(bool stoppedNow)
{
    if (!MeasuresDistance() || !m_inContact)
        return;
    const double distance = GetElectrodeDistance();
    const int step = static_cast<int>(std::floor(distance / kSpokenDistanceStep));
    if (stoppedNow)
        m_view->Announce(QString::asprintf("Stopped %.2f mm from the current electrode", distance));
    else if (step != m_spokenStep)
        m_view->Announce(QString::asprintf("%.2f mm", distance));
    m_spokenStep = step;
}

void CPreparationPane::CheckElectrodeDepth(CDC& dc)
{
    if (m_tipY >= m_breakDepth)
        BreakElectrode(dc);
}

void CPreparationPane::BreakElectrode(CDC& dc)
{
    m_motion = kStopped;
    m_broken = 1;
    RefreshElectrodeStrip(dc);
    if (m_owner)
        m_owner->AnnounceElectrode();
    const QPoint topLeft = m_view->ClientToScreen(QPoint(m_hitRect.left, m_hitRect.top));
    const QPoint bottomRight = m_view->ClientToScreen(QPoint(m_hitRect.right, m_hitRect.bottom));
    {
        CBrokenElectrodeDialog dialog(m_view->Widget());
        dialog.m_top = bottomRight.y() + 1;
        dialog.m_centreX = (topLeft.x() + bottomRight.x()) / 2;
        m_breakDialogOpen = true;
        dialog.DoModal();
        m_breakDialogOpen = false;
    }
    RestartAfterBreak();
}

// Painting.

void CPreparationPane::SetPaneRect(const CRect& rect)
{
    m_hitRect = rect;
    m_width = rect.right - rect.left + 1;
    m_height = rect.bottom - rect.top + 1;
}

namespace {

// An off-screen image for dc, or a null image when the size (16-bit) is not positive.
QImage MakeImage(const CDC& dc, int width, int height)
{
    if (width <= 0 || height <= 0)
        return {};
    return dc.CreateCompatibleImage(width, height);
}

// The pen, brush, colours and font a painting selects on its device context, restored on exit.
class PaintingState {
public:
    PaintingState(CDC& dc, const CFont& font)
        : m_dc(dc)
        , m_pen(dc, &penBlack)
        , m_brush(dc, &brBlack)
        , m_bk(dc.SetBkColor(Qt::black))
        , m_text(dc.SetTextColor(Qt::white))
        , m_font(dc, &font)
    {
    }
    ~PaintingState()
    {
        m_dc.SetTextColor(m_text);
        m_dc.SetBkColor(m_bk);
    }
    PaintingState(const PaintingState&) = delete;
    PaintingState& operator=(const PaintingState&) = delete;

private:
    CDC& m_dc;
    const CSelectedObject<CPen> m_pen;
    const CSelectedObject<CBrush> m_brush;
    QColor m_bk;
    QColor m_text;
    const CSelectedObject<CFont> m_font;
};

// Logical (0, 0) at the pane's top-left corner while it lives.
class PaneOrigin {
public:
    PaneOrigin(CDC& dc, const CRect& rect)
        : m_dc(dc)
        , m_old(dc.GetViewportOrg())
    {
        dc.SetViewportOrg(m_old.x + rect.left, m_old.y + rect.top);
    }
    ~PaneOrigin() { m_dc.SetViewportOrg(m_old.x, m_old.y); }
    PaneOrigin(const PaneOrigin&) = delete;
    PaneOrigin& operator=(const PaneOrigin&) = delete;

private:
    CDC& m_dc;
    CPoint m_old;
};

} // namespace

bool CPreparationPane::PrepareSceneImage(CDC& dc)
{
    const int16_t bw = static_cast<int16_t>(To16(m_width + 5));
    const int16_t bh = static_cast<int16_t>(To16(m_height + 5));
    if (!m_sceneBitmap.isNull() && (bw != m_bitmapWidth || bh != m_bitmapHeight))
        m_sceneBitmap = QImage();
    if (m_sceneBitmap.isNull()) {
        m_sceneComposed = false;
        m_sceneBitmap = MakeImage(dc, bw, bh);
    }
    if (!m_sceneBitmap.isNull()) {
        m_bitmapWidth = bw;
        m_bitmapHeight = bh;
        m_imagesReleased = false;
        return true;
    }
    ShowMessageBox(m_view->Widget(), QStringLiteral("Failed to get Memory for Off-Screen Bitmap!"),
        QStringLiteral("Cell Pane Error"), MbIcon::None, MbButtons::Ok);
    return false;
}

void CPreparationPane::DrawScene(CDC& dc)
{
    dc.Rectangle(0, 0, m_width, m_height);
    DrawPreparation(dc);
    DrawScale(dc);
    DrawPreAmplifier(dc);
    DrawReferenceElectrode(dc);
    DrawCurrentCircuit(dc);
    DrawLabels(dc);
}

void CPreparationPane::ComposeScene()
{
    CDC scene(&m_sceneBitmap);
    const PaintingState state(scene, m_textFont);
    DrawScene(scene);
}

void CPreparationPane::DrawElectrodeWithin(CDC& dc, const CRect& box)
{
    // The electrolyte's pattern lines up with the scene's, which repeats from the pane's corner.
    const CPoint corner = dc.GetViewportOrg();
    const CPoint oldBrushOrigin = dc.SetBrushOrg(corner.x, corner.y);
    const CRect oldClip = dc.IntersectClipRect(box.left, box.top, box.right, box.bottom);
    DrawMovingElectrode(dc);
    dc.RestoreClip(oldClip);
    dc.SetBrushOrg(oldBrushOrigin.x, oldBrushOrigin.y);
}

void CPreparationPane::ReleaseImages()
{
    if (m_sceneBitmap.isNull())
        return;
    m_sceneBitmap = QImage();
    m_bitmapWidth = 0;
    m_bitmapHeight = 0;
    m_imagesReleased = true;
    InvalidateScene();
}

void CPreparationPane::InvalidateScene()
{
    m_sceneComposed = false;
}

void CPreparationPane::PaintBuffered(CDC& dc, const CRect& rect)
{
    CreateFonts(dc);
    {
        const PaintingState state(dc, m_textFont);
        SetPaneRect(rect);
        const bool haveScene = PrepareSceneImage(dc);
        const PaneOrigin origin(dc, rect);
        if (haveScene) {
            // The scene depends only on the pane's size and the fonts, which follow the resolution.
            const SceneKey key { m_width, m_height, dc.GetDeviceCaps(CDC::LOGPIXELSX),
                dc.GetDeviceCaps(CDC::LOGPIXELSY) };
            if (!m_sceneComposed || !(key == m_sceneKey))
                ComposeScene();
            m_sceneComposed = true;
            m_sceneKey = key;
            const CDC scene(&m_sceneBitmap);
            dc.BitBlt(0, 0, m_width, m_height, scene, 0, 0);
            DrawElectrodeWithin(dc, { 0, 0, m_width, m_height });
        }
        DrawPositionLabel(dc);
    }
    DeleteFonts();
}

void CPreparationPane::PaintDirect(CDC& dc, const CRect& rect)
{
    const CRect screenRect = m_hitRect;
    const int screenWidth = m_width;
    const int screenHeight = m_height;
    CreateFonts(dc);
    {
        const PaintingState state(dc, m_textFont);
        SetPaneRect(rect);
        const PaneOrigin origin(dc, rect);
        DrawScene(dc);
        DrawMovingElectrode(dc);
        DrawPositionLabel(dc);
    }
    DeleteFonts();
    // The drawing members now describe the printed page. Put the screen's back, so that the
    // animation, the contact test and the electrode distance keep working in screen pixels.
    m_hitRect = screenRect;
    m_width = screenWidth;
    m_height = screenHeight;
    if (m_sceneBitmap.isNull()) {
        // An image released while the screen was out of sight: the window's painting makes it
        // again and with it the screen's geometry.
        if (m_imagesReleased) {
            CClientDC screen(m_view);
            PaintBuffered(screen, m_hitRect);
        }
        return;
    }
    {
        CDC screenDc(&m_sceneBitmap);
        CreateFonts(screenDc);
    }
    ComposeScene();
    PlaceTip(true);
    DeleteFonts();
    // Composed with the fonts of the image, which need not be those of the window.
    InvalidateScene();
}

void CPreparationPane::RefreshElectrodeStrip(CDC& dc)
{
    if (m_sceneBitmap.isNull())
        return;
    const int sw = Trunc16(0.07 * m_width);
    const int xs = Trunc16(m_width * m_posX);
    const int newTipRow = Trunc16(m_height * m_posY);
    // The strip reaches 6 pixels below the lower of the previous and the new tip, so that an
    // upward step of any size erases the old electrode.
    const CRect strip { xs - sw / 2 - 1, 0, xs - sw / 2 - 1 + sw + 2, std::max(newTipRow, m_tipY) + 6 };
    const int left = std::max(strip.left, 0);
    const int right = std::min(strip.right, m_width);
    const int bottom = std::min(strip.bottom, m_height);
    const CDC scene(&m_sceneBitmap);
    if (right > left && bottom > 0)
        dc.BitBlt(left, 0, right - left, bottom, scene, left, 0);
    // Drawn even when the strip is empty: the step reads the tip where the drawing puts it.
    DrawElectrodeWithin(dc, { left, 0, std::max(left, right), std::max(0, bottom) });
}
