#include "platform/FreedMemory.h"

#include <QPixmapCache>

#include <cstdlib> // defines __GLIBC__ on the GNU C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void ReturnFreedMemoryToSystem()
{
    QPixmapCache::clear();
#if defined(__GLIBC__)
    malloc_trim(0); // every whole free page of every heap, not only the top of the main one
#endif
}
