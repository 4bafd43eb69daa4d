#include "records/ui/EditorTabStops.h"

#include "app/TabStopItems.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The record editors the way the Records window names them.
struct EditorForm {
    QWidget form;
    EditorForm()
    {
        for (const TabStopItem &item : tabStopItems())
            for (const QString &name : item.editors) {
                QWidget *w = nullptr;
                if (name.startsWith(QLatin1String("Cb"))) {
                    auto *combo = new QComboBox(&form);
                    combo->setEditable(true);
                    w = combo;
                } else if (name.startsWith(QLatin1String("Rg"))) {
                    auto *group = new QGroupBox(&form);
                    new QRadioButton(group);
                    new QRadioButton(group);
                    w = group;
                } else {
                    w = new QLineEdit(&form);
                }
                w->setObjectName(name);
            }
        auto *recNum = new QPushButton(&form);
        recNum->setObjectName(QStringLiteral("EdRecNum"));
        recNum->setFocusPolicy(Qt::NoFocus);
    }
    QWidget *editor(const char *name) const { return form.findChild<QWidget *>(QLatin1String(name)); }
    bool tabStop(const char *name) const { return editor(name)->focusPolicy() == Qt::StrongFocus; }
    bool caps(const char *name) const
    {
        QWidget *w = editor(name);
        if (auto *combo = qobject_cast<QComboBox *>(w))
            w = combo->lineEdit();
        return w->property("caps").toBool();
    }
};

} // namespace

TEST(EditorTabStops, EachFlagReachesItsEditorsAndTheEditorsThatFollowIt)
{
    EditorForm f;
    TabStops t;
    setAllTabStops(t, false);
    setAllUppercase(t, false);
    t.costTab = true;      // cost and value together
    t.scriptATab = true;   // a group of choices: its buttons too
    t.labelTab = true;     // an editable list: its text line too
    t.titleA1Caps = true;  // every song line follows A side line 1
    t.artistACaps = true;  // B side and title strip artist follow the A side artist
    t.releaseACaps = true; // the B side year follows the A side year
    applyTabStopsAndCase(&f.form, t);

    for (const char *on : {"EdCost", "EdValue", "RgScriptA", "CbLabel"})
        EXPECT_TRUE(f.tabStop(on)) << on;
    for (const char *off : {"EdArtA", "EdTitleA1", "RgScriptB", "EdCustN3", "CbOSleeve"})
        EXPECT_EQ(f.editor(off)->focusPolicy(), Qt::ClickFocus) << off;
    for (QRadioButton *b : f.editor("RgScriptA")->findChildren<QRadioButton *>())
        EXPECT_EQ(b->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(static_cast<QComboBox *>(f.editor("CbLabel"))->lineEdit()->focusPolicy(), Qt::StrongFocus);
    // The record number button never takes focus.
    EXPECT_EQ(f.editor("EdRecNum")->focusPolicy(), Qt::NoFocus);

    for (const char *on : {"EdTitleA1", "EdTitleA2", "EdTitleB1", "EdTitleB2", "EdArtA", "EdArtB", "EdDispArtist",
                           "EdReleaseA", "EdReleaseB"})
        EXPECT_TRUE(f.caps(on)) << on;
    for (const char *off : {"CbLabel", "EdChartB", "EdInfoB", "EdCustS1", "CbLocation"})
        EXPECT_FALSE(f.caps(off)) << off;

    // Turned off again: every editor follows.
    setAllTabStops(t, true);
    setAllUppercase(t, false);
    applyTabStopsAndCase(&f.form, t);
    EXPECT_TRUE(f.tabStop("EdArtA"));
    EXPECT_TRUE(f.tabStop("EdCustN3"));
    EXPECT_FALSE(f.caps("EdTitleB2"));
    EXPECT_FALSE(f.caps("EdDispArtist"));
}
