#pragma once
// What a screen puts out as numbers, chosen by screen id: the tables Edit > Copy puts on the
// clipboard beside the picture, and the tables File > Export Data writes to a CSV file. The
// experiments (1-3) show their results table and export the last injection's samples; the fibre
// plotting and report screens (5-8) show and export the points and trials; the main menu (0) and
// the sphere's plotting screen (4) have no numbers.
#include "record/DataExport.h"

class CVellamonView;

// The numbers the current screen shows; none on a screen without numbers.
QList<DataTable> CurrentScreenTables(const CVellamonView& view);

// Whether the current screen has anything to export (cheap: no table is built).
bool CurrentScreenCanExport(const CVellamonView& view);

// What a data file of the current screen holds (none when there is nothing to export); name says
// what it is, for the suggested file name.
QList<DataTable> CurrentScreenExport(const CVellamonView& view, QString* name = nullptr);

// Whether the screen has a picture to copy: every screen but the main menu.
bool ScreenHasPicture(int screenId);
