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

// The words of a quantity: its name, symbol, unit and marking-table column.
struct QuantityWords {
    const char* name;
    const char* symbol;
    const char* unit;
    const char* column;
};

constexpr QuantityWords kInputResistance { "input resistance", "Ro", "MΩ", "input resistance (MOhm)" };
constexpr QuantityWords kSpaceConstant { "space constant", "λ", "mm", "lambda (mm)" };
constexpr QuantityWords kTimeConstant { "time constant", "τ", "ms", "tau (ms)" };
constexpr QuantityWords kMembraneResistance { "membrane resistance of 1 cm", "rm", "Ω·cm", "rm (ohm cm)" };
constexpr QuantityWords kInternalResistance { "internal resistance of 1 cm", "ri", "Ω/cm", "ri (ohm/cm)" };
constexpr QuantityWords kMembraneCapacitance { "membrane capacitance of 1 cm", "cm", "µF/cm", "cm (uF/cm)" };
constexpr QuantityWords kSpecificResistance { "specific membrane resistance", "Rm", "Ω·cm²",
    "Rm (ohm cm^2)" };
constexpr QuantityWords kResistivity { "internal resistivity", "Ri", "Ω·cm", "Ri (ohm cm)" };
constexpr QuantityWords kSpecificCapacitance { "specific membrane capacitance", "Cm", "µF/cm²",
    "Cm (uF/cm^2)" };

TrueQuantity Quantity(const QuantityWords& words, double value)
{
    return { QString::fromUtf8(words.name), QString::fromUtf8(words.symbol), QString::fromUtf8(words.unit),
        QString::fromUtf8(words.column), value };
}

} // namespace

QList<TrueQuantity> SphereQuantities(const SphereTrueValues& truth)
{
    return { Quantity(kInputResistance, truth.inputResistance), Quantity(kTimeConstant, truth.tau),
        Quantity(kSpecificResistance, truth.Rm), Quantity(kSpecificCapacitance, truth.Cm) };
}

QList<TrueQuantity> FibreQuantities(const FibreTrueValues& truth)
{
    return { Quantity(kInputResistance, truth.inputResistance), Quantity(kSpaceConstant, truth.lambda),
        Quantity(kTimeConstant, truth.tau), Quantity(kMembraneResistance, truth.rm),
        Quantity(kInternalResistance, truth.ri), Quantity(kMembraneCapacitance, truth.cm),
        Quantity(kSpecificResistance, truth.Rm), Quantity(kResistivity, truth.Ri),
        Quantity(kSpecificCapacitance, truth.Cm) };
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
