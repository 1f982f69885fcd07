#pragma once
// The window's language: its own texts and Qt's (the buttons and captions of
// Qt's dialogs), chosen from the user's languages.

class QCoreApplication;
class QLocale;

// Installs on app the translation for the first of the locale's languages
// that the program speaks, with Qt's own translation for that language where
// Qt has one. English is the language of the code, so an English first choice
// loads nothing; a language without a translation is passed over. The
// translators belong to app. Returns whether a translation was installed.
bool InstallTranslation(QCoreApplication &app, const QLocale &locale);
