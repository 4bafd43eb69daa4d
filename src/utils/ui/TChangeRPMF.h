#pragma once

#include <QDialog>
#include <optional>

class QButtonGroup;

// "Change Record RPM": 45, 78 or 33 for the current record, opened with the
// record's speed selected.
class TChangeRPMF : public QDialog
{
    Q_OBJECT
public:
    // pb: "45", "78" or "33" (anything else selects 45).
    explicit TChangeRPMF(const QString &pb, QWidget *parent = nullptr);

    // The speed chosen: "45", "78" or "33".
    QString chosenSpeed() const;

    // Shows the dialog; nullopt for Cancel.
    static std::optional<QString> ask(QWidget *parent, const QString &pb);

private:
    QButtonGroup *m_speeds;
};
