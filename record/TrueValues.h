#pragma once
// The values a student is asked to work out, as the response model's traces show them to a careful
// experimenter: what the recordings imply, not what the parameter set happens to store. The model
// computes the sphere's traces from its input resistance and tau, and a fibre's from its input
// resistance sqrt(rm ri) / 2, lambda and tau; every other value follows from these and the radius by
// the formulas the student is taught. For the muscle fibre this matters: its parameter sets store
// Cm = 1 uF/cm^2, but its tau is a parameter of its own, and tau with rm imply 5.9 to 6.3 uF/cm^2,
// which is what a student measures. The program never shows these values itself; the result check
// grades answers against them, and the instructor tools print them.
#include "models/Experiments.h"

#include <QList>
#include <QString>

// The spherical neuron.
struct SphereTrueValues {
    double inputResistance; // MOhm: steady-state voltage per injected current
    double tau; // ms: time constant of the charging curve
    double Rm; // ohm cm^2: specific membrane resistance (input resistance times the surface area)
    double Cm; // uF/cm^2: specific membrane capacitance (tau / Rm)
};

// A nerve or muscle fibre.
struct FibreTrueValues {
    double inputResistance; // MOhm: steady state at the current electrode per injected current
    double lambda; // mm: distance over which the steady state falls by e
    double tau; // ms
    double rm; // ohm cm: membrane resistance of a 1 cm length (2 Rin lambda)
    double ri; // ohm/cm: internal resistance of a 1 cm length (2 Rin / lambda)
    double cm; // uF/cm: membrane capacitance of a 1 cm length (tau / rm)
    double Rm; // ohm cm^2: specific membrane resistance (rm 2 pi a)
    double Ri; // ohm cm: internal resistivity (ri pi a^2)
    double Cm; // uF/cm^2: specific membrane capacitance (cm / 2 pi a)
};

SphereTrueValues SphereTruth(const SphereParams& params);
FibreTrueValues FibreTruth(const FibreParams& params);

// One value the student is asked for, named as the result check, the answer key and the marking
// table show it.
struct TrueQuantity {
    QString name; // in sentences: "space constant"
    QString symbol; // "λ"
    QString unit; // shown beside the value: "mm", "Ω·cm²"
    QString column; // the marking table's column, plain text with its unit: "lambda (mm)"
    double value;
};

// The quantities in the order the student works them out: the sphere's input resistance, tau, Rm
// and Cm; a fibre's input resistance, lambda, tau, rm, ri, cm, Rm, Ri and Cm.
QList<TrueQuantity> SphereQuantities(const SphereTrueValues& truth);
QList<TrueQuantity> FibreQuantities(const FibreTrueValues& truth);

// "Space constant, λ": the name with a capital and the symbol.
QString QuantityLabel(const TrueQuantity& quantity);

// How close a student's answer is to the true value.
enum class ResultGrade { Within5Percent, Within15Percent, NotYet };

// Grades answer against truth by the relative difference |answer - truth| / |truth|: at most 5 %,
// at most 15 %, or more. A truth that is 0 or not finite, or an answer that is not finite, is "not yet".
ResultGrade GradeResult(double answer, double truth);

// The words the student sees for a grade: "within 5 %", "within 15 %", "not yet".
const char* GradeText(ResultGrade grade);

// What an answer that is not yet right shows: within 15 % of a power of ten (1e-12 to 1e12) times
// the truth, a slip of units; of 2 or pi times it or a half or 1/pi of it, a slip in a formula.
// Empty for any other answer, including every answer within 15 % of the truth. (2 pi is left out:
// the muscle fibre's Cm is about 2 pi times the 1 uF/cm^2 a student may assume, which is no slip.)
QString SlipHint(double answer, double truth);

// The grade's words, with the hint after "not yet" when there is one: "not yet — your value is 10
// times the expected one: check the units". Never the true value.
QString ResultText(double answer, double truth);
