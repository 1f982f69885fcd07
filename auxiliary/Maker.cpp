/*
 * Gives the program's title, maker and build-time site address as texts, and shortens that address
 * for display.
 */
#include "Maker.h"

#include <QUrl>

QString ProgramTitle() {
    return QStringLiteral("Quillo Template Editor");
}

QString MakerName() {
    return QStringLiteral("Tessary");
}

QString MakerUrl() {
    return QStringLiteral(QUILLO_MAKER_URL);
}

QString MakerSiteText() {
    const QUrl url(MakerUrl());
    if (url.scheme().isEmpty() || url.host().isEmpty())
        return MakerUrl();
    // Dropping the scheme leaves the two slashes in front, which are cut next.
    QString text = url.toDisplayString(QUrl::RemoveScheme);
    if (text.startsWith(QStringLiteral("//")))
        text.remove(0, 2);
    if (text.endsWith(QLatin1Char('/')))
        text.chop(1);
    return text;
}
