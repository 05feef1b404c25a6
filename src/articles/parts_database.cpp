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
#include <cerrno>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "articles/article_text.h"
#include "articles/quantity_list.h"
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "model/mounting_parts.h"
#include "platform/core/atomic_file.h"
#include "platform/core/file_messages.h"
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

// The positions whose parts are listed but not ordered: their design does not stand.
constexpr const char* kCreateNotOrderedTable = "CREATE TABLE NichtBestellt (PositionName VARCHAR (50));";
constexpr const char* kInsertNotOrdered = "INSERT INTO NichtBestellt (PositionName) VALUES (?)";

// A category is the exact prefix of the part names: no wildcard, no case folding. A product of two
// counts of at most nine digits fits 64 bits, but the sum of a few such products does not, and
// SQLite stops the query on an integer overflow: the sum comes in two parts, the billions and the
// rest, which no project can overflow, and is put together here.
// An article number is one article whatever text a position stores for it; a part without a
// number (a fixing means) is one article per text.
constexpr const char* kProjectCategoryQuery =
    "SELECT ArtNr, MIN(Bez), SUM((Stuck*PositionStuck) / 1000000000), SUM((Stuck*PositionStuck) % 1000000000) "
    "FROM DBTempMont WHERE substr(TeilName, 1, length(?)) = ? AND Stuck>0 "
    "AND PositionName NOT IN (SELECT PositionName FROM NichtBestellt) "
    "GROUP BY ArtNr, CASE WHEN ArtNr = '' THEN Bez ELSE '' END ORDER BY ArtNr, MIN(Bez)";

constexpr const char* kPositionCategoryQuery =
    "SELECT ArtNr, MIN(Bez), SUM((Stuck*PositionStuck) / 1000000000), SUM((Stuck*PositionStuck) % 1000000000) "
    "FROM DBTempMont WHERE PositionName = ? AND substr(TeilName, 1, length(?)) = ? AND Stuck>0 "
    "GROUP BY ArtNr, CASE WHEN ArtNr = '' THEN Bez ELSE '' END ORDER BY ArtNr, MIN(Bez)";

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

// The text of a memo as the position stores it, its lines joined by line breaks; nothing when the
// position stores no such memo.
std::optional<std::string> StoredMemoText(const XmlElement& position, const std::string& formClass,
                                          const char* memo)
{
    const XmlElement attributes =
        position.FirstChild(formClass).FirstChild("TMemo").FirstChild(memo).FirstChild("Atributte");
    const std::optional<int64_t> count = WholeCount(attributes ? attributes.Attribute("LineCount") : std::nullopt);
    if (!count)
        return std::nullopt;
    std::string text;
    for (int64_t i = 0; i < *count; ++i) {
        const std::optional<std::string> line = attributes.Attribute("Line" + std::to_string(i));
        if (!line)
            return std::nullopt;
        text += (i == 0 ? "" : "\r\n") + *line;
    }
    return text;
}

// The fixing to the building that a place's part calls for: the suction holder's and the anchor
// channel's, as the report's legend names them beside the part. The quantity list keeps their texts
// for the report only, so they are taken from the memo the position stores for the place; the row
// joins the part's category.
struct PlaceFixing
{
    const char* partKey;    // the part that calls for it
    const char* fixingKey;  // the row's part name: the category key first
};
constexpr PlaceFixing kPlaceFixings[] = {{"SogHalt", "SogHaltBef"}, {"Schiene", "SchieneBef"}};

// Makes the database file anew at `path` and opens `db` on it. Whatever stands at the name (an old
// database, a link, a fifo) is replaced, never followed or waited for; a folder there is refused.
// The file is made here, as a regular file of this program, before SQLite opens the name, and is
// used only while the name still holds it; the journal stays in memory, so that no second file is
// opened beside it.
bool OpenNewDatabase(QSqlDatabase& db, const std::string& path, std::string* error)
{
    int made = -1;
    for (int attempt = 0; made < 0 && attempt < 3; ++attempt) {
        struct stat named {};
        if (::lstat(path.c_str(), &named) == 0) {
            if (S_ISDIR(named.st_mode)) {
                *error = NotARegularFileReason(path, named.st_mode);
                return false;
            }
            if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
                *error = FileTextOf(FileText::OldFileNotRemoved, {path, SystemReason(errno)});
                return false;
            }
        }
        made = OpenRegularFile(path, O_RDWR | O_CREAT | O_EXCL, Links::Refused, error, 0600);
    }
    if (made < 0)
        return false;
    db.setDatabaseName(Text(path));
    const bool opened = db.open();
    const bool same = IsFileAtName(made, path);
    ::close(made);
    if (!opened) {
        *error = db.lastError().text().toStdString();
        return false;
    }
    QSqlQuery journal(db);
    if (!same || !journal.exec(QStringLiteral("PRAGMA journal_mode=MEMORY"))) {
        db.close();
        *error = same ? journal.lastError().text().toStdString()
                      : FileTextOf(FileText::ReplacedWhileOpened, {path});
        return false;
    }
    return true;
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

PartsDatabaseBuild PartsDatabase::Build(const XmlElement& projectRoot, const std::vector<std::string>& positionNames,
                                        const ArticleWords* listWords)
{
    return Build(
        [&projectRoot](const std::function<void(const XmlElement&)>& visit, std::string*) {
            for (const XmlElement& position : projectRoot.Children())
                visit(position);
            return true;
        },
        positionNames, listWords);
}

PartsDatabaseBuild PartsDatabase::Build(const PositionWalk& walk, const std::vector<std::string>& positionNames,
                                        const ArticleWords* listWords)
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
    std::string reason;
    if (!OpenNewDatabase(db, path_, &reason))
        return fail(QString::fromStdString(reason));

    QSqlQuery create(db);
    if (!create.exec(QString::fromUtf8(kCreateTable)) || !create.exec(QString::fromUtf8(kCreateNotOrderedTable)))
        return fail(create.lastError().text());

    // One transaction and one prepared statement for the whole project: a commit per row would
    // write the file once per part.
    if (!db.transaction())
        return fail(db.lastError().text());
    QSqlQuery insert(db);
    QSqlQuery insertNotOrdered(db);
    if (!insert.prepare(QString::fromUtf8(kInsert))) {
        db.rollback();
        return fail(insert.lastError().text());
    }
    if (!insertNotOrdered.prepare(QString::fromUtf8(kInsertNotOrdered))) {
        db.rollback();
        return fail(insertNotOrdered.lastError().text());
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
        const bool notCalculated = state == kPartsNotCalculated;
        const bool failing = state == kPartsChecksFail;
        if (notCalculated)
            result.uncalculatedPositions.push_back(shownName);
        else if (failing)
            result.failingPositions.push_back(shownName);
        // Its parts are listed under its name, but nothing is ordered for a design that does not stand.
        if (notCalculated || failing) {
            insertNotOrdered.bindValue(0, Text(*positionName));
            if (!insertNotOrdered.exec()) {
                failure = insertNotOrdered.lastError().text();
                return;
            }
        }
        const auto addRow = [&](const std::string& partName, const std::string& designation,
                                const std::string& description, int64_t pieces) {
            insert.bindValue(0, Text(*positionName));
            insert.bindValue(1, QVariant::fromValue<qlonglong>(*panels));
            insert.bindValue(2, Text(partName));
            insert.bindValue(3, Text(designation));
            insert.bindValue(4, Text(description));
            insert.bindValue(5, QVariant::fromValue<qlonglong>(pieces));
            if (!insert.exec())
                failure = insert.lastError().text();
            return !failure;
        };
        // Only the parts a calculation makes count, each once: an element of another name, or a
        // second of one name, comes from no calculation and would add pieces nobody ordered.
        std::array<bool, kMountingPartCount> seen{};
        std::array<int64_t, kMountingPartCount> piecesOf{};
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
            piecesOf[size_t(index)] = *pieces;
            const std::optional<std::string> listed =
                listWords ? ArticleDescription(part.Name(), *designation, *listWords) : std::nullopt;
            if (!addRow(part.Name(), *designation, listed ? *listed : *description, *pieces))
                return;
        }
        for (const FixingPlace& place : kFixingPlaces) {
            for (const PlaceFixing& fixing : kPlaceFixings) {
                const int index = MountingPartIndex(std::string(fixing.partKey) + place.suffix);
                if (index < 0 || piecesOf[size_t(index)] <= 0)
                    continue;
                const std::optional<std::string> memo =
                    StoredMemoText(position, std::string("T") + place.form, place.memo);
                if (!memo) {
                    noteIncomplete(shownName);
                    continue;
                }
                const JoinedLines joined = JoinFixingMemo(*memo);
                // An empty memo names no fixing, in the legend as here.
                if (joined.text.empty())
                    continue;
                if (!addRow(std::string(fixing.fixingKey) + place.suffix, "", joined.text,
                            piecesOf[size_t(index)] * joined.count))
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
        // Only a regular file of that name is opened: never a link or a fifo put there.
        std::string reason;
        const int fd = OpenRegularFile(path_, O_RDONLY, Links::Refused, &reason);
        if (fd < 0)
            throw fail(QString::fromStdString(reason));
        ::close(fd);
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
