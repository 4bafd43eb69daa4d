/*
 * Shows a modal choice of 45, 78 or 33 RPM with the record's present speed checked; ask returns
 * the chosen speed's text, or nothing when the dialog is cancelled.
 */
#include "utils/ui/TChangeRPMF.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// This order gives each radio button's id (0 for 45, 1 for 78, 2 for 33) and the text that is
// returned.
const char *const kSpeeds[] = {"45", "78", "33"};
}

TChangeRPMF::TChangeRPMF(const QString &pb, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ChangeRPMF"));
    setWindowTitle(QStringLiteral("Change Record RPM"));

    auto *heading = new QLabel(QStringLiteral("Change Record RPM Setting"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);

    auto *group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("RgRPM"));
    auto *groupLayout = new QVBoxLayout(group);
    m_speeds = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        auto *radio = new QRadioButton(QLatin1String(kSpeeds[i]) + QStringLiteral(" RPM"), group);
        radio->setObjectName(QStringLiteral("RgRPM%1").arg(i));
        m_speeds->addButton(radio, i);
        groupLayout->addWidget(radio);
    }
    // A value matching none, such as an empty or unknown one, leaves 45 checked; spaces are
    // ignored, so " 78 " checks 78.
    int selected = 0;
    for (int i = 0; i < 3; ++i)
        if (pb.trimmed() == QLatin1String(kSpeeds[i]))
            selected = i;
    m_speeds->button(selected)->setChecked(true);

    auto *note = new QLabel(QStringLiteral("The New Record default can be changed on the Preferences screen"), this);
    note->setWordWrap(true);

    auto *buttons = new QDialogButtonBox(this);
    auto *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("BtOk"));
    ok->setDefault(true);
    auto *cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("BtCancel"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(group);
    layout->addWidget(note);
    layout->addWidget(buttons);

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString TChangeRPMF::chosenSpeed() const
{
    const int id = m_speeds->checkedId();
    // With no button checked, checkedId is -1 and 45 is returned.
    return QLatin1String(kSpeeds[id >= 0 && id < 3 ? id : 0]);
}

std::optional<QString> TChangeRPMF::ask(QWidget *parent, const QString &pb)
{
    TChangeRPMF dialog(pb, parent);
    // Any result other than Accepted, including closing the window, gives nullopt.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.chosenSpeed();
}
