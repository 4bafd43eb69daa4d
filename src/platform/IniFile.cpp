/*
 * Reads and edits an INI file as a list of text lines and writes back every untouched line as it
 * was. load() returns the Content held in a Cache. It parses the file again only when stamp()
 * shows a different version on disk, or when the cached read is too recent to rely on. keyLine()
 * builds a lower-case section/key index once per cached version. Every write copies the loaded
 * Content and edits its lines; save() writes it through AtomicFile, and remember() then records it
 * as this object's own version, so the next load does not parse it again.
 */
#include "platform/IniFile.h"

#include "platform/AtomicFile.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QStringDecoder>

#include <cmath>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

// Holds the lines split off their line ends; eol and bom record what save() must put back.
struct IniFile::Content
{
    QStringList lines;                 // without line ends
    QString eol = QStringLiteral("\n"); // the file's own line end
    bool bom = false;
};

// The file as last read or written by this object, with what identifies
// that version of the file on disk, and an index of the first line of
// each key (built on the first key read).
struct IniFile::Cache
{
    Content content;
    // Compared with a fresh stamp() on each load; empty when the file was missing.
    QByteArray stamp;
    qint64 readAt = 0;     // when it was read (ms since the epoch)
    bool ownWrite = false; // this object wrote that version
    // Set to false whenever content is replaced, so keyLine() rebuilds keyLines for the new lines.
    bool indexed = false;
    QHash<QString, QHash<QString, qsizetype>> keyLines; // lower-case section -> lower-case key -> line
};

namespace {

bool equalNames(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// "[name]" -> name (trimmed).
bool sectionOf(const QString &line, QString *name)
{
    // Any text after the first ']' is ignored, so "[Main] ; note" names "Main". "[Main" without
    // ']' is not a section.
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('[')))
        return false;
    const qsizetype close = t.indexOf(QLatin1Char(']'));
    if (close < 0)
        return false;
    *name = t.mid(1, close - 1).trimmed();
    return true;
}

// "key=value" -> key (trimmed) and value (as it stands).
bool keyOf(const QString &line, QString *key, QString *value = nullptr)
{
    const QString t = line.trimmed();
    // Comment lines and lines starting with '[' are never keys, even when they hold '='.
    if (t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('[')))
        return false;
    // The '=' is looked up in the untrimmed line, so "  Name = Bob " gives the key "Name" and the
    // value " Bob ".
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return false;
    *key = line.left(eq).trimmed();
    if (key->isEmpty())
        return false;
    if (value)
        *value = line.mid(eq + 1);
    return true;
}

// Walks the key lines of every block of a section, in file order.
template <class F>
void forEachKeyLine(const QStringList &lines, const QString &section, F &&f)
{
    // Lines before the first header belong to no section and are skipped. A later block with the
    // same name turns inSection on again, so every block is walked. f returns false to stop the
    // walk.
    bool inSection = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString name;
        if (sectionOf(lines[i], &name)) {
            inSection = equalNames(name, section);
            continue;
        }
        if (!inSection)
            continue;
        QString key, value;
        if (keyOf(lines[i], &key, &value) && !f(i, key, value))
            return;
    }
}

qsizetype findKeyLine(const QStringList &lines, const QString &section, const QString &key, QString *value = nullptr)
{
    // Stops at the first line whose key matches, so the first occurrence wins.
    qsizetype found = -1;
    forEachKeyLine(lines, section, [&](qsizetype i, const QString &k, const QString &v) {
        if (!equalNames(k, key))
            return true;
        found = i;
        if (value)
            *value = v;
        return false;
    });
    return found;
}

QString oneLine(QString value)
{
    // CRLF is replaced before the lone characters, so "a\r\nb" becomes "a b" rather than "a  b".
    value.replace(QLatin1String("\r\n"), QLatin1String(" "));
    value.replace(QLatin1Char('\r'), QLatin1Char(' '));
    value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return value;
}

} // namespace

IniFile::IniFile(QString path)
    : m_path(std::move(path))
{
}

IniFile::~IniFile() = default;
// The cache is not copied: the copy reads the file on first use.
IniFile::IniFile(const IniFile &other) : m_path(other.m_path), m_error(other.m_error) {}
IniFile &IniFile::operator=(const IniFile &other)
{
    m_path = other.m_path;
    m_error = other.m_error;
    // The path may have changed, so the cached content is dropped.
    m_cache.reset();
    return *this;
}

// What tells one version of the file from another: size, times to the
// nanosecond and the file's identity. Empty when the file is missing.
// *modified is the modification time in milliseconds since the epoch.
QByteArray IniFile::stamp(qint64 *modified) const
{
#ifdef Q_OS_UNIX
    // A failed stat gives an empty stamp, which load() never trusts.
    struct stat st;
    if (::stat(QFile::encodeName(m_path).constData(), &st) != 0)
        return QByteArray();
    if (modified)
        *modified = qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
    QByteArray out;
    // The inode and device are included, so a file renamed over the old one shows a new stamp even
    // when its size and times match.
    for (long long v : {(long long)st.st_size, (long long)st.st_ino, (long long)st.st_dev,
                        (long long)st.st_mtim.tv_sec, (long long)st.st_mtim.tv_nsec, (long long)st.st_ctim.tv_sec,
                        (long long)st.st_ctim.tv_nsec})
        out += QByteArray::number(v) + ' ';
    return out;
#else
    QFileInfo info(m_path);
    // Caching is turned off so that every call asks the disk again.
    info.setCaching(false);
    if (!info.exists())
        return QByteArray();
    if (modified)
        *modified = info.lastModified().toMSecsSinceEpoch();
    return QByteArray::number(info.size()) + ' ' +
           QByteArray::number(info.lastModified().toMSecsSinceEpoch()) + ' ' +
           QByteArray::number(info.metadataChangeTime().toMSecsSinceEpoch());
#endif
}

const IniFile::Content &IniFile::load() const
{
    // The file is read again only when it changed on disk since this
    // object last read or wrote it: a load of many keys parses it once.
    // A file changed by someone else less than a second before it was read
    // could change again without its times showing it (file times are
    // coarse), so such a file is read every time until it settles.
    qint64 modified = 0;
    const QByteArray now = stamp(&modified);
    // A version this object wrote is trusted at once. Otherwise the modification must be over a
    // second older than the read: read at 10 000 ms, a file modified at 9 500 is read again, while
    // one modified at 8 000 is not.
    const bool trusted = m_cache && !now.isEmpty() && m_cache->stamp == now
                         && (m_cache->ownWrite || modified < m_cache->readAt - 1000);
    if (!trusted) {
        if (!m_cache)
            m_cache = std::make_unique<Cache>();
        // readAt is taken before parsing, so a change made during the parse counts as recent.
        m_cache->readAt = QDateTime::currentMSecsSinceEpoch();
        m_cache->content = parse();
        m_cache->stamp = now;
        m_cache->ownWrite = false;
        m_cache->indexed = false;
        m_cache->keyLines.clear();
    }
    return m_cache->content;
}

qsizetype IniFile::keyLine(const QString &section, const QString &key) const
{
    // load() guarantees that m_cache exists.
    load();
    Cache &c = *m_cache;
    if (!c.indexed) {
        QHash<QString, qsizetype> *current = nullptr;
        const QStringList &lines = c.content.lines;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            QString name;
            if (sectionOf(lines[i], &name)) {
                // A second block of a section reuses the same inner hash, so keys from the earlier
                // block keep their lines.
                current = &c.keyLines[name.toLower()];
                continue;
            }
            QString k;
            // current stays null until the first header, so keys above it are never indexed.
            if (current && keyOf(lines[i], &k)) {
                const QString lower = k.toLower();
                if (!current->contains(lower))
                    current->insert(lower, i); // the first one wins
            }
        }
        c.indexed = true;
    }
    // Names are trimmed and lower-cased in the same way as the index keys.
    const auto s = c.keyLines.constFind(section.trimmed().toLower());
    if (s == c.keyLines.constEnd())
        return -1;
    return s->value(key.trimmed().toLower(), -1);
}

bool IniFile::exists() const
{
    return QFileInfo::exists(m_path);
}

IniFile::Content IniFile::parse() const
{
    Content c;
    // A link in a settings file's place was not made by the program: it is
    // neither read through nor written through (the next write replaces it).
    if (QFileInfo(m_path).isSymLink())
        return c;
    QFile f(m_path);
    // A missing or unreadable file parses as no lines, LF line ends and no BOM.
    if (!f.open(QIODevice::ReadOnly))
        return c;
    QByteArray bytes = f.readAll();
    // The BOM is remembered so that save() writes it back.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        c.bom = true;
        bytes.remove(0, 3);
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    // Falls back to Latin-1 when no Windows-1252 codec is available; a later save writes the text
    // as UTF-8.
    if (utf8.hasError()) {
        // Written by a Windows program in its ANSI code page.
        QStringDecoder cp1252("windows-1252");
        text = cp1252.isValid() ? cp1252.decode(bytes) : QString::fromLatin1(bytes);
    }

    // Only the first line end decides: "a\r\nb\n" is rewritten entirely with CRLF. The check nl >
    // 0 keeps at(nl - 1) in range.
    const qsizetype nl = text.indexOf(QLatin1Char('\n'));
    if (nl > 0 && text.at(nl - 1) == QLatin1Char('\r'))
        c.eol = QStringLiteral("\r\n");
    // Empty text gives no lines, not one empty line.
    if (text.isEmpty())
        return c;
    c.lines = text.split(QLatin1Char('\n'));
    // "a\nb\n" splits into "a", "b" and ""; the trailing empty element is removed.
    if (text.endsWith(QLatin1Char('\n')))
        c.lines.removeLast();
    for (QString &line : c.lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    return c;
}

bool IniFile::save(const Content &c)
{
    // A final line end is added only after real lines, so empty content writes an empty file, or
    // just the BOM.
    QString text = c.lines.join(c.eol);
    if (!c.lines.isEmpty())
        text += c.eol;
    QByteArray bytes = text.toUtf8();
    if (c.bom)
        bytes.prepend("\xEF\xBB\xBF");

    // Written beside the file and renamed over it (AtomicFile), so neither
    // a crash nor a full disk ever leaves half a file. No sync to disk: a
    // settings write must stay cheap, and the program writes many keys one
    // after the other.
    QString error;
    if (!AtomicFile::write(m_path, bytes, &error)) {
        m_error = error;
        // The cache is dropped so the next read looks at the disk again.
        m_cache.reset();
        return false;
    }
    m_error.clear();
    remember(c);
    return true;
}

void IniFile::remember(const Content &c)
{
    if (!m_cache)
        m_cache = std::make_unique<Cache>();
    m_cache->content = c;
    // The stamp is taken after the write. Together with ownWrite, this lets the next load trust
    // this version without the one-second wait.
    m_cache->stamp = stamp();
    m_cache->ownWrite = true;
    m_cache->indexed = false;
    m_cache->keyLines.clear();
}

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    // A missing key gives the default, but a present key with an empty value gives an empty
    // string.
    const qsizetype line = keyLine(section, key);
    if (line < 0)
        return defaultValue;
    QString k, value;
    keyOf(m_cache->content.lines.at(line), &k, &value);
    return value;
}

int IniFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    int v;
    // An empty or non-numeric value falls back to the default.
    return parseInteger(readString(section, key), &v) ? v : defaultValue;
}

bool IniFile::readBool(const QString &section, const QString &key, bool defaultValue) const
{
    const QString text = readString(section, key).trimmed();
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    int v;
    // "2" reads as true and "0" as false; text such as "yes" gives the default.
    return parseInteger(text, &v) ? v != 0 : defaultValue;
}

double IniFile::readFloat(const QString &section, const QString &key, double defaultValue) const
{
    double v;
    return parseFloat(readString(section, key), &v) ? v : defaultValue;
}

QDateTime IniFile::readDateTime(const QString &section, const QString &key, const QDateTime &defaultValue) const
{
    const QDateTime v = parseDateTime(readString(section, key));
    return v.isValid() ? v : defaultValue;
}

bool IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    const QString sec = section.trimmed();
    const QString k = key.trimmed();
    // These names would not read back as one section: "]" would end the name early.
    if (sec.isEmpty() || sec.contains(QLatin1Char(']')) || sec.contains(QLatin1Char('\n'))
        || sec.contains(QLatin1Char('\r'))) {
        m_error = QStringLiteral("Invalid section name \"%1\"").arg(section);
        return false;
    }
    // A key starting with ';' or '[' would read back as a comment or a section, and an '=' would
    // split the key.
    if (k.isEmpty() || k.contains(QLatin1Char('=')) || k.contains(QLatin1Char('\n')) || k.contains(QLatin1Char('\r'))
        || k.startsWith(QLatin1Char(';')) || k.startsWith(QLatin1Char('['))) {
        m_error = QStringLiteral("Invalid key name \"%1\"").arg(key);
        return false;
    }

    // The content is copied, so the cached lines change only through a successful save.
    Content c = load();
    const QString v = oneLine(value);
    const qsizetype at = findKeyLine(c.lines, sec, k);
    if (at >= 0) {
        // Keep the key as the file spells it.
        const QString &line = c.lines[at];
        // Keeps everything up to the first '=': "Name = old" with the value "new" becomes "Name
        // =new".
        const QString newLine = line.left(line.indexOf(QLatin1Char('=')) + 1) + v;
        // An unchanged value is not rewritten.
        if (newLine == line && exists())
            return true;
        c.lines[at] = newLine;
        return save(c);
    }

    // New key: after the last key line of the section's first block.
    qsizetype header = -1, insertAt = -1;
    // Scanning stops at the next header after the section's first block. insertAt ends on that
    // block's last key line, so blank and comment lines after the keys stay below the new key. A
    // block with no keys gets the key right after its header.
    for (qsizetype i = 0; i < c.lines.size(); ++i) {
        QString name, kk;
        if (sectionOf(c.lines[i], &name)) {
            if (header >= 0)
                break;
            if (equalNames(name, sec))
                header = insertAt = i;
        } else if (header >= 0 && keyOf(c.lines[i], &kk)) {
            insertAt = i;
        }
    }
    if (header >= 0) {
        c.lines.insert(insertAt + 1, k + QLatin1Char('=') + v);
    } else {
        // A new section is set off by a blank line, unless the file is empty or already ends in a
        // blank line.
        if (!c.lines.isEmpty() && !c.lines.constLast().trimmed().isEmpty())
            c.lines.append(QString());
        c.lines.append(QLatin1Char('[') + sec + QLatin1Char(']'));
        c.lines.append(k + QLatin1Char('=') + v);
    }
    return save(c);
}

bool IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    return writeString(section, key, QString::number(value));
}

bool IniFile::writeBool(const QString &section, const QString &key, bool value)
{
    // Written as "1" or "0", which readBool reads back through parseInteger.
    return writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::writeFloat(const QString &section, const QString &key, double value)
{
    // formatFloat writes '.' decimals in any locale.
    return writeString(section, key, formatFloat(value));
}

bool IniFile::writeDateTime(const QString &section, const QString &key, const QDateTime &value)
{
    return writeString(section, key, formatDateTime(value));
}

bool IniFile::sectionExists(const QString &section) const
{
    const QString sec = section.trimmed();
    // Walks every line directly instead of using the key index.
    for (const QString &line : load().lines) {
        QString name;
        if (sectionOf(line, &name) && equalNames(name, sec))
            return true;
    }
    return false;
}

bool IniFile::valueExists(const QString &section, const QString &key) const
{
    return keyLine(section, key) >= 0;
}

QStringList IniFile::sections() const
{
    QStringList out;
    for (const QString &line : load().lines) {
        QString name;
        // The first spelling of a name is kept, so "[main]" after "[Main]" adds nothing.
        if (sectionOf(line, &name) && !out.contains(name, Qt::CaseInsensitive))
            out.append(name);
    }
    return out;
}

QStringList IniFile::keys(const QString &section) const
{
    QStringList out;
    for (const auto &kv : sectionValues(section))
        out.append(kv.first);
    return out;
}

QList<std::pair<QString, QString>> IniFile::sectionValues(const QString &section) const
{
    QList<std::pair<QString, QString>> out;
    QStringList seen;
    // Walks every block of the section; a key repeated later, in any case, is skipped.
    forEachKeyLine(load().lines, section.trimmed(), [&](qsizetype, const QString &k, const QString &v) {
        if (!seen.contains(k, Qt::CaseInsensitive)) {
            seen.append(k);
            out.append({k, v});
        }
        return true;
    });
    return out;
}

bool IniFile::eraseSection(const QString &section)
{
    const QString sec = section.trimmed();
    Content c = load();
    QStringList kept;
    bool inSection = false, changed = false;
    for (const QString &line : std::as_const(c.lines)) {
        QString name;
        if (sectionOf(line, &name))
            inSection = equalNames(name, sec);
        if (inSection)
            changed = true;
        else
            kept.append(line);
    }
    // When the section is absent, nothing is written and true is returned.
    if (!changed)
        return true;
    // Blank lines left at the end by the removal are trimmed.
    while (!kept.isEmpty() && kept.constLast().trimmed().isEmpty())
        kept.removeLast();
    c.lines = kept;
    return save(c);
}

bool IniFile::deleteKey(const QString &section, const QString &key)
{
    const QString k = key.trimmed();
    Content c = load();
    QList<qsizetype> drop;
    forEachKeyLine(c.lines, section.trimmed(), [&](qsizetype i, const QString &kk, const QString &) {
        if (equalNames(kk, k))
            drop.append(i);
        return true;
    });
    if (drop.isEmpty())
        return true;
    // Lines are removed from the back so earlier indexes in drop stay valid.
    for (qsizetype n = drop.size() - 1; n >= 0; --n)
        c.lines.removeAt(drop[n]);
    return save(c);
}

QString IniFile::formatFloat(double value)
{
    // Infinite and NaN values are written as "0", because parseFloat would reject them.
    if (!std::isfinite(value))
        return QStringLiteral("0");
    // Uses the fewest digits that read back to the same double, with '.' as the decimal point: 0.1
    // gives "0.1".
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

bool IniFile::parseInteger(const QString &text, int *value)
{
    QString t = text.trimmed();
    bool ok = false;
    int v = 0;
    // "0x" and "$" prefixes are read as unsigned hexadecimal; decimal text may carry a sign.
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        v = int(t.mid(2).toUInt(&ok, 16));
    else if (t.startsWith(QLatin1Char('$')))
        v = int(t.mid(1).toUInt(&ok, 16));
    else
        v = t.toInt(&ok, 10);
    if (ok)
        *value = v;
    return ok;
}

bool IniFile::parseFloat(const QString &text, double *value)
{
    bool ok = false;
    // The C locale accepts only '.' decimals, so "1,5" fails and the caller's default is used.
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(v))
        return false;
    *value = v;
    return true;
}

QString IniFile::formatDateTime(const QDateTime &value)
{
    // No time zone or milliseconds are written.
    return value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QDateTime IniFile::parseDateTime(const QString &text)
{
    // simplified() collapses runs of blanks, so extra spaces between date and time still match the
    // forms below.
    const QString t = text.trimmed().simplified();
    if (t.isEmpty())
        return {};
    // ISO 8601 is tried first, including the form with 'T'.
    QDateTime dt = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (dt.isValid())
        return dt;

    // Our own form first, then the usual short forms of other programs:
    // month-first with '/', day-first with '/' or '.'.
    static const char *const dateTimeForms[] = {
        "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd H:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd H:mm",
        "M/d/yyyy h:mm:ss AP", "M/d/yyyy h:mm AP", "M/d/yyyy H:mm:ss", "M/d/yyyy H:mm",
        "d/M/yyyy h:mm:ss AP", "d/M/yyyy h:mm AP", "d/M/yyyy H:mm:ss", "d/M/yyyy H:mm",
        "d.M.yyyy H:mm:ss",    "d.M.yyyy H:mm",
    };
    // Month-first forms come before day-first ones, so an ambiguous value such as 3/4 is read with
    // 3 as the month.
    for (const char *form : dateTimeForms) {
        dt = QDateTime::fromString(t, QLatin1String(form));
        if (dt.isValid())
            return dt;
    }
    // A date without a time becomes midnight.
    static const char *const dateForms[] = {"yyyy-MM-dd", "M/d/yyyy", "d/M/yyyy", "d.M.yyyy"};
    for (const char *form : dateForms) {
        const QDate d = QDate::fromString(t, QLatin1String(form));
        if (d.isValid())
            return QDateTime(d, QTime(0, 0));
    }
    // Whatever the user's own locale writes.
    const QLocale sys = QLocale::system();
    // Tries the system locale's short format, then its short date with its long time, then its
    // short date alone at midnight; when all fail, an invalid QDateTime is returned.
    dt = sys.toDateTime(t, QLocale::ShortFormat);
    if (!dt.isValid())
        dt = sys.toDateTime(t, sys.dateFormat(QLocale::ShortFormat) + QLatin1Char(' ') + sys.timeFormat(QLocale::LongFormat));
    if (!dt.isValid()) {
        const QDate d = sys.toDate(t, QLocale::ShortFormat);
        if (d.isValid())
            dt = QDateTime(d, QTime(0, 0));
    }
    return dt;
}
