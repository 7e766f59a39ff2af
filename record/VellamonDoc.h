#pragma once
// The experiment record: the options that travel with an experiment, the three preparations with
// their last injection, and the analyses of the two fibres.
#include "models/Experiments.h"
#include "platform/core/Document.h"
#include "record/ProgramOptions.h"

#include <functional>

class CVellamonDoc : public CDocument {
public:
    CVellamonDoc();
    ~CVellamonDoc() override;

    ProgramOptions m_options; // copied from g_programOptions, replaced by an opened file
    int32_t m_scrollToNewTrial = 0; // 1 while the analysis screens repaint after a new trial
    double m_temperature = kRoomTemperature; // kelvin; stored, never used in a calculation
    SphereExperiment m_sphere;
    FibreExperiment m_nerve;
    FibreExperiment m_muscle;
    FibrePlotData m_nervePlot;
    FibrePlotData m_musclePlot;

    static constexpr double kRoomTemperature = 293.16;

    // Each draws one random index and fills its preparation's parameters.
    virtual void InitSphericalNeuronParams();
    virtual void InitNerveFibreParams();
    virtual void InitMuscleFibreParams();
    // Fill a preparation's parameters with set k; an index outside 1..5 is reported and set 5 used.
    void UseSphereSet(int k);
    void UseNerveSet(int k);
    void UseMuscleSet(int k);
    // Remove the fibre's trials from the last to the first.
    virtual void ClearNerveTrials();
    virtual void ClearMuscleTrials();

    void DeleteContents() override;
    bool OnNewDocument() override;
    void Serialize(CArchive& ar) override;

    // Called at the very end of Serialize, so the screens can store their electrode positions.
    std::function<void(CArchive&)> serializeViewHook;

protected:
    // Trials that do not describe their points (the points were edited after them, in a file
    // written before edits refitted the trials) are worked out again for the points, or cleared
    // without a point at x = 0; such a fibre's plot data remember it (trialsRefitOnLoad).
    bool OnLoaded() override;
};

// Deletes all trials of plot (the record's m_nervePlot or m_musclePlot; any other is left as it is) through
// the record's ClearNerveTrials or ClearMuscleTrials, clears bestTrial and marks the data as not fitted.
// Points, vAtZero and the curve array stay as they are.
void ClearTrials(CVellamonDoc& doc, FibrePlotData& plot);
