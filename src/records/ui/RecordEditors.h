#pragma once

#include "records/LookupLists.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QVariant>

#include <functional>

class DataSet;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLineEdit;
class QWidget;

// The detail editors of the Records window bound to the record table: each
// editor shows the focused row's value of its column and writes what the
// user changes back into the row (the record table goes into edit on the
// first change). The General and Custom Fields pages bind their editors
// here; the window calls load() whenever the row changes.
class RecordEditors : public QObject
{
    Q_OBJECT
public:
    // keys, when given, watches the keys of every bound editor.
    explicit RecordEditors(DataSet &recs, QObject *keys = nullptr, QObject *parent = nullptr);

    // The window is opening, closing or running a bulk command: editors
    // write nothing.
    std::function<bool()> quiet;

    void bindLine(QLineEdit *edit, const QString &column);
    // A look-up box: its list is the look-up list. What the box shows when
    // it is left is the record's value; a value not yet in the list joins
    // it when the record is saved (the window's part).
    void bindLookup(QComboBox *combo, const QString &column, LookupList list);
    void bindCheck(QCheckBox *check, const QString &column);
    void bindDouble(QDoubleSpinBox *spin, const QString &column);
    void bindDate(QDateEdit *edit, const QString &column);
    void bindScript(QButtonGroup *group, const QString &column);
    // An editor the page fills itself; load() runs loader.
    void addLoader(std::function<void()> loader);
    void registerEditor(const QString &column, QWidget *editor);
    // Lets the key watcher see the keys of an editor bound by hand.
    void watchKeys(QWidget *editor);

    // Fills every editor from the focused row.
    void load();
    bool isLoading() const { return m_loading; }
    // Runs fill with the editors marked as loading (nothing is written back).
    void whileLoading(const std::function<void()> &fill);

    // A value the user gave an editor, into the row.
    void setFromEditor(const QString &column, const QVariant &value);
    // Refills the look-up boxes (the artist boxes too) from their lists,
    // keeping what each shows.
    void fillLookups();
    // The look-up box's text into the record (the box is being left or the
    // record saved).
    void commitLookup(QComboBox *combo);
    void commitLookups();
    // Upper case for an editor whose "caps" property is set.
    static void applyCaps(QLineEdit *edit);
    void addArtistBox(QComboBox *combo);
    // A box being left keeps the spelling typed into it (true when the
    // combo box had put the list's spelling in).
    bool keepTyped(QComboBox *combo);

    DataSet &record() const { return m_recs; }
    QWidget *editorOf(const QString &column) const { return m_editorOf.value(column); }

Q_SIGNALS:
    // A value of the row was set from an editor.
    void valueChanged(const QString &column);

private:
    bool isQuiet() const;

    DataSet &m_recs;
    QObject *m_keys;
    bool m_loading = false;
    QList<std::function<void()>> m_loaders;
    QHash<QString, QWidget *> m_editorOf; // column -> editor
    QList<QComboBox *> m_artistBoxes;
    QHash<QComboBox *, LookupList> m_lookups;
};
