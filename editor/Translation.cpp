#include "Translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool InstallTranslation(QCoreApplication &app, const QLocale &locale) {
    // Each of the user's languages in the order given ("de-AT", "en-GB", ...).
    for (const QString &name : locale.uiLanguages()) {
        const QLocale::Language language = QLocale(name).language();
        if (language == QLocale::English)
            return false;
        const QString code = QLocale::languageToCode(language);
        auto *own = new QTranslator(&app);
        if (!own->load(QStringLiteral(":/i18n/quillo_%1.qm").arg(code))) {
            delete own;
            continue;
        }
        // Qt's first, so that ours is asked first: it may reword a text of Qt's.
        auto *qt = new QTranslator(&app);
        if (qt->load(QStringLiteral("qtbase_%1").arg(code),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(qt);
        else
            delete qt;
        QCoreApplication::installTranslator(own);
        return true;
    }
    return false;
}
