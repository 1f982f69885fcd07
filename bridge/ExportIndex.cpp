#include "ExportIndex.h"

#include "ItemNames.h"
#include "PdbFormat.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
// The context of the reasons' texts in the window's translations.
struct ExportIndex {
    Q_DECLARE_TR_FUNCTIONS(ExportIndex)
};

// No file system keeps a longer file name; export's are far shorter.
constexpr qsizetype MaxListedFileName = 255;

bool isPlainFileName(const QString &file) {
    return !file.isEmpty() && file.size() <= MaxListedFileName && !file.startsWith(QLatin1Char('.')) &&
           !file.contains(QLatin1Char('/')) && !file.contains(QLatin1Char('\\')) &&
           !file.contains(QLatin1Char(':')) && !file.contains(QChar(0));
}

QString tooMany(qsizetype listed, std::size_t otherItems) {
    if (otherItems == 0)
        return ExportIndex::tr("lists %1 items, more than the %2 a model file holds")
            .arg(listed)
            .arg(Pdb::MaxRecords);
    return ExportIndex::tr(
               "lists %1 items; with the others given or already there (%2) that is more than the "
               "%3 a model file holds")
        .arg(listed)
        .arg(otherItems)
        .arg(Pdb::MaxRecords);
}

} // namespace

std::optional<std::vector<TIndexItem>> ParseExportIndex(const QByteArray &bytes, std::size_t otherItems,
                                                        QString *error) {
    QJsonParseError parseError;
    const QJsonDocument index = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError || !index.isObject() ||
        !index.object().value(QStringLiteral("items")).isArray()) {
        *error = ExportIndex::tr("is not an index written by export");
        return std::nullopt;
    }
    const QJsonArray listed = index.object().value(QStringLiteral("items")).toArray();
    if (otherItems > Pdb::MaxRecords || std::size_t(listed.size()) > Pdb::MaxRecords - otherItems) {
        *error = tooMany(listed.size(), otherItems);
        return std::nullopt;
    }
    std::vector<TIndexItem> items;
    items.reserve(std::size_t(listed.size()));
    for (const QJsonValue &value : listed) {
        const QJsonObject entry = value.toObject();
        const QString type = entry.value(QStringLiteral("type")).toString();
        const QString file = entry.value(QStringLiteral("file")).toString();
        if (!isPlainFileName(file) || (type != QLatin1String("drawing") && type != QLatin1String("note"))) {
            *error = ExportIndex::tr("lists an item that is not a drawing or note file in its folder: \"%1\"")
                         .arg(NameInMessage(file));
            return std::nullopt;
        }
        const QString name = entry.value(QStringLiteral("name")).toString();
        // The store ends a name and a text at their first NUL.
        if (name.contains(QChar(0))) {
            *error = ExportIndex::tr("gives %1 a name with a NUL character, where the name would end")
                         .arg(NameInMessage(file));
            return std::nullopt;
        }
        const QJsonValue exact = entry.value(QStringLiteral("text"));
        if (exact.toString().contains(QChar(0))) {
            *error = ExportIndex::tr("gives %1 a text with a NUL character, where the note would end")
                         .arg(NameInMessage(file));
            return std::nullopt;
        }
        items.push_back({file, type == QLatin1String("drawing"), name,
                         exact.isString() ? std::optional(exact.toString()) : std::nullopt});
    }
    return items;
}
