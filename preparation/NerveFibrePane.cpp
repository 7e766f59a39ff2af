/*
 * Hands the nerve's constants to the shared fibre pane.
 */
#include "preparation/NerveFibrePane.h"

#include "drawing/FormulaText.h"

// The braced values must keep the member order of FibrePaneConstants.
CNerveFibrePane::CNerveFibrePane(CScreenHost* view, CMeasurementScreen* owner)
    : CFibrePane(view, owner,
        { 8, { -4, -2, 0, 2, 4 }, QStringLiteral("Nerve Fibre"),
            QByteArray("a = 25 ") + FormulaSym('m') + "m" })
{
}
