/*
 * Turns the bytes of an export folder's index into a list of items, or into one reason for
 * refusing them. Checks run from the whole to the part: the JSON's shape, the item count, then
 * each entry in turn. The first fault ends the parse, so a caller gets the full list or none of
 * it. No file is looked up here; resolving the names and their links is left to the caller.
 */
#include "ExportIndex.h"

#include "PdbFormat.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// No file system keeps a longer file name; export's are far shorter.
constexpr qsizetype MaxListedFileName = 255;

// The leading-dot test also refuses "." and "..", and the separator tests refuse "a/b.txt". The
// length counts UTF-16 units, not encoded bytes.
bool isPlainFileName(const QString &file) {
    return !file.isEmpty() && file.size() <= MaxListedFileName && !file.startsWith(QLatin1Char('.')) &&
           !file.contains(QLatin1Char('/')) && !file.contains(QLatin1Char('\\')) &&
           !file.contains(QLatin1Char(':')) && !file.contains(QChar(0));
}

} // namespace

const QString &ExportIndexFileName() {
    static const QString name = QStringLiteral("index.json");
    return name;
}

std::optional<std::vector<TIndexItem>> ParseExportIndex(const QByteArray &bytes, std::size_t otherItems,
                                                        TFileReason *error) {
    QJsonParseError parseError;
    const QJsonDocument index = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError || !index.isObject() ||
        !index.object().value(QStringLiteral("items")).isArray()) {
        *error = {.Code = TFileReasonCode::NotAnIndex};
        return std::nullopt;
    }
    const QJsonArray listed = index.object().value(QStringLiteral("items")).toArray();
    // The first test keeps the unsigned subtraction from wrapping round. Were the limit 100 with
    // 90 other items, 10 entries would pass and 11 be refused.
    if (otherItems > Pdb::MaxRecords || std::size_t(listed.size()) > Pdb::MaxRecords - otherItems) {
        *error = {.Code = TFileReasonCode::IndexTooMany,
                  .Number = listed.size(),
                  .Other = qint64(otherItems),
                  .Limit = qint64(Pdb::MaxRecords)};
        return std::nullopt;
    }
    std::vector<TIndexItem> items;
    items.reserve(std::size_t(listed.size()));
    for (const QJsonValue &value : listed) {
        // A value that is no object reads as an empty one, so its empty file name is refused
        // below.
        const QJsonObject entry = value.toObject();
        const QString type = entry.value(QStringLiteral("type")).toString();
        const QString file = entry.value(QStringLiteral("file")).toString();
        if (!isPlainFileName(file) || (type != QLatin1String("drawing") && type != QLatin1String("note"))) {
            *error = {.Code = TFileReasonCode::IndexItemNotAFile, .Name = file};
            return std::nullopt;
        }
        const QString name = entry.value(QStringLiteral("name")).toString();
        // The store ends a name and a text at their first NUL.
        if (name.contains(QChar(0))) {
            *error = {.Code = TFileReasonCode::IndexNameWithNul, .Name = file};
            return std::nullopt;
        }
        const QJsonValue exact = entry.value(QStringLiteral("text"));
        if (exact.toString().contains(QChar(0))) {
            *error = {.Code = TFileReasonCode::IndexTextWithNul, .Name = file};
            return std::nullopt;
        }
        // An empty "text" string still counts as exact text; a missing or non-string one gives
        // nullopt.
        items.push_back({file, type == QLatin1String("drawing"), name,
                         exact.isString() ? std::optional(exact.toString()) : std::nullopt});
    }
    return items;
}
