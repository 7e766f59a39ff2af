#include "record/TrueValues.h"

#include "models/Response.h"

#include <cmath>

SphereTrueValues SphereTruth(const SphereParams& params)
{
    // mV per nA is MOhm.
    return { SphereSteadyState(params, 1.0), params.tau, params.Rm, params.Cm * 1e6 };
}

FibreTrueValues FibreTruth(const FibreParams& params)
{
    return { params.lambda, params.tau, params.rm, params.ri };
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
