#pragma once
// The face every text of the program is drawn with: Liberation Sans (Debian's fonts-liberation2,
// which the program depends on), standing in for "Arial" and "MS Sans Serif". The toolkit's own
// default ("Sans Serif") is whatever the font configuration picks; on a machine with only that
// package installed it is a monospace face, so menus, status bar and drawn icons name the face.
#include <QFont>
#include <QString>

// "Liberation Sans".
QString ProgramTextFace();
// font with the program's text face, keeping its size, weight and style.
QFont WithProgramFace(QFont font);
// Makes the application font (menus, toolbar, status bar, the toolkit's dialogs) the program's
// text face at the size of the platform's default widget font. Called once the application
// object exists and before any widget is made.
void UseProgramWidgetFont();
