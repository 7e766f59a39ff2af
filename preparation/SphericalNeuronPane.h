#pragma once
// The preparation pane of the spherical neuron: a small yellow-dotted cell with a red membrane in
// the bath below the recording electrode's start position. The electrode is in contact while its
// tip lies inside or on the circle.
#include "preparation/PreparationPane.h"

class CSphericalNeuronPane : public CPreparationPane {
public:
    CSphericalNeuronPane(CScreenHost* view, CMeasurementScreen* owner);
    ~CSphericalNeuronPane() override;

    // The cell; stores its centre and radius.
    void DrawPreparation(CDC& dc) override;
    // 1 when the tip as last drawn lies inside or on the cell.
    int IsInContact() override;
    // "Spherical Neuron" and "V ( t )".
    void DrawLabels(CDC& dc) override;

    int m_cellRadius = 1; // pane pixels, from the width alone
    int m_cellCentreX = 1;
    int m_cellCentreY = 1;
};
