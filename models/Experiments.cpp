/*
 * Defines FibrePlotData's constructor and destructor where CCurveFitTrial is complete, as
 * unique_ptr requires.
 */
#include "models/Experiments.h"

#include "models/CurveFitTrial.h"

FibrePlotData::FibrePlotData() = default;
FibrePlotData::~FibrePlotData() = default;
