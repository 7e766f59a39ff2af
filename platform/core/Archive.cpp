// Little-endian archive (to be completed).
#include "platform/core/Archive.h"

CArchive::CArchive(QIODevice* device, Mode mode)
    : m_device(device)
    , m_mode(mode)
{
}

CArchive::~CArchive() = default;
