#pragma once

#include <QByteArray>
#include <QIODevice>

// A device that takes the first `room` bytes written to it and fails every
// write after that, as a disk does when it fills up.
//
//   FailingDevice full(32 * 1024);
//   full.open(QIODevice::WriteOnly);
//   EXPECT_FALSE(report.writePdf(&full));
class FailingDevice : public QIODevice
{
public:
    explicit FailingDevice(qint64 room) : m_room(room) {}
    const QByteArray &received() const { return m_received; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        const qint64 left = m_room - m_received.size();
        if (left <= 0) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        const qint64 n = qMin(left, size);
        m_received.append(data, n);
        return n;
    }

private:
    qint64 m_room;
    QByteArray m_received;
};
