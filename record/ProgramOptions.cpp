/*
 * Defines the process-wide options, zeroed until filled, and the rules for their defaults and
 * speed range.
 */
#include "record/ProgramOptions.h"

#include <cstring>

ProgramOptions g_programOptions {};

void SetDefaultOptions(ProgramOptions& options)
{
    // Clears the padding and reserved bytes too, since they are stored as well.
    std::memset(&options, 0, sizeof options);
    options.computerId = 1;
    options.defaultSpeed = kFallbackSpeed;
}

void CorrectDefaultSpeed(ProgramOptions& options)
{
    if (options.defaultSpeed < 1 || options.defaultSpeed > 9)
        options.defaultSpeed = kFallbackSpeed;
}
