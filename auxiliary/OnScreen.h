#pragma once
// Keeping a top-level window where the user can reach it. A window keeps the
// place and size it was given wherever they fit the available area of its
// screen; on a small screen, or at a high scale factor, it is moved (and made
// smaller when it is larger than the area) so that all of it shows, its title
// bar included as far as the platform tells the frame.

#include <QRect>

class QCoreApplication;
class QWidget;

// Where a window whose outer rectangle, frame included, is frame goes within
// area: frame itself where it fits; otherwise no larger than area, and moved
// on each axis only as far as it must.
QRect FitWithin(const QRect &frame, const QRect &area);

// Fits window (a top-level widget) into its screen's available area each time
// it is shown, and again when the window system tells its frame only later.
void KeepOnScreen(QWidget *window);

// Fits every top-level window of the application the same way, from its first
// showing on: dialogs the program does not make itself included.
void KeepEveryWindowOnScreen(QCoreApplication *application);
