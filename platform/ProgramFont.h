#pragma once
// The face every text of the program is drawn with: Liberation Sans, standing in for "Arial" and
// "MS Sans Serif". On Debian it is the system's copy (fonts-liberation2, which the package depends
// on); on Windows, and wherever the system has none, the faces carried in the "fonts" folder beside
// the program (with their licence) are loaded, so every text keeps its size and no glyph is a box.
// The toolkit's own default ("Sans Serif") is whatever the font configuration picks; on a machine
// with only that package installed it is a monospace face, so menus, status bar and drawn icons
// name the face.
#include <QFont>
#include <QString>
#include <QStringList>

// "Liberation Sans".
QString ProgramTextFace();
// font with the program's text face, keeping its size, weight and style.
QFont WithProgramFace(QFont font);
// Makes the program's text face available (LoadBundledFonts) and the application font (menus,
// toolbar, status bar, the toolkit's dialogs) that face at the size of the platform's default
// widget font. Called once the application object exists and before any widget is made.
void UseProgramWidgetFont();

// The folder the faces are carried in: "fonts" beside the program.
QString BundledFontFolder();
// Registers every face file in folder with the toolkit unless the system already has the program's
// text face (the system's copy is the one its other programs draw with); returns the files it
// registered.
QStringList LoadBundledFonts(const QString& folder = BundledFontFolder());
