#include "articles/parts_database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QVariant>

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>

#include "model/mounting_parts.h"
#include "platform/xml_document.h"
#include "project/project_file_format.h"

namespace {

const QString kDriver = QStringLiteral("QSQLITE");

// The table of the parts list; the column sizes are the list's, SQLite keeps longer texts whole.
constexpr const char* kCreateTable =
    "CREATE TABLE DBTempMont (\n"
    "PositionName VARCHAR (50), \n"
    "PositionStuck INTEGER, \n"
    "TeilName VARCHAR (100), \n"
    "ArtNr VARCHAR (100), \n"
    "Bez VARCHAR (255), \n"
    "Stuck INTEGER,\n"
    "SumSt INTEGER\n"
    ");";

constexpr const char* kInsert =
    "INSERT INTO DBTempMont (PositionName, PositionStuck, TeilName, ArtNr, Bez, Stuck) VALUES (?, ?, ?, ?, ?, ?)";

// A category is the exact prefix of the part names: no wildcard, no case folding. A product of two
// counts of at most nine digits fits 64 bits, but the sum of a few such products does not, and
// SQLite stops the query on an integer overflow: the sum comes in two parts, the billions and the
// rest, which no project can overflow, and is put together here.
constexpr const char* kProjectCategoryQuery =
    "SELECT ArtNr, Bez, SUM((Stuck*PositionStuck) / 1000000000), SUM((Stuck*PositionStuck) % 1000000000) "
    "FROM DBTempMont WHERE substr(TeilName, 1, length(?)) = ? AND Stuck>0 GROUP BY ArtNr, Bez ORDER BY ArtNr, Bez";

constexpr const char* kPositionCategoryQuery =
    "SELECT ArtNr, Bez, SUM((Stuck*PositionStuck) / 1000000000), SUM((Stuck*PositionStuck) % 1000000000) "
    "FROM DBTempMont WHERE PositionName = ? AND substr(TeilName, 1, length(?)) = ? AND Stuck>0 "
    "GROUP BY ArtNr, Bez ORDER BY ArtNr, Bez";

constexpr int64_t kBillion = 1000000000;

QString ConnectionName(const std::string& path)
{
    return QStringLiteral("DBTempMont:") + QString::fromStdString(path);
}

// The connection of the file at `path`, added on first use; it is not opened here.
QSqlDatabase Connection(const std::string& path)
{
    const QString name = ConnectionName(path);
    return QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false) : QSqlDatabase::addDatabase(kDriver, name);
}

QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

// A number of panels or pieces as a box takes it (digits only, at most nine).
std::optional<int64_t> WholeCount(const std::optional<std::string>& text)
{
    if (!text || text->empty() || !IsValidPieceCount(*text))
        return std::nullopt;
    return std::stoll(*text);
}

}  // namespace

std::string DefaultPartsDatabasePath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath() + QStringLiteral("/Korvesta-RDTQ");
    return (folder + QStringLiteral("/DBTempMont.tmp")).toStdString();
}

PartsDatabase::PartsDatabase(std::string path)
    : path_(std::move(path))
{
}

PartsDatabase::~PartsDatabase()
{
    const QString name = ConnectionName(path_);
    if (QSqlDatabase::contains(name)) {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
}

PartsDatabaseBuild PartsDatabase::Build(const XmlElement& projectRoot, const std::vector<std::string>& positionNames)
{
    return Build(
        [&projectRoot](const std::function<void(const XmlElement&)>& visit, std::string*) {
            for (const XmlElement& position : projectRoot.Children())
                visit(position);
            return true;
        },
        positionNames);
}

PartsDatabaseBuild PartsDatabase::Build(const PositionWalk& walk, const std::vector<std::string>& positionNames)
{
    PartsDatabaseBuild result;
    const auto fail = [&](const QString& reason) {
        result.error = path_ + "\n" + reason.toStdString();
        return result;
    };
    if (!QSqlDatabase::isDriverAvailable(kDriver))
        return fail(QStringLiteral("No SQLite driver (libqt6sql6-sqlite) is installed."));

    QSqlDatabase db = Connection(path_);
    // The old file is still open while the connection is: close it before it is replaced.
    db.close();
    const QString file = Text(path_);
    QDir().mkpath(QFileInfo(file).absolutePath());
    if (QFile::exists(file) && !QFile::remove(file))
        return fail(QStringLiteral("The old file cannot be removed."));
    db.setDatabaseName(file);
    if (!db.open())
        return fail(db.lastError().text());

    QSqlQuery create(db);
    if (!create.exec(QString::fromUtf8(kCreateTable)))
        return fail(create.lastError().text());

    // One transaction and one prepared statement for the whole project: a commit per row would
    // write the file once per part.
    if (!db.transaction())
        return fail(db.lastError().text());
    QSqlQuery insert(db);
    if (!insert.prepare(QString::fromUtf8(kInsert))) {
        db.rollback();
        return fail(insert.lastError().text());
    }
    const auto noteIncomplete = [&](const std::string& position) {
        if (std::find(result.incompletePositions.begin(), result.incompletePositions.end(), position) ==
            result.incompletePositions.end())
            result.incompletePositions.push_back(position);
    };
    // The first failed insert ends the walk's work: the rest of the positions are passed over.
    std::optional<QString> failure;
    size_t positionIndex = 0;
    const auto addPosition = [&](const XmlElement& position) {
        if (failure)
            return;
        const std::optional<std::string> positionName = positionIndex < positionNames.size()
                                                            ? std::optional<std::string>(positionNames[positionIndex])
                                                            : position.Attribute("Name");
        ++positionIndex;
        const std::optional<int64_t> panels = WholeCount(position.Attribute("PosStk"));
        const XmlElement parts = position.FirstChild("Einbau_Montageteile");
        const std::string shownName = positionName ? *positionName : position.Name();
        if (!positionName || !panels || !parts) {
            noteIncomplete(shownName);
            return;
        }
        const std::optional<std::string> state = parts.Attribute(kPartsStateAttribute);
        if (state == kPartsNotCalculated)
            result.uncalculatedPositions.push_back(shownName);
        else if (state == kPartsChecksFail)
            result.failingPositions.push_back(shownName);
        // Only the parts a calculation makes count, each once: an element of another name, or a
        // second of one name, comes from no calculation and would add pieces nobody ordered.
        std::array<bool, kMountingPartCount> seen{};
        for (const XmlElement& part : parts.Children()) {
            const int index = MountingPartIndex(part.Name());
            if (index < 0 || seen[size_t(index)]) {
                noteIncomplete(shownName);
                continue;
            }
            seen[size_t(index)] = true;
            const std::optional<std::string> designation = part.Attribute("EBT1");
            const std::optional<std::string> description = part.Attribute("EBT2");
            const std::optional<int64_t> pieces = WholeCount(part.Attribute("EBT3"));
            if (!designation || !description || !pieces) {
                noteIncomplete(shownName);
                continue;
            }
            insert.bindValue(0, Text(*positionName));
            insert.bindValue(1, QVariant::fromValue<qlonglong>(*panels));
            insert.bindValue(2, Text(part.Name()));
            insert.bindValue(3, Text(*designation));
            insert.bindValue(4, Text(*description));
            insert.bindValue(5, QVariant::fromValue<qlonglong>(*pieces));
            if (!insert.exec()) {
                failure = insert.lastError().text();
                return;
            }
        }
    };
    std::string walkError;
    if (!walk(addPosition, &walkError)) {
        db.rollback();
        result.error = walkError;
        return result;
    }
    if (failure) {
        db.rollback();
        return fail(*failure);
    }
    if (!db.commit())
        return fail(db.lastError().text());
    result.ok = true;
    return result;
}

std::vector<PartsRow> PartsDatabase::CategoryRows(const std::string& key,
                                                  const std::optional<std::string>& position) const
{
    QSqlDatabase db = Connection(path_);
    const auto fail = [&](const QString& reason) {
        return std::runtime_error("The parts database " + path_ + " cannot be read: " + reason.toStdString());
    };
    if (!db.isOpen()) {
        if (!QFile::exists(Text(path_)))
            throw fail(QStringLiteral("the file does not exist."));
        db.setDatabaseName(Text(path_));
        if (!db.open())
            throw fail(db.lastError().text());
    }
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(QString::fromUtf8(position ? kPositionCategoryQuery : kProjectCategoryQuery)))
        throw fail(query.lastError().text());
    int bound = 0;
    if (position)
        query.bindValue(bound++, Text(*position));
    query.bindValue(bound++, Text(key));
    query.bindValue(bound++, Text(key));
    if (!query.exec())
        throw fail(query.lastError().text());
    std::vector<PartsRow> rows;
    while (query.next()) {
        PartsRow row{query.value(0).toString().toStdString(), query.value(1).toString().toStdString()};
        const int64_t billions = query.value(2).toLongLong();
        const int64_t rest = query.value(3).toLongLong();
        row.sumTooLarge = __builtin_mul_overflow(billions, kBillion, &row.sum) ||
                          __builtin_add_overflow(row.sum, rest, &row.sum);
        if (row.sumTooLarge)
            row.sum = std::numeric_limits<int64_t>::max();
        rows.push_back(std::move(row));
    }
    return rows;
}
