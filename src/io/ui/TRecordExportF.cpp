/*
 * Builds the "Export Record Data" dialog: a separator list, a column-headers check box and a file
 * name box, with OK and Cancel. Every edit of the name re-runs RecordExport::nameAccepted to
 * enable or disable OK, and every showing puts the placeholder name back and selects it. OK calls
 * exportRecords, which passes the database, the Exports folder, the name, the separator for the
 * list's current index and the header choice to RecordExport::exportRecords under a wait cursor. A
 * failure is reported through the Prompter and leaves the dialog open; a success shows the
 * completion message and accepts the dialog.
 */
#include "io/ui/TRecordExportF.h"


#include "app/Database.h"
#include "app/ProgramFolders.h"
#include "io/CsvReader.h"
#include "io/RecordExport.h"
#include "io/ui/ImportWizardParts.h"
#include "platform/Prompter.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TRecordExportF::TRecordExportF(QWidget *parent, const QSqlDatabase &db)
    : QDialog(parent), m_db(db.isValid() ? db : Database::connection())
{
    setObjectName(QStringLiteral("RecordExportF"));
    // Created before the controls so that each editor can be handed to it as soon as it is made.
    m_enterMovesOn = new EnterMovesFocus(this);
    setWindowTitle(QStringLiteral("Export Record Data"));

    auto *heading = new QLabel(QStringLiteral("Export Record Data to CSV File"), this);
    heading->setObjectName(QStringLiteral("LbHeading"));
    QFont headingFont = heading->font();
    // The heading is a quarter larger than the label's own font, e.g. 9 pt becomes 11.25 pt, and
    // bold.
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.25);
    headingFont.setBold(true);
    heading->setFont(headingFont);

    auto *text = new QLabel(QStringLiteral("The data of your Records database is exported to a CSV (comma separated "
                                           "values) file that any spreadsheet program can read.\n\n"
                                           "The file will be placed in the Exports folder of the program."),
                            this);
    text->setWordWrap(true);

    m_separator = new QComboBox(this);
    m_separator->setObjectName(QStringLiteral("CbSeparator"));
    // The item order is the index that Csv::separatorForIndex receives at export, so inserting or
    // reordering items changes which character each entry exports with.
    m_separator->addItems({QStringLiteral("Comma (,)"), QStringLiteral("Semicolon (;)"), QStringLiteral("Tilde (~)"),
                           QStringLiteral("Pipe (|)"), QStringLiteral("Tab")});
    // Enter or a closing drop-down moves on; Down or a letter on the closed
    // list only changes the separator.
    m_enterMovesOn->watch(m_separator);
    ImportWizardParts::moveOnWhenListCloses(m_separator);
    m_headers = new QCheckBox(QStringLiteral("Include Column Headers"), this);
    m_headers->setObjectName(QStringLiteral("CbIncludeHeaders"));
    m_headers->setChecked(true);
    m_enterMovesOn->watch(m_headers);
    m_fileName = new QLineEdit(this);
    m_fileName->setObjectName(QStringLiteral("EdFileName"));
    m_enterMovesOn->watch(m_fileName);
    auto *note = new QLabel(QStringLiteral("Don't add an extenstion"), this);
    note->setEnabled(false);

    m_export = new QPushButton(QStringLiteral("OK"), this);
    m_export->setObjectName(QStringLiteral("BtExport"));
    // Auto-default is off on both buttons so that Enter pressed in a watched editor moves focus
    // instead of clicking OK or Cancel.
    m_export->setAutoDefault(false);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("BtCancel"));
    cancel->setAutoDefault(false);
    connect(m_export, &QPushButton::clicked, this, &TRecordExportF::exportRecords);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // OK's enabled state follows the text on every edit; the connection is made before the
    // placeholder is set below, so the placeholder is judged too.
    connect(m_fileName, &QLineEdit::textChanged, this,
            [this](const QString &name) { m_export->setEnabled(RecordExport::nameAccepted(name)); });

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Separator/Delimiter Character"), m_separator);
    form->addRow(QString(), m_headers);
    auto *nameRow = new QVBoxLayout;
    nameRow->setSpacing(2);
    nameRow->addWidget(m_fileName);
    nameRow->addWidget(note);
    form->addRow(QStringLiteral("File Name"), nameRow);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_export);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(text);
    layout->addSpacing(8);
    layout->addLayout(form);
    layout->addStretch();
    layout->addLayout(buttons);
    setMinimumWidth(440);
    // Setting the text after the connection fires textChanged, so OK starts out enabled or
    // disabled to match the placeholder.
    m_fileName->setText(QStringLiteral("<Enter File Name>"));
}

void TRecordExportF::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Each showing restores the placeholder, so a dialog shown again does not keep the previous
    // name.
    m_fileName->setText(QStringLiteral("<Enter File Name>"));
    m_fileName->setFocus();
    // All text is selected so the first key typed replaces the placeholder.
    m_fileName->selectAll();
}

bool TRecordExportF::exportRecords()
{
    // exportRecords is public and can be called without the OK button, so the name is checked
    // again here; a refused name returns false and keeps the dialog open.
    if (!RecordExport::nameAccepted(m_fileName->text()))
        return false;
    // The busy cursor covers only the export and is restored before any message, so a prompt never
    // appears under a wait cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const RecordExport::Result r =
        RecordExport::exportRecords(m_db, programFolders().exports, m_fileName->text(),
                                    Csv::separatorForIndex(m_separator->currentIndex()), m_headers->isChecked());
    QApplication::restoreOverrideCursor();
    if (!r.ok) {
        // The dialog stays open with its choices on failure, so the user can change them and try
        // again.
        Prompter::current().error(r.error);
        return false;
    }
    QString error;
    // The completion message is built from the base name derived from the typed text.
    Prompter::current().information(RecordExport::completeMessage(RecordExport::baseName(m_fileName->text(), &error)));
    // Only a successful export closes the dialog, with Accepted.
    accept();
    return true;
}
