#pragma once
// The program's maker and its web site. The address is set when the program is
// built (the CMake setting QUILLO_MAKER_URL), so that a packager gives the real one.

#include <QString>

// The program's name, as the main window and the message boxes show it in their titles.
QString ProgramTitle();

// The maker's name as the about window shows it.
QString MakerName();

// The web site's home page, as set at build time.
QString MakerUrl();

// The address as a sentence names it: without the scheme and the closing
// slash ("www.tessary.example"); the whole address when it has no scheme.
QString MakerSiteText();
