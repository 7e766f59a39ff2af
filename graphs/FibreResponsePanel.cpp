/*
 * Configures the general response panel for a fibre: two captions plus the addresses of its
 * voltage and current.
 */
#include "graphs/FibreResponsePanel.h"

#include "models/Experiments.h"

CFibreResponsePanel::CFibreResponsePanel(CScreenHost* view, CMeasurementScreen* owner, FibreExperiment* fibre)
    : CResponsePanel(view, owner, QByteArray("V ( x, \x82\xA5 )"), QByteArray("V ( x, t )"),
        &fibre->vSteadyAtX, &fibre->current)
{
}
