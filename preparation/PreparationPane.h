#pragma once
// The picture of the experimental set-up on a black background, with the recording microelectrode
// that the student steers. Owns the electrode's state (position, motion, broken, in contact),
// animates it on the view's timer, breaks it when driven too deep, and on the screen paints through
// one kept image of its scene (everything but the recording electrode), over which the moving
// electrode is drawn, so that it moves without flicker. The preparation itself (cell or fibre), its
// captions and its contact test come from the derived panes.
#include "framework/Pane.h"
#include "platform/Geometry.h"

#include <QImage>

#include <cstdint>

class CMeasurementScreen;

class CPreparationPane : public CPane {
public:
    // Directions of m_motion.
    enum Motion : int16_t { kStopped = 0, kMovingUp = 1, kMovingDown = 2, kMovingLeft = 3, kMovingRight = 4 };

    // Start position and movement limits (fractions of the pane) and steps per tick and speed unit.
    // They are single-precision values widened to double; the arithmetic is done in double.
    static constexpr double kStartX = 0.572f;
    static constexpr double kStartY = 0.436f;
    static constexpr double kMinY = 0.4f;
    static constexpr double kMaxY = 0.9;
    static constexpr double kMinX = 0.302f;
    static constexpr double kMaxX = 0.843f;
    static constexpr double kStepY = 0.0006f;
    static constexpr double kStepX = 0.0004f;

    CPreparationPane(CScreenHost* view, CMeasurementScreen* owner);
    ~CPreparationPane() override;

    // Paints into rect: directly on a printer, else through the scene image.
    void DrawIn(CDC& dc, const CRect& rect) override;
    CRect CoveredArea(const CDC& dc, const CRect& rect) const override;
    // A new intact electrode at the start position, stopped, out of contact; repaints the view.
    void Reset() override;
    // Stores or loads m_posX and m_posY.
    void Serialize(CArchive& ar) override;
    // One animation step at the main window's current speed.
    void OnTimer(int id) override;
    // Direction commands; ignored while the owner's graphs are expanded (Stop always works).
    void OnUp() override;
    void OnDown() override;
    void OnLeft() override;
    void OnRight() override;
    void OnStop() override;

    // Breaks the electrode when its last drawn tip is at or below m_breakDepth.
    virtual void CheckElectrodeDepth(CDC& dc);
    // The cell or fibre.
    virtual void DrawPreparation(CDC& dc) { }
    // The distance scale of the fibres.
    virtual void DrawScale(CDC& dc) { }
    // The electrode position text of the fibres, drawn straight onto the screen.
    virtual void DrawPositionLabel(CDC& dc) { }
    // 1 when the tip as last drawn lies inside the preparation, else 0.
    virtual int IsInContact() = 0;
    // The record's temperature back to room temperature.
    virtual void ResetTemperature();
    // The owner's restart hook, then Reset.
    virtual void RestartAfterBreak();
    // A microelectrode pointing down with its tip at (x, y), intact or broken.
    virtual void DrawElectrodeDown(CDC& dc, int x, int y, bool broken);
    // The reference electrode in the bath, its wire to the pre-amplifier and the ground symbol.
    virtual void DrawReferenceElectrode(CDC& dc);
    // The recording electrode at m_posX, m_posY with its wire from the pre-amplifier.
    virtual void DrawMovingElectrode(CDC& dc);
    // Repaints the strip around the recording electrode from the scene image (pane coordinates).
    virtual void RefreshElectrodeStrip(CDC& dc);
    // A microelectrode pointing up with its tip at (x, y).
    virtual void DrawElectrodeUp(CDC& dc, int x, int y);
    // The current electrodes, the current source with its wires and caption; sets m_breakDepth.
    virtual void DrawCurrentCircuit(CDC& dc);
    // The pre-amplifier box with its caption; sets the box and its two terminal rows.
    virtual void DrawPreAmplifier(CDC& dc);
    // The captions of the preparation.
    virtual void DrawLabels(CDC& dc) { }
    // Screen painting: the kept scene image, the recording electrode drawn over it.
    virtual void PaintBuffered(CDC& dc, const CRect& rect);
    // Printer painting straight onto dc.
    virtual void PaintDirect(CDC& dc, const CRect& rect);
    // Breaks the electrode, shows the broken-electrode dialog and restarts.
    virtual void BreakElectrode(CDC& dc);
    // Signed distance (mm) of the recording electrode from the current electrode along the preparation.
    virtual double GetElectrodeDistance() { return 0.0; }
    // True where the pane tells that distance (the fibres).
    virtual bool MeasuresDistance() const { return false; }
    // A screen reader hears the distance each time the electrode passes a multiple of this (mm)
    // while it moves along a fibre, and where it stops.
    static constexpr double kSpokenDistanceStep = 0.5;

    // The pane's width and height as last painted.
    int paneWidth() const { return m_width; }
    int paneHeight() const { return m_height; }
    const QImage& sceneImage() const { return m_sceneBitmap; }
    // The scene image is kept from one paint to the next while the pane's size and resolution stay
    // the same; a change of what the scene shows must be announced here.
    void InvalidateScene();
    // Frees the scene image while the pane is out of sight; the next paint, or the next step of the
    // electrode, makes it again.
    void ReleaseImages();

    int m_tipX = 0; // tip as last drawn on any device, pane pixels
    int m_tipY = 0;
    double m_posX = kStartX; // the electrode's true position, fractions of W and H
    double m_posY = kStartY;
    int m_screenTipX = 0; // tip column as last drawn on the screen
    int m_electrodeWidth = 0; // shank width of a microelectrode, trunc(0.028 W)
    int m_broken = 0; // 1 while the recording electrode is broken
    int m_breakDepth = 0; // row at or below which the recording electrode breaks
    int16_t m_bitmapWidth = 0; // size of the scene image, 0 while there is none
    int16_t m_bitmapHeight = 0;
    int16_t m_motion = kStopped;
    CMeasurementScreen* m_owner; // not owned
    CRect m_preAmpBox; // left, top, right, bottom
    int m_electrodeInputY = 0; // pre-amplifier terminal of the recording electrode
    int m_referenceInputY = 0; // pre-amplifier terminal of the reference electrode
    int m_inContact = 0; // result of the last contact test

protected:
    // The main window's microelectrode speed, 1..9 (5 without a main window).
    int CurrentSpeed() const;
    // The filled shape and walls of an intact electrode with the filling rows a, b and wall row c.
    void DrawIntactElectrode(CDC& dc, int x, int y, int a, int b, int c);
    // The white wire bar inside the taper, rows top to bottom inclusive.
    void DrawWireBar(CDC& dc, int x, int top, int bottom);

private:
    // The pane rectangle, W and H of a painting.
    void SetPaneRect(const CRect& rect);
    // Deletes a scene image of the wrong size and creates a missing one; false when there is none.
    bool PrepareSceneImage(CDC& dc);
    // The scene without the recording electrode, on a black background, in the current W and H.
    void DrawScene(CDC& dc);
    // Draws the scene image at the current W and H.
    void ComposeScene();
    // Where the recording electrode's tip is drawn at the current W and H; on the screen or not.
    CPoint PlaceTip(bool onScreen);
    // The recording electrode on dc, only inside box (pane coordinates).
    void DrawElectrodeWithin(CDC& dc, const CRect& box);
    // The owner's Inject button follows the contact state.
    void EnableInject(bool enable);
    // Starts moving in a direction unless directions are ignored just now.
    void SetMotion(int16_t motion);
    // One movement step by m_motion; returns false when nothing moved.
    bool Step(CDC& dc, int speed);
    // The position label after a sideways step, in the main window's 9 pt caption font.
    void DrawSideStepLabel(CDC& dc);
    // Tests the contact after a step and lets the Inject button follow it; a change is announced,
    // and contact stops the electrode when the student asked for it.
    void UpdateContact();
    // After a sideways step inside a fibre: announces the distance when it passed a spoken step or
    // the electrode stopped.
    void AnnounceDistance(bool stoppedNow);
    // Keeps a loaded position inside the movement limits.
    void ClampPosition();

    QImage m_sceneBitmap; // the whole picture without the recording electrode
    // What the scene image was composed for: pane size and resolution of the painting.
    struct SceneKey {
        int width = 0, height = 0, dpiX = 0, dpiY = 0;
        bool operator==(const SceneKey&) const = default;
    };
    SceneKey m_sceneKey;
    bool m_sceneComposed = false;
    bool m_imagesReleased = false; // by ReleaseImages, not yet made again
    bool m_breakDialogOpen = false; // the broken-electrode dialog is running inside a tick
    int m_spokenStep = 0; // the distance's spoken step last announced (distance / kSpokenDistanceStep)
};
