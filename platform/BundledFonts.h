#pragma once
// The Liberation Sans faces the program draws all its text with, carried in the "fonts" folder
// beside the program where the system has none of its own (Windows, and any system without the
// fonts-liberation2 package). Loading them keeps every text's size the same everywhere.
#include <QString>
#include <QStringList>

// The folder the faces are carried in: "fonts" beside the program.
QString BundledFontFolder();

// Registers every face file in folder with the toolkit unless the system already has the
// family; returns the files it registered.
QStringList LoadBundledFonts(const QString& folder = BundledFontFolder());
