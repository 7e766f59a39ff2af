/*
 * Hands the muscle's constants to the shared fibre pane.
 */
#include "preparation/MuscleFibrePane.h"

#include "drawing/FormulaText.h"

// Outer ticks -2 and 2 match the 4 mm span.
CMuscleFibrePane::CMuscleFibrePane(CScreenHost* view, CMeasurementScreen* owner)
    : CFibrePane(view, owner,
        { 4, { -2, -1, 0, 1, 2 }, QStringLiteral("Muscle Fibre"),
            QByteArray("a = 30 ") + FormulaSym('m') + "m" })
{
}
