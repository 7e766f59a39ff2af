#pragma once
// Creates the screen with the given id for the view (owned by the caller).
class CScreen;
class CVellamonView;

CScreen* CreateScreen(int id, CVellamonView* view);
