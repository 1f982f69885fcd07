#include "ExportIndex.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
// The context of the reasons' texts in the window's translations.
struct ExportIndex {
    Q_DECLARE_TR_FUNCTIONS(ExportIndex)
};
} // namespace

std::optional<std::vector<TIndexItem>> ParseExportIndex(const QByteArray &bytes, QString *error) {
    QJsonParseError parseError;
    const QJsonDocument index = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError || !index.isObject() ||
        !index.object().value(QStringLiteral("items")).isArray()) {
        *error = ExportIndex::tr("is not an index written by export");
        return std::nullopt;
    }
    std::vector<TIndexItem> items;
    for (const QJsonValue &value : index.object().value(QStringLiteral("items")).toArray()) {
        const QJsonObject entry = value.toObject();
        const QString type = entry.value(QStringLiteral("type")).toString();
        const QString file = entry.value(QStringLiteral("file")).toString();
        const bool plainName = !file.isEmpty() && !file.startsWith(QLatin1Char('.')) &&
                               !file.contains(QLatin1Char('/')) && !file.contains(QLatin1Char('\\')) &&
                               !file.contains(QLatin1Char(':'));
        if (!plainName || (type != QLatin1String("drawing") && type != QLatin1String("note"))) {
            *error = ExportIndex::tr("lists an item that is not a drawing or note file in its folder: \"%1\"")
                         .arg(file);
            return std::nullopt;
        }
        const QJsonValue exact = entry.value(QStringLiteral("text"));
        items.push_back({file, type == QLatin1String("drawing"),
                         entry.value(QStringLiteral("name")).toString(),
                         exact.isString() ? std::optional(exact.toString()) : std::nullopt});
    }
    return items;
}
