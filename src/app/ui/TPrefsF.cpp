/*
 * Runs the Preferences dialog. It copies the stored preferences and custom field names into
 * members, builds four tab pages whose controls a PrefsBinder ties to that copy, and then loads
 * the controls from it. Link labels on the pages call the change methods, which use replaceable
 * callbacks to pick pictures, choose a colour and edit tab stops, and then refresh what the window
 * shows. Every page must be built before the load, because the load and the show methods use
 * widgets the builders create. Every way of closing ends in done, which stores the controls back
 * into the copy, writes the copy into settings() and emits preferencesChanged.
 */
#include "app/ui/TPrefsF.h"

#include "app/Database.h"
#include "app/ProgramFolders.h"
#include "app/SettingsSignals.h"
#include "app/ui/PrefsBinder.h"
#include "platform/Prompter.h"
#include "platform/ui/LinkLabel.h"
#include "strips/ui/TGraphicF.h"
#include "strips/ui/TStarsF.h"
#include "strips/ui/TTabStopsF.h"

#include <QButtonGroup>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Preview sizes handed to the pickers; the graphics page builds its boxes with the same sizes,
// 300x100, 300x50 and 73x72.
QSize previewSize45() { return {300, 100}; }
QSize previewSize78() { return {300, 50}; }
QSize previewSizeStar() { return {73, 72}; }

// Shows a picture file of a folder in a fixed box, or says it is missing.
void showPicture(QLabel *box, const QString &folder, const QString &file, bool keepAspect)
{
    // Clearing first drops any earlier pixmap or text, so a failed load never leaves the previous
    // picture showing.
    box->clear();
    const QString path = QDir(folder).filePath(file);
    QImageReader reader(path);
    // Applies the file's own orientation data, so a rotated photo shows upright.
    reader.setAutoTransform(true);
    // An empty name, or a path that is not a regular file, gives a null image without reading
    // anything; that null image leads to the missing text below, as does a file the reader cannot
    // decode.
    const QImage img = file.isEmpty() || !QFileInfo(path).isFile() ? QImage() : reader.read();
    if (img.isNull()) {
        box->setText(QStringLiteral("No image found"));
        return;
    }
    // Each box is fixed at the preview size plus 2 pixels for its 1-pixel border, so this recovers
    // the inner area: a 302x102 box scales to 300x100. Stars keep their aspect, so a 200x100
    // picture fits the 73x72 star area as about 73x36, while backgrounds stretch to fill the area.
    const QSize size = box->size() - QSize(2, 2);
    box->setPixmap(QPixmap::fromImage(img.scaled(size, keepAspect ? Qt::KeepAspectRatio : Qt::IgnoreAspectRatio,
                                                 Qt::SmoothTransformation)));
}

// Maps a custom field's link label name to the matching name in n, or null for any other label.
// The labels on the custom page use exactly these ten names, which is why the constructor can
// dereference the result without a check.
QString *nameOf(CustomFieldNames &n, const QString &label)
{
    if (label == QLatin1String("LbCustS1")) return &n.text1;
    if (label == QLatin1String("LbCustS2")) return &n.text2;
    if (label == QLatin1String("LbCustS3")) return &n.text3;
    if (label == QLatin1String("LbCustN1")) return &n.number1;
    if (label == QLatin1String("LbCustN2")) return &n.number2;
    if (label == QLatin1String("LbCustN3")) return &n.number3;
    if (label == QLatin1String("LbCustL1")) return &n.logical1;
    if (label == QLatin1String("LbCustL2")) return &n.logical2;
    if (label == QLatin1String("LbCustD1")) return &n.date1;
    if (label == QLatin1String("LbCustD2")) return &n.date2;
    return nullptr;
}

} // namespace

TPrefsF::TPrefsF(QWidget *parent)
    : QDialog(parent), m_prefs(settings().prefs), m_names(settings().customFields)
{
    setObjectName(QStringLiteral("PrefsF"));
    setWindowTitle(QStringLiteral("Preferences"));
    // The binder reads and writes m_prefs; its callback lets the controls move focus on Enter.
    m_binder = new PrefsBinder(m_prefs, [this] { focusNextChild(); }, this);

    // Default choosers. The setters can replace them before exec, and every change method goes
    // through these members.
    m_pickBackground = [this](const PicturePickRequest &r) { return TGraphicF::pick(r, this); };
    m_pickStar = [this](const PicturePickRequest &r) { return TStarsF::pick(r, this); };
    m_chooseColor = [this](const QColor &current) {
        return QColorDialog::getColor(current, this, QStringLiteral("Adjustment Panel Color"));
    };
    m_editTabStops = [](QWidget *owner) { return TTabStopsF::edit(programFolders().data, owner); };

    auto *menuBar = new QMenuBar(this);
    QAction *close = menuBar->addAction(QStringLiteral("Close"), this, &QDialog::accept);
    close->setObjectName(QStringLiteral("MnClose"));

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PcPrefs"));
    // The builders create the widgets the members point to (m_cost, m_value, the picture boxes,
    // m_colorLabel and m_customLabels), so they must run before the load and the show calls below.
    m_pages->addTab(buildProgramPage(), QStringLiteral("Program Settings"));
    m_pages->addTab(buildDefaultsPage(), QStringLiteral("New Record Defaults"));
    m_pages->addTab(buildCustomPage(), QStringLiteral("Custom Fields"));
    m_pages->addTab(buildGraphicsPage(), QStringLiteral("Default Graphics"));
    m_pages->setCurrentIndex(0);

    auto *closeButton = new QPushButton(QStringLiteral("Close"), this);
    closeButton->setObjectName(QStringLiteral("BtClose"));
    // Enter moves between the controls; only a click closes.
    closeButton->setAutoDefault(false);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(closeButton);

    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addWidget(m_pages, 1);
    layout->addLayout(bottom);

    // Choosing from a drop-down list moves on, as Enter does.
    for (QComboBox *combo : findChildren<QComboBox *>())
        connect(combo, &QComboBox::activated, this, [this] { focusNextChild(); });

    // Loads the controls from the copy. The custom name labels, previews, colour swatch and
    // currency prefixes are set by hand after it, because they do not go through the binder.
    m_binder->load();
    for (QLabel *label : std::as_const(m_customLabels))
        label->setText(*nameOf(m_names, label->objectName()));
    showPictures();
    showAdjPanelColor();
    showCurrency();
}

void TPrefsF::showModal(QWidget *parent)
{
    // A stack object is enough, because exec blocks until done has saved.
    TPrefsF window(parent);
    window.exec();
}

LinkLabel *TPrefsF::link(const QString &text, const char *name, const QString &hint)
{
    auto *l = new LinkLabel(text);
    l->setObjectName(QLatin1String(name));
    l->setToolTip(hint);
    // Tab focus makes the links reachable from the keyboard; the focus rule highlights the link
    // that has it.
    l->setFocusPolicy(Qt::TabFocus);
    l->setStyleSheet(QStringLiteral("QLabel { color: #1a4fb5; text-decoration: underline; }"
                                    " QLabel:focus { background: #dde6f7; }"));
    return l;
}

void TPrefsF::setPickers(Picker background, Picker star)
{
    // An empty function leaves the current chooser in place, so a caller may replace just one of
    // the two.
    if (background)
        m_pickBackground = std::move(background);
    if (star)
        m_pickStar = std::move(star);
}

void TPrefsF::setColorChooser(ColorChooser chooser)
{
    if (chooser)
        m_chooseColor = std::move(chooser);
}

void TPrefsF::setTabStopsEditor(TabStopsEditor editor)
{
    if (editor)
        m_editTabStops = std::move(editor);
}

PreferenceValues TPrefsF::values() const
{
    // Copies the controls into m_prefs first, so the result includes edits that are not yet saved.
    m_binder->store();
    return m_prefs;
}

// --- Pictures --------------------------------------------------------------

PicturePickRequest TPrefsF::backgroundRequest(bool strip78) const
{
    PicturePickRequest r;
    // Every field is chosen by strip kind; the current file lets the picker start on the picture
    // now in use.
    r.folder = strip78 ? programFolders().strips78 : programFolders().strips45;
    r.kind = strip78 ? QStringLiteral("78 Strips") : QStringLiteral("45 Strips");
    r.currentFile = strip78 ? m_prefs.def78Image : m_prefs.def45Image;
    r.previewSize = strip78 ? previewSize78() : previewSize45();
    r.multiAllowed = false;
    r.caption = strip78 ? QStringLiteral("78 Default Title Strip Background")
                        : QStringLiteral("45 Default Title Strip Background");
    return r;
}

PicturePickRequest TPrefsF::starRequest() const
{
    PicturePickRequest r;
    r.folder = programFolders().stars;
    r.kind = QStringLiteral("Stars");
    r.currentFile = m_prefs.defStarImage;
    r.previewSize = previewSizeStar();
    r.multiAllowed = false;
    r.caption = QStringLiteral("Default Star Image");
    return r;
}

void TPrefsF::showPictures()
{
    const ProgramFolders &f = programFolders();
    showPicture(m_image45, f.strips45, m_prefs.def45Image, false);
    showPicture(m_image78, f.strips78, m_prefs.def78Image, false);
    showPicture(m_imageStar, f.stars, m_prefs.defStarImage, true);
    m_name45->setText(m_prefs.def45Image);
    m_name78->setText(m_prefs.def78Image);
    m_nameStar->setText(m_prefs.defStarImage);
}

void TPrefsF::changeBackground(bool strip78)
{
    const PicturePickResult chosen = m_pickBackground(backgroundRequest(strip78));
    // A cancelled pick or an empty file name leaves the preference unchanged.
    if (!chosen.accepted || chosen.file.isEmpty())
        return;
    (strip78 ? m_prefs.def78Image : m_prefs.def45Image) = chosen.file;
    showPictures();
}

void TPrefsF::changeStar()
{
    const PicturePickResult chosen = m_pickStar(starRequest());
    if (!chosen.accepted || chosen.file.isEmpty())
        return;
    m_prefs.defStarImage = chosen.file;
    showPictures();
}

void TPrefsF::assignImage(Preferences::ImageTarget target)
{
    using Preferences::ImageTarget;
    // Any target other than Stars or Backgrounds78 takes the 45 image.
    const QString file = target == ImageTarget::Stars        ? m_prefs.defStarImage
                         : target == ImageTarget::Backgrounds78 ? m_prefs.def78Image
                                                                : m_prefs.def45Image;
    // Passes the file the window shows now, which may not be saved yet.
    Preferences::AssignDefaultImage(target, file, programFolders().home);
}

// --- Custom field names, colour, tab stops -----------------------------------

void TPrefsF::changeCustomName(QLabel *label)
{
    QString *target = nameOf(m_names, label->objectName());
    if (!target)
        return;
    const QString hint = label->toolTip();
    // The label's tooltip is the prompt title and also names the field in the question; the
    // current name is the starting text.
    const std::optional<QString> answer =
        Prompter::current().input(hint, QStringLiteral("Enter new name for ") + hint, *target);
    // The copy and the label change only when a new name comes back; otherwise both stay as they
    // were.
    if (const std::optional<QString> name = Preferences::changedCustomFieldName(*target, answer)) {
        *target = *name;
        label->setText(*name);
    }
}

void TPrefsF::showAdjPanelColor()
{
    const QColor c = m_prefs.adjPanelQColor();
    // The text colour follows the swatch's lightness, which runs from 0 to 255. Navy has lightness
    // 64 and gets white text; pure blue has lightness 127 and gets black text.
    m_colorLabel->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border: 1px solid #8c8478; }")
                                    .arg(c.name(), c.lightness() < 110 ? QStringLiteral("white")
                                                                       : QStringLiteral("black")));
}

void TPrefsF::changeAdjPanelColor()
{
    const QColor chosen = m_chooseColor(m_prefs.adjPanelQColor());
    if (!chosen.isValid())
        return;
    m_prefs.setAdjPanelQColor(chosen);
    showAdjPanelColor();
}

void TPrefsF::editTabStops()
{
    // The tab-stop window labels the custom items with the names shown here.
    settings().customFields = m_names;
    m_editTabStops(this);
}

void TPrefsF::showCurrency()
{
    auto *group = findChild<QGroupBox *>(QStringLiteral("RgCurrencySymbol"));
    auto *buttons = group ? group->findChild<QButtonGroup *>() : nullptr;
    // Reads the radio buttons when it finds them, so a click shows at once, before any store.
    // checkedId is -1 when no button is checked, and qMax turns that into the first choice.
    // Without the group it falls back to the stored choice.
    const int choice = buttons ? qMax(0, buttons->checkedId()) : m_prefs.currencySymbol;
    const QString symbol = Preferences::currencySymbolText(choice);
    const bool after = Preferences::currencySymbolAfter(choice);
    // On both money boxes the symbol goes in front of the number, or after it with a space
    // between.
    for (QDoubleSpinBox *spin : {m_cost, m_value}) {
        spin->setPrefix(after ? QString() : symbol);
        spin->setSuffix(after ? QStringLiteral(" ") + symbol : QString());
    }
}

// --- Closing -----------------------------------------------------------------

void TPrefsF::save()
{
    // The store comes first, so the copy holds what the controls show before it replaces the
    // settings.
    m_binder->store();
    Settings &s = settings();
    s.prefs = m_prefs;
    s.customFields = m_names;
    Q_EMIT settingsSignals().preferencesChanged();
}

void TPrefsF::done(int result)
{
    // Reject from Escape or the title bar also lands here, so every close saves.
    save();
    QDialog::done(result);
}
