// The Records window's Paste from Discogs and Look Up on Discogs.
#include "records/ui/TRecordsF.h"

#include "app/Database.h"
#include "app/ProgramFolders.h"
#include "app/Settings.h"
#include "platform/Prompter.h"
#include "reports/SleeveImages.h"
#include "reports/SleeveSlots.h"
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

void TRecordsF::setDiscogsLookUp(DiscogsLookUp lookUp)
{
    m_discogsLookUp = std::move(lookUp);
    m_commands->action("MnDiscogsLookUp")->setVisible(bool(m_discogsLookUp));
    updateCommands();
}

void TRecordsF::lookUpOnDiscogs()
{
    if (!m_discogsLookUp || m_recs->state() != DataSet::State::Insert)
        return;
    const std::optional<DiscogsReplies::LookedUp> found = m_discogsLookUp(this);
    if (found && m_recs->state() == DataSet::State::Insert)
        applyDiscogsLookUp(*found);
}

namespace {

// The text of the field, or the fallback while the field is still blank
// (the title strip artist and A side song are made when the record is saved).
QString valueOr(const DataSet &record, const char *field, const QString &fallback)
{
    const QString value = record.string(QLatin1String(field)).trimmed();
    return value.isEmpty() ? fallback : value;
}

} // namespace

void TRecordsF::saveSleevePicture(int slot, const DiscogsReplies::LookedUp &found)
{
    // Named as a pasted sleeve picture is, under a free name: no file is replaced.
    const SleeveImages::SaveResult saved = SleeveImages::savePasted(
        found.picture, programFolders().sleeveImages, valueOr(*m_recs, "DISPARTIST", found.fields.artist),
        valueOr(*m_recs, "SONGA", found.fields.sideA), slot);
    if (!saved.saved) {
        Prompter::current().error(QStringLiteral("The sleeve image could not be saved.\n") + saved.error);
        return;
    }
    m_recs->setValue(SleeveImages::fieldOf(slot), saved.name);
}

void TRecordsF::applyDiscogsLookUp(const DiscogsReplies::LookedUp &found)
{
    if (!found.rpm.isEmpty() && found.rpm != m_recs->string(QStringLiteral("PB")).trimmed())
        m_rules->applySpeed(found.rpm);
    applyDiscogsPaste(found.fields);
    if (!found.artistB.isEmpty() && found.artistB != found.fields.artist)
        m_rules->artistBChanged(found.artistB);
    if (!found.picture.isNull()) {
        SleeveSlots sleeves(*m_recs, programFolders().sleeveImages);
        const int slot = sleeves.firstEmptySlot();
        if (slot == 0)
            Prompter::current().information(QStringLiteral("The four sleeve image slots of the record are taken, "
                                                           "so the Discogs picture was not added."));
        else
            saveSleevePicture(slot, found);
    }
    loadEditors();
    m_general->artistA()->setFocus();
}
