/*
 * Explains how artist file names are formed, lets the user choose to keep or remove a leading THE,
 * and then runs ArtistNameTools::CreateArtistFileNames with a progress bar. Start stays disabled
 * until one of the two options is checked, and showEvent checks one from the saved preference.
 * While the creation runs, m_running blocks a second start and any close, and Cancel is hidden. A
 * success accepts the dialog. A failure restores Cancel (unless setCancelVisible(false) was
 * called) and enables Start again so the user can retry.
 */
#include "lists/ui/TNewFileNameF.h"

#include "app/Database.h"
#include "app/Settings.h"
#include "lists/ArtistNameTools.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The read-only text shown at the top of the dialog.
QString explanation()
{
    return QStringLiteral(
        "A single name, such as ZOZU will be initialized without any changes as ZOZU.\n\n"
        "A name that starts with THE, such as THE WHO, is filed under the rest of the name: "
        "WHO, THE when THE is kept, or WHO when THE is removed (see the option below).\n\n"
        "A name that holds a comma, an ampersand (&), a slash (/), a hyphen (-) or the word AND, "
        "such as SAM & DAVE or PETER, PAUL AND MARY, is a group name and is kept whole.\n\n"
        "Any other name is split at its first space and the first word moves to the end: "
        "BUDDY HOLLY becomes HOLLY, BUDDY. A name such as BEN E. KING becomes E. KING, BEN, "
        "which you may correct by hand on the Artists screen.\n\n"
        "The artist file names of all your records are updated to match.\n\n"
        "NOTE: Please read the Help file section on New Artist File Name for tips on correcting band names.");
}

} // namespace

TNewFileNameF::TNewFileNameF(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("NewFileNameF"));
    setWindowTitle(QStringLiteral("Artist File Name Creation"));

    auto *text = new QPlainTextEdit(explanation(), this);
    text->setObjectName(QStringLiteral("MmExplain"));
    text->setReadOnly(true);
    text->setMinimumSize(460, 240);

    auto *group = new QGroupBox(QStringLiteral("\"THE\" File Name Option (Select option to enable Start button)"), this);
    group->setObjectName(QStringLiteral("RgTheOption"));
    m_keepThe = new QRadioButton(QStringLiteral("Keep THE (ZEZEZAV, THE)"), group);
    m_keepThe->setObjectName(QStringLiteral("RbKeepThe"));
    m_removeThe = new QRadioButton(QStringLiteral("Remove THE (ZEZEZAV)"), group);
    m_removeThe->setObjectName(QStringLiteral("RbRemoveThe"));
    // The group gives one buttonToggled signal for both options, which keeps Start's enabled state
    // up to date.
    auto *buttons = new QButtonGroup(this);
    buttons->addButton(m_keepThe);
    buttons->addButton(m_removeThe);
    auto *groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(m_keepThe);
    groupLayout->addWidget(m_removeThe);

    auto *note = new QLabel(
        QStringLiteral("The option selected will set the Preferences setting for Remove \"THE\" From Artist File Name"), this);
    note->setWordWrap(true);

    m_start = new QPushButton(QStringLiteral("Start File Name Creation"), this);
    m_start->setObjectName(QStringLiteral("BtStart"));
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("PbProgress"));
    // The bar appears only while start runs and takes the place next to Start.
    m_progress->hide();
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("BtCancel"));

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_start);
    bottom->addWidget(m_progress, 1);
    bottom->addStretch();
    bottom->addWidget(m_cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text, 1);
    layout->addWidget(group);
    layout->addWidget(note);
    layout->addLayout(bottom);

    connect(buttons, &QButtonGroup::buttonToggled, this, [this] { updateStart(); });
    connect(m_start, &QPushButton::clicked, this, &TNewFileNameF::start);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // No option is checked yet, so Start begins disabled.
    updateStart();
}

void TNewFileNameF::setCancelVisible(bool visible)
{
    // Remembered because start hides Cancel while running and must later restore whatever
    // visibility was asked for here, and because reject refuses to close when this is false.
    m_cancelAllowed = visible;
    m_cancel->setVisible(visible);
}

void TNewFileNameF::showEvent(QShowEvent *event)
{
    (settings().prefs.removeThe ? m_removeThe : m_keepThe)->setChecked(true);
    QDialog::showEvent(event);
}

// Escape and the window's close button also come here. With Cancel hidden, or during a run, the
// dialog stays open.
void TNewFileNameF::reject()
{
    // Without Cancel (at start-up) the names have to be created; while the
    // creation runs the window stays.
    if (m_cancelAllowed && !m_running)
        QDialog::reject();
}

void TNewFileNameF::updateStart()
{
    // Both conditions are needed: a chosen option, and no run in progress.
    m_start->setEnabled(!m_running && (m_keepThe->isChecked() || m_removeThe->isChecked()));
}

void TNewFileNameF::start()
{
    // Guards against a second run starting on top of one already running.
    if (m_running)
        return;
    m_running = true;
    updateStart();
    m_cancel->hide();
    m_progress->setValue(0);
    m_progress->show();
    // The callback sets the maximum on every call, since only the creator knows the total.
    // processEvents repaints the bar but keeps clicks and keys out until the run ends.
    const bool ok = ArtistNameTools::CreateArtistFileNames(
        Database::connection(), m_removeThe->isChecked(), [this](int done, int total) {
            m_progress->setMaximum(total);
            m_progress->setValue(done);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    m_progress->hide();
    m_running = false;
    // Only a successful run closes the dialog. After a failure the same option stays checked, so
    // Start can be pressed again.
    if (ok) {
        accept();
    } else {
        m_cancel->setVisible(m_cancelAllowed);
        updateStart();
    }
}
