/*
 * Parses a typed number in the C locale, leaving value untouched on failure.
 */
#include "platform/core/NumberText.h"

#include <QLocale>

#include <cmath>

bool ParseTypedNumber(const QString& text, double& value)
{
    QString s = text.trimmed();
    // "2,228" becomes "2.228", while "1,234.5" keeps its comma and is refused as grouped.
    if (s.count(QLatin1Char(',')) == 1 && !s.contains(QLatin1Char('.')))
        s.replace(QLatin1Char(','), QLatin1Char('.'));
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double parsed = c.toDouble(s, &ok);
    if (!ok || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}
