#pragma once
// The parameters file "VellamonW.Par": the raw 408 bytes of ProgramOptions.
#include "record/ProgramOptions.h"

#include <QString>

inline constexpr const char* kParametersFileName = "VellamonW.Par";

// Directory of the parameters file: $TEMP when set and non-empty, else the fallback directory
// (created when missing). The path is the directory and the file name joined with '/'.
QString BuildParametersPath(const QString& fallbackDirectory);

// True when something (file, directory, anything) exists at path and can be opened for reading.
bool ParametersFileExists(const QString& path);

// Reads up to 408 bytes into options; a short file fills only its own length. Returns false when
// the file cannot be opened (options then keep what they hold).
bool ReadOptionsBlock(const QString& path, ProgramOptions& options);

// True when path is a regular file (not a link) that holds exactly these 408 bytes, so writing
// them again would change nothing (and cost a wait for the disk at every exit).
bool OptionsBlockIsStored(const QString& path, const ProgramOptions& options);

// Writes the 408 bytes through SafeFileWriter, so a failed write (a full disk included) keeps the
// previous file, or leaves none when there was none, and a link planted at path is replaced, not
// followed. Returns false on any failure.
bool WriteOptionsBlock(const QString& path, const ProgramOptions& options);
