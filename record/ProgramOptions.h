#pragma once
// The 408-byte program options record, stored byte for byte in the parameters file and in every
// experiment file.
#include <cstddef>
#include <cstdint>

struct ProgramOptions {
    uint16_t reserved0; // set to 0 by the defaults, never read
    uint16_t padding;
    int32_t computerId; // printed on reports
    int32_t defaultSpeed; // microelectrode speed at start-up, 1..9
    uint8_t reserved[396]; // carried along, never interpreted
};

static_assert(sizeof(ProgramOptions) == 408);
static_assert(offsetof(ProgramOptions, reserved0) == 0);
static_assert(offsetof(ProgramOptions, computerId) == 4);
static_assert(offsetof(ProgramOptions, defaultSpeed) == 8);
static_assert(offsetof(ProgramOptions, reserved) == 12);

// The process-wide options: read at start-up, written back at shutdown.
extern ProgramOptions g_programOptions;

// Computer ID 1, speed 5, everything else 0.
void SetDefaultOptions(ProgramOptions& options);

// Speed used when the stored default speed is outside 1..9.
constexpr int kFallbackSpeed = 5;

// Forces defaultSpeed into 1..9 (5 when outside).
void CorrectDefaultSpeed(ProgramOptions& options);
