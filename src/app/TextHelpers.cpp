/*
 * Text clean-ups for record data: word capitalisation and ampersand doubling for captions.
 */
#include "app/TextHelpers.h"

#include "platform/DataSet.h"

QString ProperCase(const QString &text)
{
    const QString s = text.trimmed();
    QString result;
    result.reserve(s.size());
    bool capitalNext = true;
    for (const QChar c : s) {
        // A non-letter met while a capital is awaited is copied as it is, and the wait goes on, so
        // "(abc" gives "(Abc".
        if (capitalNext) {
            // Any letter, not only A-Z: accented initials are capitalised too.
            if (c.isLetter()) {
                result += c.toUpper();
                capitalNext = false;
            } else {
                result += c;
            }
        } else {
            result += c.toLower();
            if (c == QLatin1Char(' ') || c == QLatin1Char('.') || c == QLatin1Char('~'))
                capitalNext = true;
        }
    }
    // After the loop "MCDONALD" is "Mcdonald"; this step raises the third letter to give
    // "McDonald". Any text starting with "mc" is treated this way, and "MC" alone gives "Mc".
    if (result.size() >= 2 && result.left(2).compare(QLatin1String("MC"), Qt::CaseInsensitive) == 0) {
        QString mc = QStringLiteral("Mc");
        if (result.size() > 2)
            mc += result.at(2).toUpper() + result.mid(3);
        result = mc;
    }
    return result;
}

static QString trimmedRight(const QString &s)
{
    int end = int(s.size());
    while (end > 0 && s.at(end - 1).isSpace())
        --end;
    return s.left(end);
}

QString EscapeAmpersand(const QString &text)
{
    const qsizetype p = text.indexOf(QLatin1Char('&'));
    // Without an ampersand the text comes back unchanged, not even trimmed.
    if (p < 0)
        return text;
    const QString head = (text.left(p + 1) + QLatin1Char('&')).trimmed();
    // The tail after the ampersand goes through DataSet::cutToWidth with 100, then loses its
    // trailing blanks; "Rock & Roll " gives "Rock &&" + " Roll".
    return head + trimmedRight(DataSet::cutToWidth(text.mid(p + 1), 100));
}
