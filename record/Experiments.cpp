/*
 * Defines FibrePlotData's defaulted constructor and destructor out of line, after the trial
 * header.
 */
#include "record/Experiments.h"

#include "record/CurveFitTrial.h"

FibrePlotData::FibrePlotData() = default;
FibrePlotData::~FibrePlotData() = default;
