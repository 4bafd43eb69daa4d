// The Records window driven from the keyboard as a collector enters records:
// keys go to the focused editor, Tab and Enter move on, the scripted
// prompter answers the questions.
#include "records/ui/TRecordsF.h"

#include "RecordsHome.h"
#include "ScriptedPrompter.h"
#include "app/SettingsSignals.h"
#include "lists/ui/TArtFileF.h"
#include "platform/GridModel.h"
#include "platform/ui/DataGrid.h"
#include "records/RecordRules.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <optional>

namespace {

using recordsdb::exec;
using recordsdb::scalar;

class RecordsKeyboard : public ::testing::Test
{
protected:
    void SetUp() override
    {
        exec("DELETE FROM recs");
        exec("DELETE FROM CONDITIONS");
        exec("INSERT INTO CONDITIONS (CONDITION) VALUES ('VG+'), ('NM')");
        exec("DELETE FROM STYLES");
        exec("INSERT INTO STYLES (STYLE) VALUES ('Easy Listening')");
        add(1, "MARTY ROBBINS", "EL PASO", "RUNNING GUN", "45");
        add(2, "PATSY CLINE", "CRAZY", "WHO CAN I COUNT ON", "45");
        add(3, "BING CROSBY", "WHITE CHRISTMAS", "ADESTE FIDELES", "78");
        // Every artist typed below is new: the Artist File Name dialog
        // takes the proposed file name.
        artistDialogs = 0;
    }

    void add(int number, const char *artist, const char *a, const char *b, const char *pb)
    {
        exec("INSERT INTO recs (RECNUM, ARTISTA, TITLEA1, SONGA, ARTISTB, TITLEB1, SONGB, DISPARTIST, PB, PRINT,"
             " RECQTY, RECCOST, RECVAL, PBNUM, STYLE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 1, 0, 0, 0, 'Easy Listening')",
             {number, artist, a, a, artist, b, b, artist, pb});
        exec("INSERT OR IGNORE INTO ARTISTS (ARTNAME, ARTFILE) VALUES (?, ?)", {artist, artist});
    }
    qint64 keyOf(const char *songA)
    {
        return scalar("SELECT RLOC FROM recs WHERE SONGA = ?", {QString::fromUtf8(songA)}).toLongLong();
    }

    void open(TRecordsF &w)
    {
        window = &w;
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    // The window's focus widget (the one keys go to while it is active).
    QWidget *focused() const { return window ? window->focusWidget() : QApplication::focusWidget(); }
    std::string focusedName() const
    {
        QWidget *f = focused();
        if (f && f->parentWidget() && qobject_cast<QComboBox *>(f->parentWidget()))
            f = f->parentWidget();
        if (f && f->parentWidget() && qobject_cast<QAbstractSpinBox *>(f->parentWidget()))
            f = f->parentWidget();
        return f ? f->objectName().toStdString() : std::string("<none>");
    }
    // The window is active again once a dialog it opened has closed.
    void activate() const
    {
        if (window && QApplication::activeWindow() != window) {
            QApplication::setActiveWindow(window);
            QCoreApplication::processEvents();
        }
    }
    // Keys as typed: the event loop runs between them.
    void keys(const QString &text) const
    {
        activate();
        for (const QChar c : text) {
            QTest::keyClicks(focused(), QString(c));
            QCoreApplication::processEvents();
        }
    }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) const
    {
        activate();
        QTest::keyClick(focused(), k, m);
        QCoreApplication::processEvents();
    }

    // Accepts every Artist File Name dialog that shows with its proposal.
    void acceptArtistDialogs()
    {
        auto *timer = new QTimer(&scripts);
        timer->setInterval(0);
        QObject::connect(timer, &QTimer::timeout, timer, [this] {
            if (auto *d = qobject_cast<TArtFileF *>(QApplication::activeModalWidget())) {
                ++artistDialogs;
                d->findChild<QPushButton *>(QStringLiteral("BtOK"))->click();
            }
        });
        timer->start();
    }

    // One record as a collector types it: artist, Tab, A title, Tab, B title,
    // Tab, label, style, condition, catalogue number, cost, value, each left
    // with Tab, then Enter on Save.
    struct Typed {
        const char *artist, *titleA, *titleB, *label, *condition, *cost, *value;
    };
    void typeRecord(const Typed &r)
    {
        ASSERT_EQ(focusedName(), "EdArtA");
        keys(QString::fromUtf8(r.artist));
        key(Qt::Key_Tab);
        ASSERT_EQ(focusedName(), "EdTitleA1");
        keys(QString::fromUtf8(r.titleA));
        key(Qt::Key_Tab);
        ASSERT_EQ(focusedName(), "EdTitleB1");
        keys(QString::fromUtf8(r.titleB));
        key(Qt::Key_Tab);
        ASSERT_EQ(focusedName(), "CbLabel");
        keys(QString::fromUtf8(r.label));
        key(Qt::Key_Delete); // drops a completion the list shows after it
        key(Qt::Key_Tab);
        ASSERT_EQ(focusedName(), "EdMfgID");
        key(Qt::Key_Tab);
        ASSERT_EQ(focusedName(), "CbStyle");
        key(Qt::Key_Tab);
        ASSERT_EQ(focusedName(), "CbCondition");
        keys(QString::fromUtf8(r.condition));
        key(Qt::Key_Delete); // "VG" beside "VG+" in the list
        key(Qt::Key_Tab);
        ASSERT_EQ(focusedName(), "EdCost");
        keys(QString::fromUtf8(r.cost));
        key(Qt::Key_Tab);
        ASSERT_EQ(focusedName(), "EdValue");
        keys(QString::fromUtf8(r.value));
        key(Qt::Key_Tab);
        ASSERT_EQ(focusedName(), "BtTabSave");
        key(Qt::Key_Return);
    }

    RecordsHome home;
    ScriptedPrompter prompter;
    QObject scripts;
    int artistDialogs = 0;
    QWidget *window = nullptr;
};

// The "Done when" run: five records by keyboard only, for either speed,
// store exactly what was typed; the window stays open throughout.
TEST_F(RecordsKeyboard, FiveRecordsTypedInAStoreWhatWasTyped)
{
    for (const char *speed : {"45", "78"}) {
        SCOPED_TRACE(speed);
        settings().prefs.defRPM = QLatin1String(speed) == QLatin1String("78") ? PreferenceValues::Rpm78 : PreferenceValues::Rpm45;
        exec("DELETE FROM recs WHERE RECNUM > 3");
        const Typed records[] = {
            {"JOHNNY HORTON", "NORTH TO ALASKA", "THE MEAN OLD MAN", "COLUMBIA", "VG", "2.50", "7"},
            {"BRENDA LEE", "SWEET NOTHIN'S", "WEEP NO MORE MY BABY", "DECCA", "NM", "0.75", "12.5"},
            {"LEFTY FRIZZELL", "SAGINAW, MICHIGAN", "WHEN IT RAINS", "COLUMBIA", "VG", "1", "3"},
            {"KITTY WELLS", "MAKING BELIEVE", "WHOSE SHOULDER", "DECCA", "G", "3.25", "10"},
            {"HANK SNOW", "I'M MOVIN' ON", "WITH THIS RING", "RCA", "VG+", "4", "20"},
        };
        exec("DELETE FROM ARTISTS WHERE ARTNAME IN ('JOHNNY HORTON', 'BRENDA LEE', 'LEFTY FRIZZELL', 'KITTY WELLS',"
             " 'HANK SNOW')");
        artistDialogs = 0;
        TRecordsF w;
        open(w);
        acceptArtistDialogs();
        w.addRecord();
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(records[i].artist);
            prompter.answer(i < 4 ? Prompter::Answer::Yes : Prompter::Answer::No); // "Enter another record?"
            typeRecord(records[i]);
            if (HasFatalFailure())
                return;
            EXPECT_TRUE(w.isVisible()) << "Enter on Save keeps the window open";
            EXPECT_EQ(prompter.lastText(), QStringLiteral("Enter another record?"));
            if (i < 4) {
                EXPECT_EQ(w.recordTable().state(), DataSet::State::Insert);
                EXPECT_TRUE(w.findChild<QPushButton *>("BtTabSave")->isEnabled()) << "Save while typing the next";
                EXPECT_EQ(focusedName(), "EdArtA");
            }
        }
        EXPECT_EQ(artistDialogs, 5) << "every new artist was asked for its file name";
        EXPECT_EQ(w.recordTable().state(), DataSet::State::Browse);
        EXPECT_EQ(w.recordTable().string("SONGA"), QStringLiteral("I'M MOVIN' ON")) << "No stays on the saved record";
        QSqlQuery q(Database::connection());
        q.exec("SELECT ARTISTA, ARTISTB, DISPARTIST, TITLEA1, TITLEB1, LABEL, CONDITION, RECCOST, RECVAL, PB FROM recs"
               " WHERE RECNUM > 3 ORDER BY RECNUM");
        for (const Typed &r : records) {
            SCOPED_TRACE(r.artist);
            ASSERT_TRUE(q.next());
            EXPECT_EQ(q.value(0).toString(), QString::fromUtf8(r.artist));
            EXPECT_EQ(q.value(1).toString(), QString::fromUtf8(r.artist)) << "the B side follows";
            EXPECT_EQ(q.value(2).toString(), QString::fromUtf8(r.artist));
            EXPECT_EQ(q.value(3).toString(), QString::fromUtf8(r.titleA));
            EXPECT_EQ(q.value(4).toString(), QString::fromUtf8(r.titleB));
            EXPECT_EQ(q.value(5).toString(), QString::fromUtf8(r.label));
            EXPECT_EQ(q.value(6).toString(), QString::fromUtf8(r.condition));
            EXPECT_DOUBLE_EQ(q.value(7).toDouble(), QString::fromUtf8(r.cost).toDouble());
            EXPECT_DOUBLE_EQ(q.value(8).toDouble(), QString::fromUtf8(r.value).toDouble());
            EXPECT_EQ(q.value(9).toString(), QLatin1String(speed));
        }
        EXPECT_FALSE(q.next());
        w.reject();
    }
}

// Entering an editor by Tab, Shift+Tab or a click selects its whole text,
// so what is typed replaces it (a money box too); Enter on Save with No to
// "Enter another record?" stays on the saved record.
TEST_F(RecordsKeyboard, EnteringAnEditorSelectsItsText)
{
    TRecordsF w;
    open(w);
    w.showDetailPage();
    auto *cost = w.findChild<QDoubleSpinBox *>("EdCost");
    auto *value = w.findChild<QDoubleSpinBox *>("EdValue");
    auto *mfg = w.findChild<QLineEdit *>("EdMfgID");
    cost->setFocus(Qt::OtherFocusReason);
    key(Qt::Key_Tab);
    ASSERT_EQ(focusedName(), "EdValue");
    keys("12.5");
    key(Qt::Key_Backtab);
    ASSERT_EQ(focusedName(), "EdCost");
    keys("3");
    QTest::mouseClick(mfg, Qt::LeftButton, {}, QPoint(5, mfg->height() / 2));
    QCoreApplication::processEvents();
    ASSERT_EQ(focusedName(), "EdMfgID");
    keys("RCA 47-7150");
    EXPECT_EQ(cost->value(), 3.0);
    EXPECT_EQ(value->value(), 12.5);
    EXPECT_EQ(mfg->text(), QStringLiteral("RCA 47-7150"));

    // Enter on Save: saved, the window stays on the record.
    w.findChild<QPushButton *>("BtTabSave")->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Return);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.recordTable().state(), DataSet::State::Browse);
    EXPECT_EQ(scalar("SELECT MFG_ID FROM recs WHERE RECNUM = 1").toString(), QStringLiteral("RCA 47-7150"));
    EXPECT_EQ(scalar("SELECT RECCOST FROM recs WHERE RECNUM = 1").toDouble(), 3.0);
    EXPECT_TRUE(prompter.texts().isEmpty()) << prompter.texts().join('|').toStdString();
    w.reject();
}

// Escape cancels the edit in progress (asking whether to save what was
// changed) and otherwise does nothing; Enter in the grid never closes.
TEST_F(RecordsKeyboard, EscapeCancelsTheEditAndNeverClosesTheWindow)
{
    TRecordsF w;
    open(w);
    w.gridView()->setFocus();
    key(Qt::Key_Escape);
    key(Qt::Key_Return);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(prompter.texts().isEmpty());

    w.showDetailPage();
    auto *slot = w.findChild<QLineEdit *>("EdSlot");
    slot->setFocus(Qt::MouseFocusReason);
    keys("A7");
    ASSERT_TRUE(w.recordTable().isEditing());
    prompter.answer(Prompter::Answer::No);
    key(Qt::Key_Escape);
    EXPECT_EQ(prompter.lastText(), QStringLiteral("Save changes to the record data?"));
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.recordTable().isEditing());
    EXPECT_EQ(slot->text(), QString());

    slot->setFocus(Qt::MouseFocusReason);
    keys("B3");
    prompter.answer(Prompter::Answer::Yes);
    key(Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(scalar("SELECT SLOT FROM recs WHERE RECNUM = 1").toString(), QStringLiteral("B3"));

    prompter.clear();
    key(Qt::Key_Escape); // nothing to cancel
    EXPECT_TRUE(prompter.texts().isEmpty());
    EXPECT_TRUE(w.isVisible());
    w.reject();
}

// Every menu and entry of the menu bar has its own letter; Alt and the
// letter opens the menu, F10 the first one, and plain letters in the grid
// still search it.
TEST_F(RecordsKeyboard, MenusOpenFromTheKeyboardAndTheGridStillSearches)
{
    TRecordsF w;
    open(w);
    QMenuBar *bar = w.findChild<QMenuBar *>();
    ASSERT_NE(bar, nullptr);
    auto mnemonic = [](const QString &text) {
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("(?<!&)&([^&])")).match(text);
        return m.hasMatch() ? m.captured(1).toUpper() : QString();
    };
    std::function<void(QMenu *)> check = [&](QMenu *menu) {
        QStringList letters;
        for (QAction *a : menu->actions()) {
            if (a->isSeparator())
                continue;
            const QString letter = mnemonic(a->text());
            EXPECT_FALSE(letter.isEmpty()) << a->text().toStdString();
            EXPECT_FALSE(letters.contains(letter)) << a->text().toStdString();
            letters << letter;
            if (a->menu())
                check(a->menu());
        }
    };
    QStringList barLetters;
    for (QAction *a : bar->actions()) {
        const QString letter = mnemonic(a->text());
        EXPECT_FALSE(letter.isEmpty()) << a->text().toStdString();
        EXPECT_FALSE(barLetters.contains(letter)) << a->text().toStdString();
        barLetters << letter;
        check(a->menu());
    }

    w.gridView()->setFocus();
    QMenu *file = bar->actions().first()->menu();
    key(Qt::Key_F, Qt::AltModifier);
    EXPECT_TRUE(file->isVisible()) << "Alt+F opens File";
    file->close();
    bar->setActiveAction(nullptr);
    activate();
    w.gridView()->setFocus();
    key(Qt::Key_F10);
    EXPECT_TRUE(file->isVisible()) << "F10 opens the first menu";
    file->close();
    bar->setActiveAction(nullptr);
    activate();

    // Incremental search on the artist column still takes letters.
    w.gridView()->setFocus();
    const int artist = w.gridModel().columnIndex("ARTISTA");
    if (artist >= 0 && !w.gridView()->isColumnHidden(artist)) {
        w.gridView()->setCurrentIndex(w.gridModel().index(0, artist));
        keys("P");
        EXPECT_EQ(w.recordTable().string("ARTISTA"), QStringLiteral("PATSY CLINE"));
    }
    w.reject();
}

// The current record is the highlighted one: after adding a record, on
// reopening (on the record last shown) and after Go to Record from another
// window; Delete names the highlighted record.
TEST_F(RecordsKeyboard, TheHighlightedRowIsTheCurrentRecord)
{
    const qint64 patsy = keyOf("CRAZY");
    const qint64 bing = keyOf("WHITE CHRISTMAS");
    {
        TRecordsF w;
        open(w);
        acceptArtistDialogs();
        EXPECT_EQ(w.gridSelectedKeys(), QList<qint64>{w.recordTable().key()});
        w.addRecord();
        prompter.answer(Prompter::Answer::No); // "Enter another record?"
        typeRecord({"JOHNNY HORTON", "NORTH TO ALASKA", "THE MEAN OLD MAN", "COLUMBIA", "VG", "1", "2"});
        const qint64 added = keyOf("NORTH TO ALASKA");
        ASSERT_GT(added, 0);
        EXPECT_EQ(w.recordTable().key(), added);
        EXPECT_EQ(w.gridCurrentKey(), added);
        EXPECT_EQ(w.gridSelectedKeys(), QList<qint64>{added});

        w.showGridPage();
        ASSERT_TRUE(w.gridSetCurrentKey(patsy));
        w.reject();
    }
    {
        TRecordsF w;
        open(w);
        EXPECT_EQ(w.recordTable().key(), patsy) << "reopens on the record last shown";
        EXPECT_EQ(w.gridSelectedKeys(), QList<qint64>{patsy});
        prompter.answer(Prompter::Answer::No);
        w.findChild<QAction *>("MnDelRec")->trigger();
        EXPECT_EQ(prompter.lastText(), QStringLiteral("Delete CRAZY\nby PATSY CLINE?"));
        w.reject();
    }
    exec("DELETE FROM recs WHERE RLOC = ?", {patsy});
    {
        // The record last shown is gone: the first row.
        TRecordsF w;
        open(w);
        EXPECT_EQ(w.recordTable().key(), w.gridModel().keyAt(0));
        w.reject();
    }
    session().openRecordsAfter = true;
    session().openRecordsRloc = bing;
    {
        TRecordsF w;
        open(w);
        EXPECT_EQ(w.recordTable().key(), bing);
        EXPECT_EQ(w.gridSelectedKeys(), QList<qint64>{bing}) << "Go to Record selects only that record";
        w.reject();
    }
}

// Delete: the highlight, the row marker and the record
// table move together onto the record that took the deleted one's place,
// and the next Delete names that record.
TEST_F(RecordsKeyboard, DeleteMovesTheHighlightWithTheCurrentRecord)
{
    TRecordsF w;
    open(w);
    w.showGridPage();
    DataGrid *grid = w.dataGrid();
    ASSERT_TRUE(w.gridSetCurrentKey(w.gridModel().keyAt(1)));
    const qint64 next = w.gridModel().keyAt(2);
    const QString nextSong = scalar("SELECT SONGA FROM recs WHERE RLOC = ?", {next}).toString();
    QAction *del = w.findChild<QAction *>("MnDelRec");
    ASSERT_NE(del, nullptr);
    prompter.answer(Prompter::Answer::Yes);
    del->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(prompter.texts().size(), 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM recs").toInt(), 2);
    EXPECT_EQ(w.recordTable().key(), next);
    EXPECT_EQ(w.gridCurrentKey(), next);
    EXPECT_EQ(grid->currentRow(), w.gridModel().rowOfKey(next));
    EXPECT_EQ(w.gridSelectedKeys(), QList<qint64>{next});
    prompter.answer(Prompter::Answer::No);
    del->trigger();
    EXPECT_TRUE(prompter.lastText().startsWith(QStringLiteral("Delete ") + nextSong)) << prompter.lastText().toStdString();
    w.reject();
}

// The speed and the record number are reached by Tab and changed with Space
// or Enter; the Tools menu changes either too.
TEST_F(RecordsKeyboard, SpeedAndRecordNumberTakeTheKeyboard)
{
    TRecordsF w;
    open(w);
    ASSERT_TRUE(w.gridSetCurrentKey(keyOf("EL PASO")));
    w.showDetailPage();
    int speedAsked = 0, numberAsked = 0;
    w.rules().askSpeed = [&speedAsked](const QString &) -> std::optional<QString> {
        ++speedAsked;
        return QStringLiteral("78");
    };
    w.rules().askRecordNumber = [&numberAsked](qint64) -> std::optional<qint64> {
        ++numberAsked;
        return 99;
    };
    // After the value box and the page's Save (disabled while nothing changed).
    w.findChild<QDoubleSpinBox *>("EdValue")->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    key(Qt::Key_Tab);
    ASSERT_EQ(focusedName(), "EdRPM");
    key(Qt::Key_Space);
    EXPECT_EQ(speedAsked, 1);
    EXPECT_EQ(w.recordTable().string("PB"), QStringLiteral("78"));
    key(Qt::Key_Tab);
    ASSERT_EQ(focusedName(), "EdRecNum");
    key(Qt::Key_Return);
    EXPECT_EQ(numberAsked, 1);
    EXPECT_EQ(qint64(w.recordTable().number("RECNUM")), 99);

    for (const char *name : {"MnChangeRPM", "MnChangeRecNum"}) {
        QAction *a = w.findChild<QAction *>(QLatin1String(name));
        ASSERT_NE(a, nullptr) << name;
        EXPECT_FALSE(QKeySequence::mnemonic(a->text()).isEmpty()) << name;
        a->trigger();
    }
    EXPECT_EQ(speedAsked, 2);
    EXPECT_EQ(numberAsked, 2);
    w.cancelRecord();
    w.reject();
}

// Label and Music Style show their text from its start once left.
TEST_F(RecordsKeyboard, LookUpBoxesShowTheirTextFromItsStart)
{
    TRecordsF w;
    open(w);
    w.showDetailPage();
    auto *style = w.findChild<QComboBox *>("CbStyle");
    EXPECT_EQ(style->currentText(), QStringLiteral("Easy Listening"));
    EXPECT_EQ(style->lineEdit()->cursorPosition(), 0);
    w.findChild<QComboBox *>("CbLabel")->lineEdit()->setFocus(Qt::MouseFocusReason);
    keys("Sun Records Memphis");
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    ASSERT_EQ(focusedName(), "CbStyle");
    style->lineEdit()->end(false);
    key(Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(style->lineEdit()->cursorPosition(), 0);
    EXPECT_EQ(w.findChild<QComboBox *>("CbLabel")->lineEdit()->cursorPosition(), 0);
    w.cancelRecord();
    w.reject();
}

// A completion the look-up box shows after the typed letters is taken when
// the user moves past it (Tab, End, Right); a value new to its list joins
// the list only when the record is saved, never when the box is left or its
// list opened.
TEST_F(RecordsKeyboard, LookUpBoxesStoreTheCompletionMovedPast)
{
    exec("INSERT INTO CONDITIONS (CONDITION) VALUES ('Fair (F)'), ('Near Mint (NM)')");
    exec("DELETE FROM LABELS");
    exec("INSERT INTO LABELS (LABEL) VALUES ('Vee-Jay'), ('Sun')");
    exec("INSERT INTO STYLES (STYLE) VALUES ('Rockabilly')");
    exec("DELETE FROM LOCATIONS");
    exec("INSERT INTO LOCATIONS (JUKENAME) VALUES ('Seeburg M100C')");
    const qint64 marty = keyOf("EL PASO");
    auto listed = [](const char *table) {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt();
    };
    const int conditions = listed("CONDITIONS"), labels = listed("LABELS"), styles = listed("STYLES"),
              locations = listed("LOCATIONS");

    TRecordsF w;
    open(w);
    ASSERT_TRUE(w.gridSetCurrentKey(marty));
    w.showDetailPage();
    struct Case {
        const char *box, *column, *typed;
        Qt::Key moveOn; // pressed before Tab (Tab alone when Key_Tab)
        const char *stored;
    };
    const Case cases[] = {
        {"CbCondition", "CONDITION", "Fai", Qt::Key_Tab, "Fair (F)"},
        {"CbLabel", "LABEL", "Vee", Qt::Key_End, "Vee-Jay"},
        {"CbStyle", "STYLE", "Rockab", Qt::Key_Right, "Rockabilly"},
        {"CbLocation", "LOCATION", "Seeb", Qt::Key_End, "Seeburg M100C"},
        {"CbCondition", "CONDITION", "fai", Qt::Key_Tab, "Fair (F)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.box);
        auto *box = w.findChild<QComboBox *>(QLatin1String(c.box));
        ASSERT_NE(box, nullptr);
        box->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        ASSERT_EQ(focusedName(), c.box);
        keys(QString::fromUtf8(c.typed));
        EXPECT_EQ(box->currentText().compare(QString::fromUtf8(c.stored), Qt::CaseInsensitive), 0)
            << "the completion shows";
        if (c.moveOn != Qt::Key_Tab)
            key(c.moveOn);
        key(Qt::Key_Tab);
        EXPECT_NE(focusedName(), c.box);
        EXPECT_EQ(box->currentText(), QString::fromUtf8(c.stored));
        EXPECT_EQ(w.recordTable().string(QLatin1String(c.column)), QString::fromUtf8(c.stored));
    }
    // Alt+Down opens the list of a box holding a value new to it: nothing
    // joins the list.
    auto *condition = w.findChild<QComboBox *>("CbCondition");
    condition->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    keys("Nea");
    key(Qt::Key_Delete);
    key(Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(listed("CONDITIONS"), conditions);
    if (QApplication::activePopupWidget())
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    activate();
    condition->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    condition->lineEdit()->selectAll();
    keys("Mint Minus");
    key(Qt::Key_Tab);
    auto *label = w.findChild<QComboBox *>("CbLabel");
    label->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    label->lineEdit()->selectAll();
    keys("Vee Records");
    key(Qt::Key_Tab);
    EXPECT_EQ(w.recordTable().string("CONDITION"), QStringLiteral("Mint Minus"));
    EXPECT_EQ(listed("CONDITIONS"), conditions) << "nothing joins a list before the save";
    EXPECT_EQ(listed("LABELS"), labels);
    EXPECT_EQ(listed("STYLES"), styles);
    EXPECT_EQ(listed("LOCATIONS"), locations);

    ASSERT_TRUE(w.saveRecord());
    EXPECT_EQ(scalar("SELECT CONDITION FROM recs WHERE RLOC = ?", {marty}).toString(), QStringLiteral("Mint Minus"));
    EXPECT_EQ(scalar("SELECT LABEL FROM recs WHERE RLOC = ?", {marty}).toString(), QStringLiteral("Vee Records"));
    EXPECT_EQ(scalar("SELECT STYLE FROM recs WHERE RLOC = ?", {marty}).toString(), QStringLiteral("Rockabilly"));
    EXPECT_EQ(scalar("SELECT LOCATION FROM recs WHERE RLOC = ?", {marty}).toString(), QStringLiteral("Seeburg M100C"));
    EXPECT_EQ(listed("CONDITIONS"), conditions + 1) << "the saved new value joins its list";
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM CONDITIONS WHERE CONDITION = 'Mint Minus'").toInt(), 1);
    EXPECT_EQ(listed("LABELS"), labels + 1);
    EXPECT_EQ(listed("STYLES"), styles);
    EXPECT_EQ(listed("LOCATIONS"), locations);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM CONDITIONS WHERE CONDITION IN ('Fai', 'fai', 'Nea')").toInt(), 0);
    EXPECT_GE(condition->findText(QStringLiteral("Mint Minus")), 0) << "the box offers it from now on";
    EXPECT_TRUE(prompter.texts().isEmpty()) << prompter.texts().join('|').toStdString();
    w.reject();
}

// The tab stops link on a new record nothing was typed into cancels that
// record silently (as Escape does) and opens Preferences.
TEST_F(RecordsKeyboard, TabStopsLinkOnAnEmptyNewRecordOpensPreferences)
{
    const int before = scalar("SELECT COUNT(*) FROM recs").toInt();
    TRecordsF w;
    open(w);
    int opened = 0;
    w.setPreferencesOpener([&opened] { ++opened; });
    w.addRecord();
    ASSERT_EQ(w.recordTable().state(), DataSet::State::Insert);
    QTest::mouseClick(w.findChild<QLabel *>("LbTabStops"), Qt::LeftButton);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(prompter.texts().isEmpty()) << prompter.texts().join('|').toStdString();
    EXPECT_EQ(w.recordTable().state(), DataSet::State::Browse);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM recs").toInt(), before);
    EXPECT_TRUE(w.isVisible());
    w.reject();
}

// A currency chosen in Preferences shows at once; Tools, "Preferences" and
// the tab stops link open the Preferences window when the program gives one.
TEST_F(RecordsKeyboard, PreferencesReachTheOpenWindow)
{
    TRecordsF w;
    open(w);
    w.showDetailPage();
    auto *cost = w.findChild<QDoubleSpinBox *>("EdCost");
    EXPECT_EQ(cost->prefix(), QStringLiteral("$"));
    settings().prefs.currencySymbol = PreferenceValues::EnglishPound;
    Q_EMIT settingsSignals().preferencesChanged();
    EXPECT_EQ(cost->prefix(), QStringLiteral("\u00a3"));
    EXPECT_TRUE(w.findChild<QLabel *>("LbGridCost")->text().contains(QStringLiteral("\u00a3")));

    QAction *prefs = w.findChild<QAction *>("MnPreferences");
    ASSERT_NE(prefs, nullptr);
    EXPECT_FALSE(prefs->isVisible());
    EXPECT_TRUE(w.findChild<QLabel *>("LbTabStops")->isHidden());
    int opened = 0;
    w.setPreferencesOpener([&opened] {
        ++opened;
        settings().tabStops.mfgIDTab = false;
    });
    EXPECT_TRUE(prefs->isVisible());
    EXPECT_FALSE(w.findChild<QLabel *>("LbTabStops")->isHidden());
    prefs->trigger();
    QTest::mouseClick(w.findChild<QLabel *>("LbTabStops"), Qt::LeftButton);
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(w.findChild<QLineEdit *>("EdMfgID")->focusPolicy(), Qt::ClickFocus) << "tab stops applied again";
    w.reject();
}

} // namespace
