#pragma once

// A small HTTP server on 127.0.0.1 (a free port) that answers the Discogs
// client with recorded replies, so that no test reaches outside the machine.
// Replies are queued per address (path and query) or per path (any query);
// the last reply of a queue answers every later request, and an address with
// no reply answers 404 as the service does. "{BASE}" in a body becomes the
// server's own address, so recorded picture addresses point back at it.
// Every request is kept with its headers for the tests to check.

#include "TempHome.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <deque>

class DiscogsTestServer : public QTcpServer
{
public:
    struct Answer
    {
        int status = 200;
        QByteArray body;
        QList<std::pair<QByteArray, QByteArray>> headers;
    };
    struct Request
    {
        QByteArray method, target;                 // "GET", "/releases/1?x=y"
        QMap<QByteArray, QByteArray> headers;      // names in lower case
        QByteArray path() const { return target.left(target.indexOf('?') < 0 ? target.size() : target.indexOf('?')); }
        QByteArray query() const { return target.indexOf('?') < 0 ? QByteArray() : target.mid(target.indexOf('?') + 1); }
    };

    DiscogsTestServer()
    {
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(serverPort()); }

    void answer(const QByteArray &path, Answer a) { m_answers[path].push_back(std::move(a)); }
    void answer(const QByteArray &path, int status, const QByteArray &body) { answer(path, Answer{status, body, {}}); }
    // A recorded reply from tests/fixtures/io/discogs.
    void answerFile(const QByteArray &path, const char *fixture)
    {
        QFile f(TempHome::fixture(QStringLiteral("io/discogs/") + QLatin1String(fixture)));
        f.open(QIODevice::ReadOnly);
        answer(path, 200, f.readAll());
    }

    const QList<Request> &requests() const { return m_requests; }

    static QByteArray notFoundBody() { return QByteArrayLiteral("{\"message\": \"Release not found.\"}"); }

private:
    void readFrom(QTcpSocket *socket)
    {
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QList<QByteArray> lines = buffer.left(end).split('\n');
        m_buffers.remove(socket);
        Request request;
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.method = first.value(0);
        request.target = first.value(1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines.at(i).indexOf(':');
            if (colon > 0)
                request.headers.insert(lines.at(i).left(colon).trimmed().toLower(), lines.at(i).mid(colon + 1).trimmed());
        }
        m_requests << request;

        Answer a{404, notFoundBody(), {}};
        auto it = m_answers.find(request.target);
        if (it == m_answers.end())
            it = m_answers.find(request.path());
        if (it != m_answers.end() && !it->empty()) {
            a = it->front();
            if (it->size() > 1) // the last reply of a path stays for repeats
                it->pop_front();
        }
        a.body.replace("{BASE}", base().toUtf8());
        QByteArray reply = "HTTP/1.1 " + QByteArray::number(a.status) + " Reply\r\n";
        bool typed = false;
        for (const auto &[name, value] : a.headers) {
            reply += name + ": " + value + "\r\n";
            typed |= name.toLower() == "content-type";
        }
        if (!typed)
            reply += "Content-Type: application/json\r\n";
        reply += "Content-Length: " + QByteArray::number(a.body.size()) + "\r\nConnection: close\r\n\r\n" + a.body;
        socket->write(reply);
        socket->disconnectFromHost();
    }

    QHash<QByteArray, std::deque<Answer>> m_answers;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    QList<Request> m_requests;
};
