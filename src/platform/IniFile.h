#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <utility>

// An INI text file: "[Section]" lines, each followed by "key=value" lines.
//
// - Section and key names are matched without regard to case; blanks
//   around them are ignored. Keys may contain blanks.
// - The value is everything after the first '=' of the line, kept as it
//   stands (blanks included). Lines starting with ';' are comments; lines
//   without '=' are ignored. Both are kept when the file is rewritten.
// - When a key appears twice in a section (or a section twice in the
//   file), the first one wins, for reads and for writes alike.
// - Every operation works on the file itself: reads see the file as it is
//   on disk (it is parsed again only when it changed since this object
//   last read or wrote it, so reading many keys parses it once), each write
//   rewrites it at once (through a temporary file renamed over it, see
//   AtomicFile), keeping every other line, its order, comments and blank
//   lines. A write that fails (a full disk) leaves the file byte for byte
//   as it was and returns false. Writing to a missing file creates it (not
//   its folder).
// - Line ends: CRLF and LF files are both read; a rewrite keeps the line
//   end the file already uses (LF for a new file). Text is UTF-8; a file
//   that is not valid UTF-8 is read as Windows-1252 (and rewritten as
//   UTF-8). A read-only file is not written.
// - Numbers are written and read with '.' as decimal point, whatever the
//   locale. Booleans are written 1/0 and read true for any non-zero
//   integer (also "true"/"false"). Date-times are written
//   "yyyy-MM-dd HH:mm:ss".
// - A value holding a line break cannot be stored on one line: line breaks
//   are written as blanks. A write with an empty key or section name, a
//   key holding '=', or a section holding ']' fails.
class IniFile
{
public:
    explicit IniFile(QString path);
    ~IniFile();
    IniFile(const IniFile &other);
    IniFile &operator=(const IniFile &other);

    const QString &path() const { return m_path; }
    bool exists() const;

    QString readString(const QString &section, const QString &key, const QString &defaultValue = QString()) const;
    int readInteger(const QString &section, const QString &key, int defaultValue) const;
    bool readBool(const QString &section, const QString &key, bool defaultValue) const;
    double readFloat(const QString &section, const QString &key, double defaultValue) const;
    QDateTime readDateTime(const QString &section, const QString &key, const QDateTime &defaultValue) const;

    // Each returns false (and sets errorString()) when the file could not
    // be written or the names cannot be stored.
    bool writeString(const QString &section, const QString &key, const QString &value);
    bool writeInteger(const QString &section, const QString &key, int value);
    bool writeBool(const QString &section, const QString &key, bool value);
    bool writeFloat(const QString &section, const QString &key, double value);
    bool writeDateTime(const QString &section, const QString &key, const QDateTime &value);

    bool sectionExists(const QString &section) const;
    bool valueExists(const QString &section, const QString &key) const;
    // Section names as written in the file, in file order, each once.
    QStringList sections() const;
    // Key names of a section as written, in file order, each once.
    QStringList keys(const QString &section) const;
    // The section's key/value pairs (first one of each key), in file order.
    QList<std::pair<QString, QString>> sectionValues(const QString &section) const;

    // Removes the section (every block of that name) with its keys.
    bool eraseSection(const QString &section);
    // Removes the key (every line of it) from the section.
    bool deleteKey(const QString &section, const QString &key);

    QString errorString() const { return m_error; }

    // Value conversions used by the typed reads and writes.
    static QString formatFloat(double value);
    static bool parseInteger(const QString &text, int *value);
    static bool parseFloat(const QString &text, double *value);
    static QString formatDateTime(const QDateTime &value);
    static QDateTime parseDateTime(const QString &text);

private:
    struct Content;
    struct Cache;
    Content parse() const;
    const Content &load() const;
    QByteArray stamp(qint64 *modified = nullptr) const;
    // The line of the key's first occurrence in the section, or -1.
    qsizetype keyLine(const QString &section, const QString &key) const;
    bool save(const Content &c);
    void remember(const Content &c);

    QString m_path;
    QString m_error;
    mutable std::unique_ptr<Cache> m_cache;
};
