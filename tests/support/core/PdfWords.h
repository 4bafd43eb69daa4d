#pragma once

#include <QList>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

// A word printed in a PDF, with its box in points and its page (from 0).
struct PdfWord
{
    QRectF box;
    QString text;
    int page = 0;
};

// The words of a PDF with their boxes, as pdftotext -bbox reports them;
// with lastPage only those of the pages up to it (from 1). *available is
// false when pdftotext is not installed (the test then skips).
inline QList<PdfWord> pdfWords(const QString &pdf, bool *available, int lastPage = 0)
{
    QList<PdfWord> words;
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    *available = !tool.isEmpty();
    if (tool.isEmpty())
        return words;
    QStringList arguments{QStringLiteral("-bbox")};
    if (lastPage > 0)
        arguments << QStringLiteral("-l") << QString::number(lastPage);
    arguments << pdf << QStringLiteral("-");
    QProcess p;
    p.start(tool, arguments);
    p.waitForFinished(60000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression tag(QStringLiteral("<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" "
                                                       "xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    int page = -1;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        words.append({QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                             QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())),
                      m.captured(5), page});
    }
    return words;
}
