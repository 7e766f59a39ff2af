#include "record/TrueValues.h"

#include "models/Constants.h"
#include "models/Response.h"

#include <cmath>

// The relations, with the units worked through (a is the radius in cm, Rin in MOhm, lambda in mm,
// tau in ms; a voltage in mV per current in nA is a resistance in MOhm):
//
//   fibre   rm = 2 Rin lambda    ohm cm   = 2 (Rin 1e6 ohm) (lambda / 10 cm)   = 2e5 Rin lambda
//           ri = 2 Rin / lambda  ohm/cm   = 2 (Rin 1e6 ohm) / (lambda / 10 cm) = 2e7 Rin / lambda
//           cm = tau / rm        uF/cm    = (tau 1e-3 s) / (rm ohm cm) 1e6     = 1e3 tau / rm
//           Rm = rm 2 pi a       ohm cm^2
//           Cm = cm / (2 pi a)   uF/cm^2
//           Ri = ri pi a^2       ohm cm
//   sphere  Rm = Rin A           ohm cm^2 = (Rin 1e6 ohm) (4 pi a^2 cm^2)
//           Cm = tau / Rm        uF/cm^2  = 1e3 tau / Rm
//
// With the model's Rin = sqrt(rm ri) / 2 and lambda = sqrt(rm / ri) a fibre's rm and ri come back as
// the parameter set's; its Cm does not, because its tau is not derived from rm and Cm.

SphereTrueValues SphereTruth(const SphereParams& params)
{
    const double inputResistance = SphereSteadyState(params, 1.0);
    const double area = 4 * kPi * params.radius * params.radius;
    const double Rm = inputResistance * 1e6 * area;
    return { inputResistance, params.tau, Rm, 1e3 * params.tau / Rm };
}

FibreTrueValues FibreTruth(const FibreParams& params)
{
    FibreTrueValues truth {};
    truth.inputResistance = FibreSteadyStateAtInjection(params, 1.0);
    truth.lambda = params.lambda;
    truth.tau = params.tau;
    truth.rm = 2e5 * truth.inputResistance * truth.lambda;
    truth.ri = 2e7 * truth.inputResistance / truth.lambda;
    truth.cm = 1e3 * truth.tau / truth.rm;
    const double a = params.radius;
    truth.Rm = truth.rm * kTwoPi * a;
    truth.Cm = truth.cm / (kTwoPi * a);
    truth.Ri = truth.ri * kPi * a * a;
    return truth;
}

namespace {

TrueQuantity InputResistance(double value)
{
    return { QStringLiteral("input resistance"), QStringLiteral("Ro"), QStringLiteral("MΩ"),
        QStringLiteral("input resistance (MOhm)"), value };
}

TrueQuantity TimeConstant(double value)
{
    return { QStringLiteral("time constant"), QStringLiteral("τ"), QStringLiteral("ms"),
        QStringLiteral("tau (ms)"), value };
}

TrueQuantity SpecificResistance(double value)
{
    return { QStringLiteral("specific membrane resistance"), QStringLiteral("Rm"), QStringLiteral("Ω·cm²"),
        QStringLiteral("Rm (ohm cm^2)"), value };
}

TrueQuantity SpecificCapacitance(double value)
{
    return { QStringLiteral("specific membrane capacitance"), QStringLiteral("Cm"), QStringLiteral("µF/cm²"),
        QStringLiteral("Cm (uF/cm^2)"), value };
}

} // namespace

QList<TrueQuantity> SphereQuantities(const SphereTrueValues& truth)
{
    return { InputResistance(truth.inputResistance), TimeConstant(truth.tau), SpecificResistance(truth.Rm),
        SpecificCapacitance(truth.Cm) };
}

QList<TrueQuantity> FibreQuantities(const FibreTrueValues& truth)
{
    return {
        InputResistance(truth.inputResistance),
        { QStringLiteral("space constant"), QStringLiteral("λ"), QStringLiteral("mm"),
            QStringLiteral("lambda (mm)"), truth.lambda },
        TimeConstant(truth.tau),
        { QStringLiteral("membrane resistance of 1 cm"), QStringLiteral("rm"), QStringLiteral("Ω·cm"),
            QStringLiteral("rm (ohm cm)"), truth.rm },
        { QStringLiteral("internal resistance of 1 cm"), QStringLiteral("ri"), QStringLiteral("Ω/cm"),
            QStringLiteral("ri (ohm/cm)"), truth.ri },
        { QStringLiteral("membrane capacitance of 1 cm"), QStringLiteral("cm"), QStringLiteral("µF/cm"),
            QStringLiteral("cm (uF/cm)"), truth.cm },
        SpecificResistance(truth.Rm),
        { QStringLiteral("internal resistivity"), QStringLiteral("Ri"), QStringLiteral("Ω·cm"),
            QStringLiteral("Ri (ohm cm)"), truth.Ri },
        SpecificCapacitance(truth.Cm),
    };
}

QString QuantityLabel(const TrueQuantity& quantity)
{
    QString name = quantity.name;
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    return QStringLiteral("%1, %2").arg(name, quantity.symbol);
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

namespace {

constexpr int kLargestPowerOfTen = 12;

bool Near(double answer, double expected)
{
    return GradeResult(answer, expected) != ResultGrade::NotYet;
}

// "10 times", "a tenth of", "10⁴ times", "10⁻⁴ times": how an answer compares with the truth that
// is 10^k times smaller than it.
QString PowerOfTenWords(int k)
{
    static const char* const kLarger[] = { "10 times", "100 times", "1000 times" };
    static const char* const kSmaller[] = { "a tenth of", "a hundredth of", "a thousandth of" };
    if (k >= 1 && k <= 3)
        return QString::fromLatin1(kLarger[k - 1]);
    if (k <= -1 && k >= -3)
        return QString::fromLatin1(kSmaller[-k - 1]);
    static const QString kSuperscriptDigits = QStringLiteral("⁰¹²³⁴⁵⁶⁷⁸⁹");
    QString exponent = k < 0 ? QStringLiteral("⁻") : QString();
    for (QChar digit : QString::number(std::abs(k)))
        exponent += kSuperscriptDigits[digit.digitValue()];
    return QStringLiteral("10%1 times").arg(exponent);
}

QString Hint(const QString& comparison, const char* check)
{
    return QStringLiteral("your value is %1 the expected one: check the %2")
        .arg(comparison, QLatin1String(check));
}

} // namespace

QString SlipHint(double answer, double truth)
{
    const double ratio = answer / truth;
    if (!std::isfinite(ratio) || !(ratio > 0) || Near(answer, truth))
        return {};
    const int k = static_cast<int>(std::lround(std::log10(ratio)));
    if (k != 0 && std::abs(k) <= kLargestPowerOfTen && Near(answer, truth * std::pow(10.0, k)))
        return Hint(PowerOfTenWords(k), "units");
    struct FormulaSlip {
        double factor;
        const char* larger;
        const char* smaller;
    };
    static const FormulaSlip kSlips[] = {
        { 2, "2 times", "half of" },
        { kPi, "π times", "1/π of" },
    };
    for (const FormulaSlip& slip : kSlips) {
        if (Near(answer, truth * slip.factor))
            return Hint(QString::fromUtf8(slip.larger), "formula");
        if (Near(answer, truth / slip.factor))
            return Hint(QString::fromUtf8(slip.smaller), "formula");
    }
    return {};
}

QString ResultText(double answer, double truth)
{
    const QString grade = QString::fromLatin1(GradeText(GradeResult(answer, truth)));
    const QString hint = SlipHint(answer, truth);
    return hint.isEmpty() ? grade : QStringLiteral("%1 — %2").arg(grade, hint);
}
