// The Records window's Paste from Discogs.
#include "records/ui/TRecordsF.h"

#include "app/Database.h"
#include "records/LookupLists.h"
#include "records/RecordRules.h"
#include "records/ui/RecordCommands.h"
#include "records/ui/RecordEditors.h"
#include "records/ui/RecordGeneralPage.h"

#include <QAction>
#include <QComboBox>

void TRecordsF::setDiscogsPaster(DiscogsPaster paster)
{
    m_discogsPaster = std::move(paster);
    m_commands->action("MnDiscogs")->setVisible(bool(m_discogsPaster));
    updateCommands();
}

void TRecordsF::pasteFromDiscogs()
{
    if (!m_discogsPaster || m_recs->state() != DataSet::State::Insert)
        return;
    const std::optional<DiscogsPaste::Release> pasted = m_discogsPaster(this);
    if (pasted && m_recs->state() == DataSet::State::Insert)
        applyDiscogsPaste(*pasted);
}

void TRecordsF::applyDiscogsPaste(const DiscogsPaste::Release &pasted)
{
    m_recs->setValue(QStringLiteral("TITLEA1"), pasted.sideA);
    m_recs->setValue(QStringLiteral("TITLEB1"), pasted.sideB);
    m_recs->setValue(QStringLiteral("LABEL"), pasted.label);
    m_recs->setValue(QStringLiteral("MFG_ID"), pasted.catNo);
    m_recs->setValue(QStringLiteral("RELEASEA"), pasted.year);
    m_recs->setValue(QStringLiteral("STYLE"), pasted.style);
    // The artist goes through the record rules as a typed one does: a new
    // name joins the artist list with its file name (the Artist File Name
    // dialog proposes it) and the B side takes it while blank.
    m_rules->artistAChanged(pasted.artist);
    const QSqlDatabase db = Database::connection();
    addLookupValue(db, LookupList::Labels, pasted.label);
    addLookupValue(db, LookupList::Styles, pasted.style);
    m_editors->fillLookups();
    loadEditors();
    m_general->artistA()->setFocus();
}
