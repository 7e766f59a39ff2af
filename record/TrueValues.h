#pragma once
// The values a student is asked to recover from the recordings, as the response model uses them:
// what the traces of each preparation would show a careful experimenter. The model computes with
// the input resistance and tau of the sphere and with lambda, tau, rm and ri of a fibre; Rm and Cm
// of the sphere are the parameter set's, from which its input resistance and tau follow. They are never shown
// by the program itself; the result check only grades answers against them, and the instructor tools print
// them.
#include "record/Experiments.h"

// The spherical neuron.
struct SphereTrueValues {
    double inputResistance; // MOhm: steady-state voltage per injected current
    double tau; // ms: time constant of the charging curve
    double Rm; // ohm cm^2: specific membrane resistance (input resistance times the surface area)
    double Cm; // uF/cm^2: specific membrane capacitance (tau / Rm)
};

// A nerve or muscle fibre.
struct FibreTrueValues {
    double lambda; // mm: distance over which the steady state falls by e
    double tau; // ms
    double rm; // ohm cm: membrane resistance of a 1 cm length
    double ri; // ohm/cm: internal resistance of a 1 cm length
};

SphereTrueValues SphereTruth(const SphereParams& params);
FibreTrueValues FibreTruth(const FibreParams& params);

// How close a student's answer is to the true value.
enum class ResultGrade { Within5Percent, Within15Percent, NotYet };

// Grades answer against truth by the relative difference |answer - truth| / |truth|: at most 5 %,
// at most 15 %, or more. A truth that is 0 or not finite, or an answer that is not finite, is "not yet".
ResultGrade GradeResult(double answer, double truth);

// The words the student sees for a grade: "within 5 %", "within 15 %", "not yet".
const char* GradeText(ResultGrade grade);
