/*
 * Brackets drawing on the host's surface: begun before CDC is constructed, ended on destruction.
 */
#include "framework/ClientDC.h"

#include "framework/ScreenHost.h"

#include <QImage>

CClientDC::CClientDC(CScreenHost* host)
    : CDC((host->BeginSurfaceDrawing(), &host->surface()))
    , m_host(host)
{
}

CClientDC::~CClientDC()
{
    m_host->EndSurfaceDrawing();
}
