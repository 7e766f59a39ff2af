#include "record/TrueValues.h"

#include "models/Response.h"

#include <cmath>

SphereTrueValues SphereTruth(const SphereParams& params)
{
    // mV per nA is MOhm.
    const double inputResistance = SphereSteadyState(params, 1.0);
    const double Rm = inputResistance * 1e6 * params.area;
    const double Cm = params.tau * 1e-3 / Rm * 1e6;
    return { inputResistance, params.tau, Rm, Cm };
}

FibreTrueValues FibreTruth(const FibreParams& params)
{
    // The cable's input resistance is sqrt(rm ri) / 2 and lambda = sqrt(rm / ri), so
    // rm = 2 Rin lambda and ri = 2 Rin / lambda, with lambda in cm.
    const double inputResistance = FibreSteadyStateAtInjection(params, 1.0) * 1e6; // ohm
    const double lambdaCm = params.lambda / 10.0;
    return { params.lambda, params.tau, 2.0 * inputResistance * lambdaCm, 2.0 * inputResistance / lambdaCm };
}

ResultGrade GradeResult(double answer, double truth)
{
    if (!std::isfinite(answer) || !std::isfinite(truth) || truth == 0)
        return ResultGrade::NotYet;
    // A hair of slack, so an answer typed as exactly 5 % off is not lost to rounding.
    constexpr double kSlack = 1e-12;
    const double relative = std::abs(answer - truth) / std::abs(truth);
    if (relative <= 0.05 + kSlack)
        return ResultGrade::Within5Percent;
    if (relative <= 0.15 + kSlack)
        return ResultGrade::Within15Percent;
    return ResultGrade::NotYet;
}

const char* GradeText(ResultGrade grade)
{
    switch (grade) {
    case ResultGrade::Within5Percent:
        return "within 5 %";
    case ResultGrade::Within15Percent:
        return "within 15 %";
    case ResultGrade::NotYet:
        break;
    }
    return "not yet";
}
