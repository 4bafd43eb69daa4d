/*
 * Builds a repeatable sample record catalogue: one seeded QRandomGenerator draws artists, titles
 * and the other column values from fixed word lists, and the rows go into recs through one
 * prepared INSERT. fill first draws an artist pool and then picks each record's artists from it,
 * so names recur across records. All inserts run in one transaction that is rolled back on the
 * first failed insert. createDatabase copies a default database file over the target, opens it as
 * a SQLite connection and calls fill. Every value comes from the one generator in a fixed order,
 * so the same seed and count give the same rows.
 */
#include "records/SampleCatalogue.h"

#include <QDate>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QStringList>

namespace {

// pick draws from these arrays with equal chance, so adding, removing or reordering an entry
// changes the catalogue that a given seed produces.
const char *const kFirst[] = {"Bobby", "Johnny", "Connie", "Patsy", "Buddy", "Jerry Lee", "Sam", "Ray", "Della",
                              "Fats", "Brenda", "Ricky", "Dion", "Del", "Roy", "Wanda", "Jackie", "Etta",
                              "Gene", "Frankie", "Lesley", "Dusty", "Marvin", "Aretha", "Chuck", "Little Eva",
                              "Eddie", "Duane", "Skeeter", "Nat", "Peggy", "Brook", "Sonny", "Lou", "Tommy"};
const char *const kLast[] = {"Darin", "Cash", "Francis", "Cline", "Holly", "Lewis", "Cooke", "Charles", "Reese",
                             "Domino", "Lee", "Nelson", "DiMucci", "Shannon", "Orbison", "Jackson", "Wilson",
                             "James", "Pitney", "Valli", "Gore", "Springfield", "Gaye", "Franklin", "Berry",
                             "Boyd", "Cochran", "Eddy", "Davis", "Cole", "O'Brien", "Benton", "Christie",
                             "Rawls", "Roe", "O'Day", "McPhatter"};
const char *const kBandA[] = {"The Crystal", "The Velvet", "The Midnight", "The Silver", "The Royal", "The Golden",
                              "The Drifting", "The Blue", "The Electric", "The Satin", "The Rocking",
                              "The Starlight", "Little Joe and the", "The Five", "The Four", "The Magic"};
const char *const kBandB[] = {"Tones", "Shadows", "Dreamers", "Comets", "Ramblers", "Teardrops", "Platters",
                              "Echoes", "Rockets", "Chords", "Crowns", "Angels", "Jesters", "Flames",
                              "Satellites", "Kingsmen", "Heartbeats", "Hollywood Argyles"};
const char *const kDuos[] = {"Simon & Garfunkel", "Sam & Dave", "Peaches & Herb", "Ike & Tina Turner",
                             "Santo & Johnny", "Jan & Dean", "Don & Juan", "Mickey & Sylvia",
                             "Shirley & Lee", "Dick and Dee Dee", "Rock & Roll Trio"};
const char *const kWords[] = {"Love", "Heart", "Baby", "Moon", "Night", "Rain", "Blue", "Dance", "Kiss", "Dream",
                              "Tears", "Summer", "Little", "Lonely", "Angel", "Honey", "Fire", "River", "Sweet",
                              "Crazy", "Teenage", "Tonight", "Walk", "Stay", "Darling", "Rock", "Roll", "Twist",
                              "Shake", "Wonderful", "Goodbye", "Hello", "Forever", "Sugar", "Devil", "Wild",
                              "Train", "Road", "Home", "Party", "Don't", "Ain't", "Runaround", "Sue", "Johnny B."};
const char *const kLabels[] = {"Atlantic", "Capitol", "Columbia", "Decca", "Dot", "Imperial", "King", "Liberty",
                               "London", "Mercury", "MGM", "Motown", "RCA Victor", "Roulette", "Specialty",
                               "Stax", "Sun", "Tamla", "United Artists", "Vee-Jay", "Warner Bros.", "Chess",
                               "Cameo", "Coral", "Epic", "A&M", "ABC-Paramount", "Brunswick", "Philles",
                               "Monument", "Reprise", "Scepter", "Swan", "Okeh", "Chancellor"};
const char *const kStyles[] = {"Rock", "Pop", "Country", "R&B", "Soul", "Doo Wop", "Rockabilly", "Jazz", "Blues",
                               "Big Band", "Surf", "Motown", "Instrumental", "Novelty", "Folk", "Girl Group",
                               "Christmas", "Disco"};
const char *const kConditions[] = {"Mint", "Near Mint", "Very Good Plus", "Very Good", "Good", "Fair", "Poor"};
const char *const kLocations[] = {"Seeburg M100C", "Wurlitzer 2000", "AMI Continental", "Rock-Ola 1448",
                                  "Seeburg 222", "Storage Box 1", "Storage Box 2", "Storage Box 3", "Garage Shelf",
                                  "Wish List"};

// N is deduced from the array, so bounded(N) gives an index from 0 to N-1 and stays inside the
// list; the entries are read as UTF-8.
template <size_t N>
QString pick(QRandomGenerator &r, const char *const (&list)[N])
{
    return QString::fromUtf8(list[r.bounded(int(N))]);
}

QString makeArtist(QRandomGenerator &r)
{
    // kind runs from 0 to 99: 0 to 44 gives a first and last name (45 %), 45 to 89 a band made of
    // the two halves (45 %), and 90 to 99 a duo (10 %).
    const int kind = r.bounded(100);
    if (kind < 45)
        return pick(r, kFirst) + QLatin1Char(' ') + pick(r, kLast);
    if (kind < 90)
        return pick(r, kBandA) + QLatin1Char(' ') + pick(r, kBandB);
    return pick(r, kDuos);
}

QString makeTitle(QRandomGenerator &r)
{
    // Each title has one to four words, drawn independently, so a word can repeat within a title.
    const int words = 1 + r.bounded(4);
    QStringList out;
    for (int i = 0; i < words; ++i)
        out << pick(r, kWords);
    return out.join(QLatin1Char(' '));
}

// The artist file name: upper case, a leading "THE" left out.
QString fileName(const QString &artist)
{
    QString f = artist.toUpper();
    // Only a leading upper-case "THE " with its space is dropped, so a band built from "Little Joe
    // and the" keeps its inner THE, and a name like "THEODORE" stays whole.
    if (f.startsWith(QLatin1String("THE ")))
        f = f.mid(4);
    return f;
}

} // namespace

namespace SampleCatalogue {

bool fill(QSqlDatabase db, int count, quint32 seed)
{
    // Each draw below advances this generator, so inserting, removing or reordering any draw
    // shifts every later value for the same seed.
    QRandomGenerator r(seed);
    // A fixed pool of artists, so that names repeat as in a real collection.
    QStringList artists;
    // There are 4000 draws before duplicates are removed, so the pool holds at most 4000 names and
    // is never empty, which keeps the bounded(size) calls below valid.
    for (int i = 0; i < 4000; ++i)
        artists << makeArtist(r);
    artists.removeDuplicates();

    // One transaction for the whole batch means one commit for thousands of rows, and a failure
    // can undo everything.
    if (!db.transaction())
        return false;
    QSqlQuery q(db);
    // Values are bound by position, so the order of v below must follow this column list of 41
    // columns exactly.
    q.prepare(QStringLiteral(
        "INSERT INTO recs (RECNUM, ARTISTA, TITLEA1, TITLEB1, ARTISTB, TITLEA2, TITLEB2, INFOA, INFOB, LABEL,"
        " MFG_ID, RELEASEA, RELEASEB, CHARTA, CHARTB, STYLE, CONDITION, LOCATION, SLOT, RECCOST, RECVAL, EP,"
        " OSLEEVE, INDATE, MODDATE, RECQTY, DISPARTIST, DISPARTA, DISPARTB, PB, PNUM, STARPRINT, SONGA, SONGB,"
        " WISH, PRINT, SMODDATE, SINDATE, DOMODIFY, ASCRIPT, BSCRIPT)"
        " VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    // INDATE is firstDay plus 0 to 7299 days, and MODDATE is 0 to 399 days later, so MODDATE never
    // precedes INDATE.
    const QDate firstDay(2005, 1, 1);
    for (int i = 0; i < count; ++i) {
        const QString artistA = artists[r.bounded(int(artists.size()))];
        // About 12 % of records draw a separate B side artist, which can still land on the same
        // name; the others reuse artistA.
        const QString artistB = r.bounded(100) < 12 ? artists[r.bounded(int(artists.size()))] : artistA;
        const QString a1 = makeTitle(r);
        const QString a2 = r.bounded(100) < 15 ? makeTitle(r) : QString();
        const QString b1 = makeTitle(r);
        const QString b2 = r.bounded(100) < 10 ? makeTitle(r) : QString();
        const bool is78 = r.bounded(100) < 8;
        // About 8 % are 78s, dated 1935 to 1954; 45s get 1954 to 1983.
        const int year = is78 ? 1935 + r.bounded(20) : 1954 + r.bounded(30);
        const QString label = pick(r, kLabels);
        const QDate in = firstDay.addDays(r.bounded(7300));
        const QDate mod = in.addDays(r.bounded(400));
        // RECCOST runs from 0.25 to 25.24: bounded(2500) gives 0 to 2499 cents, so a draw of 1234
        // gives 12.34 + 0.25 = 12.59.
        const double cost = r.bounded(2500) / 100.0 + 0.25;
        // SONGA and SONGB join a side's two titles with a space, or hold the first title alone
        // when there is no second.
        const QString songA = a2.isEmpty() ? a1 : a1 + QLatin1Char(' ') + a2;
        const QString songB = b2.isEmpty() ? b1 : b1 + QLatin1Char(' ') + b2;
        const QString disp = artistA == artistB ? artistA : artistA + QStringLiteral(" / ") + artistB;
        // A braced list evaluates its elements left to right, so the draws inside run in a fixed
        // order. MFG_ID is the label's first three letters in capitals, a hyphen and 1000 to 9999,
        // where a draw of 234 gives 1234. RECVAL is the cost times 0.5 to 3.49. RECQTY is 2 for
        // about 5 % of records.
        const QVariantList v = {
            double(i + 1), artistA, a1, b1, artistB, a2, b2,
            QString::number(year), QString(), label,
            label.left(3).toUpper() + QLatin1Char('-') + QString::number(1000 + r.bounded(9000)),
            QString::number(year), QString::number(year),
            r.bounded(100) < 30 ? QString::number(1 + r.bounded(100)) : QString(), QString(),
            pick(r, kStyles), pick(r, kConditions), pick(r, kLocations),
            r.bounded(100) < 40 ? QString::number(100 + r.bounded(100)) : QString(),
            cost, cost * (0.5 + r.bounded(300) / 100.0),
            r.bounded(100) < 3 ? 1 : 0, r.bounded(100) < 20 ? 1 : 0,
            in.toString(Qt::ISODate), mod.toString(Qt::ISODate),
            r.bounded(100) < 5 ? 2.0 : 1.0,
            disp, fileName(artistA), fileName(artistB),
            is78 ? QStringLiteral("78") : QStringLiteral("45"), 1,
            r.bounded(100) < 10 ? 1 : 0, songA, songB,
            0, r.bounded(100) < 4 ? 1 : 0,
            mod.toString(Qt::ISODate), in.toString(Qt::ISODate), 0, 0, 0,
        };
        // The one prepared query is reused for every record, and each value is rebound by index
        // before exec.
        for (int k = 0; k < v.size(); ++k)
            q.bindValue(k, v[k]);
        if (!q.exec()) {
            // The first failed insert rolls back the whole batch instead of keeping the rows
            // already added.
            db.rollback();
            return false;
        }
    }
    // The result is the commit's, so a failed commit reports false even when every insert
    // succeeded.
    return db.commit();
}

QSqlDatabase createDatabase(const QString &defaultDb, const QString &target, const QString &connection,
                            int count, quint32 seed)
{
    // The old target is removed first because QFile::copy does not overwrite an existing file.
    QFile::remove(target);
    if (!QFile::copy(defaultDb, target))
        return {};
    // This makes the copy readable and writable by its owner whatever the default file's
    // permissions, so the inserts can write to it.
    QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(target);
    // Any failure to copy, open or fill returns a default-constructed, invalid QSqlDatabase.
    if (!db.open() || !fill(db, count, seed))
        return {};
    return db;
}

} // namespace SampleCatalogue
